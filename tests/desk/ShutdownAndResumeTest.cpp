// The shutdown and the resume step (ShutdownAndResume) on the real desk window: the
// resume list, the notes put away, a failing save, and notes sent meanwhile.
#include "DeskFixture.h"
#include "support/NoteWindowProbe.h"

namespace zelpa {
namespace {

// Runs a full exit and a second start on the same directories, so what the second desk shows can
// come only from the files the first one left.
TEST_F(DeskWindowTest, ShutdownListsTheNotesAndTheNextStartPastesThemWhereTheyWere) {
    DeskWindow& d = ready({"Resume=1"});
    for (int k : {3, 5, 7, 12}) ASSERT_NE(pasteAt(k), nullptr);
    d.pastedNote(5)->close();  // peeled earlier
    // Moved away from the place in its row, to show that the exit saves where a note lies at that
    // moment. Note 12 is left alone as the comparison.
    d.pastedNote(7)->setBounds({200, 150, 180, 60});
    NoteWindow* three = d.pastedNote(3);
    NoteWindowProbe(*three).textArea.userEdit("typed on three", 14);

    // Queued before the click, because the click returns only after the dialog has been answered
    // and the whole shutdown has run.
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_FALSE(d.timer().enabled());
    // Note 5 was closed before the exit and is missing; the others stand one to a line in
    // ascending order.
    EXPECT_EQ(test::readFile(resumeFile()), "3\r\n7\r\n12\r\n");
    EXPECT_FALSE(test::fileExists(dataDir.file("ZEL_3.TMP")));  // folded into the index
    EXPECT_EQ(toolkit.sys.helpQuit, std::vector<std::string>{progDir.path() + "zelpa.hlp"});
    const std::string ini = test::readFile(settingsDir.file("ZELPA.INI"));
    EXPECT_NE(ini.find("Resume=1"), std::string::npos);
    EXPECT_NE(ini.find("Question X=0"), std::string::npos);

    // The first desk has to be gone before start() opens another on the same files.
    desk.reset();
    DeskWindow& next = start();
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(next.pastedNote(7)->bounds(), (ui::Rect{200, 150, 180, 60}));
    EXPECT_EQ(NoteWindowProbe(*next.pastedNote(3)).textArea.text(), "typed on three");
    // The fixture's index puts note k at k, 2k with a size of 180 by 60, so an unmoved note 12
    // comes back at 12,24.
    EXPECT_EQ(next.pastedNote(12)->bounds(), (ui::Rect{12, 24, 180, 60}));
}

// The setting governs the reading of the list at the start, not its writing at the exit. The list
// is therefore there if resume is switched on again later.
TEST_F(DeskWindowTest, WithResumeOffTheListIsWrittenButNothingIsPasted) {
    DeskWindow& d = ready({"Resume=1"});
    pasteAt(4);
    test::probe(d).resumeItem.click();  // resume off from this run on
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    EXPECT_EQ(test::readFile(resumeFile()), "4\r\n");
    desk.reset();
    start();
    EXPECT_TRUE(pastedNumbers().empty());
}

TEST_F(DeskWindowTest, ExitCancelledRunsNothingOfTheShutdown) {
    DeskWindow& d = ready();
    NoteWindowProbe(*pasteAt(2)).textArea.userEdit("typed on two", 12);
    expectExitDialog(false);
    test::probe(d).exitItem.click();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(test::probe(d).ExitConfirmed, 0);
    EXPECT_TRUE(d.timer().enabled());
    // The resume list is the one the paste left, and the index has not taken the text.
    d.core().backgroundWriter().settle();
    // The paste writes this list through the background writer, so the writer has to settle before
    // the file is read; otherwise the result would depend on timing.
    EXPECT_EQ(test::readFile(resumeFile()), "2\r\n");
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")).find("typed on two"), std::string::npos);
    EXPECT_EQ(pastedNumbers(), std::vector<int>{2});
}

TEST_F(DeskWindowTest, NoNoteOnTheScreenWritesAnEmptyList) {
    DeskWindow& d = ready();
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    EXPECT_EQ(test::readFile(resumeFile()), "");
}

// One content of the resume file with all that the start should make of it: the notes pasted, the
// dialogs in their order, and an error if the step breaks off.
struct ResumeCase {
    std::string name;
    std::string file;
    std::vector<int> pasted;
    std::vector<std::string> dialogs;  // UTF-8
    // The end of the message, from the line number on. The test puts the file's path in front,
    // since that differs from run to run.
    std::optional<std::string> error;
};
// gtest finds this by argument-dependent lookup and prints the case's name on a failure instead of
// its raw bytes.
void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

class ResumeStep : public DeskWindowTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeStep, PastesTheListedNotes) {
    const ResumeCase& c = GetParam();
    // The files are laid down one by one and start() is called last, because the resume step runs
    // within it and the expected prompts must be queued by then.
    writeSettings({"Resume=1"});
    writeIndex();
    test::writeFile(resumeFile(), c.file);
    for (const auto& text : c.dialogs) toolkit.expectDialog(text);
    // The message names the file and the line.
    if (c.error) toolkit.sys.expectError("ファイル " + resumeFile() + " の " + *c.error);
    start();
    EXPECT_EQ(pastedNumbers(), c.pasted);
    EXPECT_TRUE(test::fileExists(resumeFile()));  // never deleted
    // The desk's window is up before those of the notes it brings back.
    ASSERT_FALSE(toolkit.attachOrder.empty());
    EXPECT_EQ(toolkit.attachOrder.front(), desk.get());
    // One window for the desk itself and one for each pasted note.
    EXPECT_EQ(toolkit.attachOrder.size(), c.pasted.size() + 1);
}

// With 7 listed twice, the second 7 finds its number on the screen and goes to 8. The numbers 0
// and 101 each bring the range message and the step goes on to 9. The line x5 is no number at all:
// the step ends there, so 4 is pasted and 6 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeStep,
    ::testing::Values(
        ResumeCase{"SevenTwiceGivesSevenAndEight", "7\r\n7\r\n", {7, 8}, {}, std::nullopt},
        ResumeCase{"OutOfRangeGivesTheMessageAndGoesOn",
                   "0\r\n101\r\n9\r\n",
                   {9},
                   {kRangeMessage, kRangeMessage},
                   std::nullopt},
        ResumeCase{"ABadLineEndsTheStep",
                   "4\r\nx5\r\n6\r\n",
                   {4},
                   {},
                   "2 行目: 'x5' は正しい整数ではありません"},
        ResumeCase{"EmptyFilePastesNothing", "", {}, {}, std::nullopt}),
    test::CaseName());

