/*
 * Builds the exit confirmation and reports the answer through the callback given to the
 * constructor. The constructor lays out the controls and ties the show and click events to the
 * methods after it. A showing moves the window to the middle of the screen; a click on either
 * button passes 1 or 0 to the callback, then sets the matching modal result.
 */
#include "dialogs/ExitDialog.h"

#include <utility>

#include "platform/text/Cp932.h"

namespace zelpa {

ExitDialog::ExitDialog(ui::Toolkit& toolkit, std::function<void(std::int16_t)> confirmExit)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), confirmExit_(std::move(confirmExit)) {
    setCaption(jp("終了確認"));
    setStayOnTop(true);
    setBounds({0, 0, 290, 232});

    programIcon.setBounds({16, 12, 32, 32});
    programIcon.setCenter(true);
    programIcon.setAccessibleName("Zelpa");
    productLabel.setBounds({60, 4, 120, 40});
    productLabel.setCaption("Zelpa");
    productLabel.setFont(ui::pixelFont("Arial", 35, {.bold = true}));
    versionLabel.setBounds({60, 44, 100, 20});
    versionLabel.setCaption(" Ver. 1.23");
    versionLabel.setFont(ui::pixelFont("Arial", 17, {.bold = true}));
    separatorBevel.setShape(ui::BevelShape::TopLine);
    separatorBevel.setBounds({8, 70, 274, 2});

    const ui::Font text = ui::pixelFont("ＭＳ 明朝", 16);
    savingLabel1.setBounds({20, 82, 250, 18});
    // One sentence runs on across both labels and breaks in the middle of a verb, so the two
    // captions have to be changed together.
    savingLabel1.setCaption(jp("内容は各付箋毎に自動的に保存"));
    savingLabel1.setFont(text);
    savingLabel2.setBounds({20, 102, 250, 18});
    savingLabel2.setCaption(jp("され、次回に引き継がれます。"));
    savingLabel2.setFont(text);
    questionLabel.setBounds({8, 132, 274, 26});
    questionLabel.setCaption(jp("終了しますか？"));
    questionLabel.setFont(ui::pixelFont("ＭＳ 明朝", 24, {.bold = true}));
    questionLabel.setAlignment(ui::Alignment::Center);

    okButton.setBounds({50, 172, 84, 28});
    okButton.setCaption("OK");
    okButton.isDefault = true;
    cancelButton.setBounds({156, 172, 84, 28});
    cancelButton.setCaption(jp("ｷｬﾝｾﾙ"));
    cancelButton.isCancel = true;
    setActiveControl(&okButton);

    OnShow = [this] { windowShow(); };
    okButton.OnClick = [this] { okButtonClick(); };
    cancelButton.OnClick = [this] { cancelButtonClick(); };
}

void ExitDialog::windowShow() {
    // Centred on the primary screen each time it opens, with the focus on OK.
    const ScreenSize screen = toolkit().system().screenSize();
    // The constructor's size is kept and only the position changes: on a 1920 by 1080 screen the
    // 290 by 232 window goes to (815, 424).
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
    setActiveControl(&okButton);
}

void ExitDialog::okButtonClick() {
    // Calling an empty std::function throws, hence the test.
    if (confirmExit_) confirmExit_(1);
    setModalResult(ui::ModalResult::Ok);
}

void ExitDialog::cancelButtonClick() {
    if (confirmExit_) confirmExit_(0);
    setModalResult(ui::ModalResult::Cancel);
}

}  // namespace zelpa
