/*
 * Runs the modal keyword dialog and passes its result on through the settings file, not to the
 * caller directly. Activation places the window from the desk state and fills the list from the
 * stored keys; OK writes the entry and the shifted history back. Both buttons end in finish, which
 * records the window's position for the next opening.
 */
#include "arrange/Keyword.h"

#include "platform/Error.h"
#include "platform/profile/Profile.h"

namespace zelpa {

TBtnBottomDlg2::TBtnBottomDlg2(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("キーワード で ピックアップ"));
    setBounds({0, 0, 387, 121});
    const ui::Font text = ui::pixelFont("ＭＳ ゴシック", 12);
    Label1.setBounds({8, 8, 371, 14});
    Label1.setCaption(jp("キーワード文字列（128 文字以内）入力"));
    Label1.setFont(text);
    ComboBox1.setBounds({8, 24, 371, 24});
    ComboBox1.setColour(ui::colours::White);
    ComboBox1.setFont(text);
    ComboBox1.setMaxLength(kKeywordMax);
    ComboBox1.setAccessibleName(jp("キーワード文字列"));
    Panel1.setBounds({8, 54, 371, 22});
    Panel1.setBevelOuter(ui::BevelStyle::Lowered);
    Panel1.setFont(text);
    Panel1.setCaption(jp("このキーワードを先頭の 256 文字以内に含む付箋が前に並びます。"));
    OKBtn.setBounds({196, 86, 88, 27});
    OKBtn.setCaption("OK");
    OKBtn.isDefault = true;
    CancelBtn.setBounds({291, 86, 88, 27});
    CancelBtn.setCaption(jp("ｷｬﾝｾﾙ"));
    CancelBtn.isCancel = true;

    OnActivate = [this] { FormActivate(); };
    OKBtn.OnClick = [this] { OKBtnClick(); };
    CancelBtn.OnClick = [this] { CancelBtnClick(); };
}

std::string TBtnBottomDlg2::iniPath() const {
    std::string path = toolkit().system().settingsDirectory();
    if (path.empty() || path.back() != '/') path += '/';
    return path + std::string(kSettingsFileName);
}

// This runs at each activation, so the list is refilled from the file even when the user merely
// comes back to the open dialog.
void TBtnBottomDlg2::FormActivate() {
    const std::string path = iniPath();
    const DeskState state = desk_.GET_DESK();
    setBounds({state.QuestionX, state.QuestionY, width(), height()});
    ComboBox1.setMaxLength(kKeywordMax);
    const profile::IniFile ini = profile::IniFile::load(path);
    for (std::size_t i = 0; i < kKeywordKeys.size(); ++i) {
        ComboBox1.setItem(i, ini.readString(kSettingsSection, kKeywordKeys[i], "", 128));
    }
    ComboBox1.setFocus();
}

void TBtnBottomDlg2::OKBtnClick() {
    const std::string path = iniPath();
    try {
        profile::IniFile ini = profile::IniFile::loadForUpdate(path);
        ini.writeString(kSettingsSection, kKeywordKeys[0], ComboBox1.text());
        // Each old item moves one key down and the last drops out: with A, B, C, D, E listed,
        // entering F stores F, A, B, C, D. A list that is too short fills the remaining keys with
        // empty strings.
        for (std::size_t i = 1; i < kKeywordKeys.size(); ++i) {
            const auto& items = ComboBox1.items();
            ini.writeString(kSettingsSection, kKeywordKeys[i],
                            i - 1 < items.size() ? items[i - 1] : std::string());
        }
        ini.save();
    } catch (const Error& e) {
        // A failed update is reported, and the dialog still closes with Ok.
        toolkit().system().reportError(e.message());
    }
    finish(ui::ModalResult::Ok);
}

void TBtnBottomDlg2::CancelBtnClick() {
    ComboBox1.clear();
    finish(ui::ModalResult::Cancel);
}

void TBtnBottomDlg2::finish(ui::ModalResult result) {
    // The whole state is fetched and put back, so the fields not set here keep their current
    // values.
    DeskState state = desk_.GET_DESK();
    state.QuestionX = static_cast<std::int16_t>(left());
    state.QuestionY = static_cast<std::int16_t>(top());
    state.CurrentNote = 0;
    desk_.PUT_DESK(state);
    setModalResult(result);
}

}  // namespace zelpa
