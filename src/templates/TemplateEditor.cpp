/*
 * Edits a set of note templates on a preview whose controls stand for the template being worked
 * on. The table holds the whole set, but typed column text lives only in the control until
 * storePreview copies it back, so that must run before a tab change or a write. In the other
 * direction, layOutPreview places the controls from the current slot and fillPreview loads its
 * text and font. Both drag handles write their result to the slot and lay the preview out again.
 * windowShow copies the desk's options in, and windowCloseQuery hands them back with the file
 * name.
 */
#include "templates/TemplateEditor.h"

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
// An emptied template gets this size, so its preview can still be seen and dragged.
constexpr int kNewWidth = 260, kNewHeight = 85;
// The smallest note the size handle gives: a note window's own least size.
constexpr int kLeastWidth = 73, kLeastHeight = 42;

std::string untitledName() {
    return jp("無題");
}

std::string number(int n) {
    return std::to_string(n);
}

// The caret after the first character of a text.
std::size_t afterFirstCharacter(const std::string& text) {
    // Settled first because charLength needs a character at position 0 to measure.
    if (text.empty()) return 0;
    // A line break counts as one character, so the caret never lands between its two bytes.
    if (text.rfind("\r\n", 0) == 0) return 2;
    return cp932::charLength(text, 0);
}

// Empties a template but leaves Color as it was, so callers that want a certain colour set it
// themselves. A ColWidth of 0 puts the column handle at 23 + 0 - 5 = 18, from where the column can
// be dragged open.
void clearSlot(Template& t) {
    t.Labels.clear();
    t.Title = std::string(kUndefinedTitle);
    t.ColWidth = 0;
    t.TplWidth = kNewWidth;
    t.TplHeight = kNewHeight;
}

// Limits a size to the range of the table's 16-bit fields before narrowing it: 40000 becomes 32767
// rather than wrapping to a negative number.
std::int16_t to16(int v) {
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

}  // namespace

