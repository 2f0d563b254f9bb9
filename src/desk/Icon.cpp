#include "desk/Icon.h"

#include <algorithm>
#include <array>

#include "desk/DeskPictures.h"
#include "desk/DeskRules.h"
#include "desk/NoteIndex.h"
#include "exchange/CommandFile.h"
#include "notes/NoteLayout.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/text/Paths.h"

namespace zelpa {
namespace {

constexpr const char* kResumeFileName = "ZEL_AUTO.DAT";
constexpr const char* kHelpFileName = "zelpa.hlp";
constexpr int kIncompleteTickLimit = 5;
constexpr int kDiscardedWidth = 180, kDiscardedHeight = 60;

std::string cut(std::string_view text) {
    return std::string(cp932::cutBytes(text, cp932::kTextLimit));
}

// The face, size and style of `from` on a control, which keeps its own text colour.
void takeFace(ui::Control& c, const ui::Font& from) {
    ui::Font f = c.font();
    f.name = from.name;
    f.size = from.size;
    f.height = from.height;
    f.style = from.style;
    c.setFont(f);
}

void setFontColour(ui::Control& c, ui::Colour colour) {
    if (c.font().colour == colour) return;
    ui::Font f = c.font();
    f.colour = colour;
    c.setFont(f);
}

// The caret after the first character of a text ("position 1").
std::size_t afterFirstCharacter(const std::string& text) {
    if (text.empty()) return 0;
    if (text.rfind("\r\n", 0) == 0) return 2;
    return cp932::charLength(text, 0);
}

constexpr files::WriteOptions kDataDirWrite{.durable = true, .followLink = false};

}  // namespace

TForm2::TForm2(ui::Toolkit& toolkit, std::string firstParameter)
    : ui::Form(toolkit), Core(toolkit.system()), FirstParameter(std::move(firstParameter)) {
    icons_.withText = deskpictures::linedPage();
    icons_.blank = deskpictures::blankPage();
    Image3.setPicture(icons_.withText);
    Image4.setPicture(icons_.blank);
    Image3.setBounds({0, 0, 13, 13});
    Image4.setBounds({0, 0, 13, 13});
    Image3.hide();
    Image4.hide();
    Image2.setPicture(deskpictures::deskIcon());
    Image2.setCenter(true);
    Image2.setStretch(true);
    Label1.setCaption(jp("付箋"));
    Label1.setAlignment(ui::Alignment::Center);
    Label2.hide();
    for (ui::Label* l : {&Label3, &Label4}) {
        l->setAlignment(ui::Alignment::Center);
        l->setColour(ui::colours::White);
    }
    Label3.setCaption("24:00");
    Label4.setCaption("00%");
    // Disabled until their windows exist.
    for (ui::MenuItem* item : {&K4, &K5, &KK2, &Kt2, &K2}) item->setEnabled(false);

    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    for (ui::Control* c : std::array<ui::Control*, 2>{&Image1, &Image2}) {
        c->OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            Image1MouseDown(b, s, x, y);
        };
        c->OnDblClick = [this] { Image1DblClick(); };
    }
    Label1.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        Label1MouseDown(b, s, x, y);
    };
    Label1.OnDblClick = [this] { Label1DblClick(); };
    for (ui::Control* c : std::array<ui::Control*, 3>{&Image1, &Image2, &Label1}) {
        c->OnMouseMove = [this](ui::Shift s, int x, int y) { Image1MouseMove(s, x, y); };
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            Image1MouseUp(b, s, x, y);
        };
    }
    PopupMenu1.OnPopup = [this] { PopupMenu1Popup(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    K1.OnClick = [this] { K1Click(); };
    KH1.OnClick = [this] { KH1Click(); };
    KU2.OnClick = [this] { KU2Click(); };
    KU3.OnClick = [this] { KU3Click(); };
    KX2.OnClick = [this] { KX2Click(); };
    KF4.OnClick = [this] { KF4Click(); };
    KT1.OnClick = [this] { KT1Click(); };
    KR1.OnClick = [this] { KR1Click(); };
    KNoONOFFP1.OnClick = [this] { KNoONOFFP1Click(); };
    KONOFFA1.OnClick = [this] { KONOFFA1Click(); };
    KX1.OnClick = [this] { KX1Click(); };
    KF3.OnClick = [this] { KF3Click(); };
    K4.OnClick = [this] { K4Click(); };
    KF1.OnClick = [this] { KF1Click(); };

    FormCreate();
}

TForm2::~TForm2() = default;

// ---- start-up

void TForm2::FormCreate() {
    // Runs again with every start-up pass; the timer starts at the end.
    Timer1.setEnabled(false);
    Image1.setBounds({0, 0, 35, 37});
    Image2.hide();
    Image2.setBounds({0, 0, 47, 43});
    Label1.setBounds({0, Image1.height(), Image1.width(), 20});
    Label3.setBounds({1, 1, Image1.width() - 2, Image1.height() / 2 - 2});
    Label4.setBounds({1, Label3.top() + Label3.height(), Label3.width(), Label3.height()});
    setColour(toolkit().system().desktopColour());

    GET_INI();

    DeskState& d = Core.desk;
    setBounds({d.IconX, d.IconY, Image1.width(), Image1.height() + Label1.height()});
    ui::Font title = Label1.font();
    title.name = IconTitleFaceName;
    title.size = IconTitleSize;
    title.height = 0;
    Label1.setFont(title);
    d.CurrentNote = 0;

    const DeskSettings& s = Core.settings;
    ui::Font noteFont;
    noteFont.name = s.FontName;
    noteFont.size = s.FontSize;
    noteFont.style = noteFontStyle(s.FontBold, s.FontItalic);
    Label2.setFont(noteFont);
    Label3.setFont(ui::pointFont("Arial", 9, {.bold = true, .underline = true}));
    Label4.setFont(ui::pointFont("Arial", 11, {.bold = true}));

    Timer1.setInterval(deskrules::kTimerInterval);
    Timer1.setEnabled(true);

    setOptionCaptions();
    const bool clock = s.IconForm == 1;
    Label3.setVisible(clock);
    Label4.setVisible(clock);
    Image2.setVisible(!clock);
}

void TForm2::GET_INI() {
    SystemServices& system = toolkit().system();
    Core.WinDir = paths::withTrailingSlash(system.settingsDirectory());
    try {
        files::createDirectories(Core.WinDir);
    } catch (const Error&) {
        // The settings then read as defaults and their write at the end is reported.
    }

    const profile::IniFile winIni = profile::IniFile::load(Core.WinDir + "WIN.INI");
    IconTitleFaceName = winIni.readString("Desktop", "IconTitleFaceName", "Terminal", 128);
    IconTitleSize = winIni.readInt("Desktop", "IconTitleSize", 10);

    Core.readSettings();

    DeskState& d = Core.desk;
    d.ProgDir = cut(system.programDirectory());

    const std::string& p = FirstParameter;
    Core.DataFileName.clear();
    if (p.rfind("D=", 0) == 0) {
        system.beep(Beep::Exclamation);
        d.DataDir = cut(paths::withTrailingSlash(p.substr(2)));
        askDataDirectory(d.DataDir, "ﾌﾙﾊﾟｽで入力して下さい。");
    } else {
        if (!p.empty()) {
            // The data-file form: the parameter without its first and its last character.
            Core.DataFileName = p.size() > 2 ? cut(p.substr(1, p.size() - 2)) : std::string();
        }
        if (d.DataDir.empty()) {
            system.beep(Beep::Exclamation);
            askDataDirectory(d.ProgDir, "ﾃﾞｨﾚｸﾄﾘをﾌﾙﾊﾟｽで入力して下さい。");
        }
    }

    Core.settings.TemplateFileName =
        cut(d.ProgDir + templateFileNamePart(Core.settings.TemplateFileName));

    Core.GET_DAT();
    GET_TP();

    const ScreenSize extent = system.desktopExtent();
    for (std::int16_t* x : {&d.IconX, &d.QuestionX}) {
        if (*x < 0 || *x > extent.width - 10) *x = 0;
    }
    for (std::int16_t* y : {&d.IconY, &d.QuestionY}) {
        if (*y < 0 || *y > extent.height - 10) *y = 0;
    }
}

void TForm2::askDataDirectory(const std::string& proposed, const char* secondPromptLine) {
    SystemServices& system = toolkit().system();
    const MessageResult answer = system.messageBox(
        {jp("Zelpa のﾃﾞｨﾚｸﾄﾘは ") + proposed + jp(" でよろしいですか？"), jp("確認"),
         MessageButtons::YesNo, MessageIcon::Question});
    if (answer == MessageResult::Yes) {
        Core.desk.DataDir = proposed;
        return;
    }
    std::string entered = proposed;
    if (!toolkit().inputQuery(jp("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ"),
                              jp("Zelpa のﾃﾞｰﾀが存在するﾃﾞｨﾚｸﾄﾘを") + "\r\n" + jp(secondPromptLine),
                              entered)) {
        haltWithoutDirectory();
        return;
    }
    Core.desk.DataDir = cut(paths::withTrailingSlash(cut(entered)));
}

void TForm2::haltWithoutDirectory() {
    SystemServices& system = toolkit().system();
    system.messageBox({jp("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。"), jp("警告"),
                       MessageButtons::Ok, MessageIcon::Exclamation});
    system.exitProgram(0);
}

void TForm2::FormActivate() { Core.desk.CurrentNote = 0; }

// ---- templates

void TForm2::GET_TP() {
    try {
        readTemplateFile(Core.settings.TemplateFileName, Core.settings.SetColor2,
                         TemplateReader::Desk, TemplateTable);
    } catch (const Error& e) {
        // The slots read before the bad line stay filled.
        toolkit().system().reportError(e.message());
    }
}

void TForm2::fillTemplateColumn(TForm1& note, int templateNumber) {
    note.Memo2.clear();
    if (templateNumber < 1 || templateNumber > kTemplateCount) return;
    const std::string& labels = TemplateTable[static_cast<std::size_t>(templateNumber)].Labels;
    if (labels.empty()) return;
    note.Memo2.setText(labels);
    note.Memo2.setSelection(afterFirstCharacter(labels), 0);
}

void TForm2::reapplyTemplates() {
    for (int i = kFirstNote; i <= kLastNote; ++i) {
        const int t = row(i).NoteTemplate;
        TForm1* note = pastedNote(i);
        if (t < 1 || t > kTemplateCount || !note) continue;
        // The note's own layout pass runs inside every size change below; it must see the
        // same file, or it would put the note back to the old template's size.
        note->GET_TP();
        const Template& tpl = TemplateTable[static_cast<std::size_t>(t)];
        note->setBounds({note->left(), note->top(), tpl.TplWidth, tpl.TplHeight});
        const int columnHeight = std::max(note->Panel1.height() - 8, 0);
        note->Memo2.setBounds({notelayout::kColumnLeft, notelayout::kColumnTop,
                               std::max<int>(tpl.ColWidth, 0), columnHeight});
        note->Memo1.setBounds({tpl.ColWidth + 24, notelayout::kColumnTop,
                               std::max(note->width() - tpl.ColWidth - 28, 0), columnHeight});
        fillTemplateColumn(*note, t);
        row(i).NoteColor = tpl.Color;
        note->NoteRow.NoteColor = tpl.Color;
        if (const auto c = notelayout::paintColour(tpl.Color, Core.settings.SetColor2)) {
            note->Panel1.setColour(*c);
            note->Memo2.setColour(*c);
            note->Memo1.setColour(*c);
        }
        note->TXT_COL();
    }
}

// ---- the paste operation

TForm1* TForm2::pastedNote(int n) {
    if (n < kFirstNote || n > kLastNote) return nullptr;
    NoteRow& r = row(n);
    return r.NotePasted == 1 ? r.NoteWindow : nullptr;
}

void TForm2::setCurrentNote(int n) { Core.desk.CurrentNote = deskrules::clamp16(n); }

void TForm2::Image1DblClick() {
    SystemServices& system = toolkit().system();
    const deskrules::NextNoteResult next = deskrules::nextFreeNote(
        Core.desk.CurrentNote, [this](int n) { return row(n).NotePasted == 1; });
    setCurrentNote(next.note);
    if (next.kind == deskrules::NextNote::OutOfRange) {
        system.beep(Beep::Asterisk);
        toolkit().messageDialog({jp("付箋番号は 1～100 の範囲でなければいけません。"),
                                 ui::DialogKind::Warning, ui::DialogButtons::Ok});
        system.beep(Beep::Question);
        DeskDragging = 0;
        return;
    }
    if (next.kind == deskrules::NextNote::NoneFree) {
        system.beep(Beep::Hand);
        DeskDragging = 0;
        return;
    }

    const int n = next.note;
    NoteRow& r = row(n);
    // The window of an earlier paste of this note has closed and is no longer needed.
    if (r.NoteWindow && !r.NoteWindow->visible()) {
        const TForm1* old = r.NoteWindow;
        std::erase_if(notes_, [old](const auto& w) { return w.get() == old; });
        r.NoteWindow = nullptr;
    }
    notes_.push_back(std::make_unique<TForm1>(toolkit(), Core, icons_));
    TForm1& note = *notes_.back();
    note.Commands = this;
    r.NoteWindow = &note;
    Core.desk.NotesOnScreen = deskrules::clamp16(Core.desk.NotesOnScreen + 1);
    r.NotePasted = 1;

    if (const auto c = notelayout::paintColour(r.NoteColor, Core.settings.SetColor2)) {
        note.Panel1.setColour(*c);
        note.Memo1.setColour(*c);
        note.Memo2.setColour(*c);
    }
    note.setBounds({r.NoteX, r.NoteY, r.NoteW, r.NoteH});
    giveNoteFont(note);
    fillTemplateColumn(note, r.NoteTemplate);
    loadNoteText(note, n);
    loadNotePicture(note, n);
    note.Label1.setCaption(std::to_string(n));
    note.Label2.setCaption(std::to_string(r.NoteTemplate));
    DeskDragging = 0;
    // The note shows with this note current, whatever a question above let run.
    setCurrentNote(n);
    note.show();
    note.activate();
}

void TForm2::giveNoteFont(TForm1& note) {
    takeFace(note.Panel1, Label2.font());
    takeFace(note.Memo1, Label2.font());
    takeFace(note.Memo2, Label2.font());
}

void TForm2::loadNoteText(TForm1& note, int n) {
    const std::string path = Core.desk.DataDir + noteindex::workFileName(n);
    if (note.Memo1.text().empty() && files::exists(path)) {
        try {
            note.Memo1.loadFromFile(path);
        } catch (const Error&) {
            SystemServices& system = toolkit().system();
            system.beep(Beep::Asterisk);
            if (system.messageBox({jp("ﾃｷｽﾄﾌｧｲﾙの異常で開けません。この作業ﾌｧｲﾙを削除しますか？"),
                                   jp("ﾌｧｲﾙｴﾗｰ"), MessageButtons::YesNo,
                                   MessageIcon::Question}) == MessageResult::Yes) {
                try {
                    files::remove(path);
                } catch (const Error& e) {
                    system.reportError(e.message());
                }
            }
        }
    }
    note.Memo1.setSelection(afterFirstCharacter(note.Memo1.text()), 0);
    note.Memo1.setModified(false);
}

void TForm2::loadNotePicture(TForm1& note, int n) {
    const std::string path = Core.desk.DataDir + noteindex::pictureFileName(n);
    if (!files::exists(path)) return;
    try {
        note.Image1.setPicture(ui::Picture::load(path));
    } catch (const Error&) {
        SystemServices& system = toolkit().system();
        system.beep(Beep::Asterisk);
        if (system.messageBox({jp("ｲﾒｰｼﾞﾌｧｲﾙの異常で開けません。この作業ﾌｧｲﾙを削除しますか？"),
                               jp("ﾌｧｲﾙｴﾗｰ"), MessageButtons::YesNo,
                               MessageIcon::Question}) == MessageResult::Yes) {
            try {
                files::remove(path);
            } catch (const Error& e) {
                system.reportError(e.message());
            }
        }
    }
}

void TForm2::K1Click() {
    Core.desk.CurrentNote = 0;
    Image1DblClick();
}

void TForm2::Label1DblClick() { K1Click(); }

void TForm2::KH1Click() {
    if (!NoteNumberDialog) return;
    const std::int16_t kept = Core.desk.CurrentNote;
    const ui::ModalResult result = NoteNumberDialog->showModal();
    LastQuestionX = Core.desk.QuestionX;
    LastQuestionY = Core.desk.QuestionY;
    if (result == ui::ModalResult::Ok) {
        Image1DblClick();
    } else {
        Core.desk.CurrentNote = kept;
    }
}

// ---- commands on all notes

void TForm2::KU2Click() {
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        TForm1* note = pastedNote(n);
        // A note that cannot save its files stays open (it has said why) and pasted, so
        // that it is not pasted a second time.
        if (note && !note->close()) continue;
        row(n).NotePasted = 0;
    }
    Core.desk.CurrentNote = 0;
    Core.NOTE_OFF(0);  // counts the notes still on the screen
}

