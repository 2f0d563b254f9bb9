#include "desk/Icon.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "colours/NoteColours.h"
#include "desk/DeskPictures.h"
#include "desk/DeskRules.h"
#include "desk/IconParts.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/text/Paths.h"
#include "store/NoteIndex.h"

namespace zelpa {

using deskparts::afterFirstCharacter;

namespace {

// The directory the program was started from, with its "/" ("/" when it cannot be told).
std::string currentDirectory() {
    std::error_code failed;
    const std::filesystem::path here = std::filesystem::current_path(failed);
    if (failed) return "/";
    try {
        return paths::withTrailingSlash(cp932::fromUtf8(here.string()));
    } catch (const Error&) {
        return "/";
    }
}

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
    // The clock and the percentage lie over the icon's mouse area and answer the mouse as
    // it does, at the same positions.
    for (ui::Label* l : {&Label3, &Label4}) {
        l->OnMouseDown = [this, l](ui::MouseButton b, ui::Shift s, int x, int y) {
            Image1MouseDown(b, s, x + l->left(), y + l->top());
        };
        l->OnMouseMove = [this](ui::Shift s, int x, int y) { Image1MouseMove(s, x, y); };
        l->OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            Image1MouseUp(b, s, x, y);
        };
        l->OnDblClick = [this] { Image1DblClick(); };
    }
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
    Image2.setPicture(deskpictures::deskIcon(colour()));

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
    // The percentage in the clock's size: at 11 points " 39%" fills the 33 pixels to the
    // edge and "100%" does not fit at all.
    Label4.setFont(ui::pointFont("Arial", 9, {.bold = true}));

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
    // Paths are kept whole: a cut one names another directory or file.
    d.ProgDir = paths::withTrailingSlash(system.programDirectory());
    // A stored directory that names no Linux directory counts as none known.
    d.DataDir = deskrules::dataDirectory(d.DataDir, currentDirectory()).value_or("");

    const std::string& p = FirstParameter;
    Core.DataFileName.clear();
    if (p.rfind("D=", 0) == 0) {
        system.beep(Beep::Exclamation);
        // "D=" alone is the root.
        const std::string given = p.size() > 2 ? p.substr(2) : "/";
        if (const auto dir = deskrules::dataDirectory(given, currentDirectory())) {
            d.DataDir = *dir;
            askDataDirectory(d.DataDir, "ﾌﾙﾊﾟｽで入力して下さい。");
        } else {
            // A Windows path names no directory here: asked as at the first start.
            d.DataDir.clear();
        }
    } else if (!p.empty()) {
        // The data-file form: the parameter without its first and its last character.
        Core.DataFileName = p.size() > 2 ? p.substr(1, p.size() - 2) : std::string();
    }
    if (d.DataDir.empty()) {
        if (p.rfind("D=", 0) != 0) system.beep(Beep::Exclamation);
        askDataDirectory(d.ProgDir, "ﾃﾞｨﾚｸﾄﾘをﾌﾙﾊﾟｽで入力して下さい。");
    }

    Core.settings.TemplateFileName =
        d.ProgDir + templateFileNamePart(Core.settings.TemplateFileName);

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
    const MessageResult answer =
        system.messageBox({jp("Zelpa のﾃﾞｨﾚｸﾄﾘは ") + proposed + jp(" でよろしいですか？"),
                           jp("確認"), MessageButtons::YesNo, MessageIcon::Question});
    if (answer == MessageResult::Yes) {
        Core.desk.DataDir = proposed;
        return;
    }
    std::string entered = proposed;
    for (;;) {
        if (!toolkit().inputQuery(
                jp("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ"),
                jp("Zelpa のﾃﾞｰﾀが存在するﾃﾞｨﾚｸﾄﾘを") + "\r\n" + jp(secondPromptLine), entered)) {
            haltWithoutDirectory();
            return;
        }
        // An empty entry is the root.
        const auto dir =
            deskrules::dataDirectory(entered.empty() ? "/" : entered, currentDirectory());
        if (!dir) {
            // A Windows path: asked again with the text as typed.
            system.beep(Beep::Exclamation);
            continue;
        }
        if (files::directoryExists(*dir) || offerToCreate(*dir)) {
            Core.desk.DataDir = *dir;
            return;
        }
        entered = *dir;
    }
}

bool TForm2::offerToCreate(const std::string& directory) {
    SystemServices& system = toolkit().system();
    system.beep(Beep::Question);
    if (system.messageBox({jp("ﾃﾞｨﾚｸﾄﾘ ") + directory + jp(" はありません。作成しますか？"),
                           jp("確認"), MessageButtons::YesNo, MessageIcon::Question}) !=
        MessageResult::Yes) {
        return false;
    }
    try {
        files::createDirectories(directory);
        return true;
    } catch (const Error& e) {
        system.reportError(e.message());
        return false;
    }
}

void TForm2::haltWithoutDirectory() {
    SystemServices& system = toolkit().system();
    system.messageBox({jp("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。"), jp("警告"),
                       MessageButtons::Ok, MessageIcon::Exclamation});
    system.exitProgram(0);
}

void TForm2::FormActivate() {
    Core.desk.CurrentNote = 0;
}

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
        note->layOutTemplate(tpl);
        fillTemplateColumn(*note, t);
        row(i).NoteColor = tpl.Color;
        if (const auto c = notecolours::paintColour(tpl.Color, Core.settings.SetColor2)) {
            note->paintNote(*c);
        }
        note->TXT_COL();
    }
}

}  // namespace zelpa
