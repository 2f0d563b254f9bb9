#include "notes/Husen.h"

#include <algorithm>
#include <array>

#include "colours/NoteColours.h"
#include "store/NoteIndex.h"
#include "notes/ExternalPrograms.h"
#include "notes/KeyCommands.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"

namespace zelpa {
namespace {

namespace nl = notelayout;

constexpr std::size_t kTextMax = 32000;
constexpr std::size_t kColumnTextMax = 2048;
// The layout pass sets the window and panel sizes, which runs the pass again from the
// resize handlers; a pass that changes nothing ends the series. A template or picture
// always gives the same size, so two or three passes suffice; the bound only guards
// against sizes the window system refuses to take.
constexpr int kLayoutPassLimit = 8;

int atLeastZero(int v) {
    return std::max(v, 0);
}

void setFontColour(ui::Control& c, ui::Colour colour) {
    ui::Font f = c.font();
    f.colour = colour;
    c.setFont(f);
}

}  // namespace

TForm1::TForm1(ui::Toolkit& toolkit, DeskCore& desk, const NoteIcons& icons)
    : ui::Form(toolkit), desk_(desk), icons_(icons) {
    // The window's fixed properties.
    Panel1.setBevelWidth(2);
    Panel1.setFont(ui::pixelFont("ＭＳ ゴシック", 17));
    Bevel1.setShape(ui::BevelShape::LeftLine);
    Bevel1.setBounds({nl::kStripRight, 0, 2, 0});
    // The number label stays inside the strip, so that a press on it always moves the note.
    Label1.setBounds({3, 3, nl::kStripRight - 4, 11});
    Label1.setFont(ui::pixelFont("Arial", 8));
    Label1.setTransparent(true);
    Label1.setHint(jp("この付箋の番号"));
    Label1.setShowHint(true);
    Label2.setBounds({4, 0, 13, 12});
    Label2.setCaption("1");
    Label2.setFont(ui::pixelFont("ＭＳ ゴシック", 13));
    Label2.setAlignment(ui::Alignment::Center);
    Label2.setColour(ui::colours::BtnFace);
    Label2.setHint(jp("使用テンプレート番号：ｸﾘｯｸで更新"));
    Label2.setShowHint(true);
    Image2.setBounds({4, 0, 13, 13});
    Image2.setStretch(true);
    Image1.setStretch(true);
    Image1.hide();
    Memo1.setFont(Panel1.font());
    Memo1.setMaxLength(kTextMax);
    Memo1.setWantTabs(true);
    Memo1.setBorderless(true);
    Memo2.setFont(Panel1.font());
    Memo2.setBorderless(true);
    Memo2.setWordWrap(false);
    Memo2.setMaxLength(kColumnTextMax);
    N2.setChecked(true);
    KX1.setChecked(true);
    // The send dialog and the arrangement of the notes are not there yet.
    K15.setEnabled(false);
    for (ui::MenuItem* item : {&KW1, &KH1, &KA2, &KV1}) item->setEnabled(false);

    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnResize = [this] { FormResize(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
    Panel1.OnResize = [this] { Panel1Resize(); };
    Panel1.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        Panel1MouseDown(b, s, x, y);
    };
    Label1.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        Label1MouseDown(b, s, x, y);
    };
    Image2.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        Image2MouseDown(b, s, x, y);
    };
    for (ui::Control* c : std::array<ui::Control*, 3>{&Panel1, &Label1, &Image2}) {
        c->OnMouseMove = [this](ui::Shift s, int x, int y) { Panel1MouseMove(s, x, y); };
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            Panel1MouseUp(b, s, x, y);
        };
        c->OnDblClick = [this] { Panel1DblClick(); };
    }
    Memo1.OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        Memo1MouseUp(b, s, x, y);
    };
    // The menu opens on the right button anywhere on the note.
    for (ui::Control* c : std::array<ui::Control*, 2>{&Image1, &Label2}) {
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift, int, int) { buttonUp(b); };
    }
    Image1.OnMouseMove = [this](ui::Shift s, int x, int y) { Image1MouseMove(s, x, y); };
    Image1.OnClick = [this] { Image1Click(); };
    Label2.OnClick = [this] { Label2Click(); };
    N7.OnClick = [this] { N7Click(); };
    KR1.OnClick = [this] { KR1Click(); };
    int n = 1;
    for (ui::MenuItem* item : {&K10, &K11, &K12, &K13, &K14}) {
        item->OnClick = [this, n] { chooseTemplate(n); };
        ++n;
    }
    KON1.OnClick = [this] { KON1Click(); };
    PopupMenu1.OnPopup = [this] { PopupMenu1Popup(); };
    K1.OnClick = [this] { K1Click(); };
    KB3.OnClick = [this] { KB3Click(); };
    K2.OnClick = [this] { K2Click(); };
    K3.OnClick = [this] { K3Click(); };
    KX4.OnClick = [this] { KX4Click(); };
    N1.OnClick = [this] { N1Click(); };
    K4.OnClick = [this] { K4Click(); };
    KB2.OnClick = [this] { KB2Click(); };
    KK1.OnClick = [this] { KK1Click(); };
    Image1.OnDblClick = [this] { Image1DblClick(); };
    Memo1.OnKeyUp = [this](std::uint16_t& key, ui::Shift s) { Memo1KeyUp(key, s); };
    KU1.OnClick = [this] { KU1Click(); };
    KX1.OnClick = [this] { KX1Click(); };
    KB1.OnClick = [this] { KB1Click(); };
    N4.OnClick = [this] { N4Click(); };
    N2.OnClick = [this] { N2Click(); };
    K6.OnClick = [this] { K6Click(); };
    N3.OnClick = [this] { N3Click(); };
    K7.OnClick = [this] { K7Click(); };
    KW2.OnClick = [this] { KW2Click(); };
    KG1.OnClick = [this] { KG1Click(); };

    // The desk creates the window before it sets anything on it.
    FormCreate();
}

