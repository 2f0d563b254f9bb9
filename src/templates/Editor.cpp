/*
 * Runs the window in which the templates of a set are previewed, resized, titled, coloured and
 * saved. TemplateTable holds the set and CurrentSlot the number of the template on show, counted
 * from 1 where the tabs count from 0. Text typed into Memo2 lives in the control until
 * storePreview copies it to the slot, which a tab change and a save do first. MAKUP lays out the
 * preview from the slot, DAT_PUT fills it, and restSizeHandle then puts the size handle at the
 * preview's corner. Options is a copy fetched when the form shows and handed back when it closes.
 */
#include "templates/Editor.h"

#include <algorithm>
#include <string>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Paths.h"
#include "store/Settings.h"

namespace zelpa {
namespace {

constexpr int kWidth = 405, kHeight = 231;
constexpr int kPreviewTop = 14;
constexpr int kColumnLeft = 23;
constexpr int kStatusHeight = 20, kTabHeight = 21;
constexpr int kNewWidth = 260, kNewHeight = 85;

std::string untitledName() {
    return jp("無題");
}

std::string number(int n) {
    return std::to_string(n);
}

// The caret after the first character of a text.
std::size_t afterFirstCharacter(const std::string& text) {
    if (text.empty()) return 0;
    // A line end counts as one character here, so the caret does not land between its two bytes.
    if (text.rfind("\r\n", 0) == 0) return 2;
    return cp932::charLength(text, 0);
}

// Leaves Color as it is, so a new set and an emptied last slot keep the colours they had.
void clearSlot(Template& t) {
    t.Labels.clear();
    t.Title = std::string(kUndefinedTitle);
    t.ColWidth = 0;
    t.TplWidth = kNewWidth;
    t.TplHeight = kNewHeight;
}

// Sizes beyond 16 bits stop at the limit instead of wrapping: 40000 becomes 32767.
std::int16_t to16(int v) {
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

}  // namespace

// Builds the controls and connects the handlers. The template file is read only in FormShow, so
// the layout calls at the end work on the table's initial contents.
TForm4::TForm4(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Sizeable), desk_(desk) {
    setCaption(jp("テンプレート選択・編集"));
    const ui::Font gothic9 = ui::pixelFont("ＭＳ ゴシック", 9);
    const ui::Font gothic12 = ui::pixelFont("ＭＳ ゴシック", 12);
    const ui::Font gothic15 = ui::pixelFont("ＭＳ ゴシック", 15);

    Bevel2.setShape(ui::BevelShape::TopLine);
    Shape1.setColour(ui::colours::BtnShadow);
    Shape1.setOutline(ui::colours::BtnShadow);
    Panel1.setBevelWidth(2);
    Bevel1.setShape(ui::BevelShape::LeftLine);
    Label1.setCaption("001");
    ui::Font arial8 = ui::pixelFont("Arial", 8);
    arial8.colour = ui::colours::Grey;
    Label1.setFont(arial8);
    Label1.setTransparent(true);
    Label1.setHint(jp("この付箋の番号"));
    Label1.setShowHint(true);
    ui::Font grey = gothic12;
    grey.colour = ui::colours::Grey;
    Label2.setFont(grey);
    Label2.setAlignment(ui::Alignment::Center);
    Label2.setColour(ui::colours::BtnFace);
    Label2.setShowHint(true);
    // Disabled because it only marks the area a note's text would take; storePreview does not read
    // it.
    Memo1.setEnabled(false);
    Memo1.setMaxLength(32000);
    Memo1.setBorderless(true);
    Memo1.setHint(jp("付箋内容欄：ここでは入力不可"));
    Memo1.setShowHint(true);
    Memo2.setColour(ui::colours::White);
    Memo2.setWordWrap(false);
    Memo2.setMaxLength(2048);
    Memo2.setBorderless(true);
    Memo2.setHint(jp("ﾃﾝﾌﾟﾚｰﾄ欄：ここで編集可能"));
    Memo2.setShowHint(true);
    Panel3.setBounds({0, -5, 11, 19});
    Panel3.setCaption("|");
    Panel1.setAccessibleName(jp("ﾃﾝﾌﾟﾚｰﾄの見本"));
    Shape1.setAccessibleName(jp("付箋ｻｲｽﾞの枠"));
    Panel2.setAccessibleName(jp("ステータスバー"));
    Panel3.setFont(gothic9);
    Panel3.setBevelOuter(ui::BevelStyle::None);
    Panel3.setHint(jp("ﾄﾞﾗｯｸﾞでﾃﾝﾌﾟﾚｰﾄ幅変更"));
    Panel3.setShowHint(true);
    Panel3.setCursor(ui::Cursor::SizeWE);
    Panel7.setBounds({0, 0, 12, 12});
    Panel7.setColour(ui::colours::Black);
    Panel7.setBevelWidth(2);
    Panel7.setHint(jp("ﾄﾞﾗｯｸﾞで付箋ｻｲｽﾞ変更"));
    Panel7.setShowHint(true);
    Panel7.setCursor(ui::Cursor::SizeNWSE);
    TabSet1.setFont(gothic15);
    // Placeholder names, replaced by the slots' titles once refreshCaptions runs.
    TabSet1.setTabs({jp("ﾌｫｰﾑ１"), jp("ﾌｫｰﾑ２"), jp("ﾌｫｰﾑ３"), jp("ﾌｫｰﾑ４"), jp("ﾌｫｰﾑ５")});
    Panel2.setBevelOuter(ui::BevelStyle::None);
    Bevel3.setShape(ui::BevelShape::TopLine);
    for (ui::Panel* p : {&Panel4, &Panel6, &Panel5}) {
        p->setBevelOuter(ui::BevelStyle::Lowered);
        p->setBevelWidth(1);
        p->setFont(gothic12);
        p->setShowHint(true);
    }
    Panel4.setCaption(jp("編集ﾌｧｲﾙ名"));
    Panel4.setHint(jp("現在のﾃﾝﾌﾟﾚｰﾄｾｯﾄのﾌｧｲﾙ名"));
    Panel6.setHint(jp("ﾃﾝﾌﾟﾚｰﾄ幅、付箋幅 x 高さ"));
    Panel6.setFont(ui::pixelFont("Arial", 12));
    Panel5.setCaption(jp("ﾌｫﾝﾄ名"));
    Panel5.setHint(jp("現在使用中のﾌｫﾝﾄ情報"));

    F1.setCaption(jp("ﾌｧｲﾙ(&F)"));
    KN1.setCaption(jp("新規編集(&N)"));
    KL1.setCaption(jp("ﾌｧｲﾙ読込(&L)"));
    KS1.setCaption(jp("名前を付けてﾌｧｲﾙ保存(&S)"));
    KA2.setCaption(jp("上書きﾌｧｲﾙ保存(&O)"));
    KD1.setCaption(jp("ﾌｧｲﾙ削除(&D)"));
    KQ1.setCaption(jp("閉じる(&Q)"));
    KE1.setCaption(jp("編集(&E)"));
    KC1.setCaption(jp("コピー(&C)"));
    KP1.setCaption(jp("ペースト(&V)"));
    KD2.setCaption(jp("選択範囲削除(&X)"));
    K4.setCaption(jp("全削除(&R)"));
    K3.setCaption(jp("タイトル修正(&N)"));
    KT1.setCaption(jp("付箋色(&C)"));
    KNo11.setCaption(jp("No.1 カラー(&1)"));
    KNo221.setCaption(jp("No.2 カラー(&2)"));
    KNo331.setCaption(jp("No.3 カラー(&3)"));
    KNo441.setCaption(jp("No.4 カラー(&4)"));

    // Comes before OnResize is connected, so FormResize has to be called by hand at the end of the
    // constructor.
    setBounds({0, 0, kWidth, kHeight});

    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    TabSet1.OnChange = [this] { TabSet1Click(); };
    Panel3.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        Panel3MouseDown(b, s, x, y);
    };
    Panel3.OnMouseMove = [this](ui::Shift s, int x, int y) { Panel3MouseMove(s, x, y); };
    Panel3.OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        Panel3MouseUp(b, s, x, y);
    };
    Panel7.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        Panel7MouseDown(b, s, x, y);
    };
    Panel7.OnMouseMove = [this](ui::Shift s, int x, int y) { Panel7MouseMove(s, x, y); };
    Panel7.OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        Panel7MouseUp(b, s, x, y);
    };
    KN1.OnClick = [this] { KN1Click(); };
    KL1.OnClick = [this] { KL1Click(); };
    KS1.OnClick = [this] { KS1Click(); };
    KA2.OnClick = [this] { KA2Click(); };
    KD1.OnClick = [this] { KD1Click(); };
    KQ1.OnClick = [this] { KQ1Click(); };
    // Escape closes the editor as 閉じる does, from whichever control has the keyboard.
    setKeyPreview(true);
    OnKeyDown = [this](std::uint16_t& key, ui::Shift) {
        if (key != ui::keys::Escape) return;
        key = 0;
        KQ1Click();
    };
    KC1.OnClick = [this] { KC1Click(); };
    KP1.OnClick = [this] { KP1Click(); };
    KD2.OnClick = [this] { KD2Click(); };
    K4.OnClick = [this] { K4Click(); };
    K3.OnClick = [this] { K3Click(); };
    KNo11.OnClick = [this] { colourCommand(1); };
    KNo221.OnClick = [this] { colourCommand(2); };
    KNo331.OnClick = [this] { colourCommand(3); };
    KNo441.OnClick = [this] { colourCommand(4); };
    // MAKUP has to come first: restSizeHandle reads the bounds it gives Panel1, and the heightRule
    // call inside FormResize reads the place of Panel7.
    MAKUP();
    restSizeHandle();
    FormResize();
}