// Dresses the controls first, then connects the handlers, then lays out once by hand. The tabs are
// filled before OnChange is set, so filling them cannot run storePreview on a preview that has no
// layout yet.
TemplateEditor::TemplateEditor(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Sizeable), desk_(desk) {
    setCaption(jp("テンプレート選択・編集"));
    const ui::Font gothic9 = ui::pixelFont("ＭＳ ゴシック", 9);
    const ui::Font gothic12 = ui::pixelFont("ＭＳ ゴシック", 12);
    const ui::Font gothic15 = ui::pixelFont("ＭＳ ゴシック", 15);

    menuEdge.setShape(ui::BevelShape::TopLine);
    sizeOutline.setColour(ui::colours::BtnShadow);
    sizeOutline.setOutline(ui::colours::BtnShadow);
    previewNote.setBevelWidth(2);
    stripEdge.setShape(ui::BevelShape::LeftLine);
    numberLabel.setCaption("001");
    ui::Font arial8 = ui::pixelFont("Arial", 8);
    arial8.colour = ui::colours::Grey;
    numberLabel.setFont(arial8);
    numberLabel.setTransparent(true);
    numberLabel.setHint(jp("この付箋の番号"));
    numberLabel.setShowHint(true);
    ui::Font grey = gothic12;
    grey.colour = ui::colours::Grey;
    templateLabel.setFont(grey);
    templateLabel.setAlignment(ui::Alignment::Center);
    templateLabel.setColour(ui::colours::BtnFace);
    templateLabel.setShowHint(true);
    textArea.setEnabled(false);
    textArea.setMaxLength(32000);
    textArea.setBorderless(true);
    textArea.setHint(jp("付箋内容欄：ここでは入力不可"));
    textArea.setShowHint(true);
    templateColumn.setColour(ui::colours::White);
    templateColumn.setWordWrap(false);
    templateColumn.setMaxLength(2048);
    templateColumn.setBorderless(true);
    templateColumn.setHint(jp("ﾃﾝﾌﾟﾚｰﾄ欄：ここで編集可能"));
    templateColumn.setShowHint(true);
    columnHandle.setBounds({0, -5, 11, 19});
    columnHandle.setCaption("|");
    previewNote.setAccessibleName(jp("ﾃﾝﾌﾟﾚｰﾄの見本"));
    sizeOutline.setAccessibleName(jp("付箋ｻｲｽﾞの枠"));
    statusBar.setAccessibleName(jp("ステータスバー"));
    columnHandle.setFont(gothic9);
    columnHandle.setBevelOuter(ui::BevelStyle::None);
    columnHandle.setHint(jp("ﾄﾞﾗｯｸﾞでﾃﾝﾌﾟﾚｰﾄ幅変更"));
    columnHandle.setShowHint(true);
    columnHandle.setCursor(ui::Cursor::SizeWE);
    sizeHandle.setBounds({0, 0, 12, 12});
    sizeHandle.setColour(ui::colours::Black);
    sizeHandle.setBevelWidth(2);
    sizeHandle.setHint(jp("ﾄﾞﾗｯｸﾞで付箋ｻｲｽﾞ変更"));
    sizeHandle.setShowHint(true);
    sizeHandle.setCursor(ui::Cursor::SizeNWSE);
    templateTabs.setFont(gothic15);
    templateTabs.setTabs({jp("ﾌｫｰﾑ１"), jp("ﾌｫｰﾑ２"), jp("ﾌｫｰﾑ３"), jp("ﾌｫｰﾑ４"), jp("ﾌｫｰﾑ５")});
    statusBar.setBevelOuter(ui::BevelStyle::None);
    statusEdge.setShape(ui::BevelShape::TopLine);
    for (ui::Panel* p : {&fileNamePanel, &sizesPanel, &fontPanel}) {
        p->setBevelOuter(ui::BevelStyle::Lowered);
        p->setBevelWidth(1);
        p->setFont(gothic12);
        p->setShowHint(true);
    }
    fileNamePanel.setCaption(jp("編集ﾌｧｲﾙ名"));
    fileNamePanel.setHint(jp("現在のﾃﾝﾌﾟﾚｰﾄｾｯﾄのﾌｧｲﾙ名"));
    sizesPanel.setHint(jp("ﾃﾝﾌﾟﾚｰﾄ幅、付箋幅 x 高さ"));
    // Has to follow the loop above, which gives the three status panels the same font.
    sizesPanel.setFont(ui::pixelFont("Arial", 12));
    fontPanel.setCaption(jp("ﾌｫﾝﾄ名"));
    fontPanel.setHint(jp("現在使用中のﾌｫﾝﾄ情報"));

    fileMenu.setCaption(jp("ﾌｧｲﾙ(&F)"));
    newSetItem.setCaption(jp("新規編集(&N)"));
    loadItem.setCaption(jp("ﾌｧｲﾙ読込(&L)"));
    saveAsItem.setCaption(jp("名前を付けてﾌｧｲﾙ保存(&S)"));
    saveItem.setCaption(jp("上書きﾌｧｲﾙ保存(&O)"));
    deleteFileItem.setCaption(jp("ﾌｧｲﾙ削除(&D)"));
    quitItem.setCaption(jp("閉じる(&Q)"));
    editMenu.setCaption(jp("編集(&E)"));
    copyItem.setCaption(jp("コピー(&C)"));
    pasteItem.setCaption(jp("ペースト(&V)"));
    cutItem.setCaption(jp("選択範囲削除(&X)"));
    deleteTemplateItem.setCaption(jp("全削除(&R)"));
    renameTemplateItem.setCaption(jp("タイトル修正(&N)"));
    colourMenu.setCaption(jp("付箋色(&C)"));
    colour1Item.setCaption(jp("No.1 カラー(&1)"));
    colour2Item.setCaption(jp("No.2 カラー(&2)"));
    colour3Item.setCaption(jp("No.3 カラー(&3)"));
    colour4Item.setCaption(jp("No.4 カラー(&4)"));

    // OnResize is not connected yet, so this does not lay out the window; the windowResize call at
    // the end of the constructor does.
    setBounds({0, 0, kWidth, kHeight});

    OnShow = [this] { windowShow(); };
    OnResize = [this] { windowResize(); };
    OnCloseQuery = [this](bool& canClose) { windowCloseQuery(canClose); };
    templateTabs.OnChange = [this] { templateTabsClick(); };
    columnHandle.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        columnHandleMouseDown(b, s, x, y);
    };
    columnHandle.OnMouseMove = [this](ui::Shift s, int x, int y) {
        columnHandleMouseMove(s, x, y);
    };
    columnHandle.OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        columnHandleMouseUp(b, s, x, y);
    };
    sizeHandle.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        sizeHandleMouseDown(b, s, x, y);
    };
    sizeHandle.OnMouseMove = [this](ui::Shift s, int x, int y) { sizeHandleMouseMove(s, x, y); };
    sizeHandle.OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        sizeHandleMouseUp(b, s, x, y);
    };
    newSetItem.OnClick = [this] { newSetItemClick(); };
    loadItem.OnClick = [this] { loadItemClick(); };
    saveAsItem.OnClick = [this] { saveAsItemClick(); };
    saveItem.OnClick = [this] { saveItemClick(); };
    deleteFileItem.OnClick = [this] { deleteFileItemClick(); };
    quitItem.OnClick = [this] { quitItemClick(); };
    // Escape closes the editor as 閉じる does, from whichever control has the keyboard.
    setKeyPreview(true);
    OnKeyDown = [this](std::uint16_t& key, ui::Shift) {
        if (key != ui::keys::Escape) return;
        key = 0;
        quitItemClick();
    };
    copyItem.OnClick = [this] { copyItemClick(); };
    pasteItem.OnClick = [this] { pasteItemClick(); };
    cutItem.OnClick = [this] { cutItemClick(); };
    deleteTemplateItem.OnClick = [this] { deleteTemplateItemClick(); };
    renameTemplateItem.OnClick = [this] { renameTemplateItemClick(); };
    colour1Item.OnClick = [this] { colourCommand(1); };
    colour2Item.OnClick = [this] { colourCommand(2); };
    colour3Item.OnClick = [this] { colourCommand(3); };
    colour4Item.OnClick = [this] { colourCommand(4); };
    // The order matters: the handle rests at the corner of the laid-out preview, and windowResize
    // ends in heightRule, which reads the handle's position.
    layOutPreview();
    restSizeHandle();
    windowResize();
}