// ---- life cycle

void TForm1::FormCreate() {
    refreshColours();
    Options = desk_.GET_OPT();
    const DeskState state = desk_.GET_DESK();
    NoteNo = state.CurrentNote;
    DataDir = state.DataDir;
    ProgDir = state.ProgDir;

    setFontColour(Memo2, ui::colours::Grey);
    Memo2.setEnabled(false);
    Memo2.setReadOnly(true);

    Memo1.clear();
    Memo1.setModified(false);
    Image1.clear();
    Image1.hide();
    setViewHint(false);

    NoteRow.NoteShowImage = 0;
    N7.setEnabled(false);
    N7.setChecked(false);
}

void TForm1::FormShow() {
    GET_TP();
    // While the desk shows the window its current note is this one; making it current
    // again costs nothing and keeps the read right whatever ran before.
    makeCurrent();
    NoteRow = desk_.GET_NOTE();
    TextViewHeight = NoteRow.NoteH;
    TextViewWidth = NoteRow.NoteW;

    // The text area takes the note font the desk gave the panel.
    ui::Font f = Panel1.font();
    f.colour = Memo1.font().colour;
    Memo1.setFont(f);

    // The view switch turns a hidden picture into picture view and a shown one into text
    // view, so this brings back the stored view.
    if (NoteRow.NoteShowImage == 1) {
        Image1.hide();
    } else {
        Image1.show();
    }
    Panel1DblClick();
    TXT_COL();
}

void TForm1::FormActivate() {
    refreshSettings();
    try {
        const std::int16_t n = numbers::parseInt16(Label1.caption());
        if (n >= kFirstNote && n <= kLastNote) NoteNo = n;
    } catch (const Error&) {
        // A label without a number keeps the number the note was created with.
    }
    HintPopup = desk_.GET_POP();
    Panel1.setShowHint(HintPopup == 1);
    if (NoteRow.NoteIme == 0) {
        KON1.setCaption(jp("日本語 OFF→ON(&W)"));
        Memo1.setImeOpen(false);
    } else {
        KON1.setCaption(jp("日本語 ON→OFF(&W)"));
        Memo1.setImeOpen(true);
    }
    LOD_TP();
    FormResize();
    KK1.setEnabled(!Options.ScreenCapture.empty());
}