// KN1Click and a save that returns false put the placeholder name into FileName, and this is where
// it is recognised. It must not be used as a file name, so saving and closing ask here first.
bool TForm4::untitled() const {
    return FileName.empty() || FileName == untitledName();
}

// ---- layout

void TForm4::FormResize() {
    const int clientWidth = width() - 2 * kFrameWidth;
    const int clientHeight = height() - (kTitleBarHeight + kMenuBarHeight + kFrameHeight);
    Bevel2.setBounds({0, 0, clientWidth, 2});
    Panel2.setBounds({0, clientHeight - kStatusHeight, clientWidth, kStatusHeight});
    Bevel3.setBounds({0, 0, clientWidth, 2});
    const int sizesWidth = 110, fontWidth = 130;
    // The file name takes what the two fixed fields leave: a client width of 400 gives 152, with
    // the fields at 2, 156 and 268 and a margin of 2 at the right. The lower limit of 0 covers a
    // window too narrow for them.
    const int nameWidth = std::max(0, clientWidth - sizesWidth - fontWidth - 8);
    Panel4.setBounds({2, 3, nameWidth, 16});
    Panel6.setBounds({4 + nameWidth, 3, sizesWidth, 16});
    Panel5.setBounds({6 + nameWidth + sizesWidth, 3, fontWidth, 16});
    TabSet1.setBounds({0, clientHeight - kStatusHeight - kTabHeight, clientWidth, kTabHeight});
    heightRule();
}