// An empty name and the placeholder name count alike. Saving and closing both ask this to decide
// whether a real name is still needed.
bool TemplateEditor::untitled() const {
    return FileName.empty() || FileName == untitledName();
}

// ---- layout

void TemplateEditor::windowResize() {
    const int clientWidth = width() - 2 * kFrameWidth;
    const int clientHeight = height() - (kTitleBarHeight + kMenuBarHeight + kFrameHeight);
    menuEdge.setBounds({0, 0, clientWidth, 2});
    statusBar.setBounds({0, clientHeight - kStatusHeight, clientWidth, kStatusHeight});
    statusEdge.setBounds({0, 0, clientWidth, 2});
    const int sizesWidth = 110, fontWidth = 130;
    // The name panel takes what the two fixed panels and four 2-pixel gaps leave. At width 405
    // that is 405 - 110 - 130 - 8 = 157, so the panels start at 2, 161 and 273 and the last ends
    // at 403. In a narrow window it stops at 0 instead of going negative.
    const int nameWidth = std::max(0, clientWidth - sizesWidth - fontWidth - 8);
    fileNamePanel.setBounds({2, 3, nameWidth, 16});
    sizesPanel.setBounds({4 + nameWidth, 3, sizesWidth, 16});
    fontPanel.setBounds({6 + nameWidth + sizesWidth, 3, fontWidth, 16});
    templateTabs.setBounds({0, clientHeight - kStatusHeight - kTabHeight, clientWidth, kTabHeight});
    // Comes last because it reads the status bar and tab heights set above.
    heightRule();
}