void TForm2::giveCommonSize(const notesizes::CommonSize& size) {
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        TForm1* note = pastedNote(n);
        if (!note) continue;
        if (note->templateLabelNumber() > 0) row(n).NoteTemplate = 0;
        note->takeCommonSize(size);
    }
}

void TForm2::ALL_SIZE(std::int16_t width, std::int16_t height) {
    giveCommonSize(notesizes::allSame(width, height));
}

void TForm2::EqualizeWidths(std::int16_t width) { giveCommonSize(notesizes::allWidths(width)); }

void TForm2::EqualizeHeights(std::int16_t height) {
    giveCommonSize(notesizes::allHeights(height));
}

void TForm2::allSize(int width, int height) {
    ALL_SIZE(deskrules::clamp16(width), deskrules::clamp16(height));
}

void TForm2::equalizeWidths(int width) { EqualizeWidths(deskrules::clamp16(width)); }

void TForm2::equalizeHeights(int height) { EqualizeHeights(deskrules::clamp16(height)); }

void TForm2::clearAllContents() {
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (TForm1* note = pastedNote(n)) {
            note->Memo1.clear();
            note->Image1.clear();
        }
        files::remove(Core.desk.DataDir + noteindex::workFileName(n));
        files::remove(Core.desk.DataDir + noteindex::pictureFileName(n));
    }
}

