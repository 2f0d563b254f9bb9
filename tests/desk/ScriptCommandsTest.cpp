// The desk's commands for other programs, on the desk window driven through the toolkit
// model: each call against the notes on the screen before it, what it pasted, raised,
// peeled, listed or sent, the questions it asks as the menus do, and the files written.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desk/DeskWindow.h"
#include "desk/ScriptCommands.h"
#include "exchange/SendDialog.h"
#include "platform/files/DirectoryLock.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/DeskHandOver.h"
#include "support/DeskProbe.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using headless::ProgramExit;
using Kind = ScriptError::Kind;
using test::sj;

// Makes a desk over a store with three filled notes, then puts ScriptCommands on top of it as
// another program would use it. Dialogs are answered by scripts queued in the toolkit, and the
// calls under test go through `commands`.
class ScriptCommandsTest : public ::testing::Test {
protected:
    ScriptCommandsTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::copyFixture("templates/SAMPLE.TPL", progDir.file("DEFAULT.TPL"));
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\n");
        // Notes 1 and 2 hold texts in the index, note 3 only a picture.
        headless::HeadlessSystem quiet;
        // The store is written by a separate core with a system of its own, so what that records
        // does not mix with the beeps and messages the tests read from toolkit.sys.
        DeskCore core(quiet);
        core.desk.DataDir = dataDir.path();
        for (int n = 1; n <= 100; ++n) {
            NoteRow& r = core.NoteTable[static_cast<std::size_t>(n)];
            // Each note gets a place of its own, from (3, 2) for note 1 to (300, 200) for note
            // 100. None is at (0, 0), which the desk takes as never placed.
            r.NoteX = static_cast<std::int16_t>(3 * n);
            r.NoteY = static_cast<std::int16_t>(2 * n);
            r.NoteW = 180;
            r.NoteH = 60;
        }
        test::writeFile(dataDir.file("ZEL_1.TMP"), sj("買い物") + "\r\n" + sj("牛乳") + "\r\n");
        test::writeFile(dataDir.file("ZEL_2.TMP"), "second note\r\n");
        test::writeFile(dataDir.file("IMA_3.BMP"), test::bitmapHeader(4, 4));
        // The work files must be written first, because saving is what gathers their texts into
        // the index.
        core.saveStore();
        // Removes any backup the save above has made, so the desk starts without earlier
        // generations.
        for (int g = 1; g <= 7; ++g) files::remove(dataDir.file(noteindex::backupFileName(g)));