void TForm4::heightRule() {
    // setHeight can raise OnResize, which leads through FormResize back to here; the flag ends
    // that loop.
    if (inHeightRule_) return;
    inHeightRule_ = true;
    const int chrome = kTitleBarHeight + kMenuBarHeight + kFrameHeight;
    // Room for the status bar, the tabs, the size handle and 30 pixels to spare. For a template 85
    // high the handle rests at 99, so this is 20 + 21 + 99 + 12 + 30 = 182.
    const int need = Panel2.height() + TabSet1.height() + Panel7.top() + Panel7.height() + 30;
    if (height() - chrome < need) setHeight(need + chrome);
    const int screenHeight = toolkit().system().screenSize().height;
    // Tested last, so the screen's height wins over the height the template needs.
    if (height() > screenHeight) setHeight(screenHeight);
    inHeightRule_ = false;
}

void TForm4::MAKUP() {
    // The tab decides which slot is current, so setting CurrentSlot alone does not last beyond the
    // next call.
    CurrentSlot = TabSet1.tabIndex() + 1;
    const Template& t = slot(CurrentSlot);
    Panel1.setBounds({0, kPreviewTop, t.TplWidth, t.TplHeight});
    const int h = t.TplHeight;
    Memo2.setBounds({kColumnLeft, 4, t.ColWidth, h - 8});
    // With ColWidth 100 and TplWidth 260, Memo2 covers 23 to 122 and Memo1 starts at 124 with a
    // width of 132, which ends 4 pixels before the panel's edge.
    Memo1.setBounds({t.ColWidth + 24, 4, t.TplWidth - t.ColWidth - 28, h - 8});
    Panel1.setColour(t.Color);
    Memo1.setColour(t.Color);
    Bevel1.setBounds({18, 0, 2, h});
    Label1.setBounds({3, 3, 15, 10});
    Label2.setBounds({4, h - 15, 13, 12});
    // The handle is 11 wide, so moving it 5 to the left centres it on the column's right edge.
    // Panel3MouseUp adds the same 5 back.
    Panel3.setBounds({Memo2.left() + Memo2.width() - 5, -5, Panel3.width(), Panel3.height()});
}