void TForm2::KU3Click() {
    try {
        clearAllContents();
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
}

void TForm2::KX2Click() {
    SystemServices& system = toolkit().system();
    system.beep(Beep::Question);
    const ui::ModalResult answer = toolkit().messageDialog(
        {jp("全部の付箋の内容、位置、ｻｲｽﾞ、色など全てを") + "\r\n" + jp("初期化して剥がします。いいですか？"),
         ui::DialogKind::Information, ui::DialogButtons::OkCancel});
    if (answer != ui::ModalResult::Ok) return;
    try {
        clearAllContents();
    } catch (const Error& e) {
        system.reportError(e.message());
        return;
    }
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (TForm1* note = pastedNote(n)) {
            note->hide();
            note->setBounds({0, 0, kDiscardedWidth, kDiscardedHeight});
            note->Label2.setCaption("0");
            note->close();
        }
        row(n).NotePasted = 0;
    }
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteRow& r = row(n);
        r.NoteTemplate = 0;
        r.NoteIme = 0;
        r.NoteShowImage = 0;
        r.NoteColor = Core.settings.SetColor2;
        r.NoteW = kDiscardedWidth;
        r.NoteH = kDiscardedHeight;
        r.NoteX = 0;
        r.NoteY = 0;
        r.NotePasted = 0;
    }
    Core.desk.CurrentNote = 0;
    Core.desk.NotesOnScreen = 0;
    Core.SET_DAT();
}

