// The note-number dialog, shown modally the way the desk's paste-by-number command shows
// it, and its number rule on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/NoteNumberDialog.h"
#include "platform/headless/HeadlessToolkit.h"
#include "store/DeskCore.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// ---- the number rule

struct NumberRow {
    std::string name;
    std::string text;  // code page 932
    // Empty stands for text that the rule refuses.
    std::optional<std::int16_t> number;
};

// Picked up by googletest to name the row in failure messages.
void PrintTo(const NumberRow& row, std::ostream* os) {
    *os << row.name;
}

class NoteNumberRule : public ::testing::TestWithParam<NumberRow> {};

TEST_P(NoteNumberRule, TakesWholeNumbersFromOneToAHundred) {
    // Tested as a free function, so neither a dialog nor a desk is needed to check the limits.
    EXPECT_EQ(noteNumberOf(GetParam().text), GetParam().number);
}

// Length and value are limited separately: 007 is taken as 7, yet 0001 is refused although its
// value is 1, because it has four characters. 100 and 101 mark the upper limit. Signs, spaces and
// a full-width digit are refused instead of being skipped or converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteNumberRule,
    ::testing::Values(
        NumberRow{"One", "1", 1}, NumberRow{"Seven", "7", 7}, NumberRow{"FortyTwo", "42", 42},
        NumberRow{"Hundred", "100", 100}, NumberRow{"LeadingZeros", "007", 7},
        NumberRow{"Zero", "0", std::nullopt}, NumberRow{"ZeroZeroZero", "000", std::nullopt},
        NumberRow{"HundredAndOne", "101", std::nullopt},
        NumberRow{"NineNineNine", "999", std::nullopt}, NumberRow{"Negative", "-5", std::nullopt},
        NumberRow{"Plus", "+5", std::nullopt}, NumberRow{"Letter", "1a", std::nullopt},
        NumberRow{"Empty", "", std::nullopt}, NumberRow{"LeadingSpace", " 5", std::nullopt},
        NumberRow{"TrailingSpace", "5 ", std::nullopt}, NumberRow{"Fraction", "1.5", std::nullopt},
        NumberRow{"FullWidthDigit", sj("５"), std::nullopt},
        NumberRow{"FourDigits", "0001", std::nullopt}),
    test::CaseName());

// ---- the dialog

class InputDialogTest : public ::testing::Test {
protected:
    // Gives the desk distinct, non-default values, so that a field the dialog overwrites by
    // mistake stands out. QuestionX and QuestionY are where the dialog is to open.
    InputDialogTest() {
        DeskState state;
        state.CurrentNote = 5;  // whatever the desk had; the dialog replaces it
        state.NotesOnScreen = 3;
        state.QuestionX = 120;
        state.QuestionY = 90;
        state.DataDir = "/data/";
        state.ProgDir = "/prog/";
        desk.setDeskState(state);
    }