        desk = std::make_unique<DeskWindow>(toolkit, "");
        // These two are bare forms without any behaviour. The desk only needs something to show,
        // and the queued scripts give the answers.
        test::handOver(*desk, &DeskDialogs::noteNumber, &numberDialog);
        test::handOver(*desk, &DeskDialogs::exit, &exitDialog);
        desk->show();
        send = std::make_unique<SendDialog>(toolkit, desk->core(), desk->timer());
        // Takes the place of the real wait and returns at once, so sending does not slow the tests
        // down.
        send->Sleep = [](int) { return true; };
        test::handOver(*desk, &DeskDialogs::send, send.get());
        commands = std::make_unique<ScriptCommands>(*desk, *send);
    }

    // Also catches a dialog or message that a test queued and the call did not show, which the
    // checks in the test itself would miss.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }

    // Pastes the notes as the number dialog hands each over.
    void paste(const std::vector<int>& notes) {
        for (int k : notes) {
            // The search for a number starts after the current note, so k - 1 makes it begin at k.
            desk->core().desk.CurrentNote = static_cast<std::int16_t>(k - 1);
            test::probe(*desk).iconAreaDblClick();
            ASSERT_NE(desk->pastedNote(k), nullptr) << k;
        }
    }
    std::vector<int> pasted() {
        std::vector<int> out;
        for (int n = 1; n <= 100; ++n) {
            if (desk->pastedNote(n)) out.push_back(n);
        }
        return out;
    }
    // The exit confirmation, answered; `whileOpen` runs before the answer.
    void expectExitDialog(bool confirm, std::function<void()> whileOpen = {}) {
        // The script runs long after this function has returned, so `confirm` and `whileOpen` are
        // captured by value. The desk is told the answer first and the modal result then closes
        // the form.
        toolkit.expectModal([this, confirm, whileOpen](ui::Form& f) {
            if (whileOpen) whileOpen();
            desk->confirmExit(confirm ? 1 : 0);
            f.setModalResult(confirm ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
    }
    // The kind of ScriptError the call throws; nothing when it throws none.
    template <class F>
    std::optional<Kind> refusal(F&& call) {
        // Only ScriptError is caught. Any other exception goes on to GoogleTest and fails the
        // test, so an empty result means that the call really went through.
        try {
            call();
        } catch (const ScriptError& e) {
            return e.kind();
        }
        return std::nullopt;
    }

    // The order matters when the test ends: `commands` goes first, then the send dialog and the
    // desk it refers to, then the two forms handed to the desk, and after them the toolkit and the
    // directories.
    test::TempDir settingsDir, progDir, dataDir, other;
    headless::HeadlessToolkit toolkit;
    ui::Form numberDialog{toolkit, ui::BorderStyle::Dialog};
    ui::Form exitDialog{toolkit, ui::BorderStyle::Dialog};
    std::unique_ptr<DeskWindow> desk;
    std::unique_ptr<SendDialog> send;
    std::unique_ptr<ScriptCommands> commands;
};

// ---- the calls over the notes on the screen

using Call = std::function<int(ScriptCommands&)>;

// One row of the table below: the notes pasted first, the call, and everything that can be seen
// after it. When `error` is set, `answer` has to be 0, because a call that throws never gets to
// assign one.
struct CallCase {
    std::string name;
    std::vector<int> pastedBefore;
    Call call;                  // gives the call's answer; 0 for a call without one
    std::optional<Kind> error;  // none: the call does what it was asked
    int answer;
    std::vector<int> pastedAfter;
    int keyboardNote;  // the note that has the keyboard afterwards (0: as before; -1: none)
    std::vector<Beep> beeps;
};

// The helpers return a function and do not make the call, because the table is built before any
// test has a desk. The test hands its own ScriptCommands to the function later.
Call pasteNew() {
    return [](ScriptCommands& s) { return s.pasteNew(); };
}
Call pasteByNumber(int n) {
    return [n](ScriptCommands& s) { return s.pasteByNumber(n); };
}
// The call itself returns nothing, so 0 is given back to fit the type that all rows share.
Call showNote(int n) {
    return [n](ScriptCommands& s) {
        s.showNote(n);
        return 0;
    };
}
Call peelAll() {
    return [](ScriptCommands& s) {
        s.peelAll();
        return 0;
    };
}
// To `directory`, or to `name` inside the data directory.
Call sendNote(int n, std::string directory, bool inDataDirectory = false) {
    // The data directory is a temporary one that exists only while a test runs, so the path is put
    // together inside the function. The arguments are copied, since the table keeps the function
    // after sendNote has returned.
    return [=](ScriptCommands& s) {
        return s.sendNote(n, inDataDirectory ? s.dataDirectory() + directory : directory);
    };
}
// Serves twice in a row of the table, as the notes to paste and as the notes expected afterwards.
std::vector<int> everyNote() {
    std::vector<int> all;
    for (int n = 1; n <= 100; ++n) all.push_back(n);
    return all;
}

void PrintTo(const CallCase& c, std::ostream* out) {
    *out << c.name;
}

class Calls : public ScriptCommandsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(Calls, DoWhatTheMenuDoes) {
    const CallCase& c = GetParam();
    paste(c.pastedBefore);
    // Taken after the pastes, which move the keyboard, and before the call. A refused call must
    // leave the keyboard with this form.
    const ui::Form* activeBefore = toolkit.activeForm();
    // The pastes that set up the case may beep too, and only the beeps of the call are compared.
    toolkit.sys.beeps.clear();
    int answer = 0;
    const std::optional<Kind> error = refusal([&] { answer = c.call(*commands); });
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(pasted(), c.pastedAfter);
    // The window is looked up after the call, because the note it names may have been pasted by
    // that call.
    const ui::Form* keyboard = c.keyboardNote == 0    ? activeBefore
                               : c.keyboardNote == -1 ? nullptr
                                                      : desk->pastedNote(c.keyboardNote);
    EXPECT_EQ(toolkit.activeForm(), keyboard);
    EXPECT_EQ(toolkit.sys.beeps, c.beeps);
    // These refusals reach the caller as an exception alone. A dialog would leave the other
    // program waiting for somebody at the screen.
    EXPECT_TRUE(toolkit.dialogs.empty());
}

// A number given by the caller is only where the search starts: 7 with 7 and 8 pasted gives 9. It
// never wraps round, so 99 with 99 and 100 pasted is refused although 1 is free. A full desk beeps
// and a number out of range does not. SendNote checks the number and the pasted note before the
// destination, as the rows naming the desk's own data directory get InvalidNumber or NotPasted and
// not the warning about that directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, Calls,
    ::testing::Values(
        CallCase{
            "PasteNewTakesTheLowestFreeNumber", {1, 2, 4}, pasteNew(), {}, 3, {1, 2, 3, 4}, 3, {}},
        CallCase{"PasteNewWithEveryNotePastedBeeps",
                 everyNote(),
                 pasteNew(),
                 Kind::NoFreeNote,
                 0,
                 everyNote(),
                 0,
                 {Beep::Hand}},
        CallCase{"PasteByNumberPastesThatNote", {}, pasteByNumber(7), {}, 7, {7}, 7, {}},
        CallCase{"PasteByNumberOfAPastedNoteTakesTheNextFreeAbove",
                 {7, 8},
                 pasteByNumber(7),
                 {},
                 9,
                 {7, 8, 9},
                 9,
                 {}},
        CallCase{"PasteByNumberWithEveryNoteAbovePastedBeeps",
                 {99, 100},
                 pasteByNumber(99),
                 Kind::NoFreeNote,
                 0,
                 {99, 100},
                 0,
                 {Beep::Hand}},
        CallCase{"PasteByNumberZeroIsRefused",
                 {5},
                 pasteByNumber(0),
                 Kind::InvalidNumber,
                 0,
                 {5},
                 0,
                 {}},
        CallCase{
            "PasteByNumber101IsRefused", {}, pasteByNumber(101), Kind::InvalidNumber, 0, {}, 0, {}},
        CallCase{"ShowNoteRaisesAPastedNote", {3, 5}, showNote(3), {}, 0, {3, 5}, 3, {}},
        CallCase{"ShowNotePastesANoteNotPasted", {5}, showNote(4), {}, 0, {4, 5}, 4, {}},
        CallCase{
            "ShowNoteOutOfRangeIsRefused", {5}, showNote(-3), Kind::InvalidNumber, 0, {5}, 0, {}},
        CallCase{"PeelAllPeelsEveryNote", {2, 4, 6}, peelAll(), {}, 0, {}, -1, {}},
        CallCase{"SendNoteOfANoteNotPastedIsRefused",
                 {1},
                 sendNote(2, "", true),
                 Kind::NotPasted,
                 0,
                 {1},
                 0,
                 {}},
        CallCase{"SendNoteToARelativeDirectoryIsRefused",
                 {1},
                 sendNote(1, "tmp/"),
                 Kind::InvalidDirectory,
                 0,
                 {1},
                 0,
                 {}},
        CallCase{"SendNoteToAMissingDirectoryIsRefused",
                 {1},
                 sendNote(1, "not-there", true),
                 Kind::InvalidDirectory,
                 0,
                 {1},
                 0,
                 {}},
        CallCase{"SendNoteOfNoteZeroIsRefused",
                 {1},
                 sendNote(0, "", true),
                 Kind::InvalidNumber,
                 0,
                 {1},
                 0,
                 {}}),
    test::CaseName());

TEST_F(ScriptCommandsTest, ShowDeskGivesTheDeskTheKeyboardBackFromANote) {
    paste({2});
    // A pasted note takes the keyboard, so the desk really has to get it back in the next step.
    ASSERT_EQ(toolkit.activeForm(), desk->pastedNote(2));
    commands->showDesk();
    EXPECT_EQ(toolkit.activeForm(), desk.get());
    EXPECT_EQ(pasted(), std::vector<int>{2});
}

TEST_F(ScriptCommandsTest, PeelAllPutsTheTypedTextIntoTheWorkFile) {
    paste({2});
    // The edit is only in the window until the note is peeled. Peeling saves it and adds the line
    // end that closes the file.
    NoteWindowProbe(*desk->pastedNote(2)).textArea.userEdit("typed before the peel", 0);
    commands->peelAll();
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_2.TMP")), "typed before the peel\r\n");
    EXPECT_EQ(desk->core().desk.NotesOnScreen, 0);
}

TEST_F(ScriptCommandsTest, ListNotesGivesEveryNoteThatHoldsSomethingOrIsPasted) {
    paste({1, 9});
    NoteWindowProbe(*desk->pastedNote(1)).textArea.userEdit(sj("今日") + "\r\n" + sj("牛乳"), 0);
    // Note 1 shows the first line as typed and not the one in the index, so open windows come
    // before the store. Note 3 is listed for its picture and note 9 for being pasted, both with an
    // empty line. The other numbers hold nothing and are left out.
    const std::vector<NoteListing> expected{
        {1, true, sj("今日")}, {2, false, "second note"}, {3, false, ""}, {9, true, ""}};
    EXPECT_EQ(commands->listNotes(), expected);
}

TEST_F(ScriptCommandsTest, ListNotesCutsALongFirstLineToAFileLine) {
    paste({4});
    NoteWindowProbe(*desk->pastedNote(4)).textArea.userEdit(std::string(300, 'x') + "\r\nnext", 0);
    // The first 255 of the 300 characters remain and the second line is not looked at. Note 4 is
    // the last entry because the list goes by number and nothing above it is filled or pasted.
    EXPECT_EQ(commands->listNotes().back(), (NoteListing{4, true, std::string(255, 'x')}));
}

// ---- sending

TEST_F(ScriptCommandsTest, SendNoteWritesTheTypedTextIntoTheDestination) {
    paste({2});
    NoteWindowProbe(*desk->pastedNote(2)).textArea.userEdit("typed, not saved yet", 0);
    // The text was typed but never saved by the user, so sending has to take it from the window.
    // The number returned is the one used at the destination.
    EXPECT_EQ(commands->sendNote(2, other.path()), 2);
    EXPECT_EQ(test::namesIn(other.path()), (std::vector<std::string>{"COM_EXEC.DAT", "ZEL_2.TMP"}));
    EXPECT_EQ(test::readFile(other.file("ZEL_2.TMP")), "typed, not saved yet\r\n");
    // Only the start of the file is compared, which is the note's number on a line of its own.
    EXPECT_EQ(test::readFile(other.file("COM_EXEC.DAT")).substr(0, 3), "2\r\n");
    EXPECT_EQ(toolkit.sys.beeps.back(), Beep::Exclamation);
    // The dialog's own choice stays as the user left it.
    EXPECT_EQ(send->Destination, "");
}

TEST_F(ScriptCommandsTest, SendNoteOntoATakenNumberAsksAsTheDialogDoes) {
    paste({2});
    test::writeFile(other.file("ZEL_2.TMP"), "theirs");
    // Number 2 is taken at the destination, so 3 is offered. Once accepted, 3 must appear in all
    // three places: the return value, the name of the text file and the first line of
    // COM_EXEC.DAT.
    toolkit.expectDialog("相手先の2番はデータがあるので3番に送信します。");
    // Given without the last "/".
    std::string dir = other.path();
    dir.pop_back();
    EXPECT_EQ(commands->sendNote(2, dir), 3);
    // The file that was already at the destination must not be overwritten.
    EXPECT_EQ(test::readFile(other.file("ZEL_2.TMP")), "theirs");
    EXPECT_EQ(test::readFile(other.file("ZEL_3.TMP")), "second note\r\n");
    EXPECT_EQ(test::readFile(other.file("COM_EXEC.DAT")).substr(0, 3), "3\r\n");
}

TEST_F(ScriptCommandsTest, SendNoteCancelledAtTheQuestionSendsNothing) {
    paste({2});
    test::writeFile(other.file("ZEL_2.TMP"), "theirs");
    toolkit.expectDialog("相手先の2番はデータがあるので3番に送信します。", ui::ModalResult::Cancel);
    EXPECT_EQ(refusal([&] { commands->sendNote(2, other.path()); }), Kind::NotDone);
    // The other file is the only one left, so neither the text nor COM_EXEC.DAT was written before
    // the question was answered.
    EXPECT_EQ(test::namesIn(other.path()), std::vector<std::string>{"ZEL_2.TMP"});
}

TEST_F(ScriptCommandsTest, SendNoteIntoTheOwnDataDirectoryIsRefusedWithTheDialogsWarning) {
    paste({2});
    const std::string warning = "自分のﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ " + dataDir.path() + " には送信できません。";
    toolkit.expectDialog(warning);
    // The exception is caught here and not through refusal(), because its message is needed as
    // well as its kind. The message is in code page 932 and is converted before it is compared
    // with the warning.
    try {
        commands->sendNote(2, dataDir.path());
        // Reached only if the call does not throw, in which case the test would otherwise pass
        // without checking anything.
        ADD_FAILURE() << "sent into the own data directory";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), Kind::NotDone);
        EXPECT_EQ(cp932::toUtf8(e.message()), warning);
    }
    EXPECT_FALSE(test::fileExists(dataDir.file("COM_EXEC.DAT")));
}