// Replaces the contents of Memo2 with the slot's text, so anything typed and not yet copied by
// storePreview is gone afterwards.
void TForm4::DAT_PUT() {
    const Template& t = slot(CurrentSlot);
    Memo2.clear();
    if (!t.Labels.empty()) {
        Memo2.setText(t.Labels);
        Memo2.setSelection(Memo2.text().size(), 0);
    }
    Memo1.clear();
    Label2.setCaption(number(CurrentSlot));
    ui::Font font =
        ui::pointFont("", Options.FontSize, noteFontStyle(Options.FontBold, Options.FontItalic));
    font.name = Options.FontName;
    Panel1.setFont(font);
    Memo2.setFont(font);
}

void TForm4::restSizeHandle() {
    // The bevel width doubles as the drag state of this handle: 2 at rest, 1 while it is dragged.
    Panel7.setBevelWidth(2);
    Panel7.setBounds({Panel1.left() + Panel1.width(), Panel1.top() + Panel1.height(),
                      Panel7.width(), Panel7.height()});
    Shape1.setBounds({0, kPreviewTop, Panel7.left(), Panel7.top() - kPreviewTop});
}

void TForm4::showSizes(int colWidth, int width, int height) {
    // For example "[100] 260x85": column width, then note width and height.
    Panel6.setCaption("[" + number(colWidth) + "] " + number(width) + "x" + number(height));
}

void TForm4::refreshCaptions() {
    for (int n = 1; n <= kTemplateCount; ++n) TabSet1.setTab(n - 1, slot(n).Title);
}

// The order matters: the handle and the size display read the bounds MAKUP has just given Panel1,
// and heightRule measures from where the handle ends up.
void TForm4::afterLoad() {
    MAKUP();
    DAT_PUT();
    restSizeHandle();
    showSizes(slot(CurrentSlot).ColWidth, Panel1.width(), Panel1.height());
    heightRule();
}

// ---- opening and the tabs