void TForm1::FormCloseQuery(bool& canClose) {
    try {
        if (Memo1.modified()) {
            Memo1.saveToFile(DataDir + noteindex::workFileName(NoteNo));
            Memo1.setModified(false);
        }
        if (!Image1.picture().empty()) {
            Image1.picture().save(DataDir + noteindex::pictureFileName(NoteNo));
        }
    } catch (const Error& e) {
        // The note stays open with its text and picture, so that the user can retry.
        toolkit().system().reportError(e.message());
        canClose = false;
        return;
    }
    storeRow();
    if (NoteRow.NoteIme == 1) Memo1.setImeOpen(false);
    desk_.NOTE_OFF(NoteNo);
    canClose = true;
}

void TForm1::FormClose(ui::CloseAction& action) {
    // Hidden; the form releases its native window and stays with the desk.
    action = ui::CloseAction::Hide;
}

// ---- the layout pass

void TForm1::FormResize() {
    if (layoutRunning_) {
        layoutAgain_ = true;
        return;
    }
    layoutRunning_ = true;
    for (int pass = 0; pass < kLayoutPassLimit; ++pass) {
        layoutAgain_ = false;
        layoutPass();
        if (!layoutAgain_) break;
    }
    layoutRunning_ = false;
}

void TForm1::Panel1Resize() {
    FormResize();
}

void TForm1::layoutPass() {
    if (Dragging) return;
    const int t = NoteRow.NoteTemplate >= 0 && NoteRow.NoteTemplate <= kTemplateCount
                      ? NoteRow.NoteTemplate
                      : 0;

    const nl::Size minimum = nl::atLeastMinimum({width(), height()});
    setBounds({left(), top(), minimum.width, minimum.height});

    const bool picture = Image1.visible();
    if (picture) {
        Image2.setPicture(Memo1.lineCount() > 0 ? icons_.withText : icons_.blank);
    } else {
        Image2.setPicture(Image1.picture());
    }

    if (t == 0) {
        Memo2.setBounds({nl::kColumnLeft, Memo2.top(), 0, Memo2.height()});
        Memo1.setBounds({nl::kColumnLeft, nl::kColumnTop, atLeastZero(width() - 27),
                         atLeastZero(Panel1.height() - 8)});
    } else {
        layOutTemplate(TemplateTable[static_cast<std::size_t>(t)]);
    }

    if (picture) {
        if (!N7.checked()) {
            Image1.setStretch(true);
            Image1.setBounds(Memo1.bounds());
        } else {
            const ui::Picture& p = Image1.picture();
            const nl::Size area = nl::fittedPictureArea(p.width(), p.height());
            Image1.setStretch(false);
            Image1.setCenter(false);
            Image1.setBounds({nl::kColumnLeft, nl::kColumnTop, area.width, area.height});
            const nl::Size window = nl::fittedWindow(p.width(), p.height());
            setBounds({left(), top(), window.width, window.height});
        }
        Memo1.setWidth(0);
    }

    if (const auto colour = notecolours::paintColour(NoteRow.NoteColor, SetColor2)) {
        paintNote(*colour);
    }

    Panel1.setBounds({0, 0, width(), height()});
    Bevel1.setBounds({nl::kStripRight, 0, Bevel1.width(), Panel1.height()});
    Label1.setBounds({3, 3, Label1.width(), Label1.height()});
    Label2.setBounds({4, height() - 12 - 3, 13, 12});
    Image2.setBounds({4, Label2.top() - Image2.height() - 1, 13, Image2.height()});
}

void TForm1::layOutTemplate(const Template& tpl) {
    // A template smaller than the smallest note would fight the minimum at every pass;
    // it takes the minimum instead.
    const nl::Size size = nl::atLeastMinimum({tpl.TplWidth, tpl.TplHeight});
    setBounds({left(), top(), size.width, size.height});
    const int ph = atLeastZero(Panel1.height() - 8);
    Memo2.setBounds({nl::kColumnLeft, nl::kColumnTop, atLeastZero(tpl.ColWidth), ph});
    Memo1.setBounds(
        {tpl.ColWidth + 24, nl::kColumnTop, atLeastZero(width() - tpl.ColWidth - 28), ph});
    NoteRow.NoteColor = tpl.Color;
}

void TForm1::paintNote(ui::Colour colour) {
    Panel1.setColour(colour);
    Memo1.setColour(colour);
    Memo2.setColour(colour);
}

void TForm1::TXT_COL() {
    const notecolours::TextColours c = notecolours::textColoursFor(Memo1.colour());
    setFontColour(Memo1, c.text);
    setFontColour(Memo2, c.secondary);
    setFontColour(Label1, c.secondary);
}

