#include "desk/DeskWindow.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "colours/NoteColours.h"
#include "desk/DeskPictures.h"
#include "desk/DeskRules.h"
#include "desk/DeskWindowParts.h"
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

DeskWindow::DeskWindow(ui::Toolkit& toolkit, std::string firstParameter)
    : ui::Form(toolkit), Core(toolkit.system()), FirstParameter(std::move(firstParameter)) {
    icons_.withText = deskpictures::linedPage();
    icons_.blank = deskpictures::blankPage();
    withTextIndicator.setPicture(icons_.withText);
    blankIndicator.setPicture(icons_.blank);
    withTextIndicator.setBounds({0, 0, 13, 13});
    blankIndicator.setBounds({0, 0, 13, 13});
    withTextIndicator.hide();
    blankIndicator.hide();
    iconPicture.setCenter(true);
    iconPicture.setStretch(true);
    setAccessibleName("Zelpa");
    iconArea.setAccessibleName(jp("付箋の台紙"));
    iconPicture.setAccessibleName(jp("Zelpa のアイコン"));
    titleLabel.setCaption(jp("付箋"));
    titleLabel.setAlignment(ui::Alignment::Center);
    noteFontHolder.hide();
    for (ui::Label* l : {&clockLabel, &resourceLabel}) {
        l->setAlignment(ui::Alignment::Center);
        l->setColour(ui::colours::White);
    }
    clockLabel.setCaption("24:00");
    resourceLabel.setCaption("00%");
    // Disabled until their windows exist.
    for (ui::MenuItem* item :
         {&softwareItem, &colourSetItem, &templateEditorItem, &transferItem, &changeDirectoryItem})
        item->setEnabled(false);

    OnShow = [this] { windowShow(); };
    OnActivate = [this] { windowActivate(); };
    OnCloseQuery = [this](bool& canClose) { windowCloseQuery(canClose); };
    for (ui::Control* c : std::array<ui::Control*, 2>{&iconArea, &iconPicture}) {
        c->OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            iconAreaMouseDown(b, s, x, y);
        };
        c->OnDblClick = [this] { iconAreaDblClick(); };
    }
    titleLabel.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        titleLabelMouseDown(b, s, x, y);
    };
    titleLabel.OnDblClick = [this] { titleLabelDblClick(); };
    // The clock and the percentage lie over the icon's mouse area and answer the mouse as
    // it does, at the same positions.
    for (ui::Label* l : {&clockLabel, &resourceLabel}) {
        l->OnMouseDown = [this, l](ui::MouseButton b, ui::Shift s, int x, int y) {
            iconAreaMouseDown(b, s, x + l->left(), y + l->top());
        };
        l->OnMouseMove = [this](ui::Shift s, int x, int y) { iconAreaMouseMove(s, x, y); };
        l->OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            iconAreaMouseUp(b, s, x, y);
        };
        l->OnDblClick = [this] { iconAreaDblClick(); };
    }
    for (ui::Control* c : std::array<ui::Control*, 3>{&iconArea, &iconPicture, &titleLabel}) {
        c->OnMouseMove = [this](ui::Shift s, int x, int y) { iconAreaMouseMove(s, x, y); };
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            iconAreaMouseUp(b, s, x, y);
        };
    }
    deskMenu.OnPopup = [this] { deskMenuPopup(); };
    deskTimer.OnTimer = [this] { deskTimerTick(); };
    pasteNewItem.OnClick = [this] { pasteNewItemClick(); };
    pasteByNumberItem.OnClick = [this] { pasteByNumberItemClick(); };
    peelAllItem.OnClick = [this] { peelAllItemClick(); };
    clearAllItem.OnClick = [this] { clearAllItemClick(); };
    discardAllItem.OnClick = [this] { discardAllItemClick(); };
    noteFontItem.OnClick = [this] { noteFontItemClick(); };
    topPositionItem.OnClick = [this] { topPositionItemClick(); };
    iconFormItem.OnClick = [this] { iconFormItemClick(); };
    numberPopUpItem.OnClick = [this] { numberPopUpItemClick(); };
    resumeItem.OnClick = [this] { resumeItemClick(); };
    helpItem.OnClick = [this] { helpItemClick(); };
    aboutItem.OnClick = [this] { aboutItemClick(); };
    softwareItem.OnClick = [this] { softwareItemClick(); };
    exitItem.OnClick = [this] { exitItemClick(); };

    windowCreate();
}

DeskWindow::~DeskWindow() = default;

// ---- start-up