void TForm4::FormShow() {
    Options = desk_.GET_OPT();
    ProgDir = desk_.desk.ProgDir;
    FileName = Options.TemplateFileName;
    const ScreenSize screen = toolkit().system().screenSize();
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
    GET_TP();
    MAKUP();
    DAT_PUT();
    Panel5.setCaption(Options.FontName + " " + number(Options.FontSize) + "p");
    restSizeHandle();
    showSizes(slot(CurrentSlot).ColWidth, Panel1.width(), Panel1.height());
    Label2.setCaption(number(CurrentSlot));
    Label2.setHint(jp("使用ﾃﾝﾌﾟﾚｰﾄ ") + number(CurrentSlot) + jp("番"));
}

void TForm4::GET_TP() {
    try {
        readTemplateFile(FileName, desk_.GET_CLR().SetColor2, TemplateReader::Editor,
                         TemplateTable);
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
    refreshCaptions();
    Panel4.setCaption(paths::fileNamePart(FileName));
}

// Takes text and sizes from the controls. Title and Color are not among them, since K3Click and
// colourCommand write those straight to the slot.
void TForm4::storePreview() {
    Template& t = slot(CurrentSlot);
    // The slot's text is held to kTextLimit bytes here, whatever the control contains.
    t.Labels = std::string(cp932::cutBytes(Memo2.text(), cp932::kTextLimit));
    t.TplWidth = to16(Panel1.width());
    t.TplHeight = to16(Panel1.height());
    t.ColWidth = to16(Memo2.width());
    Memo2.setSelection(afterFirstCharacter(Memo2.text()), 0);
}

void TForm4::TabSet1Click() {
    // Must run while CurrentSlot still names the tab being left. The tab index has already moved
    // on, so after the next line the old text would go into the new slot.
    storePreview();
    CurrentSlot = TabSet1.tabIndex() + 1;
    Label2.setCaption(number(CurrentSlot));
    afterLoad();
    Label2.setHint(jp("使用ﾃﾝﾌﾟﾚｰﾄ ") + number(CurrentSlot) + jp("番"));
}

// ---- the handles

void TForm4::Panel3MouseDown(ui::MouseButton, ui::Shift, int x, int) {
    // Remembers where inside the handle it was gripped, so that it does not jump to the pointer on
    // the first move. Both handles use this field.
    GrabX = x;
    ColumnDragging = true;
}

void TForm4::Panel3MouseMove(ui::Shift, int, int) {
    if (!ColumnDragging) return;
    const ui::Point p = toolkit().cursorPos();
    // Turns the pointer's screen position into one inside the preview. Panel1 lies at the client
    // area's left edge, so the form's position and frame are all there is to subtract.
    Panel3.setLeft(p.x - left() - kFrameWidth - GrabX);
    // Only the display follows the drag; the slot gets its width when the button is released.
    showSizes(Panel3.left() + 5 - Memo2.left(), Panel1.width(), Panel1.height());
}

void TForm4::Panel3MouseUp(ui::MouseButton, ui::Shift, int, int) {
    if (!ColumnDragging) return;
    ColumnDragging = false;
    const int p = Panel3.left() + 5;
    // Keeps the column at 0 or wider and Memo1 from a negative width. In a panel 260 wide the last
    // accepted edge is 255, which makes the column 232 and leaves Memo1 260 - 232 - 28 = 0.
    if (p < Panel1.width() - 4 && p >= Memo2.left()) {
        slot(CurrentSlot).ColWidth = to16(p - Memo2.left());
        MAKUP();
    } else {
        toolkit().system().beep(Beep::Exclamation);
    }
}

void TForm4::Panel7MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Panel7.bevelWidth() != 2) return;
    Panel7.setBevelWidth(1);
    GrabX = x;
    GrabY = y;
}

void TForm4::Panel7MouseMove(ui::Shift, int, int) {
    if (Panel7.bevelWidth() != 1) return;
    const ui::Point p = toolkit().cursorPos();
    // Vertically the title bar and the menu bar come off as well, since the form's top is that of
    // the whole window.
    Panel7.setBounds({p.x - left() - kFrameWidth - GrabX,
                      p.y - top() - (kTitleBarHeight + kMenuBarHeight + kFrameHeight) - GrabY,
                      Panel7.width(), Panel7.height()});
    showSizes(slot(CurrentSlot).ColWidth, Panel7.left() - Panel1.left(),
              Panel7.top() - Panel1.top());
    // The frame shows the size to come, while the preview itself stays as it was until the button
    // is released.
    Shape1.setBounds({0, kPreviewTop, Panel7.left(), Panel7.top() - kPreviewTop});
}

