// The exit confirmation, shown modally the way the desk's exit command shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/ExitDialog.h"
#include "platform/headless/HeadlessToolkit.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// Drives the exit dialog with queued scripts and watches two outputs: the modal result that
// showModal returns and the numbers the dialog passes to its callback, collected in answers. OK
// must give 1 with Ok, Cancel 0 with Cancel, and one showing may answer a single time. Escape has
// its own table, because it must mean Cancel even while OK has the focus.
class ExitDialogTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A leftover prompt means that its script, and the checks in it, did not run; that counts
        // as a failure.
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    headless::HeadlessToolkit toolkit;
    std::vector<std::int16_t> answers;  // what the dialog handed to confirmExit
    // The callback writes into answers through this, so answers must be built before dlg and
    // destroyed after it. The member order provides that.
    ExitDialog dlg{toolkit, [this](std::int16_t v) { answers.push_back(v); }};
};

TEST_F(ExitDialogTest, OkConfirmsTheExitAndClosesWithOk) {
    toolkit.expectModal([&](ui::Form&) {
        // Merely opening the dialog must not report anything; the answer comes with the button.
        EXPECT_TRUE(answers.empty());
        dlg.okButton.press();
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Ok);
    EXPECT_EQ(answers, (std::vector<std::int16_t>{1}));
    EXPECT_FALSE(dlg.visible());
}

TEST_F(ExitDialogTest, CancelKeepsTheProgramRunningAndClosesWithCancel) {
    toolkit.expectModal([&](ui::Form&) { dlg.cancelButton.press(); });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Cancel);
    EXPECT_EQ(answers, (std::vector<std::int16_t>{0}));
    EXPECT_FALSE(dlg.visible());
}

// Both scripts are queued first and used in order, one for each showModal. The second answer is
// added to the first, giving 0 then 1, so the same dialog object can be shown repeatedly.
TEST_F(ExitDialogTest, EachShowingAnswersOnce) {
    toolkit.expectModal([&](ui::Form&) { dlg.cancelButton.press(); });
    toolkit.expectModal([&](ui::Form&) { dlg.okButton.press(); });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Cancel);
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Ok);
    EXPECT_EQ(answers, (std::vector<std::int16_t>{0, 1}));
}

TEST_F(ExitDialogTest, OpensCentredOnTopWithTheFocusOnOk) {
    toolkit.sys.screen = {1024, 768};
    toolkit.expectModal([&](ui::Form& shown) {
        // The script receives the form that was shown, which lets the test confirm that it is this
        // very object.
        EXPECT_EQ(&shown, &dlg);
        EXPECT_EQ(dlg.left(), (1024 - dlg.width()) / 2);
        EXPECT_EQ(dlg.top(), (768 - dlg.height()) / 2);
        EXPECT_TRUE(dlg.active());
        EXPECT_EQ(dlg.activeControl(), &dlg.okButton);
        dlg.cancelButton.press();
    });
    dlg.showModal();
    // sj turns the UTF-8 literal into the code page 932 bytes that captions hold.
    EXPECT_EQ(dlg.caption(), sj("終了確認"));
    EXPECT_EQ(dlg.borderStyle(), ui::BorderStyle::Dialog);
    EXPECT_TRUE(dlg.stayOnTop());
    EXPECT_TRUE(dlg.okButton.isDefault);
    EXPECT_TRUE(dlg.cancelButton.isCancel);
}

struct EscapeRow {
    std::string name;
    // A pointer to member, because the table is built before any dialog exists; the test applies
    // it to its own dlg.
    ui::Button ExitDialog::*focused;
};
void PrintTo(const EscapeRow& row, std::ostream* os) {
    *os << row.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test, so
// the setup is shared with the plain tests.
class ExitDialogEscape : public ExitDialogTest, public ::testing::WithParamInterface<EscapeRow> {};

TEST_P(ExitDialogEscape, StaysInTheProgramWhicheverButtonHasTheFocus) {
    toolkit.expectModal([&](ui::Form&) {
        ui::Button& b = dlg.*GetParam().focused;
        // The focus starts on OK, so it is moved explicitly to let both rows follow the same path.
        dlg.setActiveControl(&b);
        b.keyDown(ui::keys::Escape, {});
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Cancel);
    // Answered once: nothing pressed Cancel a second time.
    EXPECT_EQ(answers, (std::vector<std::int16_t>{0}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExitDialogEscape,
                         ::testing::Values(EscapeRow{"OnOk", &ExitDialog::okButton},
                                           EscapeRow{"OnCancel", &ExitDialog::cancelButton}),
                         test::CaseName());

TEST_F(ExitDialogTest, EscapeWithAModifierDoesNothing) {
    toolkit.expectModal([&](ui::Form&) {
        dlg.okButton.keyDown(ui::keys::Escape, {.ctrl = true});
        // No answer after Ctrl+Escape shows that the key was ignored, and pressing OK afterwards
        // still works because the dialog has stayed open.
        EXPECT_TRUE(answers.empty());
        dlg.okButton.press();
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Ok);
}

}  // namespace
}  // namespace zelpa