// ---- templates

TEST_F(DeskWindowTest, AResumeFileThatCannotBeWrittenIsAskedAboutBeforeAnyNoteCloses) {
    DeskWindow& d = ready();
    // The trailing slash makes the resume file's own name a directory, so no file can be put in
    // its place.
    files::createDirectories(resumeFile() + "/");  // the name is taken by a directory
    NoteWindow* two = pasteAt(2);
    ASSERT_NE(two, nullptr);
    NoteWindowProbe(*two).textArea.userEdit("typed on two", 12);
    const std::string question =
        utf8(files::writeProblem(resumeFile(), {.durable = true, .followLink = false})) +
        "\r\n\r\n貼ってある付箋を次の起動で開き直すﾌｧｲﾙを作れません。\r\n"
        "このまま終了しますか？（付箋の内容と設定は保存します）";

    // Staying keeps every note where it is, and the desk running.
    expectExitDialog(true);
    // The exit dialog has already been confirmed when this question comes. No takes the exit back
    // as a whole.
    toolkit.sys.expectMessage(question, MessageResult::No);
    test::probe(d).exitItem.click();
    EXPECT_TRUE(d.visible());
    EXPECT_TRUE(d.timer().enabled());
    EXPECT_EQ(pastedNumbers(), std::vector<int>{2});
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(2)).textArea.text(), "typed on two");

    // Exiting without it saves the notes and the settings.
    expectExitDialog(true);
    // The obstacle is still there, so the second exit asks again. Yes gives up the resume list
    // alone; the text still reaches the index.
    toolkit.sys.expectMessage(question, MessageResult::Yes);
    test::probe(d).exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("typed on two"), std::string::npos);
    EXPECT_TRUE(test::fileExists(settingsDir.file("ZELPA.INI")));
}

// Each way the resume file can fail only when it is really written: the exit asks before
// any note closes, and staying keeps every note with its text.
struct ResumeFailure {
    const char* name;
    files::FileOp op;
    int error;
    const char* problem;  // after "ファイル <resume file> "
};

class ResumeFileFailure : public DeskWindowTest,
                          public ::testing::WithParamInterface<ResumeFailure> {};

