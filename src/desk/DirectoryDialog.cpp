#include "desk/DirectoryDialog.h"

#include "desk/DataDirectoryStartup.h"
#include "desk/DeskDialogs.h"
#include "desk/DeskRules.h"
#include "platform/files/DirectoryLock.h"
#include "platform/files/Placing.h"
#include "platform/profile/Profile.h"
#include "platform/system/Places.h"
#include "platform/text/Paths.h"

namespace zelpa {
namespace {

// The chooser's directory as a path field shows it: without the closing "/" (but the
// root).
std::string shown(const std::string& directory) {
    if (directory.size() > 1 && directory.back() == '/') {
        return directory.substr(0, directory.size() - 1);
    }
    return directory;
}

}  // namespace

DirectoryDialog::DirectoryDialog(ui::Toolkit& toolkit, DeskForDialogs& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("ディレクトリ変更"));
    setBounds({334, 81, 353, 225});
    const ui::Font gothic = ui::pixelFont("ＭＳ ゴシック", 16);
    directoryLabel.setBounds({5, 5, 200, 15});
    directoryLabel.setFont(ui::pixelFont("ＭＳ ゴシック", 15));
    directoryLabel.setAlignment(ui::Alignment::Center);
    directoryLabel.setCaption(jp("データディレクトリ指定"));
    directoryChooser.setBounds({5, 22, 200, 146});
    directoryChooser.setFont(gothic);
    chosenPanel.setBounds({5, 173, 337, 21});
    chosenPanel.setBevelOuter(ui::BevelStyle::Lowered);
    chosenLabel.setBounds({2, 2, 333, 17});
    chosenLabel.setFont(gothic);
    chosenLabel.setColour(ui::colours::BtnFace);
    okButton.setBounds({211, 58, 129, 41});
    okButton.setCaption("OK");
    okButton.isDefault = true;
    cancelButton.setBounds({211, 114, 129, 41});
    cancelButton.setCaption(jp("ｷｬﾝｾﾙ"));
    cancelButton.isCancel = true;

    OnShow = [this] { windowShow(); };
    directoryChooser.OnChange = [this] { directoryChooserChange(); };
    okButton.OnClick = [this] { okButtonClick(); };
    cancelButton.OnClick = [this] { cancelButtonClick(); };
}

void DirectoryDialog::windowShow() {
    const DeskState s = desk_.core().deskState();
    IconX = s.IconX;
    IconY = s.IconY;
    CurrentNote = s.CurrentNote;
    NotesOnScreen = s.NotesOnScreen;
    QuestionX = s.QuestionX;
    QuestionY = s.QuestionY;
    DataDir = s.DataDir;
    ProgDir = s.ProgDir;
    directoryChooser.setPlaces(places::current());
    directoryChooser.setDirectory(DataDir);
    chosenLabel.setCaption(shown(directoryChooser.directory()));
}

void DirectoryDialog::directoryChooserChange() {
    chosenLabel.setCaption(shown(directoryChooser.directory()));
}

void DirectoryDialog::cancelButtonClick() {
    close();
}

void DirectoryDialog::okButtonClick() {
    SystemServices& system = toolkit().system();
    const std::string directory = paths::withTrailingSlash(chosenLabel.caption());
    // Before anything is put away: a directory in which no store can be made would end
    // the program at the load below and at every later start.
    const auto refuse = [&system](const std::string& why) {
        system.beep(Beep::Exclamation);
        system.messageBox({why + "\r\n" + jp("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘは変更しません。"), jp("警告"),
                           MessageButtons::Ok, MessageIcon::Exclamation});
    };
    if (const std::string why = files::whyNoStoreIn(directory); !why.empty()) {
        refuse(why);
        return;
    }
    // A directory another running copy uses, or one whose lock cannot be taken, is
    // refused the same way: the settings pass on it would end the program after
    // everything here was put away. A file system without locks is the user's choice.
    if (!files::sameFile(directory, desk_.core().deskState().DataDir)) {
        const files::DirectoryLock probe = files::DirectoryLock::acquire(directory);
        switch (probe.status()) {
            case files::DirectoryLock::Status::Held:
                break;
            case files::DirectoryLock::Status::InUse:
                refuse(jp("ﾃﾞｨﾚｸﾄﾘ ") + directory + jp(" は他の Zelpa が使用中です。"));
                return;
            case files::DirectoryLock::Status::Failed:
                refuse(probe.message());
                return;
            case files::DirectoryLock::Status::Unsupported:
                system.beep(Beep::Exclamation);
                if (system.messageBox({unlockedDirectoryQuestion(directory, probe.message()),
                                       jp("警告"), MessageButtons::YesNo,
                                       MessageIcon::Exclamation}) != MessageResult::Yes) {
                    return;
                }
                desk_.acceptUnlockedDirectory(directory);
                break;
        }
    }
    hide();
    // The shutdown stops the receiver; it stays stopped until the new directory is loaded.
    bool closed = true;
    desk_.closeQuery(closed);
    if (!closed) {
        // A note that could not save its files is still on the screen and has said why:
        // the program stays on the current directory, its receiver running again.
        close();
        return;
    }
    DeskState s = desk_.core().deskState();
    s.DataDir = directory;
    desk_.core().setDeskState(s);
    if (!profile::writeProfileString(desk_.core().settingsPath(), kSettingsSection, "Zelpa Dir",
                                     directory)) {
        // The settings pass then reads the directory of before, which holds everything.
        system.reportError(jp("ファイル ") + desk_.core().settingsPath() + jp(" を書き込めません"));
    }
    desk_.runSettingsPass();
    desk_.resume();
    desk_.startReceiver();
    setModalResult(ui::ModalResult::Ok);
    close();
}

}  // namespace zelpa