// Makes the window tall enough for the size handle to stay clear of the tabs. Changing the height
// can bring windowResize back here, and the flag ends that inner call at once. Call it after the
// handle has been placed.
void TemplateEditor::heightRule() {
    if (inHeightRule_) return;
    inHeightRule_ = true;
    const int chrome = kTitleBarHeight + kMenuBarHeight + kFrameHeight;
    // With a new 260 x 85 template the handle is at top 14 + 85 = 99 and is 12 high, so the client
    // area needs 20 + 21 + 99 + 12 + 30 = 182.
    const int need =
        statusBar.height() + templateTabs.height() + sizeHandle.top() + sizeHandle.height() + 30;
    if (height() - chrome < need) setHeight(need + chrome);
    const int screenHeight = toolkit().system().screenSize().height;
    // Checked after the growth, so the screen's height wins when the preview asks for more than
    // fits.
    if (height() > screenHeight) setHeight(screenHeight);
    inHeightRule_ = false;
}

// Places the preview's controls from the slot of the selected tab, and sets CurrentSlot to that
// tab on the way. It leaves the column's text alone, so the handles can call it in the middle of
// typing without losing anything.
void TemplateEditor::layOutPreview() {
    CurrentSlot = templateTabs.tabIndex() + 1;
    const Template& t = slot(CurrentSlot);
    previewNote.setBounds({0, kPreviewTop, t.TplWidth, t.TplHeight});
    const int h = t.TplHeight;
    templateColumn.setBounds({kColumnLeft, 4, t.ColWidth, h - 8});
    // One pixel separates the two fields and four remain at the right. With a 260 x 85 note and a
    // column of 80, the column covers 23 to 103 and the text area starts at 104, is 152 wide and
    // ends at 256.
    textArea.setBounds({t.ColWidth + 24, 4, t.TplWidth - t.ColWidth - 28, h - 8});
    previewNote.setColour(t.Color);
    textArea.setColour(t.Color);
    stripEdge.setBounds({18, 0, 2, h});
    numberLabel.setBounds({3, 3, 15, 10});
    templateLabel.setBounds({4, h - 15, 13, 12});
    // The handle is 11 wide, so stepping back 5 puts its middle on the column's right edge. The
    // drag code adds the same 5 to get the edge back.
    columnHandle.setBounds({templateColumn.left() + templateColumn.width() - 5, -5,
                            columnHandle.width(), columnHandle.height()});
}

// Loads the current slot's text into the column, replacing whatever was typed there. Text that
// should survive must go through storePreview first.
void TemplateEditor::fillPreview() {
    const Template& t = slot(CurrentSlot);
    templateColumn.clear();
    if (!t.Labels.empty()) {
        templateColumn.setText(t.Labels);
        templateColumn.setSelection(templateColumn.text().size(), 0);
    }
    textArea.clear();
    templateLabel.setCaption(number(CurrentSlot));
    // The preview uses the note font from the options, so line lengths can be judged as they will
    // appear on a note.
    ui::Font font =
        ui::pointFont("", Options.FontSize, noteFontStyle(Options.FontBold, Options.FontItalic));
    font.name = Options.FontName;
    previewNote.setFont(font);
    templateColumn.setFont(font);
}

// Puts the size handle on the preview's lower right corner and ends any drag, since a bevel width
// of 2 means at rest. The outline is fitted to the same corner.
void TemplateEditor::restSizeHandle() {
    sizeHandle.setBevelWidth(2);
    sizeHandle.setBounds({previewNote.left() + previewNote.width(),
                          previewNote.top() + previewNote.height(), sizeHandle.width(),
                          sizeHandle.height()});
    sizeOutline.setBounds({0, kPreviewTop, sizeHandle.left(), sizeHandle.top() - kPreviewTop});
}