    void TearDown() override {
        // Reports scripts that no showing used up, since their checks would otherwise be lost
        // without a sign.
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    // The desk works on toolkit.sys and the dialog on both, so this order of members is needed for
    // construction and, reversed, for destruction.
    headless::HeadlessToolkit toolkit;
    DeskCore desk{toolkit.sys};
    NoteNumberDialog dlg{toolkit, desk};
};

struct AcceptedRow {
    std::string name;
    std::string typed;
    std::int16_t currentNote;  // the paste operation starts after it
};

void PrintTo(const AcceptedRow& row, std::ostream* os) {
    *os << row.name;
}

// Joins the desk and dialog of the plain fixture with a table of typed texts.
class InputDialogAccepts : public InputDialogTest,
                           public ::testing::WithParamInterface<AcceptedRow> {};

// CurrentNote receives the typed number less one: 42 is stored as 41, and the lowest number, 1, as
// 0.
TEST_P(InputDialogAccepts, ClosesWithOkAndTheNumberBeforeIt) {
    toolkit.expectModal([&](ui::Form&) {
        // userEdit acts as the user's typing and returns whether the field took the text.
        EXPECT_TRUE(dlg.numberField.userEdit(GetParam().typed));
        dlg.okButton.press();
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Ok);
    const DeskState state = desk.deskState();
    EXPECT_EQ(state.CurrentNote, GetParam().currentNote);
    // The other desk fields must come through unchanged, which shows that the dialog replaces
    // CurrentNote without resetting the rest of the state.
    EXPECT_EQ(state.QuestionX, 120);
    EXPECT_EQ(state.QuestionY, 90);
    EXPECT_EQ(state.NotesOnScreen, 3);
    EXPECT_EQ(state.DataDir, "/data/");
    EXPECT_EQ(state.ProgDir, "/prog/");
    EXPECT_TRUE(toolkit.sys.beeps.empty());
    EXPECT_FALSE(dlg.visible());
}

INSTANTIATE_TEST_SUITE_P(Cases, InputDialogAccepts,
                         ::testing::Values(AcceptedRow{"One", "1", 0},
                                           AcceptedRow{"FortyTwo", "42", 41},
                                           AcceptedRow{"Hundred", "100", 99}),
                         test::CaseName());

struct RefusedRow {
    std::string name;
    std::string typed;
};

void PrintTo(const RefusedRow& row, std::ostream* os) {
    *os << row.name;
}

// A separate fixture from the accepting one, because these rows need no expected number.
class InputDialogRefuses : public InputDialogTest,
                           public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(InputDialogRefuses, BeepsEmptiesTheFieldAndStaysOpen) {
    toolkit.expectModal([&](ui::Form&) {
        // The field itself takes letters, signs and spaces; it is the OK button that applies the
        // number rule.
        EXPECT_TRUE(dlg.numberField.userEdit(GetParam().typed));
        dlg.okButton.press();
        // Exactly one beep, and of the Question kind. It is checked inside the script, while the
        // dialog is still open, and the count is checked again after closing.
        EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Question}));
        EXPECT_EQ(dlg.numberField.text(), "");
        EXPECT_EQ(dlg.activeControl(), &dlg.numberField);
        EXPECT_TRUE(dlg.visible());
        // A result of None is what keeps the modal loop going; any other value would end the
        // showing.
        EXPECT_EQ(dlg.modalResult(), ui::ModalResult::None);
        EXPECT_EQ(desk.deskState().CurrentNote, 5);  // nothing handed to the desk yet
        dlg.cancelButton.press();
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Cancel);
    // Cancel turns the 5 from the fixture into 0. Typing 1 and pressing OK stores 0 too, so the
    // modal result is what tells the two apart.
    EXPECT_EQ(desk.deskState().CurrentNote, 0);
    EXPECT_EQ(toolkit.sys.beeps.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputDialogRefuses,
                         ::testing::Values(RefusedRow{"Zero", "0"},
                                           RefusedRow{"HundredAndOne", "101"},
                                           RefusedRow{"Negative", "-5"}, RefusedRow{"Letter", "1a"},
                                           RefusedRow{"Empty", ""},
                                           RefusedRow{"LeadingSpace", " 5"}),
                         test::CaseName());

// 101 is refused with a beep and the field is emptied, then 12 is accepted in the same showing and
// stored as 11. The refusal leaves nothing behind except its one beep.
TEST_F(InputDialogTest, ARefusedNumberCanBeFollowedByAGoodOne) {
    toolkit.expectModal([&](ui::Form&) {
        dlg.numberField.userEdit("101");
        dlg.okButton.press();
        dlg.numberField.userEdit("12");
        dlg.okButton.press();
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Ok);
    EXPECT_EQ(desk.deskState().CurrentNote, 11);
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Question}));
}