void TForm2::KF4Click() {
    ui::Font chosen = Label2.font();
    if (!toolkit().fontDialog(chosen)) return;
    Label2.setFont(chosen);
    DeskSettings& s = Core.settings;
    s.FontName = cut(chosen.name);
    s.FontSize = deskrules::clamp16(chosen.size);
    storeFontStyle(chosen.style, s.FontBold, s.FontItalic);
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (TForm1* note = pastedNote(n)) giveNoteFont(*note);
    }
}

// ---- options

void TForm2::setOptionCaptions() {
    const DeskSettings& s = Core.settings;
    KT1.setCaption(s.TopPosition == 1 ? jp("ｳｲﾝﾄﾞｳ： ﾄｯﾌﾟ→普通(&W)") : jp("ｳｲﾝﾄﾞｳ： 普通→ﾄｯﾌﾟ(&T)"));
    KR1.setCaption(s.IconForm == 1 ? jp("ｱｲｺﾝ：  ﾘｿｰｽ→普通(&G)") : jp("ｱｲｺﾝ：  普通→ﾘｿｰｽ(&R)"));
    KNoONOFFP1.setCaption(s.NoPopUp == 1 ? jp("付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟON→OFF(&P)")
                                         : jp("付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟOFF→ON(&P)"));
    KONOFFA1.setCaption(s.Resume == 1 ? jp("レジューム ON→OFF(&A)") : jp("レジューム OFF→ON(&A)"));
}