// ---- templates

void TForm1::GET_TP() {
    refreshSettings();
    try {
        readTemplateFile(Options.TemplateFileName, desk_.GET_CLR().SetColor2, TemplateReader::Note,
                         TemplateTable);
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
}

void TForm1::LOD_TP() {
    if (Image1.visible()) return;  // a note with a picture takes no template
    GET_TP();
    Memo2.clear();
    const int n = templateLabelNumber();
    const std::string& labels = TemplateTable[static_cast<std::size_t>(n)].Labels;
    if (!labels.empty()) {
        Memo2.setText(labels);
        Memo2.setSelection(cp932::charLength(labels, 0), 0);
    }
    NoteRow.NoteTemplate = static_cast<std::int16_t>(n);
    Memo1.setFocus();
}

int TForm1::templateLabelNumber() const {
    const std::string& c = Label2.caption();
    if (c.size() == 1 && c[0] >= '0' && c[0] <= '0' + kTemplateCount) return c[0] - '0';
    return 0;
}

void TForm1::Label2Click() {
    int n = templateLabelNumber();
    if (!Image1.visible() && n < kTemplateCount) {
        ++n;
    } else {
        n = 0;
        toolkit().system().beep(Beep::Asterisk);
    }
    Label2.setCaption(std::to_string(n));
    LOD_TP();
    FormResize();
    // The template's colour may want the other text colours.
    TXT_COL();
}

void TForm1::chooseTemplate(int n) {
    if (Image1.visible()) {  // a note with a picture takes no template
        toolkit().system().beep(Beep::Asterisk);
        return;
    }
    Label2.setCaption(std::to_string(n));
    LOD_TP();
    FormResize();
    TXT_COL();
}

void TForm1::KR1Click() {
    Memo2.clear();
    Label2.setCaption("0");
    NoteRow.NoteTemplate = 0;
    FormResize();
}

// ---- views

void TForm1::Panel1DblClick() {
    if (templateLabelNumber() == 0 && !Image1.visible()) {
        Bevel1.setVisible(!N7.checked());
        TextViewHeight = static_cast<std::int16_t>(height());
        TextViewWidth = static_cast<std::int16_t>(width());
        setView(View::Picture);
    } else {
        Bevel1.show();
        setView(View::Text);
    }
}

// The switch between the two views. Text view takes back the size the text view had.
void TForm1::setView(View view) {
    const bool picture = view == View::Picture;
    Image1.setVisible(picture);
    setViewHint(picture);
    NoteRow.NoteShowImage = picture ? 1 : 0;
    N7.setEnabled(picture);
    if (!picture) setBounds({left(), top(), TextViewWidth, TextViewHeight});
    FormResize();
    Label2.setColour(picture ? ui::colours::White : ui::colours::BtnFace);
}

void TForm1::N7Click() {
    if (!Image1.visible()) return;
    if (!N7.checked()) {
        N7.setChecked(true);
        N2.setEnabled(false);
        K6.setEnabled(false);
        N3.setEnabled(false);
        TextViewHeight = static_cast<std::int16_t>(height());
        TextViewWidth = static_cast<std::int16_t>(width());
        Bevel1.hide();
    } else {
        N7.setChecked(false);
        N2.setEnabled(true);
        K6.setEnabled(true);
        N3.setEnabled(true);
        setBounds({left(), top(), TextViewWidth, TextViewHeight});
        Bevel1.show();
    }
    FormResize();
}

void TForm1::KON1Click() {
    if (NoteRow.NoteIme == 0) {
        NoteRow.NoteIme = 1;
        KON1.setCaption(jp("日本語 ON→OFF(&W)"));
        Memo1.setImeOpen(true);
    } else {
        NoteRow.NoteIme = 0;
        KON1.setCaption(jp("日本語 OFF→ON(&W)"));
        Memo1.setImeOpen(false);
    }
}

void TForm1::Image1MouseMove(ui::Shift, int, int) {
    Image1.setCursor(ui::Cursor::Arrow);
}

// Clicking the picture keeps the keyboard commands working in picture view.
void TForm1::Image1Click() {
    Memo1.setFocus();
}

// ---- moving and resizing with the mouse

void TForm1::Panel1MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Dragging) return;
    Drag.rightGap = width() - x;
    Drag.bottomGap = height() - y;
    pressed(x, y);
}

