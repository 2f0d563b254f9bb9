#include "notes/Husen.h"

#include <array>

#include "notes/HusenParts.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"

namespace zelpa {
namespace {

namespace nl = notelayout;
using noteparts::setFontColour;

constexpr std::size_t kTextMax = 32000;
constexpr std::size_t kColumnTextMax = 2048;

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
    Image2.setAccessibleName(jp("表示の切り替え"));
    Image1.setStretch(true);
    Image1.setAccessibleName(jp("付箋の画像"));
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
    // Sending works once the desk has its dialog (set when the note is shown).
    K15.setEnabled(false);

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
    Memo1.OnChange = [this] {
        nameForReaders();
        // Only a text that the note's close would save: the text loaded at the paste is
        // on the disk already.
        if (Memo1.modified()) autosaveSoon(Changed::Text);
    };
    AutosaveTimer.setEnabled(false);
    AutosaveTimer.setInterval(kAutosaveInterval);
    AutosaveTimer.OnTimer = [this] { AutosaveTimerTimer(); };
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
    K15.OnClick = [this] { K15Click(); };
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
    KW1.OnClick = [this] { KW1Click(); };
    KH1.OnClick = [this] { KH1Click(); };
    KA2.OnClick = [this] { KA2Click(); };
    KV1.OnClick = [this] { KV1Click(); };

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
    K15.setEnabled(Commands && Commands->canSend());
}

void TForm1::FormActivate() {
    refreshSettings();
    try {
        const std::int16_t n = numbers::parseInt16(Label1.caption());
        if (n >= kFirstNote && n <= kLastNote) NoteNo = n;
    } catch (const Error&) {
        // A label without a number keeps the number the note was created with.
    }
    nameForReaders();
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
    // An autosave still under way lands before the close writes the files, never after.
    desk_.backgroundWriter().settle();
    try {
        if (Memo1.modified()) {
            Memo1.saveToFile(workFilePath());
            Memo1.setModified(false);
        }
        if (!Image1.picture().empty()) {
            Image1.picture().save(pictureFilePath());
        }
    } catch (const Error& e) {
        // The note stays open with its text and picture, so that the user can retry.
        toolkit().system().reportError(e.message());
        canClose = false;
        return;
    }
    stopAutosave();
    storeRow();
    if (NoteRow.NoteIme == 1) Memo1.setImeOpen(false);
    desk_.NOTE_OFF(NoteNo);
    if (Commands) Commands->noteClosed();
    canClose = true;
}

void TForm1::FormClose(ui::CloseAction& action) {
    // Hidden; the form releases its native window and stays with the desk.
    action = ui::CloseAction::Hide;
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
    const std::string path = pictureFilePath();
    // An autosave of the picture under way would bring the file back.
    desk_.backgroundWriter().settle();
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

}  // namespace zelpa
