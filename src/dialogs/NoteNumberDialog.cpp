/*
 * Asks for a note number and passes it to the desk through the shared desk state. A showing takes
 * the window position from that state and empties the field; OK runs the text through the parser
 * and either asks again or stores the number less one. Both ways out write through the same helper
 * before the modal result is set, so the desk state is up to date by then.
 */
#include "dialogs/NoteNumberDialog.h"

#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

// Used both as the field's length limit and as the parser's; three digits are enough for 100 and
// keep the parsed value at 999 or less, far from overflow.
constexpr std::size_t kNumberBytes = 3;
constexpr ui::Colour kPanelColour = 0xD6D6D6;

}  // namespace

std::optional<std::int16_t> noteNumberOf(std::string_view text) {
    // Digits only: the field takes three bytes, so a sign or a space would leave at most
    // two digits, and "half-width digits" is what the dialog asks for.
    if (text.empty() || text.size() > kNumberBytes) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Each digit shifts the earlier ones up a place: "042" gives 0, 4, 42, so leading zeros
        // are accepted.
        value = value * 10 + (c - '0');
    }
    // Turns away "0" and "000" as well as 101 to 999; what is left fits 16 bits.
    if (value < 1 || value > 100) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

NoteNumberDialog::NoteNumberDialog(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("付箋番号指定"));
    setBounds({0, 0, 250, 176});

    const ui::Font text = ui::pixelFont("ＭＳ ゴシック", 16);
    framePanel.setBounds({8, 8, 234, 114});
    framePanel.setColour(kPanelColour);
    framePanel.setBevelOuter(ui::BevelStyle::Lowered);
    framePanel.setFont(text);
    framePanel.setAccessibleName(jp("付箋番号指定"));
    promptLabel1.setBounds({12, 8, 210, 18});
    promptLabel1.setCaption(jp("貼り付ける付箋の番号を"));
    promptLabel1.setFont(text);
    promptLabel1.setTransparent(true);
    promptLabel2.setBounds({12, 28, 210, 18});
    promptLabel2.setCaption(jp("半角数字で入力（1～100）"));
    promptLabel2.setFont(text);
    promptLabel2.setTransparent(true);
    separatorBevel.setShape(ui::BevelShape::TopLine);
    separatorBevel.setBounds({8, 52, 218, 2});
    numberLabel.setBounds({32, 72, 72, 18});
    numberLabel.setCaption(jp("番号 ＝ "));
    numberLabel.setFont(text);
    numberLabel.setTransparent(true);
    numberField.setBounds({108, 62, 64, 36});
    numberField.setColour(ui::colours::White);
    numberField.setFont(ui::pixelFont("Arial", 24, {.bold = true}));
    numberField.setMaxLength(kNumberBytes);
    // The parser knows only the half-width digits 0 to 9, so a full-width digit from an input
    // method would be refused.
    numberField.setImeOpen(false);
    numberField.setAccessibleName(jp("貼り付ける付箋の番号"));

    okButton.setBounds({36, 134, 84, 28});
    okButton.setCaption("OK");
    okButton.isDefault = true;
    cancelButton.setBounds({130, 134, 84, 28});
    cancelButton.setCaption(jp("ｷｬﾝｾﾙ"));
    cancelButton.isCancel = true;
    numberField.setFocus();

    OnShow = [this] { windowShow(); };
    okButton.OnClick = [this] { okButtonClick(); };
    cancelButton.OnClick = [this] { cancelButtonClick(); };
}

void NoteNumberDialog::windowShow() {
    const DeskState state = desk_.deskState();
    setBounds({state.QuestionX, state.QuestionY, width(), height()});
    numberField.clear();
    numberField.setFocus();
}

void NoteNumberDialog::okButtonClick() {
    const std::optional<std::int16_t> number = noteNumberOf(numberField.text());
    // A refused entry returns before the desk is written or a modal result is set, so the user can
    // type again.
    if (!number) {
        toolkit().system().beep(Beep::Question);
        numberField.clear();
        numberField.setFocus();
        return;
    }
    // The desk counts from zero here: 1 is stored as 0 and 100 as 99.
    putDesk(static_cast<std::int16_t>(*number - 1));
    setModalResult(ui::ModalResult::Ok);
}

void NoteNumberDialog::cancelButtonClick() {
    // This is the same value that OK stores for note 1, so only the modal result tells the two
    // apart.
    putDesk(0);
    setModalResult(ui::ModalResult::Cancel);
}

void NoteNumberDialog::putDesk(std::int16_t currentNote) {
    // Read the desk again rather than reuse what the showing read: the desk timer runs
    // while the dialog is open and may have pasted a received note in the meantime.
    DeskState state = desk_.deskState();
    // Just these three fields are replaced; the others go back as they were read a moment ago.
    state.CurrentNote = currentNote;
    state.QuestionX = static_cast<std::int16_t>(left());
    state.QuestionY = static_cast<std::int16_t>(top());
    desk_.setDeskState(state);
}

}  // namespace zelpa