// ---- quitting

TEST_F(ScriptCommandsTest, QuitConfirmedSavesEverythingAndClosesTheDesk) {
    paste({1, 4});
    NoteWindowProbe(*desk->pastedNote(4)).textArea.userEdit("typed on four", 0);
    expectExitDialog(true);
    commands->quit();
    EXPECT_FALSE(desk->visible());
    // The notes on the screen are written one number to a line, so the next start can tell which
    // ones were open.
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_AUTO.DAT")), "1\r\n4\r\n");
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("typed on four\r\n"),
              std::string::npos);
    // Quitting moves the text from the work file into the index, so the file is gone while the
    // text is in ZELPA.DAT.
    EXPECT_FALSE(test::fileExists(dataDir.file("ZEL_4.TMP")));
    // A call that comes after it changes nothing that has been put away.
    EXPECT_EQ(refusal([&] { commands->pasteNew(); }), Kind::NotDone);
    EXPECT_EQ(refusal([&] { commands->showNote(4); }), Kind::NotDone);
    EXPECT_TRUE(pasted().empty());
    // A paste or peel after the desk has closed would have changed this list, so the late calls
    // must be refused before they touch it.
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_AUTO.DAT")), "1\r\n4\r\n");
}

TEST_F(ScriptCommandsTest, QuitDeclinedLeavesTheDeskAndItsFiles) {
    paste({1});
    // Taken after the paste, so only what the declined quit does is compared. The check at the end
    // covers the names of the files, not their contents.
    const std::vector<std::string> before = test::namesIn(dataDir.path());
    expectExitDialog(false);
    EXPECT_EQ(refusal([&] { commands->quit(); }), Kind::NotDone);
    EXPECT_TRUE(desk->visible());
    EXPECT_EQ(pasted(), std::vector<int>{1});
    EXPECT_EQ(test::namesIn(dataDir.path()), before);
}

