#include "desk/Direc.h"

#include "desk/DeskRules.h"
#include "desk/Icon.h"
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

TForm9::TForm9(ui::Toolkit& toolkit, TForm2& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("ディレクトリ変更"));
    setBounds({334, 81, 353, 225});
    const ui::Font gothic = ui::pixelFont("ＭＳ ゴシック", 16);
    Label1.setBounds({5, 5, 200, 15});
    Label1.setFont(ui::pixelFont("ＭＳ ゴシック", 15));
    Label1.setAlignment(ui::Alignment::Center);
    Label1.setCaption(jp("データディレクトリ指定"));
    DirectoryListBox1.setBounds({5, 22, 200, 146});
    DirectoryListBox1.setFont(gothic);
    Panel3.setBounds({5, 173, 337, 21});
    Panel3.setBevelOuter(ui::BevelStyle::Lowered);
    Label4.setBounds({2, 2, 333, 17});
    Label4.setFont(gothic);
    Label4.setColour(ui::colours::BtnFace);
    BitBtn1.setBounds({211, 58, 129, 41});
    BitBtn1.setCaption("OK");
    BitBtn1.isDefault = true;
    BitBtn2.setBounds({211, 114, 129, 41});
    BitBtn2.setCaption(jp("ｷｬﾝｾﾙ"));
    BitBtn2.isCancel = true;

    OnShow = [this] { FormShow(); };
    DirectoryListBox1.OnChange = [this] { DirectoryListBox1Change(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
}

void TForm9::FormShow() {
    const DeskState s = desk_.Core.GET_DESK();
    IconX = s.IconX;
    IconY = s.IconY;
    CurrentNote = s.CurrentNote;
    NotesOnScreen = s.NotesOnScreen;
    QuestionX = s.QuestionX;
    QuestionY = s.QuestionY;
    DataDir = s.DataDir;
    ProgDir = s.ProgDir;
    DirectoryListBox1.setPlaces(places::current());
    DirectoryListBox1.setDirectory(DataDir);
    Label4.setCaption(shown(DirectoryListBox1.directory()));
}

void TForm9::DirectoryListBox1Change() {
    Label4.setCaption(shown(DirectoryListBox1.directory()));
}

void TForm9::BitBtn2Click() {
    close();
}

void TForm9::BitBtn1Click() {
    SystemServices& system = toolkit().system();
    const std::string directory = paths::withTrailingSlash(Label4.caption());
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
    if (!files::sameFile(directory, desk_.Core.GET_DESK().DataDir)) {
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
    desk_.FormCloseQuery(closed);
    if (!closed) {
        // A note that could not save its files is still on the screen and has said why:
        // the program stays on the current directory, its receiver running again.
        close();
        return;
    }
    DeskState s = desk_.Core.GET_DESK();
    s.DataDir = directory;
    desk_.Core.PUT_DESK(s);
    if (!profile::writeProfileString(desk_.Core.settingsPath(), kSettingsSection, "Zelpa Dir",
                                     directory)) {
        // The settings pass then reads the directory of before, which holds everything.
        system.reportError(jp("ファイル ") + desk_.Core.settingsPath() + jp(" を書き込めません"));
    }
    desk_.GET_INI();
    desk_.FormShow();
    desk_.startReceiver();
    setModalResult(ui::ModalResult::Ok);
    close();
}

}  // namespace zelpa