namespace {
void flip(std::int16_t& flag) { flag = flag == 0 ? 1 : 0; }
}  // namespace

void TForm2::KT1Click() {
    flip(Core.settings.TopPosition);
    setOptionCaptions();
}

void TForm2::KR1Click() {
    flip(Core.settings.IconForm);
    setOptionCaptions();
}

void TForm2::KNoONOFFP1Click() {
    flip(Core.settings.NoPopUp);
    setOptionCaptions();
}

void TForm2::KONOFFA1Click() {
    flip(Core.settings.Resume);
    setOptionCaptions();
}

// ---- help, About, exit

void TForm2::KX1Click() {
    HelpPath = Core.desk.ProgDir + kHelpFileName;
    toolkit().system().showHelp(HelpPath);
}

void TForm2::setSoftwareDialog(ui::Form* dialog) {
    SoftwareDialog = dialog;
    K4.setEnabled(dialog != nullptr);
}

void TForm2::K4Click() {
    if (SoftwareDialog) SoftwareDialog->showModal();
}

void TForm2::KF3Click() {
    if (AboutBox) AboutBox->showModal();
}

void TForm2::KF1Click() {
    if (!ExitDialog) return;
    ExitDialog->showModal();
    if (ExitConfirmed == 1) {
        close();
    } else {
        ExitConfirmed = 0;
    }
}

