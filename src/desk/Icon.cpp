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
#include "platform/files/Placing.h"
#include "platform/files/StaleTemporaries.h"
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
    setAccessibleName("Zelpa");
    Image1.setAccessibleName(jp("付箋の台紙"));
    Image2.setAccessibleName(jp("Zelpa のアイコン"));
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
    // The receiver starts at the end, once the store is loaded.
    stopReceiver();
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

    startReceiver();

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
        files::removeStaleTemporaryFiles(Core.WinDir);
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
    // A data directory that went missing (a deleted checkout, a share not mounted) is
    // never made again unasked: the user chooses another one, or the program ends.
    while (!files::directoryExists(d.DataDir)) askInsteadOfMissing(d.DataDir);

    const std::string templateName = templateFileNamePart(Core.settings.TemplateFileName);
    Core.settings.TemplateFileName = d.ProgDir + templateName;

    takeDataDirectory();
    Core.GET_DAT();
    // Said here once; the desk, the notes and the editor then read no template file.
    if (const std::string problem = templateNameProblem(templateName, Core.settingsPath());
        !problem.empty()) {
        system.reportError(problem);
    }
    GET_TP();

    const ScreenSize extent = system.desktopExtent();
    for (std::int16_t* x : {&d.IconX, &d.QuestionX}) {
        if (*x < 0 || *x > extent.width - 10) *x = 0;
    }
    for (std::int16_t* y : {&d.IconY, &d.QuestionY}) {
        if (*y < 0 || *y > extent.height - 10) *y = 0;
    }
}

// One running copy per data directory: a directory another copy uses, or one whose lock
// cannot be taken (so that no other copy could be kept out), is refused before anything
// in it is touched. On a file system without locks the user may choose to go on. The lock
// of the directory in use is kept when the start-up pass runs again on it.
void TForm2::takeDataDirectory() {
    SystemServices& system = toolkit().system();
    const std::string& dir = Core.desk.DataDir;
    if (dataDirLock_.held() && files::sameFile(lockedDirectory_, dir)) return;
    dataDirLock_.release();
    dataDirLock_ = files::DirectoryLock::acquire(dir);
    switch (dataDirLock_.status()) {
        case files::DirectoryLock::Status::Held:
            lockedDirectory_ = dir;
            break;
        case files::DirectoryLock::Status::InUse:
            system.beep(Beep::Exclamation);
            system.messageBox(
                {dataDirLock_.message(), jp("警告"), MessageButtons::Ok, MessageIcon::Exclamation});
            system.exitProgram(0);
            return;
        case files::DirectoryLock::Status::Unsupported:
            if (!unlockedAccepted_.empty() && files::sameFile(unlockedAccepted_, dir)) break;
            system.beep(Beep::Exclamation);
            if (system.messageBox({unlockedDirectoryQuestion(dir, dataDirLock_.message()),
                                   jp("警告"), MessageButtons::YesNo, MessageIcon::Exclamation}) !=
                MessageResult::Yes) {
                system.exitProgram(0);
            }
            unlockedAccepted_ = dir;
            break;
        case files::DirectoryLock::Status::Failed:
            system.beep(Beep::Exclamation);
            system.messageBox(
                {dataDirLock_.message() + "\r\n" + jp("ﾃﾞｨﾚｸﾄﾘ ") + dir +
                     jp(" は他の Zelpa と同時に使われるのを防げないため、使用しません。"
                        "終了します。"),
                 jp("警告"), MessageButtons::Ok, MessageIcon::Exclamation});
            system.exitProgram(0);
            return;
    }
    files::removeStaleTemporaryFiles(dir);
}

std::string unlockedDirectoryQuestion(const std::string& directory, const std::string& why) {
    return why + "\r\n" + jp("ﾃﾞｨﾚｸﾄﾘ ") + directory +
           jp(" では他の Zelpa が同時に使うことを防げません。") + "\r\n" +
           jp("同時に使われると付箋の内容が失われます。このまま使いますか？");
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

void TForm2::askInsteadOfMissing(const std::string& missing) {
    SystemServices& system = toolkit().system();
    system.beep(Beep::Exclamation);
    const MessageResult answer =
        system.messageBox({jp("ﾃﾞｨﾚｸﾄﾘ ") + missing + jp(" がありません。") + "\r\n" +
                               jp("ﾃﾞｨﾚｸﾄﾘ名が不正で実行できません。終了します。") + "\r\n\r\n" +
                               jp("別のﾃﾞｨﾚｸﾄﾘを指定して続けますか？"),
                           jp("警告"), MessageButtons::YesNo, MessageIcon::Exclamation});
    if (answer != MessageResult::Yes) system.exitProgram(0);
    system.beep(Beep::Exclamation);
    askDataDirectory(Core.desk.ProgDir, "ﾃﾞｨﾚｸﾄﾘをﾌﾙﾊﾟｽで入力して下さい。");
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
