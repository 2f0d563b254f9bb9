/*
 * Lets the user type or pick the keyword for the keyword-first sort and hands it over through the
 * settings file. Activating the window loads the stored keywords into the list, and OK writes them
 * back with the new entry in front. The desk state carries the window's position from one use to
 * the next: windowActivate reads it and finish, reached from both buttons, updates it.
 */
#include "arrange/KeywordDialog.h"

#include "platform/Error.h"
#include "platform/profile/Profile.h"

namespace zelpa {

KeywordDialog::KeywordDialog(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("キーワード で ピックアップ"));
    setBounds({0, 0, 387, 121});
    const ui::Font text = ui::pixelFont("ＭＳ ゴシック", 12);
    keywordLabel.setBounds({8, 8, 371, 14});
    keywordLabel.setCaption(jp("キーワード文字列（128 文字以内）入力"));
    keywordLabel.setFont(text);
    keywordBox.setBounds({8, 24, 371, 24});
    keywordBox.setColour(ui::colours::White);
    keywordBox.setFont(text);
    keywordBox.setMaxLength(kKeywordMax);
    keywordBox.setAccessibleName(jp("キーワード文字列"));
    explanationPanel.setBounds({8, 54, 371, 22});
    explanationPanel.setBevelOuter(ui::BevelStyle::Lowered);
    explanationPanel.setFont(text);
    explanationPanel.setCaption(
        jp("このキーワードを先頭の 256 文字以内に含む付箋が前に並びます。"));
    okButton.setBounds({196, 86, 88, 27});
    okButton.setCaption("OK");
    okButton.isDefault = true;
    cancelButton.setBounds({291, 86, 88, 27});
    cancelButton.setCaption(jp("ｷｬﾝｾﾙ"));
    cancelButton.isCancel = true;

    OnActivate = [this] { windowActivate(); };
    okButton.OnClick = [this] { okButtonClick(); };
    cancelButton.OnClick = [this] { cancelButtonClick(); };
}

std::string KeywordDialog::iniPath() const {
    std::string path = toolkit().system().settingsDirectory();
    // The empty test guards back(), which needs at least one character; a slash already there
    // isn't doubled.
    if (path.empty() || path.back() != '/') path += '/';
    return path + std::string(kSettingsFileName);
}

void KeywordDialog::windowActivate() {
    const std::string path = iniPath();
    const DeskState state = desk_.deskState();
    setBounds({state.QuestionX, state.QuestionY, width(), height()});
    keywordBox.setMaxLength(kKeywordMax);
    const profile::IniFile ini = profile::IniFile::load(path);
    for (std::size_t i = 0; i < kKeywordKeys.size(); ++i) {
        // List position i matches key i, an order okButtonClick relies on when it shifts the
        // history. The limit of 128 equals kKeywordMax.
        keywordBox.setItem(i, ini.readString(kSettingsSection, kKeywordKeys[i], "", 128));
    }
    keywordBox.setFocus();
}

void KeywordDialog::okButtonClick() {
    const std::string path = iniPath();
    try {
        profile::IniFile ini = profile::IniFile::loadForUpdate(path);
        ini.writeString(kSettingsSection, kKeywordKeys[0], keywordBox.text());
        // Key 0 already has the new entry, so key i takes list item i - 1: "Sort Key 1" gets the
        // former first item and "Sort Key 4" the fourth, while a fifth is dropped. The size check
        // covers a list with fewer items.
        for (std::size_t i = 1; i < kKeywordKeys.size(); ++i) {
            const auto& items = keywordBox.items();
            ini.writeString(kSettingsSection, kKeywordKeys[i],
                            i - 1 < items.size() ? items[i - 1] : std::string());
        }
        ini.save();
    } catch (const Error& e) {
        // An error while loading or saving is shown to the user, but the dialog still finishes
        // with Ok.
        toolkit().system().reportError(e.message());
    }
    finish(ui::ModalResult::Ok);
}

void KeywordDialog::cancelButtonClick() {
    keywordBox.clear();
    finish(ui::ModalResult::Cancel);
}

void KeywordDialog::finish(ui::ModalResult result) {
    // Starting from the current state means only the position and CurrentNote change. The state is
    // stored before the modal result is set.
    DeskState state = desk_.deskState();
    state.QuestionX = static_cast<std::int16_t>(left());
    state.QuestionY = static_cast<std::int16_t>(top());
    state.CurrentNote = 0;
    desk_.setDeskState(state);
    setModalResult(result);
}

}  // namespace zelpa