void TForm4::Panel7MouseUp(ui::MouseButton, ui::Shift, int, int) {
    if (Panel7.bevelWidth() != 1) return;
    Panel7.setBevelWidth(2);
    // The size is the handle's distance from the preview's top left corner: a handle at 300, 114
    // with the preview at 0, 14 means 300 x 100.
    const int w = Panel7.left() - Panel1.left();
    const int h = Panel7.top() - Panel1.top();
    Template& t = slot(CurrentSlot);
    t.TplWidth = to16(w);
    t.TplHeight = to16(h);
    showSizes(t.ColWidth, w, h);
    // Carries the new size over to Panel1. storePreview later copies the size back from there, so
    // leaving this out would undo the drag.
    MAKUP();
}

// ---- the file commands

ui::FileDialog TForm4::fileDialog(std::string title) const {
    ui::FileDialog d;
    d.title = std::move(title);
    d.filter = jp("ﾃﾝﾌﾟﾚｰﾄ(*.TPL)|*.TPL|ﾃｷｽﾄﾌｧｲﾙ(*.TXT)|*.TXT|全てのﾌｧｲﾙ|*.*");
    d.initialDirectory = ProgDir;
    return d;
}

// Empties every slot without asking, and text still in Memo2 is dropped with them. No file is
// touched until the set is saved.
void TForm4::KN1Click() {
    FileName = untitledName();
    for (int n = 1; n <= kTemplateCount; ++n) clearSlot(slot(n));
    refreshCaptions();
    Panel4.setCaption(untitledName());
    MAKUP();
    DAT_PUT();
    restSizeHandle();
    showSizes(slot(CurrentSlot).ColWidth, Panel1.width(), Panel1.height());
}

void TForm4::KL1Click() {
    if (const auto chosen = toolkit().openDialog(fileDialog({}))) FileName = *chosen;
    // A cancelled dialog reloads the current file.
    GET_TP();
    afterLoad();
}

bool TForm4::SET_TP() {
    // Without this the text typed since the last tab change would be missing from the file.
    storePreview();
    try {
        if (!writeTemplateFile(FileName, TemplateTable, toolkit().system())) {
            // A false result makes the set untitled again, so closing asks for a name once more.
            // After an exception the name stays.
            FileName = untitledName();
            return false;
        }
        return true;
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
        return false;
    }
}

void TForm4::KS1Click() {
    if (const auto chosen = toolkit().saveDialog(fileDialog({}))) {
        FileName = *chosen;
    } else if (untitled()) {
        // An untitled set has nowhere to go: nothing is written.
        return;
    }
    SET_TP();
    // Read from FileName after the save, because SET_TP may have put the untitled name back.
    Panel4.setCaption(paths::fileNamePart(FileName));
}

void TForm4::KA2Click() {
    // An untitled set is saved under a name the user gives.
    if (untitled()) {
        KS1Click();
        return;
    }
    SET_TP();
}

void TForm4::KD1Click() {
    const auto chosen = toolkit().openDialog(fileDialog(jp("ﾌｧｲﾙの削除")));
    if (!chosen) return;
    const auto failure = [this](const char* textUtf8) {
        toolkit().messageDialog({jp(textUtf8), ui::DialogKind::Error, ui::DialogButtons::Ok});
    };
    try {
        // A missing file and a directory get the same message as a failed deletion, and the user
        // is not asked to confirm.
        if (!files::exists(*chosen) || files::directoryExists(*chosen)) {
            failure("File I/O エラーです。");
            return;
        }
        const ui::ModalResult answer =
            toolkit().messageDialog({jp("削除していいですか ") + *chosen + jp("？"),
                                     ui::DialogKind::Confirmation, ui::DialogButtons::YesNo});
        // Only the file goes. The table and FileName stay, so a set that is open in the editor
        // remains there even if its own file was chosen.
        if (answer == ui::ModalResult::Yes) files::remove(*chosen);
    } catch (const InOutError&) {
        failure("File I/O エラーです。");
    } catch (const std::exception&) {
        failure("失敗しました！");
    }
}

