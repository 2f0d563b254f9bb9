/*
 * Asks whether the program should end and gives the answer twice: as 1 or 0 to the function
 * received by the constructor, and as the dialog's modal result. The constructor does the layout
 * and the event wiring once; what has to be fresh at a showing, the position and the focus, is set
 * in the show handler.
 */
#include "dialogs/Final.h"

#include <utility>

#include "platform/text/Cp932.h"

namespace zelpa {

TBtnBottomDlg::TBtnBottomDlg(ui::Toolkit& toolkit, std::function<void(std::int16_t)> fina)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), fina_(std::move(fina)) {
    setCaption(jp("終了確認"));
    setStayOnTop(true);
    setBounds({0, 0, 290, 232});

    Image1.setBounds({16, 12, 32, 32});
    Image1.setCenter(true);
    Label1.setBounds({60, 4, 120, 40});
    Label1.setCaption("Zelpa");
    Label1.setFont(ui::pixelFont("Arial", 35, {.bold = true}));
    Label2.setBounds({60, 44, 100, 20});
    Label2.setCaption(" Ver. 1.23");
    Label2.setFont(ui::pixelFont("Arial", 17, {.bold = true}));
    Bevel1.setShape(ui::BevelShape::TopLine);
    Bevel1.setBounds({8, 70, 274, 2});

    const ui::Font text = ui::pixelFont("ＭＳ 明朝", 16);
    Label3.setBounds({20, 82, 250, 18});
    Label3.setCaption(jp("内容は各付箋毎に自動的に保存"));
    Label3.setFont(text);
    Label4.setBounds({20, 102, 250, 18});
    Label4.setCaption(jp("され、次回に引き継がれます。"));
    Label4.setFont(text);
    Label5.setBounds({8, 132, 274, 26});
    Label5.setCaption(jp("終了しますか？"));
    Label5.setFont(ui::pixelFont("ＭＳ 明朝", 24, {.bold = true}));
    Label5.setAlignment(ui::Alignment::Center);

    OKBtn.setBounds({50, 172, 84, 28});
    OKBtn.setCaption("OK");
    OKBtn.isDefault = true;
    CancelBtn.setBounds({156, 172, 84, 28});
    CancelBtn.setCaption(jp("ｷｬﾝｾﾙ"));
    CancelBtn.isCancel = true;
    setActiveControl(&OKBtn);

    // The handlers capture this, so the dialog must stay at the same address for as long as its
    // events can fire.
    OnShow = [this] { FormShow(); };
    OKBtn.OnClick = [this] { OKBtnClick(); };
    CancelBtn.OnClick = [this] { CancelBtnClick(); };
}

void TBtnBottomDlg::FormShow() {
    // Centred on the primary screen each time it opens, with the focus on OK.
    const ScreenSize screen = toolkit().system().screenSize();
    // Integer division drops an odd half pixel; a 1024 by 768 screen gives (367, 268).
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
    setActiveControl(&OKBtn);
}

void TBtnBottomDlg::OKBtnClick() {
    if (fina_) fina_(1);
    setModalResult(ui::ModalResult::Ok);
}

void TBtnBottomDlg::CancelBtnClick() {
    // A refusal is reported too, so the desk hears 0 and not just silence; the call comes before
    // the modal result is set.
    if (fina_) fina_(0);
    setModalResult(ui::ModalResult::Cancel);
}

}  // namespace zelpa