TEST_F(InputDialogTest, EnterIsOkAndEscapeIsCancelFromTheField) {
    toolkit.expectModal([&](ui::Form&) {
        dlg.numberField.userEdit("12");
        // The key goes to the field and not to a button, as it would when the user has just typed
        // the number.
        dlg.numberField.keyDown(ui::keys::Return, {});
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Ok);
    EXPECT_EQ(desk.deskState().CurrentNote, 11);
    toolkit.expectModal([&](ui::Form&) {
        dlg.numberField.userEdit("3");
        dlg.numberField.keyDown(ui::keys::Return, {.ctrl = true});  // not with a modifier
        EXPECT_TRUE(dlg.visible());
        dlg.numberField.keyDown(ui::keys::Escape, {});
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Cancel);
    // The first showing left 11 here, so 0 can come only from the second one being cancelled.
    EXPECT_EQ(desk.deskState().CurrentNote, 0);
}

TEST_F(InputDialogTest, CancelClosesWithCurrentNoteZero) {
    toolkit.expectModal([&](ui::Form&) {
        // A valid number is typed first, to show that Cancel drops it instead of storing 6.
        dlg.numberField.userEdit("7");
        dlg.cancelButton.press();
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Cancel);
    const DeskState state = desk.deskState();
    EXPECT_EQ(state.CurrentNote, 0);
    EXPECT_EQ(state.QuestionX, 120);
    EXPECT_EQ(state.QuestionY, 90);
    // Cancelling is not a refusal, so it makes no sound.
    EXPECT_TRUE(toolkit.sys.beeps.empty());
}

TEST_F(InputDialogTest, OpensWhereItWasLeftWithAnEmptyFocusedField) {
    dlg.numberField.setText("55");  // left over from an earlier showing
    toolkit.expectModal([&](ui::Form&) {
        // The position comes from QuestionX and QuestionY in the desk state and not from centring
        // on the screen.
        EXPECT_EQ(dlg.left(), 120);
        EXPECT_EQ(dlg.top(), 90);
        EXPECT_EQ(dlg.numberField.text(), "");
        EXPECT_EQ(dlg.activeControl(), &dlg.numberField);
        dlg.cancelButton.press();
    });
    dlg.showModal();
}

// Both scripts are queued before the first showing, and the desk is read between the two. OK
// stores 300, 210; the second showing must open there, which proves the round trip through the
// desk; Cancel then stores 40, 25. The position is thus kept whichever button ends the dialog.
TEST_F(InputDialogTest, WritesBackWhereTheUserMovedIt) {
    toolkit.expectModal([&](ui::Form&) {
        // Width and height are passed back as they are, so this is a move and not a resize.
        dlg.setBounds({300, 210, dlg.width(), dlg.height()});  // moved by the window manager
        dlg.numberField.userEdit("3");
        dlg.okButton.press();
    });
    toolkit.expectModal([&](ui::Form&) {
        EXPECT_EQ(dlg.left(), 300);
        EXPECT_EQ(dlg.top(), 210);
        dlg.setBounds({40, 25, dlg.width(), dlg.height()});
        dlg.cancelButton.press();
    });
    dlg.showModal();
    EXPECT_EQ(desk.deskState().QuestionX, 300);
    EXPECT_EQ(desk.deskState().QuestionY, 210);
    dlg.showModal();
    EXPECT_EQ(desk.deskState().QuestionX, 40);
    EXPECT_EQ(desk.deskState().QuestionY, 25);
    EXPECT_EQ(desk.deskState().CurrentNote, 0);
}

TEST_F(InputDialogTest, KeepsWhatTheDeskChangedWhileItWasOpen) {
    // The desk timer goes on while the dialog is open and may paste a received note.
    toolkit.expectModal([&](ui::Form&) {
        // deskState is read, changed and set again in the middle of the showing. A dialog that
        // wrote back a copy taken when it opened would return NotesOnScreen to 3; reading the
        // state afresh on closing keeps the 4.
        DeskState state = desk.deskState();
        state.NotesOnScreen = 4;
        desk.setDeskState(state);
        dlg.numberField.userEdit("9");
        dlg.okButton.press();
    });
    dlg.showModal();
    EXPECT_EQ(desk.deskState().NotesOnScreen, 4);
    EXPECT_EQ(desk.deskState().CurrentNote, 8);
}

TEST_F(InputDialogTest, TheFieldTakesThreeHalfWidthCharactersWithTheInputMethodOff) {
    // Limit and input method are checked before any showing, so they must be in place once the
    // dialog is constructed.
    EXPECT_EQ(dlg.numberField.maxLength(), 3u);
    EXPECT_FALSE(dlg.numberField.imeOpen());
    toolkit.expectModal([&](ui::Form&) {
        EXPECT_TRUE(dlg.numberField.userEdit("100"));
        // Text that is too long is refused whole: userEdit returns false and the field keeps 100
        // instead of a cut-down 1000.
        EXPECT_FALSE(dlg.numberField.userEdit("1000"));
        EXPECT_EQ(dlg.numberField.text(), "100");
        dlg.okButton.press();
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Ok);
    EXPECT_EQ(desk.deskState().CurrentNote, 99);
}

}  // namespace
}  // namespace zelpa
