// The start-up's settings and data-directory pass.
#include "desk/DataDirectoryStartup.h"

#include <filesystem>
#include <system_error>

#include "desk/DeskRules.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/files/Placing.h"
#include "platform/files/StaleTemporaries.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/text/Paths.h"

namespace zelpa {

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

DataDirectoryStartup::DataDirectoryStartup(ui::Toolkit& toolkit, DeskCore& core,
                                           TemplateTable& templates, std::string firstParameter)
    : toolkit_(toolkit),
      core_(core),
      templates_(templates),
      firstParameter_(std::move(firstParameter)) {}

void DataDirectoryStartup::run() {
    SystemServices& system = toolkit_.system();
    core_.WinDir = paths::withTrailingSlash(system.settingsDirectory());
    try {
        files::createDirectories(core_.WinDir);
        files::removeStaleTemporaryFiles(core_.WinDir);
    } catch (const Error&) {
        // The settings then read as defaults and their write at the end is reported.
    }

    const profile::IniFile winIni = profile::IniFile::load(core_.WinDir + "WIN.INI");
    iconTitleFaceName_ = winIni.readString("Desktop", "IconTitleFaceName", "Terminal", 128);
    iconTitleSize_ = winIni.readInt("Desktop", "IconTitleSize", 10);

    core_.readSettings();

    DeskState& d = core_.desk;
    // Paths are kept whole: a cut one names another directory or file.
    d.ProgDir = paths::withTrailingSlash(system.programDirectory());
    // A stored directory that names no Linux directory counts as none known.
    d.DataDir = deskrules::dataDirectory(d.DataDir, currentDirectory()).value_or("");

    const std::string& p = firstParameter_;
    core_.DataFileName.clear();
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
        core_.DataFileName = p.size() > 2 ? p.substr(1, p.size() - 2) : std::string();
    }
    if (d.DataDir.empty()) {
        if (p.rfind("D=", 0) != 0) system.beep(Beep::Exclamation);
        askDataDirectory(d.ProgDir, "ﾃﾞｨﾚｸﾄﾘをﾌﾙﾊﾟｽで入力して下さい。");
    }
    // A data directory that went missing (a deleted checkout, a share not mounted) is
    // never made again unasked: the user chooses another one, or the program ends.
    while (!files::directoryExists(d.DataDir)) askInsteadOfMissing(d.DataDir);

    const std::string templateName = templateFileNamePart(core_.settings.TemplateFileName);
    core_.settings.TemplateFileName = templateFilePath(core_.settings.TemplateFileName, d.ProgDir);

    takeDataDirectory();
    core_.loadStore();
    // Said here once; the desk, the notes and the editor then read no template file.
    if (const std::string problem = templateNameProblem(templateName, core_.settingsPath());
        !problem.empty()) {
        system.reportError(problem);
    }
    readTemplates();

    // The desk's own place is brought onto the monitors by the desk, which knows its size.
    const ScreenSize extent = system.desktopExtent();
    if (d.QuestionX < 0 || d.QuestionX > extent.width - 10) d.QuestionX = 0;
    if (d.QuestionY < 0 || d.QuestionY > extent.height - 10) d.QuestionY = 0;
}

// One running copy per data directory: a directory another copy uses, or one whose lock
// cannot be taken (so that no other copy could be kept out), is refused before anything
// in it is touched. On a file system without locks the user may choose to go on. The lock
// of the directory in use is kept when the start-up pass runs again on it.
void DataDirectoryStartup::takeDataDirectory() {
    SystemServices& system = toolkit_.system();
    const std::string& dir = core_.desk.DataDir;
    if (dataDirLock_.held() && files::sameFile(lockedDirectory_, dir)) return;
    dataDirLock_.release();
    dataDirLock_ = files::DirectoryLock::acquire(dir);
    switch (dataDirLock_.status()) {
        case files::DirectoryLock::Status::Held:
            lockedDirectory_ = dir;
            break;
        case files::DirectoryLock::Status::InUse:
            // A second start brings the running copy's desk up instead, where it answers.
            if (system.showRunningCopy(dir)) system.exitProgram(0);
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
    system.dataDirectoryTaken(dir);
}

std::string unlockedDirectoryQuestion(const std::string& directory, const std::string& why) {
    return why + "\r\n" + jp("ﾃﾞｨﾚｸﾄﾘ ") + directory +
           jp(" では他の Zelpa が同時に使うことを防げません。") + "\r\n" +
           jp("同時に使われると付箋の内容が失われます。このまま使いますか？");
}

void DataDirectoryStartup::askDataDirectory(const std::string& proposed,
                                            const char* secondPromptLine) {
    SystemServices& system = toolkit_.system();
    const MessageResult answer =
        system.messageBox({jp("Zelpa のﾃﾞｨﾚｸﾄﾘは ") + proposed + jp(" でよろしいですか？"),
                           jp("確認"), MessageButtons::YesNo, MessageIcon::Question});
    if (answer == MessageResult::Yes) {
        core_.desk.DataDir = proposed;
        return;
    }
    std::string entered = proposed;
    for (;;) {
        if (!toolkit_.inputQuery(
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
            core_.desk.DataDir = *dir;
            return;
        }
        entered = *dir;
    }
}

void DataDirectoryStartup::askInsteadOfMissing(const std::string& missing) {
    SystemServices& system = toolkit_.system();
    system.beep(Beep::Exclamation);
    const MessageResult answer =
        system.messageBox({jp("ﾃﾞｨﾚｸﾄﾘ ") + missing + jp(" がありません。") + "\r\n" +
                               jp("ﾃﾞｨﾚｸﾄﾘ名が不正で実行できません。終了します。") + "\r\n\r\n" +
                               jp("別のﾃﾞｨﾚｸﾄﾘを指定して続けますか？"),
                           jp("警告"), MessageButtons::YesNo, MessageIcon::Exclamation});
    if (answer != MessageResult::Yes) system.exitProgram(0);
    system.beep(Beep::Exclamation);
    askDataDirectory(core_.desk.ProgDir, "ﾃﾞｨﾚｸﾄﾘをﾌﾙﾊﾟｽで入力して下さい。");
}

bool DataDirectoryStartup::offerToCreate(const std::string& directory) {
    SystemServices& system = toolkit_.system();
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

void DataDirectoryStartup::haltWithoutDirectory() {
    SystemServices& system = toolkit_.system();
    system.messageBox({jp("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。"), jp("警告"),
                       MessageButtons::Ok, MessageIcon::Exclamation});
    system.exitProgram(0);
}

void DataDirectoryStartup::readTemplates() {
    try {
        readTemplateFile(core_.settings.TemplateFileName, core_.settings.SetColor2,
                         TemplateReader::Desk, templates_);
    } catch (const Error& e) {
        // The slots read before the bad line stay filled.
        toolkit_.system().reportError(e.message());
    }
}

}  // namespace zelpa