TEST_P(ResumeFileFailure, IsAskedAboutBeforeAnyNoteCloses) {
    DeskWindow& d = ready();
    NoteWindowProbe(*pasteAt(2)).textArea.userEdit("typed on two", 12);
    NoteWindowProbe(*pasteAt(5)).textArea.userEdit("typed on five", 13);
    // The list the pastes keep current is on the disk before the disk starts failing.
    d.core().backgroundWriter().settle();
    const std::string keptList = test::readFile(resumeFile());
    // The hook is asked for each file operation: 0 lets it through, another value makes it fail
    // with that errno. The path is checked as well, so the index and the settings can still be
    // written.
    files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
        return op == GetParam().op && path.ends_with("ZEL_AUTO.DAT") ? GetParam().error : 0;
    });
    const std::string question = "ファイル " + resumeFile() + " " + GetParam().problem +
                                 "\r\n\r\n貼ってある付箋を次の起動で開き直すﾌｧｲﾙを作れません。\r\n"
                                 "このまま終了しますか？（付箋の内容と設定は保存します）";
    expectExitDialog(true);
    toolkit.sys.expectMessage(question, MessageResult::No);
    test::probe(d).exitItem.click();
    // Taken out before the checks, so that the later exit meets a working disk.
    files::testing::clearFaultHook();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{2, 5}));
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(2)).textArea.text(), "typed on two");
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(5)).textArea.text(), "typed on five");
    EXPECT_EQ(test::readFile(resumeFile()), keptList);
    // With the disk mended, the exit writes it and ends.
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_EQ(test::readFile(resumeFile()), "2\r\n5\r\n");
}

// The failures lie at different stages of replacing the file: opening, writing, flushing and
// renaming. A failed flush is worded as a failed write, while opening and renaming have texts of
// their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeFileFailure,
    ::testing::Values(ResumeFailure{"DiskFull", files::FileOp::Write, ENOSPC,
                                    "に書き込めません（ディスクの空き容量が不足しています）"},
                      ResumeFailure{"InputOutputErrorAtTheFlush", files::FileOp::Sync, EIO,
                                    "に書き込めません（入出力エラーが起きました）"},
                      ResumeFailure{"DirectoryGone", files::FileOp::Open, ENOENT,
                                    "を作成できません（ファイルまたはディレクトリがありません）"},
                      ResumeFailure{
                          "DirectoryGoneBeforeTheRename", files::FileOp::Rename, ENOENT,
                          "を置き換えられません（ファイルまたはディレクトリがありません）"}),
    test::CaseName());

TEST_F(DeskWindowTest, AnExitWhoseSaveFailsKeepsTheProgramRunningAndTheNextExitSaves) {
    DeskWindow& d = ready();
    NoteWindowProbe(*pasteAt(3)).textArea.userEdit("typed on three", 14);
    const std::string before = test::readFile(dataDir.file("ZELPA.DAT"));
    // Fails just the writing of the index, so the text of note 3 can still go to its own file.
    files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
        return op == files::FileOp::Write && path.ends_with("ZELPA.DAT") ? ENOSPC : 0;
    });
    expectExitDialog(true);
    toolkit.sys.expectError("付箋を保存できません。\r\nファイル " + dataDir.path() +
                            "ZELPA.DAT に書き込めません（ディスクの空き容量が不足しています）\r\n"
                            "前の索引と作業ﾌｧｲﾙはそのまま残してあります。");
    test::probe(d).exitItem.click();
    files::testing::clearFaultHook();
    EXPECT_TRUE(d.visible());
    EXPECT_TRUE(d.timer().enabled());
    // The failed save loses nothing: the index is byte for byte the earlier one, and the typed
    // text lies beside it in the note's own file, closed with a line end.
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")), before);
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_3.TMP")), "typed on three\r\n");

    expectExitDialog(true);
    test::probe(d).exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("typed on three"), std::string::npos);
}

// ---- a note sent in while a prompt of the shutdown is open

enum class ExitPrompt { ResumeQuestion, FailedSave };

// Pairs a prompt that can open during the exit with the way the exit ends after it.
struct ExitPromptCase {
    std::string name;
    ExitPrompt prompt;
    bool exits;  // the answer lets the program end
};
void PrintTo(const ExitPromptCase& c, std::ostream* os) {
    *os << c.name;
}

class SentDuringExit : public DeskWindowTest, public ::testing::WithParamInterface<ExitPromptCase> {
protected:
    // The hook outlives the test object that set it. Clearing it here covers an ASSERT that leaves
    // the test early, so later tests do not inherit the failing disk.
    ~SentDuringExit() override { files::testing::clearFaultHook(); }
    // Note 9 arrives as another copy sends it, and both the timer and the directory
    // watch get their chance to take it.
    void deliverNoteNine() {
        test::writeFile(commandFile(), sentNote(9, 150, 120));
        toolkit.tickTimers();
        // Both ways in are tried, since stopping the timer alone would still let the watch take
        // the file.
        for (headless::HeadlessDirectoryWatch* w : toolkit.sys.watches) w->change();
    }
};