// The number label and the view indicator lie in the strip: a press on them moves the
// note, whatever gaps the last press on the panel left.
void TForm1::Label1MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Dragging) return;
    pressed(x + Label1.left(), y + Label1.top());
}

void TForm1::Image2MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Dragging) return;
    pressed(x + Image2.left(), y + Image2.top());
}

void TForm1::pressed(int downX, int downY) {
    Drag.downX = downX;
    Drag.downY = downY;
    Dragging = true;
}

void TForm1::Panel1MouseMove(ui::Shift, int x, int y) {
    HintPopup = desk_.GET_POP();
    Panel1.setShowHint(HintPopup == 1);
    Panel1.setCursor(nl::cursorAt(x, y, Panel1.width(), Panel1.height()));
    if (!Dragging) return;
    const nl::DragAction action =
        nl::dragActionAt(Drag.downX, Drag.downY, Panel1.width(), Panel1.height());
    const nl::DragStep step = nl::dragStep(action, Drag, bounds(), toolkit().cursorPos());
    setBounds(step.window);
    if (step.widthSet) TextViewWidth = static_cast<std::int16_t>(width());
    if (step.heightSet) TextViewHeight = static_cast<std::int16_t>(height());
}

void TForm1::Panel1MouseUp(ui::MouseButton button, ui::Shift, int, int) {
    Dragging = false;
    FormResize();
    buttonUp(button);
}

void TForm1::Memo1MouseUp(ui::MouseButton button, ui::Shift, int, int) {
    Dragging = false;
    FormResize();
    buttonUp(button);
}

void TForm1::buttonUp(ui::MouseButton button) {
    if (button != ui::MouseButton::Right) return;
    const ui::Point p = toolkit().cursorPos();
    PopupMenu1.popup(p.x, p.y);
}

// ---- the menu

void TForm1::PopupMenu1Popup() {
    // The desk stays below the menu for a while.
    desk_.HOLD_TOP(1);
    int n = 1;
    for (ui::MenuItem* item : {&K10, &K11, &K12, &K13, &K14}) {
        item->setCaption(TemplateTable[static_cast<std::size_t>(n)].Title + "(&" +
                         std::to_string(n) + ")");
        ++n;
    }
    // The settings as the last activation fetched them.
    KK1.setEnabled(!Options.ScreenCapture.empty());
    if (Image1.visible()) {
        KB2.setCaption(jp("イメージ編集ソフト起動(&E)"));
        KB2.setEnabled(!Options.ImageEditor.empty());
    } else {
        KB2.setCaption(jp("テキストエディタ起動(&E)"));
        KB2.setEnabled(!Options.EditorName.empty());
    }
}

void TForm1::K1Click() {
    if (Commands) Commands->pasteNew();
}

void TForm1::KB3Click() {
    if (Commands) Commands->pasteByNumber();
}

void TForm1::K2Click() {
    NoteRow.NotePasted = 0;
    storeRow();
    closeOrStayPasted();
}

// The close query writes the row again and tells the desk the note is gone. A close
// that could not save the note's files (it has said why) leaves the note on the screen:
// it stays pasted, or the desk would paste a second window for it.
bool TForm1::closeOrStayPasted() {
    if (close()) return true;
    NoteRow.NotePasted = 1;
    storeRow();
    return false;
}

void TForm1::K3Click() {
    if (Image1.visible()) {
        if (!Image1.picture().empty()) toolkit().clipboard().setPicture(Image1.picture());
        Image1.clear();
        removePictureFile();
        setView(View::Text);
        return;
    }
    Memo1.setSelection(0, Memo1.text().size());
    Memo1.copyToClipboard();
    Memo1.clear();
    // The empty text is written when the note closes.
    Memo1.setModified(true);
    FormResize();
}