// ---- dragging and the menu

void TForm2::Image1MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (DeskDragging != 0) return;
    GrabX = deskrules::clamp16(x);
    GrabY = deskrules::clamp16(y);
    DeskDragging = 1;
}

void TForm2::Label1MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (DeskDragging != 0) return;
    GrabX = deskrules::clamp16(x);
    GrabY = deskrules::clamp16(y + Image1.height());
    DeskDragging = 1;
}

void TForm2::Image1MouseMove(ui::Shift, int, int) {
    if (DeskDragging != 1) return;
    const ui::Point p = toolkit().cursorPos();
    setBounds({p.x - GrabX, p.y - GrabY, width(), height()});
}

void TForm2::Image1MouseUp(ui::MouseButton button, ui::Shift, int, int) {
    Core.desk.IconX = deskrules::clamp16(left());
    Core.desk.IconY = deskrules::clamp16(top());
    DeskDragging = 0;
    // The menu opens on the right button, as it does on every window of the program.
    if (button == ui::MouseButton::Right) {
        const ui::Point p = toolkit().cursorPos();
        PopupMenu1.popup(p.x, p.y);
    }
}

void TForm2::PopupMenu1Popup() { Core.HOLD_TOP(1); }

// ---- the timer

void TForm2::Timer1Timer() {
    SystemServices& system = toolkit().system();
    const std::int32_t desktop = system.desktopColour();
    setColour(desktop);
    setFontColour(Label1, deskrules::titleColour(desktop));

    bool skipRest = false;
    receiveSentNote(skipRest);
    if (skipRest) return;

    const deskrules::TopHoldStep hold = deskrules::topHoldStep(Core.TopHold);
    Core.TopHold = hold.next;
    if (hold.setZOrder) setStayOnTop(Core.settings.TopPosition == 1);

    if (Core.settings.IconForm == 0) {
        if (!Image2.visible()) {
            Label3.hide();
            Label4.hide();
            Image2.show();
        }
        return;
    }
    if (Image2.visible()) {
        Image2.hide();
        Label3.show();
        Label4.show();
    }
    Label3.setCaption(deskrules::clockText(system.localTime()));
    const FreeResources r = system.freeResources();
    const int lowest = deskrules::lowestResource(r.system, r.user, r.graphics);
    if (const auto c = deskrules::resourceColour(lowest)) setFontColour(Label4, *c);
    Label4.setCaption(deskrules::resourceText(lowest));
}