TEST_P(SentDuringExit, WaitsInItsFileUntilTheReceiverRunsAgainAndIsNeitherLostNorMixed) {
    const ExitPromptCase& c = GetParam();
    DeskWindow& d = ready({"Resume=1"});
    NoteWindowProbe(*pasteAt(3)).textArea.userEdit("typed on three", 14);
    // Handed to the expected prompt, which runs it while it is open. Capturing by reference is
    // sound because the click below returns before these locals go out of scope.
    const auto whileOpen = [&] {
        deliverNoteNine();
        EXPECT_EQ(d.pastedNote(9), nullptr) << "pasted into a desk being put away";
        EXPECT_TRUE(test::fileExists(commandFile()));
    };
    expectExitDialog(true);
    if (c.prompt == ExitPrompt::ResumeQuestion) {
        files::remove(resumeFile());  // the list the pastes kept current gives way
        files::createDirectories(resumeFile() + "/");
        toolkit.sys.expectMessage(
            utf8(files::writeProblem(resumeFile(), {.durable = true, .followLink = false})) +
                "\r\n\r\n貼ってある付箋を次の起動で開き直すﾌｧｲﾙを作れません。\r\n"
                "このまま終了しますか？（付箋の内容と設定は保存します）",
            c.exits ? MessageResult::Yes : MessageResult::No, whileOpen);
    } else {
        files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
            return op == files::FileOp::Write && path.ends_with("ZELPA.DAT") ? ENOSPC : 0;
        });
        // A failed save is an error message without a choice, so this branch always leads back to
        // the running desk.
        toolkit.sys.expectError(
            "付箋を保存できません。\r\nファイル " + dataDir.path() +
                "ZELPA.DAT に書き込めません（ディスクの空き容量が不足しています）\r\n"
                "前の索引と作業ﾌｧｲﾙはそのまま残してあります。",
            whileOpen);
    }
    test::probe(d).exitItem.click();
    files::testing::clearFaultHook();
    // Read after the click has returned, when the exit has either finished or been given up.
    const std::string index = test::readFile(dataDir.file("ZELPA.DAT"));
    if (c.exits) {
        // Saved without it; the sent note waits for the next start.
        EXPECT_FALSE(d.visible());
        EXPECT_TRUE(test::fileExists(commandFile()));
        EXPECT_NE(index.find("typed on three"), std::string::npos);
        // This is the row note 9 had from the start, at 9,18. The sent place 150,120 has not
        // slipped into the index.
        EXPECT_NE(index.find("9,18,180,60"), std::string::npos);
        return;
    }
    // The desk stays, its receiver running again: the next tick takes the note.
    ASSERT_TRUE(d.visible());
    EXPECT_TRUE(test::probe(d).receiverRunning());
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(9), nullptr);
    EXPECT_EQ(d.pastedNote(9)->bounds(), (ui::Rect{150, 120, 220, 70}));
    EXPECT_FALSE(test::fileExists(commandFile()));
    // Removes the directory that stood at the list's name. Left there, it would bring the question
    // up again at the next exit, and no list could be written.
    if (c.prompt == ExitPrompt::ResumeQuestion) std::filesystem::remove(resumeFile());
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_NE(test::readFile(resumeFile()).find("9\r\n"), std::string::npos);
    // Now that the note was received before the exit, the index holds the sent place and size in
    // its row, next to the text typed earlier on note 3.
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("150,120,220,70"), std::string::npos);
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("typed on three"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, SentDuringExit,
    ::testing::Values(ExitPromptCase{"ResumeQuestionStaying", ExitPrompt::ResumeQuestion, false},
                      ExitPromptCase{"ResumeQuestionExiting", ExitPrompt::ResumeQuestion, true},
                      ExitPromptCase{"FailedSave", ExitPrompt::FailedSave, false}),
    test::CaseName());

TEST_F(DeskWindowTest, TheShutdownStopsTheTimerAndTheDirectoryWatchAsOne) {
    DeskWindow& d = ready();
    ASSERT_EQ(toolkit.sys.watches.size(), 1u);
    EXPECT_EQ(toolkit.sys.watches[0]->directory(), dataDir.path());
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    EXPECT_FALSE(d.timer().enabled());
    EXPECT_FALSE(test::probe(d).receiverRunning());
    ASSERT_EQ(toolkit.sys.watches.size(), 1u);
    // The watch object remains in the list after the shutdown; an empty directory is how it shows
    // that it no longer watches.
    EXPECT_EQ(toolkit.sys.watches[0]->directory(), "");
}

}  // namespace
}  // namespace zelpa