// Shows the column width in brackets, then the note size, such as "[80] 260x85". The values are
// passed in because during a drag they differ from what the slot holds.
void TemplateEditor::showSizes(int colWidth, int width, int height) {
    sizesPanel.setCaption("[" + number(colWidth) + "] " + number(width) + "x" + number(height));
}

void TemplateEditor::refreshCaptions() {
    // Slots count from 1 and tabs from 0.
    for (int n = 1; n <= kTemplateCount; ++n) templateTabs.setTab(n - 1, slot(n).Title);
}

// Shows the current slot afresh. Layout comes before restSizeHandle, which reads the preview's
// bounds, and heightRule comes last because it reads the handle's.
void TemplateEditor::afterLoad() {
    layOutPreview();
    fillPreview();
    restSizeHandle();
    showSizes(slot(CurrentSlot).ColWidth, previewNote.width(), previewNote.height());
    heightRule();
}

// ---- opening and the tabs

void TemplateEditor::windowShow() {
    // The editor works on its own copy of the options until closing, so the desk sees no change
    // while the window is open.
    Options = desk_.options();
    ProgDir = desk_.desk.ProgDir;
    FileName = Options.TemplateFileName;
    const ScreenSize screen = toolkit().system().screenSize();
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
    // With no file to show (deleted, or never saved) the tabs hold empty templates of the
    // new set's size, never a preview of no size.
    if (!files::exists(FileName)) {
        for (int n = 1; n <= kTemplateCount; ++n) {
            clearSlot(slot(n));
            slot(n).Color = desk_.colourSet().SetColor2;
        }
    }
    // Reading must precede the layout, which takes its sizes from the table.
    readTemplates();
    layOutPreview();
    fillPreview();
    fontPanel.setCaption(Options.FontName + " " + number(Options.FontSize) + "p");
    restSizeHandle();
    showSizes(slot(CurrentSlot).ColWidth, previewNote.width(), previewNote.height());
    templateLabel.setCaption(number(CurrentSlot));
    templateLabel.setHint(jp("使用ﾃﾝﾌﾟﾚｰﾄ ") + number(CurrentSlot) + jp("番"));
}