TEST_F(ScriptCommandsTest, ACallWhileAnotherWaitsForItsAnswerIsBusy) {
    paste({1});
    // From here on `paste` is this result and hides the fixture's function of the same name, so
    // the notes are pasted before it.
    std::optional<Kind> paste, list;
    // The two calls are made from inside the open exit dialog, while quit() is still waiting for
    // its answer.
    expectExitDialog(false, [&] {
        paste = refusal([&] { commands->pasteNew(); });
        list = refusal([&] { commands->listNotes(); });
    });
    EXPECT_EQ(refusal([&] { commands->quit(); }), Kind::NotDone);
    EXPECT_EQ(paste, Kind::Busy);
    // An empty value is also what `list` starts with. That the script did run is shown by `paste`,
    // which holds Busy.
    EXPECT_EQ(list, std::nullopt);  // only asks nothing
    EXPECT_EQ(pasted(), std::vector<int>{1});
    // Once the quit has been declined the commands must be free again, and the next paste takes
    // number 2.
    EXPECT_EQ(commands->pasteNew(), 2);
}

// ---- a second start on the same data directory

TEST_F(ScriptCommandsTest, TheDataDirectoryTakenIsToldAndASecondStartShowsTheRunningDesk) {
    EXPECT_EQ(toolkit.sys.directoriesTaken, std::vector<std::string>{dataDir.path()});
    const std::string index = test::readFile(dataDir.file("ZELPA.DAT"));
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "the running copy answers" : "no copy answers");
        // The second copy has a toolkit of its own, so its prompts and beeps are recorded apart.
        // It reads the same settings file and so comes to the same data directory.
        headless::HeadlessToolkit second;
        second.sys.settingsDir = settingsDir.path();
        second.sys.programPath = progDir.path() + "zelpa";
        second.sys.runningCopyAnswers = answers;
        // Without an answer, the directory in use is said as always.
        if (!answers) {
            second.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ " + dataDir.path() +
                                     " は他の Zelpa が使用中です。終了します。");
        }
        try {
            // The constructor itself ends the program, which the headless system turns into a
            // ProgramExit. No second desk ever comes into being.
            DeskWindow refused(second, "");
            ADD_FAILURE() << "a second copy started on the same data directory";
        } catch (const ProgramExit& e) {
            // The exit code is 0 in both rounds, whether or not the running copy has answered.
            EXPECT_EQ(e.code, 0);
        }
        EXPECT_TRUE(second.sys.allPromptsShown());
        EXPECT_EQ(second.sys.runningCopiesAsked, std::vector<std::string>{dataDir.path()});
        // When the running copy answers, the second one leaves without a sound. When none answers,
        // the message comes with a beep.
        EXPECT_EQ(second.sys.beeps.empty(), answers);
        // The second copy must not have taken the directory at any point, and the index of the
        // running desk must stay as it was.
        EXPECT_TRUE(second.sys.directoriesTaken.empty());
        EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")), index);
    }
}

}  // namespace
}  // namespace zelpa