// ---- the edit and colour commands

void TForm4::K4Click() {
    const ui::ModalResult answer =
        toolkit().messageDialog({jp("削除していいですか ") + slot(CurrentSlot).Title + jp("？"),
                                 ui::DialogKind::Confirmation, ui::DialogButtons::YesNo});
    if (answer != ui::ModalResult::Yes) return;
    // Moves each later template down one place, going upwards so that every slot is read before it
    // is overwritten. Deleting 2 puts 3 into 2, 4 into 3 and so on. Color is not moved: colours
    // stay with their position.
    for (int i = CurrentSlot; i < kTemplateCount; ++i) {
        Template& to = slot(i);
        const Template& from = slot(i + 1);
        to.Labels = from.Labels;
        to.Title = from.Title;
        to.ColWidth = from.ColWidth;
        to.TplWidth = from.TplWidth;
        to.TplHeight = from.TplHeight;
    }
    clearSlot(slot(kTemplateCount));
    refreshCaptions();
    MAKUP();
    DAT_PUT();
    restSizeHandle();
    showSizes(slot(CurrentSlot).ColWidth, Panel1.width(), Panel1.height());
}

void TForm4::K3Click() {
    // The dialog works on a copy, so cancelling leaves the slot's title alone.
    std::string title = slot(CurrentSlot).Title;
    if (toolkit().inputQuery(jp("タイトル修正"), jp("新しいタイトルを入力して下さい。"), title)) {
        // The title is one line of the file: cut where a character ends.
        slot(CurrentSlot).Title = std::string(cp932::cutChars(title, cp932::kTextLimit));
    }
    TabSet1.setTab(CurrentSlot - 1, slot(CurrentSlot).Title);
}

// k is 1 to 4. The slot receives the colour's value and not its number, so a later change to the
// desk's colour set does not recolour the template.
void TForm4::colourCommand(int k) {
    const ColourSetValues set = desk_.GET_CLR();
    const std::int32_t colours[] = {set.SetColor1, set.SetColor2, set.SetColor3, set.SetColor4};
    const std::int32_t c = colours[k - 1];
    Panel1.setColour(c);
    Memo1.setColour(c);
    slot(CurrentSlot).Color = c;
    ui::MenuItem* items[] = {&KNo11, &KNo221, &KNo331, &KNo441};
    for (int i = 0; i < 4; ++i) items[i]->setChecked(i == k - 1);
}

// ---- closing

void TForm4::FormCloseQuery(bool& canClose) {
    canClose = true;
    // A form that is not on show has nothing to ask about and leaves the desk's options as they
    // are.
    if (!visible()) return;
    // Asks again as long as the set has no name, which covers a cancelled file dialog and a save
    // that returned false. The loop ends with a named file or when the user declines.
    while (untitled()) {
        const MessageResult answer =
            toolkit().system().messageBox({jp("「無題」は未保存です。ﾌｧｲﾙ名を付けて保存しますか？"),
                                           jp("確認"), MessageButtons::YesNo, MessageIcon::None});
        if (answer != MessageResult::Yes) {
            // Declining writes nothing; the setting then points to the default file in the program
            // directory.
            FileName = ProgDir + "DEFAULT.TPL";
            break;
        }
        KS1Click();
    }
    // Comes after the loop, so the placeholder name does not reach the desk's settings.
    Options.TemplateFileName = FileName;
    desk_.PUT_OPT(Options);
}

}  // namespace zelpa