// Reads FileName into the table. An Error is reported rather than passed on, and the tabs and file
// name are refreshed either way, so callers can go on to lay out the preview.
void TemplateEditor::readTemplates() {
    try {
        readTemplateFile(FileName, desk_.colourSet().SetColor2, TemplateReader::Editor,
                         TemplateTable);
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
    refreshCaptions();
    fileNamePanel.setCaption(paths::fileNamePart(FileName));
}

// Copies the preview's text and sizes into the current slot. The colour is not among them, because
// colourCommand writes it to the slot directly.
void TemplateEditor::storePreview() {
    Template& t = slot(CurrentSlot);
    // Cut to the text limit in bytes, so a long column can lose its end here.
    t.Labels = std::string(cp932::cutBytes(templateColumn.text(), cp932::kTextLimit));
    t.TplWidth = to16(previewNote.width());
    t.TplHeight = to16(previewNote.height());
    t.ColWidth = to16(templateColumn.width());
    templateColumn.setSelection(afterFirstCharacter(templateColumn.text()), 0);
}

void TemplateEditor::templateTabsClick() {
    // The tab has already changed but CurrentSlot still names the template on the preview. Moving
    // this below the next line would write the old text into the newly chosen slot.
    storePreview();
    CurrentSlot = templateTabs.tabIndex() + 1;
    templateLabel.setCaption(number(CurrentSlot));
    afterLoad();
    templateLabel.setHint(jp("使用ﾃﾝﾌﾟﾚｰﾄ ") + number(CurrentSlot) + jp("番"));
}

// ---- the handles

void TemplateEditor::columnHandleMouseDown(ui::MouseButton, ui::Shift, int x, int) {
    // Where in the handle it was gripped; subtracting it later keeps the handle from jumping to
    // the pointer.
    GrabX = x;
    ColumnDragging = true;
}

void TemplateEditor::columnHandleMouseMove(ui::Shift, int, int) {
    if (!ColumnDragging) return;
    // The pointer is read in screen coordinates because the handle itself moves during the drag.
    // Taking off the window's position and the grip gives the handle's new left.
    const ui::Point p = toolkit().cursorPos();
    columnHandle.setLeft(p.x - left() - kFrameWidth - GrabX);
    showSizes(columnHandle.left() + 5 - templateColumn.left(), previewNote.width(),
              previewNote.height());
}

void TemplateEditor::columnHandleMouseUp(ui::MouseButton, ui::Shift, int, int) {
    if (!ColumnDragging) return;
    ColumnDragging = false;
    const int p = columnHandle.left() + 5;
    // The edge may not pass the column's own left, nor leave the text area a negative width. On a
    // 260-wide note the largest p is 255, which gives a column of 255 - 23 = 232 and a text area
    // of 260 - 232 - 28 = 0.
    if (p < previewNote.width() - 4 && p >= templateColumn.left()) {
        slot(CurrentSlot).ColWidth = to16(p - templateColumn.left());
        layOutPreview();
    } else {
        toolkit().system().beep(Beep::Exclamation);
    }
}

void TemplateEditor::sizeHandleMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    // The bevel width doubles as the drag state: 2 at rest, 1 while dragging. No separate flag
    // exists, so changing the bevel elsewhere would start or stop a drag.
    if (sizeHandle.bevelWidth() != 2) return;
    sizeHandle.setBevelWidth(1);
    GrabX = x;
    GrabY = y;
}

void TemplateEditor::sizeHandleMouseMove(ui::Shift, int, int) {
    if (sizeHandle.bevelWidth() != 1) return;
    const ui::Point p = toolkit().cursorPos();
    // The handle stays where it can be taken again: never nearer the preview's corner than
    // the least note size, never past the window's right edge or the tabs.
    const int leastLeft =
        previewNote.left() + std::max(kLeastWidth, slot(CurrentSlot).ColWidth + 28);
    // The width limit above also counts the column: one of 80 needs at least 80 + 28 = 108, which
    // overrides the least width of 73 and keeps the text area from going negative.
    const int leastTop = previewNote.top() + kLeastHeight;
    // Never below leastLeft, because std::clamp requires its lower bound not to exceed the upper
    // one. The same holds for mostTop, for instance when the window is very low.
    const int mostLeft = std::max(leastLeft, width() - 2 * kFrameWidth - sizeHandle.width());
    const int mostTop = std::max(leastTop, templateTabs.top() - sizeHandle.height());
    sizeHandle.setBounds(
        {std::clamp(p.x - left() - kFrameWidth - GrabX, leastLeft, mostLeft),
         std::clamp(p.y - top() - (kTitleBarHeight + kMenuBarHeight + kFrameHeight) - GrabY,
                    leastTop, mostTop),
         sizeHandle.width(), sizeHandle.height()});
    showSizes(slot(CurrentSlot).ColWidth, sizeHandle.left() - previewNote.left(),
              sizeHandle.top() - previewNote.top());
    sizeOutline.setBounds({0, kPreviewTop, sizeHandle.left(), sizeHandle.top() - kPreviewTop});
}

void TemplateEditor::sizeHandleMouseUp(ui::MouseButton, ui::Shift, int, int) {
    if (sizeHandle.bevelWidth() != 1) return;
    sizeHandle.setBevelWidth(2);
    // The handle's offset from the preview's corner is the new size: at left 260 and top 99 it
    // gives 260 x 85.
    const int w = sizeHandle.left() - previewNote.left();
    const int h = sizeHandle.top() - previewNote.top();
    Template& t = slot(CurrentSlot);
    t.TplWidth = to16(w);
    t.TplHeight = to16(h);
    showSizes(t.ColWidth, w, h);
    layOutPreview();
}