void DeskWindow::windowCreate() {
    // The receiver starts at the end, once the store is loaded.
    stopReceiver();
    iconArea.setBounds({0, 0, 35, 37});
    iconPicture.hide();
    iconPicture.setBounds({0, 0, 47, 43});
    titleLabel.setBounds({0, iconArea.height(), iconArea.width(), 20});
    clockLabel.setBounds({1, 1, iconArea.width() - 2, iconArea.height() / 2 - 2});
    resourceLabel.setBounds(
        {1, clockLabel.top() + clockLabel.height(), clockLabel.width(), clockLabel.height()});
    setColour(toolkit().system().desktopColour());
    iconPicture.setPicture(deskpictures::deskIcon(colour()));

    runSettingsPass();

    DeskState& d = Core.desk;
    setBounds({d.IconX, d.IconY, iconArea.width(), iconArea.height() + titleLabel.height()});
    ui::Font title = titleLabel.font();
    title.name = IconTitleFaceName;
    title.size = IconTitleSize;
    title.height = 0;
    titleLabel.setFont(title);
    d.CurrentNote = 0;

    const DeskSettings& s = Core.settings;
    ui::Font noteFont;
    noteFont.name = s.FontName;
    noteFont.size = s.FontSize;
    noteFont.style = noteFontStyle(s.FontBold, s.FontItalic);
    noteFontHolder.setFont(noteFont);
    clockLabel.setFont(ui::pointFont("Arial", 9, {.bold = true, .underline = true}));
    // The percentage in the clock's size: at 11 points " 39%" fills the 33 pixels to the
    // edge and "100%" does not fit at all.
    resourceLabel.setFont(ui::pointFont("Arial", 9, {.bold = true}));

    startReceiver();

    setOptionCaptions();
    const bool clock = s.IconForm == 1;
    clockLabel.setVisible(clock);
    resourceLabel.setVisible(clock);
    iconPicture.setVisible(!clock);
}

void DeskWindow::runSettingsPass() {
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
    Core.settings.TemplateFileName = templateFilePath(Core.settings.TemplateFileName, d.ProgDir);

    takeDataDirectory();
    Core.loadStore();
    // Said here once; the desk, the notes and the editor then read no template file.
    if (const std::string problem = templateNameProblem(templateName, Core.settingsPath());
        !problem.empty()) {
        system.reportError(problem);
    }
    readTemplates();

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
void DeskWindow::takeDataDirectory() {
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

void DeskWindow::askDataDirectory(const std::string& proposed, const char* secondPromptLine) {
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

void DeskWindow::askInsteadOfMissing(const std::string& missing) {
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

bool DeskWindow::offerToCreate(const std::string& directory) {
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

void DeskWindow::haltWithoutDirectory() {
    SystemServices& system = toolkit().system();
    system.messageBox({jp("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。"), jp("警告"),
                       MessageButtons::Ok, MessageIcon::Exclamation});
    system.exitProgram(0);
}

void DeskWindow::windowActivate() {
    Core.desk.CurrentNote = 0;
}

// ---- templates

void DeskWindow::readTemplates() {
    try {
        readTemplateFile(Core.settings.TemplateFileName, Core.settings.SetColor2,
                         TemplateReader::Desk, TemplateTable);
    } catch (const Error& e) {
        // The slots read before the bad line stay filled.
        toolkit().system().reportError(e.message());
    }
}

void DeskWindow::fillTemplateColumn(NoteWindow& note, int templateNumber) {
    note.templateColumn.clear();
    if (templateNumber < 1 || templateNumber > kTemplateCount) return;
    const std::string& labels = TemplateTable[static_cast<std::size_t>(templateNumber)].Labels;
    if (labels.empty()) return;
    note.templateColumn.setText(labels);
    note.templateColumn.setSelection(afterFirstCharacter(labels), 0);
}

void DeskWindow::reapplyTemplates() {
    for (int i = kFirstNote; i <= kLastNote; ++i) {
        const int t = row(i).NoteTemplate;
        NoteWindow* note = pastedNote(i);
        if (t < 1 || t > kTemplateCount || !note) continue;
        // The note's own layout pass runs inside every size change below; it must see the
        // same file, or it would put the note back to the old template's size.
        note->readTemplates();
        const Template& tpl = TemplateTable[static_cast<std::size_t>(t)];
        note->layOutTemplate(tpl);
        fillTemplateColumn(*note, t);
        row(i).NoteColor = tpl.Color;
        if (const auto c = notecolours::paintColour(tpl.Color, Core.settings.SetColor2)) {
            note->paintNote(*c);
        }
        note->setTextColours();
    }
}

}  // namespace zelpa