// A sent note: the command file is read whole and deleted before the note is pasted, so
// that a question the paste asks (the timer ticks on under it) never sees it again. A
// file still being written is left for the next ticks, but not for ever.
void TForm2::receiveSentNote(bool& skipRest) {
    if (receiving_) return;
    const std::string path = Core.desk.DataDir + std::string(commandfile::kFileName);
    if (!files::exists(path)) {
        incompleteTicks_ = 0;
        return;
    }
    struct Receiving {
        bool& flag;
        explicit Receiving(bool& f) : flag(f) { flag = true; }
        ~Receiving() { flag = false; }
    } receiving{receiving_};

    SystemServices& system = toolkit().system();
    commandfile::Parsed parsed;
    try {
        parsed = commandfile::parse(files::readAll(path));
    } catch (const Error& e) {
        parsed.status = commandfile::Status::Damaged;
        parsed.problem = e.message();
    }
    if (parsed.status == commandfile::Status::Incomplete) {
        if (++incompleteTicks_ <= kIncompleteTickLimit) return;
        parsed.status = commandfile::Status::Damaged;
        parsed.problem = jp("ファイル ") + path + jp(" が途中で終わっています");
    }
    incompleteTicks_ = 0;
    try {
        files::remove(path);
    } catch (const Error& e) {
        // A file that cannot go would be taken again at every tick.
        system.reportError(e.message());
        skipRest = true;
        return;
    }
    if (parsed.status == commandfile::Status::Damaged) {
        system.reportError(parsed.problem);
        skipRest = true;
        return;
    }
    const int n = parsed.sent.note;
    if (n >= kFirstNote && n <= kLastNote) {
        NoteRow& r = row(n);
        const NoteRow& sent = parsed.sent.row;
        r.NoteX = sent.NoteX;
        r.NoteY = sent.NoteY;
        r.NoteW = sent.NoteW;
        r.NoteH = sent.NoteH;
        r.NoteTemplate = sent.NoteTemplate;
        r.NoteIme = sent.NoteIme;
        r.NoteShowImage = sent.NoteShowImage;
        r.NoteColor = sent.NoteColor;
    }
    setCurrentNote(n - 1);
    system.beep(Beep::Exclamation);
    Image1DblClick();
}

// ---- shutdown and resume

void TForm2::FormCloseQuery(bool& canClose) {
    SystemServices& system = toolkit().system();
    Timer1.setInterval(0);
    Timer1.setEnabled(false);

    DeskState& d = Core.desk;
    bool allClosed = true;
    try {
        files::TextWriter resume(d.DataDir + kResumeFileName, kDataDirWrite);
        for (int n = kFirstNote; n <= kLastNote; ++n) {
            TForm1* note = row(n).NoteWindow;
            if (!note || !note->visible()) continue;
            resume.writeLine(std::to_string(n));
            d.CurrentNote = static_cast<std::int16_t>(n);
            row(n).NoteX = deskrules::clamp16(note->left());
            row(n).NoteY = deskrules::clamp16(note->top());
            if (!note->close()) allClosed = false;
        }
        resume.commit();
    } catch (const Error& e) {
        system.reportError(e.message());
        canClose = false;
        return;
    }
    if (!allClosed) {
        // A note that could not save its text has said why and stays on the screen;
        // nothing is saved over its work file, and the desk goes on running.
        canClose = false;
        Timer1.setInterval(deskrules::kTimerInterval);
        Timer1.setEnabled(true);
        return;
    }

    d.CurrentNote = 0;
    d.NotesOnScreen = 0;
    d.QuestionX = LastQuestionX;
    d.QuestionY = LastQuestionY;
    d.IconX = deskrules::clamp16(left());
    d.IconY = deskrules::clamp16(top());
    Core.SET_INI();
    HelpPath = d.ProgDir + kHelpFileName;
    system.quitHelp(HelpPath);
    canClose = true;
}

void TForm2::FormShow() {
    const std::string path = Core.desk.DataDir + kResumeFileName;
    if (Core.settings.Resume != 1 || !files::exists(path)) return;
    try {
        files::TextReader in(path);
        while (!in.atEnd()) {
            const std::int16_t n = numbers::parseInt16(in.readLine());
            setCurrentNote(n - 1);
            Image1DblClick();
        }
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
}

}  // namespace zelpa