// ---- the file commands

ui::FileDialog TemplateEditor::fileDialog(std::string title) const {
    ui::FileDialog d;
    d.title = std::move(title);
    d.filter = jp("ﾃﾝﾌﾟﾚｰﾄ(*.TPL)|*.TPL|ﾃｷｽﾄﾌｧｲﾙ(*.TXT)|*.TXT|全てのﾌｧｲﾙ|*.*");
    d.initialDirectory = ProgDir;
    return d;
}

void TemplateEditor::newSetItemClick() {
    FileName = untitledName();
    // The slots keep their colours, since clearSlot does not touch them.
    for (int n = 1; n <= kTemplateCount; ++n) clearSlot(slot(n));
    refreshCaptions();
    fileNamePanel.setCaption(untitledName());
    layOutPreview();
    // Clears the old text out of the column, which the next storePreview would otherwise put into
    // the new set.
    fillPreview();
    restSizeHandle();
    showSizes(slot(CurrentSlot).ColWidth, previewNote.width(), previewNote.height());
}

void TemplateEditor::loadItemClick() {
    if (const auto chosen = toolkit().openDialog(fileDialog({}))) FileName = *chosen;
    // A cancelled dialog reloads the current file.
    readTemplates();
    afterLoad();
}

bool TemplateEditor::writeTemplates() {
    // Copied because the call below takes a reference and assigns FileName itself.
    const std::string before = FileName;
    return writeTemplatesTo(before);
}

bool TemplateEditor::writeTemplatesTo(const std::string& path) {
    // Brings the open tab's typing into the table first; the other tabs were stored when they were
    // left.
    storePreview();
    try {
        if (!writeTemplateFile(path, TemplateTable, toolkit().system())) {
            // A write that returns false leaves the set untitled, so a later save or close asks
            // for a name again. Success takes the new path, and an Error keeps the old name.
            FileName = untitledName();
            return false;
        }
        FileName = path;
        return true;
    } catch (const Error& e) {
        // Nothing was written: the set keeps the file it came from.
        toolkit().system().reportError(e.message());
        return false;
    }
}

void TemplateEditor::saveAsItemClick() {
    // A cancelled dialog saves nothing, under no name.
    const auto chosen = toolkit().saveDialog(fileDialog({}));
    if (!chosen) return;
    writeTemplatesTo(*chosen);
    // Taken from FileName rather than from the chosen path, because the write decides which name
    // the set ends up with.
    fileNamePanel.setCaption(paths::fileNamePart(FileName));
}

void TemplateEditor::saveItemClick() {
    // An untitled set is saved under a name the user gives.
    if (untitled()) {
        saveAsItemClick();
        return;
    }
    writeTemplates();
}

// Deletes a file picked in the dialog, after a confirmation. The table and FileName stay as they
// are even if it was the set being edited, which therefore remains open and can be saved again.
void TemplateEditor::deleteFileItemClick() {
    const auto chosen = toolkit().openDialog(fileDialog(jp("ﾌｧｲﾙの削除")));
    if (!chosen) return;
    const auto failure = [this](const char* textUtf8) {
        toolkit().messageDialog({jp(textUtf8), ui::DialogKind::Error, ui::DialogButtons::Ok});
    };
    try {
        // Checked before the question, so the user is not asked to confirm deleting a folder or a
        // missing file.
        if (!files::exists(*chosen) || files::directoryExists(*chosen)) {
            failure("File I/O エラーです。");
            return;
        }
        const ui::ModalResult answer =
            toolkit().messageDialog({jp("削除していいですか ") + *chosen + jp("？"),
                                     ui::DialogKind::Confirmation, ui::DialogButtons::YesNo});
        if (answer == ui::ModalResult::Yes) files::remove(*chosen);
    } catch (const InOutError&) {
        failure("File I/O エラーです。");
    } catch (const std::exception&) {
        failure("失敗しました！");
    }
}