void TForm1::KX4Click() {
    toolkit().system().beep(Beep::Question);
    const ui::ModalResult answer = toolkit().messageDialog(
        {jp("内容をはじめ、この付箋に関する一切を") + "\r\n" + jp("消して剥がします。いいですか？"),
         ui::DialogKind::Information, ui::DialogButtons::OkCancel});
    if (answer != ui::ModalResult::Ok) return;
    Image1.clear();
    Image1.hide();
    removePictureFile();
    Memo1.clear();
    Memo1.setModified(true);
    KR1Click();
    // The note comes back as a new one: M size at the top-left corner, colour No. 2 as
    // the note last fetched it. The window hides with the close below, which also writes
    // the empty text.
    setBounds({0, 0, 180, 60});
    NoteRow.NoteX = 0;
    NoteRow.NoteY = 0;
    NoteRow.NoteW = 180;
    NoteRow.NoteH = 60;
    NoteRow.NoteIme = 0;
    Memo1.setImeOpen(false);
    NoteRow.NoteShowImage = 0;
    NoteRow.NoteTemplate = 0;
    NoteRow.NoteColor = SetColor2;
    NoteRow.NotePasted = 0;
    storeRow();
    closeOrStayPasted();
}

void TForm1::N1Click() {
    if (Image1.visible()) {
        if (!Image1.picture().empty()) toolkit().clipboard().setPicture(Image1.picture());
        return;
    }
    Memo1.copyToClipboard();
}

void TForm1::K4Click() {
    ui::Clipboard& board = toolkit().clipboard();
    if (templateLabelNumber() == 0 && board.hasPicture()) {
        // Pasted over a picture the text view keeps the size it had; only coming from
        // the text view records it.
        if (!Image1.visible()) {
            TextViewHeight = static_cast<std::int16_t>(height());
            TextViewWidth = static_cast<std::int16_t>(width());
        }
        Image1.setPicture(board.picture());
        setView(View::Picture);
        return;
    }
    Memo1.pasteFromClipboard();
    // Text view after a paste: the size the text view had, and the picture hidden.
    setView(View::Text);
}

void TForm1::chooseColour(int c) {
    refreshColours();
    const std::array<std::int32_t, 4> colours{SetColor1, SetColor2, SetColor3, SetColor4};
    const std::int32_t colour = colours[static_cast<std::size_t>(c - 1)];
    paintNote(colour);
    NoteRow.NoteColor = colour;
    TXT_COL();
    const std::array<ui::MenuItem*, 4> items{&KU1, &KX1, &KB1, &N4};
    for (int i = 0; i < 4; ++i) items[static_cast<std::size_t>(i)]->setChecked(i == c - 1);
    storeRow();
}

// ---- sizes

void TForm1::standardSize(notesizes::SizeMark mark) {
    const notelayout::Size size = notesizes::standardSize(mark);
    setBounds({left(), top(), size.width, size.height});
    checkSizeItem(mark);
    FormResize();
}

void TForm1::K7Click() {
    if (Commands) Commands->allSize(width(), height());
}

void TForm1::KW2Click() {
    if (Commands) Commands->equalizeWidths(width());
}

void TForm1::KG1Click() {
    if (Commands) Commands->equalizeHeights(height());
}

void TForm1::takeCommonSize(const notesizes::CommonSize& size) {
    if (Image1.visible() && N7.checked()) {
        N7.setChecked(false);
        N2.setEnabled(true);
        K6.setEnabled(true);
        N3.setEnabled(true);
        Bevel1.show();
    }
    if (templateLabelNumber() > 0) {
        Memo2.clear();
        Label2.setCaption("0");
        // Set here rather than at the next activation, so that the layout pass inside
        // the size change below already lays the note out without its template, the
        // active note included.
        NoteRow.NoteTemplate = 0;
    }
    setBounds({left(), top(), size.width.value_or(width()), size.height.value_or(height())});
    checkSizeItem(size.mark);
}

ui::MenuItem& TForm1::sizeItem(notesizes::SizeMark mark) {
    using notesizes::SizeMark;
    switch (mark) {
        case SizeMark::Small:
            return N2;
        case SizeMark::Medium:
            return K6;
        case SizeMark::Large:
            return N3;
        case SizeMark::AllSame:
            return K7;
        case SizeMark::AllWidths:
            return KW2;
        case SizeMark::AllHeights:
            return KG1;
    }
    return K6;
}

void TForm1::checkSizeItem(notesizes::SizeMark mark) {
    for (notesizes::SizeMark m : notesizes::kSizeMarks) sizeItem(m).setChecked(m == mark);
}

// ---- helpers

