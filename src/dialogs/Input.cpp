#include "dialogs/Input.h"

#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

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
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 100) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

TBtnBottomDlg1::TBtnBottomDlg1(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("付箋番号指定"));
    setBounds({0, 0, 250, 176});

    const ui::Font text = ui::pixelFont("ＭＳ ゴシック", 16);
    Panel1.setBounds({8, 8, 234, 114});
    Panel1.setColour(kPanelColour);
    Panel1.setBevelOuter(ui::BevelStyle::Lowered);
    Panel1.setFont(text);
    Panel1.setAccessibleName(jp("付箋番号指定"));
    Label1.setBounds({12, 8, 210, 18});
    Label1.setCaption(jp("貼り付ける付箋の番号を"));
    Label1.setFont(text);
    Label1.setTransparent(true);
    Label2.setBounds({12, 28, 210, 18});
    Label2.setCaption(jp("半角数字で入力（1～100）"));
    Label2.setFont(text);
    Label2.setTransparent(true);
    Bevel1.setShape(ui::BevelShape::TopLine);
    Bevel1.setBounds({8, 52, 218, 2});
    Label3.setBounds({32, 72, 72, 18});
    Label3.setCaption(jp("番号 ＝ "));
    Label3.setFont(text);
    Label3.setTransparent(true);
    Edit1.setBounds({108, 62, 64, 36});
    Edit1.setColour(ui::colours::White);
    Edit1.setFont(ui::pixelFont("Arial", 24, {.bold = true}));
    Edit1.setMaxLength(kNumberBytes);
    Edit1.setImeOpen(false);
    Edit1.setAccessibleName(jp("貼り付ける付箋の番号"));

    OKBtn.setBounds({36, 134, 84, 28});
    OKBtn.setCaption("OK");
    OKBtn.isDefault = true;
    CancelBtn.setBounds({130, 134, 84, 28});
    CancelBtn.setCaption(jp("ｷｬﾝｾﾙ"));
    CancelBtn.isCancel = true;
    Edit1.setFocus();

    OnShow = [this] { FormShow(); };
    OKBtn.OnClick = [this] { OKBtnClick(); };
    CancelBtn.OnClick = [this] { CancelBtnClick(); };
}

void TBtnBottomDlg1::FormShow() {
    const DeskState state = desk_.GET_DESK();
    setBounds({state.QuestionX, state.QuestionY, width(), height()});
    Edit1.clear();
    Edit1.setFocus();
}

void TBtnBottomDlg1::OKBtnClick() {
    const std::optional<std::int16_t> number = noteNumberOf(Edit1.text());
    if (!number) {
        toolkit().system().beep(Beep::Question);
        Edit1.clear();
        Edit1.setFocus();
        return;
    }
    putDesk(static_cast<std::int16_t>(*number - 1));
    setModalResult(ui::ModalResult::Ok);
}

void TBtnBottomDlg1::CancelBtnClick() {
    putDesk(0);
    setModalResult(ui::ModalResult::Cancel);
}

void TBtnBottomDlg1::putDesk(std::int16_t currentNote) {
    // Read the desk again rather than reuse what the showing read: the desk timer runs
    // while the dialog is open and may have pasted a received note in the meantime.
    DeskState state = desk_.GET_DESK();
    state.CurrentNote = currentNote;
    state.QuestionX = static_cast<std::int16_t>(left());
    state.QuestionY = static_cast<std::int16_t>(top());
    desk_.PUT_DESK(state);
}

}  // namespace zelpa