// ---- the edit and colour commands

void TemplateEditor::deleteTemplateItemClick() {
    const ui::ModalResult answer =
        toolkit().messageDialog({jp("削除していいですか ") + slot(CurrentSlot).Title + jp("？"),
                                 ui::DialogKind::Confirmation, ui::DialogButtons::YesNo});
    if (answer != ui::ModalResult::Yes) return;
    // Closes the gap by moving later templates down one. Deleting 2 copies 3 to 2, 4 to 3 and 5 to
    // 4; deleting the last skips the loop. Going upwards reads each slot before it is overwritten.
    // Color is not moved, so it stays with the tab's position.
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
    layOutPreview();
    // The column still holds the deleted text; without this the next storePreview would write it
    // into the template that moved in.
    fillPreview();
    restSizeHandle();
    showSizes(slot(CurrentSlot).ColWidth, previewNote.width(), previewNote.height());
}

void TemplateEditor::renameTemplateItemClick() {
    std::string title = slot(CurrentSlot).Title;
    if (toolkit().inputQuery(jp("タイトル修正"), jp("新しいタイトルを入力して下さい。"), title)) {
        // The title is one line of the file: cut where a character ends.
        slot(CurrentSlot).Title = std::string(cp932::cutChars(title, cp932::kTextLimit));
    }
    // Runs after a cancel too, where it just sets the unchanged title again.
    templateTabs.setTab(CurrentSlot - 1, slot(CurrentSlot).Title);
}

// Takes a colour number from 1 to 4, which the array indexes below rely on. The set is fetched
// from the desk at each call, so its current colours are used.
void TemplateEditor::colourCommand(int k) {
    const ColourSetValues set = desk_.colourSet();
    const std::int32_t colours[] = {set.SetColor1, set.SetColor2, set.SetColor3, set.SetColor4};
    const std::int32_t c = colours[k - 1];
    previewNote.setColour(c);
    textArea.setColour(c);
    // Written here because storePreview does not save the colour; without it the choice would be
    // lost at the next layout.
    slot(CurrentSlot).Color = c;
    ui::MenuItem* items[] = {&colour1Item, &colour2Item, &colour3Item, &colour4Item};
    for (int i = 0; i < 4; ++i) items[i]->setChecked(i == k - 1);
}

// ---- closing

void TemplateEditor::windowCloseQuery(bool& canClose) {
    canClose = true;
    // Options is filled by windowShow, so a close request while the window is hidden must not hand
    // the block to the desk.
    if (!visible()) return;
    bool declined = false;
    // Asks until the set has a name or the user declines. Cancelling the save dialog, or a write
    // that fails, leaves it untitled and brings the question back.
    while (untitled()) {
        const MessageResult answer =
            toolkit().system().messageBox({jp("「無題」は未保存です。ﾌｧｲﾙ名を付けて保存しますか？"),
                                           jp("確認"), MessageButtons::YesNo, MessageIcon::None});
        if (answer != MessageResult::Yes) {
            // Declining writes nothing; the desk is only given this name. If there is no such file
            // at the next opening, windowShow starts with empty templates.
            FileName = ProgDir + "DEFAULT.TPL";
            declined = true;
            break;
        }
        saveAsItemClick();
    }
    // The desk goes on with the file it had while the set's own file is not there (deleted
    // here with ﾌｧｲﾙ削除): the next start reads that one rather than nothing.
    if (declined || files::exists(FileName)) Options.TemplateFileName = FileName;
    // The whole block goes back, with TemplateFileName the only field the editor changes.
    desk_.setOptions(Options);
}

}  // namespace zelpa