// Makes the note current and writes its row: the window's place and size and the own
// row's other values.
void TForm1::storeRow() {
    NoteRow.NoteX = static_cast<std::int16_t>(left());
    NoteRow.NoteY = static_cast<std::int16_t>(top());
    NoteRow.NoteW = static_cast<std::int16_t>(width());
    NoteRow.NoteH = static_cast<std::int16_t>(height());
    makeCurrent();
    desk_.PUT_NOTE(NoteRow);
}

// A picture file that cannot go stays; the note goes on without its picture.
void TForm1::removePictureFile() {
    const std::string path = DataDir + noteindex::pictureFileName(NoteNo);
    try {
        if (files::exists(path)) files::remove(path);
    } catch (const Error&) {
        // Nothing to report: the note has no picture now and writes none at its close.
    }
}

void TForm1::makeCurrent() {
    DeskState state = desk_.GET_DESK();
    state.CurrentNote = NoteNo;
    desk_.PUT_DESK(state);
}

void TForm1::refreshSettings() {
    Options = desk_.GET_OPT();
}

void TForm1::refreshColours() {
    const ColourSetValues set = desk_.GET_CLR();
    SetColor1 = set.SetColor1;
    SetColor2 = set.SetColor2;
    SetColor3 = set.SetColor3;
    SetColor4 = set.SetColor4;
    ColorSet = set.ColorSet;
}

// ---- external programs and key commands

void TForm1::KB2Click() {
    refreshSettings();
    external::EXEC_ED(toolkit(), Options.EditorName, Options.ImageEditor, pictureView(),
                      Memo1.lines(), Image1.picture(), DataDir);
}

void TForm1::KK1Click() {
    refreshSettings();
    external::startCapture(toolkit(), Options.ScreenCapture);
}

void TForm1::Image1DblClick() {
    KK1Click();
}

void TForm1::Memo1KeyUp(std::uint16_t key, ui::Shift shift) {
    SystemServices& system = toolkit().system();
    auto insert = [this](const std::string& text) {
        Memo1.setSelection(Memo1.selStart(), 0);
        Memo1.replaceSelection(text);
    };
    for (const KeyCommand command : keyUpCommands(key, shift)) {
        switch (command) {
            case KeyCommand::ImageEditor2:
                refreshSettings();
                if (pictureView()) {
                    external::EXEC_ED(toolkit(), Options.EditorName2, Options.ImageEditor2, true,
                                      Memo1.lines(), Image1.picture(), DataDir);
                }
                break;
            case KeyCommand::Editor2OrImageEditor3:
                refreshSettings();
                external::EXEC_ED(toolkit(), Options.EditorName2, Options.ImageEditor3,
                                  pictureView(), Memo1.lines(), Image1.picture(), DataDir);
                break;
            case KeyCommand::Cut:
                if (pictureView()) {
                    system.beep(Beep::Asterisk);
                } else {
                    Memo1.cutToClipboard();
                }
                break;
            case KeyCommand::PastePicture:
                if (toolkit().clipboard().hasPicture()) K4Click();
                break;
            case KeyCommand::OpenMenu:
                PopupMenu1.popup(left() + 10, top() + 40);
                break;
            case KeyCommand::Quit:
                if (Commands) Commands->exitProgram();
                return;  // the note may be closed now
            case KeyCommand::PeelAll:
                if (Commands) Commands->peelAll();
                return;
            case KeyCommand::InsertDate:
                insert(dateInsertion(system.localTime()));
                break;
            case KeyCommand::InsertTime:
                insert(timeInsertion(system.localTime()));
                break;
            case KeyCommand::About:
                if (Commands) Commands->showAbout();
                break;
            case KeyCommand::Help:
                if (Commands) Commands->showHelp();
                break;
            case KeyCommand::AllSize:
                if (Commands) Commands->allSize(width(), height());
                break;
            case KeyCommand::Colour1:
                chooseColour(1);
                break;
            case KeyCommand::Colour2:
                chooseColour(2);
                break;
            case KeyCommand::Colour3:
                chooseColour(3);
                break;
            case KeyCommand::Colour4:
                chooseColour(4);
                break;
        }
    }
}

void TForm1::setViewHint(bool picture) {
    Panel1.setHint(jp("付箋番号：") + std::to_string(NoteNo) +
                   (picture ? jp("番　イメージ") : jp("番　テキスト")));
}

}  // namespace zelpa
