// The data-transfer dialog through the toolkit model, on real files: the preparation's
// index, both directions with the four options, overwrite and newer-only, the free-space
// question, the take-in's backup and reload, and the refused directories.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/PlantedFiles.h"
#include "exchange/TransferDialog.h"
#include "platform/files/DirectoryLock.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::namesIn;
using test::sj;

// Sets both the access and the modification time, in whole seconds. ASSERT_EQ needs a function
// that returns void, and a failure leaves only this helper: the calling test runs on, already
// marked as failed.
void setTime(const std::string& path, std::time_t t) {
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Records which desk calls the dialog makes and in what order, so a test can compare the whole
// sequence. onSave runs inside the save, which lets a test write a work file at the moment the
// desk would put its screen on disk.
struct RecordingDesk : TransferDesk {
    std::vector<std::string> calls;
    std::function<void()> onSave;
    void saveNotesOnScreen() override {
        calls.push_back("save");
        if (onSave) onSave();
    }
    void reloadAfterTakeIn(bool indexTakenIn) override {
        calls.push_back(indexTakenIn ? "reload with index" : "reload");
    }
};

// Sets up the dialog over three temporary directories: own is the data directory, prog the program
// directory and other the far side of the transfer. Tests queue the expected prompts first, then
// drive the controls from a script that runs while the dialog is open.
class TransferDialogTest : public ::testing::Test {
protected:
    // The directories are filled in after tran has been built, so the dialog has to read them from
    // the core when it opens or later. Notes count from 1 to 100; record 0 is left as it is.
    TransferDialogTest() {
        core.desk.DataDir = own.path();
        core.desk.ProgDir = prog.path();
        for (int n = 1; n <= 100; ++n) {
            core.NoteTable[static_cast<std::size_t>(n)] = {
                .NoteX = 1, .NoteY = 2, .NoteW = 180, .NoteH = 60, .NoteColor = 0xC0C0FF};
        }
        // Note 4 gets values that differ from the other records, among them a negative position
        // and colour 0, so that its record in the index can be told apart from the rest.
        core.NoteTable[4] = {.NoteX = -5,
                             .NoteY = 30,
                             .NoteW = 200,
                             .NoteH = 90,
                             .NotePasted = 1,
                             .NoteTemplate = 2,
                             .NoteIme = 1,
                             .NoteShowImage = 0,
                             .NoteColor = 0};
        // The free space is looked up at each call, so a test may change freeBytes after
        // construction. The default, the largest 64-bit value, keeps the free-space question from
        // coming up.
        tran.FreeBytes = [this](const std::string&) { return freeBytes; };
        // Starts disabled, so that a timer found enabled after a transfer was switched on by the
        // dialog.
        timer.setEnabled(false);
    }
    // A prompt that was queued but never shown fails the test, so queuing a message also proves
    // that it appears.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }
    // Must be called before withDialog: the prompts are kept here and reach the toolkit only once
    // the dialog itself is open, because the dialog is the first thing the toolkit has to expect.
    void expect(const std::string& textUtf8, ui::ModalResult answer = ui::ModalResult::Ok) {
        later_.emplace_back(textUtf8, answer);
    }
    // Opens the dialog as the desk's menu does, runs `script`, and closes it with its
    // second button.
    void withDialog(const std::function<void()>& script) {
        // Moving the list out leaves later_ empty, so a second opening does not expect the same
        // prompts again. The script is held by reference, so the callback has to run before
        // withDialog returns.
        toolkit.expectModal([&, later = std::move(later_)](ui::Form&) {
            for (const auto& [text, answer] : later) toolkit.expectDialog(text, answer);
            script();
            // A script may have closed the dialog itself; the button is pressed only while there
            // is something to close.
            if (tran.visible()) tran.stopButton.press();
        });
        tran.open();
    }
    void choose(const std::string& dir) { tran.directoryChooser.userChooseDirectory(dir); }
    void takeIn() { tran.directionTabs.choose(1); }

public:
    // Public because the functions in the RefusedCase table are not members and still read own and
    // other. The order matters too: tran refers to toolkit, core, timer and notes, so it is
    // declared after them and destroyed before them.
    test::TempDir own, prog, other;
    headless::HeadlessToolkit toolkit;
    DeskCore core{toolkit.sys};
    ui::Form deskForm{toolkit};
    ui::Timer timer{deskForm};
    RecordingDesk notes;
    TransferDialog tran{toolkit, core, timer, notes};
    std::uint64_t freeBytes = UINT64_MAX;
    std::vector<std::pair<std::string, ui::ModalResult>> later_;
};

// Note 4's text holds a line equal to the index's own end mark, to show that such a line does not
// end the record early. Note 9's text exists only once the save has run, so finding it in the
// index proves that the screen is saved before the work files are gathered.
TEST_F(TransferDialogTest, TheDialogAndThePreparationsIndexOfAHundredNotes) {
    test::writeFile(own.file("ZEL_4.TMP"), test::crlf({sj("四番"), "=== Over ==="}));
    notes.onSave = [&] { test::writeFile(own.file("ZEL_9.TMP"), test::crlf({"on the screen"})); };
    withDialog([&] {
        EXPECT_EQ(tran.caption(), sj("データ転送"));
        EXPECT_EQ(tran.directoryLabel.caption(), sj("転送先指定"));
        EXPECT_EQ(tran.dataLabel.caption(), sj("転送データ指定"));
        EXPECT_EQ(tran.directionTabs.tabs(),
                  (std::vector<std::string>{sj(" 送り出し "), sj(" 受け入れ ")}));
        EXPECT_EQ(tran.indexCheck.caption(), sj(" 本文＋付箋情報"));
        EXPECT_EQ(tran.picturesCheck.caption(), sj(" イメージデータ"));
        EXPECT_EQ(tran.resumeCheck.caption(), sj(" レジューム情報"));
        EXPECT_EQ(tran.templatesCheck.caption(), sj(" テンプレート"));
        EXPECT_EQ(tran.overwriteOption.caption(), sj(" 上書き"));
        EXPECT_EQ(tran.newerOnlyOption.caption(), sj(" 新しい時刻のみ"));
        EXPECT_EQ(tran.sourceLabel.caption(), sj("転送元"));
        EXPECT_EQ(tran.destinationLabel.caption(), sj("転送先"));
        EXPECT_EQ(tran.runButton.caption(), sj("実行(&G)"));
        EXPECT_EQ(tran.stopButton.caption(), sj("中止(&A)"));
        EXPECT_TRUE(tran.indexCheck.checked());
        EXPECT_FALSE(tran.picturesCheck.checked());
        EXPECT_TRUE(tran.overwriteOption.checked());
        EXPECT_TRUE(tran.runButton.enabled());
        // The label is hidden but already carries the completion text: a successful preparation
        // has replaced the waiting text, and a finished run only has to show it.
        EXPECT_FALSE(tran.statusLabel.visible());
        EXPECT_EQ(tran.statusLabel.caption(), sj("転送を完了しました。"));
        EXPECT_EQ(tran.sourcePanel.caption(), own.path());
        EXPECT_EQ(tran.destinationPanel.caption(), "");
    });
    EXPECT_EQ(notes.calls, (std::vector<std::string>{"save"}));
    // Every note number has its record, pasted or not; colour 0 stays 0; the work files stay.
    const std::string index = test::readFile(own.file("ZELPA.DAT"));
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // index begins with the header line.
    EXPECT_EQ(index.rfind("Zelpa.exe  ver.1.14\r\n", 0), 0u);
    std::size_t records = 0;
    // Each match moves the position to its start and the increment steps past it, so no record is
    // counted twice.
    for (std::size_t at = 0; (at = index.find(")HUSEN", at)) != std::string::npos; ++at) ++records;
    EXPECT_EQ(records, 100u);
    // Position and size appear as -5,30,200,90 and template 2 ends the heading line. The text line
    // "=== Over ===" is stored with one more equals sign, and the unaltered mark after it ends the
    // record.
    EXPECT_NE(index.find("(10)HUSEN4 =========================2\r\n-5,30,200,90\r\n"
                         "Color = &H000000&\r\n" +
                         sj("四番") + "\r\n=== Over ====\r\n=== Over ===\r\n"),
              std::string::npos);
    // Note 9's text and its end mark must stand directly before the heading of note 10, which ties
    // the saved text to the right record.
    EXPECT_NE(index.find("on the screen\r\n=== Over ===\r\n(00)HUSEN10 "), std::string::npos);
    EXPECT_TRUE(test::fileExists(own.file("ZEL_4.TMP")));
}

TEST_F(TransferDialogTest, AnIndexThatCannotBeWrittenKeepsThePreviousOneAndTheDialogWaiting) {
    test::writeFile(own.file("ZELPA.DAT"), "previous");
    // The directory does not exist, so the index cannot be written. The dialog still opens, keeps
    // its waiting text and leaves the run button disabled, and can only be closed.
    core.desk.DataDir = own.path() + "missing/";
    // This message goes through the system layer and not through the toolkit's dialogs, so it is
    // queued there directly and not with expect().
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ名が不正で実行できません。中断します。");
    withDialog([&] {
        EXPECT_TRUE(tran.statusLabel.visible());
        EXPECT_EQ(tran.statusLabel.caption(), sj("最新情報の整理中。お待ち下さい。"));
        EXPECT_FALSE(tran.runButton.enabled());
    });
    EXPECT_EQ(toolkit.sys.messages[0].title, sj("警告"));
    EXPECT_EQ(test::readFile(own.file("ZELPA.DAT")), "previous");
}

TEST_F(TransferDialogTest, SendOutCopiesEachCheckedKindAndTemplatesComeFromTheProgramDirectory) {
    test::writeFile(own.file("IMA_3.BMP"), "3");
    test::writeFile(own.file("IMA_12.BMP"), "12");
    test::writeFile(own.file("ZEL_AUTO.DAT"), test::crlf({"3"}));
    test::writeFile(own.file("ZEL_4.TMP"), "work file: not copied");
    test::writeFile(own.file("OWN.TPL"), "in the data directory: not sent");
    test::writeFile(prog.file("DEFAULT.TPL"), "default");
    // The lower-case extension must match as well, and the copy must keep the spelling of the
    // name.
    test::writeFile(prog.file("WORK.tpl"), "work");
    withDialog([&] {
        choose(other.path());
        EXPECT_EQ(tran.destinationPanel.caption(), other.path());
        // The index box is checked from the start, so these three clicks select all four kinds.
        for (ui::CheckBox* box : {&tran.picturesCheck, &tran.resumeCheck, &tran.templatesCheck})
            box->click();
        tran.runButton.press();
        // The second button's caption tells whether a run has finished: it changes to the closing
        // caption here and keeps the cancel caption when a transfer is refused.
        EXPECT_EQ(tran.stopButton.caption(), sj("終了(&Q)"));
        EXPECT_TRUE(tran.statusLabel.visible());
        EXPECT_FALSE(tran.sourcePanel.visible());
    });
    EXPECT_EQ(namesIn(other.path()),
              (std::vector<std::string>{"DEFAULT.TPL", "IMA_12.BMP", "IMA_3.BMP", "WORK.tpl",
                                        "ZELPA.DAT", "ZEL_AUTO.DAT"}));
    EXPECT_EQ(test::readFile(other.file("ZELPA.DAT")), test::readFile(own.file("ZELPA.DAT")));
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Asterisk}));
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_EQ(notes.calls, (std::vector<std::string>{"save"}));  // no reload after a send-out
}

TEST_F(TransferDialogTest, NoBoxCheckedCopiesNothingButEndsAsDone) {
    withDialog([&] {
        choose(other.path());
        // Clears the one box that is checked by default, which leaves nothing selected.
        tran.indexCheck.click();
        tran.runButton.press();
        EXPECT_EQ(tran.stopButton.caption(), sj("終了(&Q)"));
        EXPECT_TRUE(tran.statusLabel.visible());
    });
    EXPECT_TRUE(namesIn(other.path()).empty());
}

// A positive destinationAge makes the destination the newer file: 60 gives it the time 1700000060
// against the source's 1700000000. The value is not used when present is false.
struct TimeCase {
    std::string name;
    bool newerOnly;
    int destinationAge;  // seconds after the source's time; none when absent
    bool present;
    bool copied;
};

// Takes the parameter through WithParamInterface because the shared fixture derives from the plain
// Test class.
class NewerOnly : public TransferDialogTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(NewerOnly, ComparesFileTimes) {
    const TimeCase& c = GetParam();
    test::writeFile(other.file("ZEL_AUTO.DAT"), "incoming");
    setTime(other.file("ZEL_AUTO.DAT"), 1700000000);
    if (c.present) {
        test::writeFile(own.file("ZEL_AUTO.DAT"), "kept");
        setTime(own.file("ZEL_AUTO.DAT"), 1700000000 + c.destinationAge);
    }
    withDialog([&] {
        takeIn();
        EXPECT_EQ(tran.directoryLabel.caption(), sj("転送元指定"));
        // In a take-in the data directory is the destination from the start, and the directory the
        // user chooses becomes the source.
        EXPECT_EQ(tran.destinationPanel.caption(), own.path());
        choose(other.path());
        EXPECT_EQ(tran.sourcePanel.caption(), other.path());
        // With the index left out, only the resume list is transferred. That is why a single save
        // and a plain reload are expected below, and not a second save and a reload with index.
        tran.indexCheck.click();
        tran.resumeCheck.click();
        if (c.newerOnly) tran.newerOnlyOption.click();
        // The two options exclude each other: choosing newer-only clears overwrite.
        EXPECT_EQ(tran.overwriteOption.checked(), !c.newerOnly);
        tran.runButton.press();
    });
    EXPECT_EQ(test::readFile(own.file("ZEL_AUTO.DAT")), c.copied ? "incoming" : "kept");
    // The opening prepares a send-out (the notes are saved); the take-in reloads.
    EXPECT_EQ(notes.calls, (std::vector<std::string>{"save", "reload"}));
}

// Under newer-only a file is held back only when the destination is strictly newer; equal times
// still copy. Without the option, even a destination 60 seconds newer is replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewerOnly,
    ::testing::Values(TimeCase{"NewerDestinationStays", true, 60, true, false},
                      TimeCase{"SameTimeIsReplaced", true, 0, true, true},
                      TimeCase{"OlderDestinationIsReplaced", true, -60, true, true},
                      TimeCase{"MissingIsCreated", true, 0, false, true},
                      TimeCase{"OverwriteReplacesANewerOne", false, 60, true, true}),
    test::CaseName());

// The opening rewrites the own index from the work files, so "older own index" is gone before the
// take-in begins. The take-in then moves "generation 1" from BK1 to BK2, puts the fresh index into
// BK1 and brings in the other one. A rotation at the opening as well would push "generation 1"
// further down.
TEST_F(TransferDialogTest, TakeInSavesTheScreenAndKeepsTheOwnIndexAsTheNewestBackup) {
    test::writeFile(own.file("ZELPA.DAT"), "older own index");
    test::writeFile(own.file("ZELPA.BK1"), "generation 1");
    test::writeFile(own.file("ZEL_4.TMP"), test::crlf({"typed today"}));
    test::writeFile(other.file("ZELPA.DAT"), "their index");
    test::writeFile(other.file("IMA_5.BMP"), "their picture");
    test::writeFile(other.file("THEIRS.TPL"), "their template");
    withDialog([&] {
        takeIn();
        choose(other.path());
        tran.picturesCheck.click();
        tran.templatesCheck.click();
        tran.runButton.press();
    });
    EXPECT_EQ(test::readFile(own.file("ZELPA.DAT")), "their index");
    // The own index, with what the screen held, is the newest backup.
    EXPECT_NE(test::readFile(own.file("ZELPA.BK1")).find("typed today"), std::string::npos);
    EXPECT_EQ(test::readFile(own.file("ZELPA.BK2")), "generation 1");
    EXPECT_EQ(test::readFile(own.file("IMA_5.BMP")), "their picture");
    EXPECT_EQ(test::readFile(own.file("THEIRS.TPL")), "their template");  // into the data directory
    // The directions are not symmetric: a send-out reads templates from the program directory,
    // while a take-in leaves that directory alone.
    EXPECT_FALSE(test::fileExists(prog.file("THEIRS.TPL")));
    // Saved at the opening's send-out preparation, and again before the index came in.
    EXPECT_EQ(notes.calls, (std::vector<std::string>{"save", "save", "reload with index"}));
}

// The reload is not part of the run but waits until the dialog closes. Going back to the first tab
// prepares a new send-out, which saves again, clears the chosen directory and drops the waiting
// reload.
TEST_F(TransferDialogTest, SwitchingBackToSendOutAfterATakeInDoesNotReload) {
    test::writeFile(other.file("ZEL_AUTO.DAT"), "x");
    withDialog([&] {
        takeIn();
        choose(other.path());
        tran.indexCheck.click();
        tran.resumeCheck.click();
        tran.runButton.press();
        tran.directionTabs.choose(0);
        EXPECT_EQ(tran.stopButton.caption(), sj("中止(&A)"));
        EXPECT_EQ(tran.OtherDir, "");
    });
    // Saved by both send-out preparations; never reloaded.
    EXPECT_EQ(notes.calls, (std::vector<std::string>{"save", "save"}));
}

struct SpaceCase {
    std::string name;
    ui::ModalResult answer;
    bool copied;
};

class TransferDialogFreeSpace : public TransferDialogTest,
                                public ::testing::WithParamInterface<SpaceCase> {};

// Ten bytes are free. The picture has 23, so the question appears; the resume list has 36 and is
// copied without one. Only one prompt is queued, so the test also shows that the question comes
// once.
TEST_P(TransferDialogFreeSpace, OnlyPicturesAreCheckedForRoom) {
    test::writeFile(own.file("IMA_1.BMP"), "a picture of some bytes");
    test::writeFile(own.file("ZEL_AUTO.DAT"), "a resume list of more than ten bytes");
    freeBytes = 10;
    expect("転送先の空き容量が不足です。", GetParam().answer);
    withDialog([&] {
        choose(other.path());
        tran.indexCheck.click();
        tran.picturesCheck.click();
        tran.resumeCheck.click();
        tran.runButton.press();
    });
    EXPECT_EQ(toolkit.dialogs[0].buttons, ui::DialogButtons::AbortIgnore);
    EXPECT_EQ(test::fileExists(other.file("IMA_1.BMP")), GetParam().copied);
    // Holds for both answers: Abort gives up the one picture, not the rest of the transfer.
    EXPECT_TRUE(test::fileExists(other.file("ZEL_AUTO.DAT")));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TransferDialogFreeSpace,
    ::testing::Values(SpaceCase{"AbortSkipsThePicture", ui::ModalResult::Abort, false},
                      SpaceCase{"IgnoreCopiesIt", ui::ModalResult::Ignore, true}),
    test::CaseName());

// The directory is given as a function because the table is built before any fixture, and so
// before the temporary directories have paths.
struct RefusedCase {
    std::string name;
    bool takeIn;
    std::function<std::string(TransferDialogTest&)> directory;  // "" leaves it unchosen
    std::string message;                                        // %s stands for the directory
};

class TransferDialogRefused : public TransferDialogTest,
                              public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TransferDialogRefused, NothingIsCopied) {
    const RefusedCase& c = GetParam();
    // The link is made in every case, so a directory holding just "own" means that nothing was
    // copied. Only the last case sends through it.
    ASSERT_EQ(::symlink(own.path().c_str(), (other.path() + "own").c_str()), 0);
    test::writeFile(own.file("ZELPA.DAT"), "own index");
    const std::string dir = c.directory(*this);
    std::string message = c.message;
    // The message must show the directory as the user chose it, so for the link it names the
    // link's path and not its target.
    if (const auto at = message.find("%s"); at != std::string::npos) message.replace(at, 2, dir);
    expect(message);
    withDialog([&] {
        if (c.takeIn) takeIn();
        if (!dir.empty()) choose(dir);
        tran.runButton.press();
        EXPECT_EQ(tran.stopButton.caption(), sj("中止(&A)"));
    });
    EXPECT_EQ(toolkit.dialogs[0].kind, ui::DialogKind::Warning);
    // A take-in with the index checked would make a backup first; its absence shows that the
    // refusal comes before that step.
    EXPECT_FALSE(test::fileExists(own.file("ZELPA.BK1")));
    EXPECT_EQ(namesIn(other.path()), (std::vector<std::string>{"own"}));
}

// In the last case the two paths differ as text yet lead to the same directory, so comparing the
// strings would not be enough to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferDialogRefused,
    ::testing::Values(RefusedCase{"SendOutWithoutADirectory", false,
                                  [](TransferDialogTest&) { return std::string(); },
                                  "転送先のﾃﾞｨﾚｸﾄﾘを指定して下さい。"},
                      RefusedCase{"TakeInWithoutADirectory", true,
                                  [](TransferDialogTest&) { return std::string(); },
                                  "転送元のﾃﾞｨﾚｸﾄﾘを指定して下さい。"},
                      RefusedCase{"TakeInFromTheOwnDirectory", true,
                                  [](TransferDialogTest& f) { return f.own.path(); },
                                  "自分のﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ %s とは転送できません。"},
                      RefusedCase{"TakeInFromAMissingDirectory", true,
                                  [](TransferDialogTest& f) { return f.other.path() + "gone/"; },
                                  "ﾃﾞｨﾚｸﾄﾘ %s がありません。"},
                      RefusedCase{"SendOutToTheOwnDirectoryThroughALink", false,
                                  [](TransferDialogTest& f) { return f.other.path() + "own/"; },
                                  "自分のﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ %s とは転送できません。"}),
    test::CaseName());

// ---- every kind of file at every name a transfer reads

struct TranKindCase {
    bool takeIn;
    const char* source;  // the name planted in the directory copied from
    test::Planted kind;
    std::string name() const {
        std::string n =
            std::string(takeIn ? "TakeIn" : "SendOut") + source + "Is" + test::plantedName(kind);
        // GoogleTest accepts no dot in a test name, and underscores are best kept out of it. A
        // take-in of ZEL_AUTO.DAT gives a name that begins with TakeInZELXAUTOXDATIs.
        for (char& c : n) {
            if (c == '.' || c == '_') c = 'X';
        }
        return n;
    }
};

class TranEveryKind : public TransferDialogTest,
                      public ::testing::WithParamInterface<TranKindCase> {};

// Each row plants one kind of file at one name and ordinary files at the others, with three
// possible outcomes: a regular file is copied, an unreadable one gives an open error, and any
// other kind refuses the whole transfer, the ordinary files included.
TEST_P(TranEveryKind, OnlyRegularFilesAreCopiedAndAnythingElseStopsTheTransferBeforeItBegins) {
    using test::Planted;
    const TranKindCase& c = GetParam();
    if (test::cannotPlant(c.kind)) GTEST_SKIP() << "every file is readable to this user";
    test::TempDir elsewhere;
    // Lies outside the directories taking part. The last loop searches the results for "private
    // text", so contents fetched from outside would show up there.
    const std::string secret = elsewhere.file("secret");
    test::TempDir& from = c.takeIn ? other : own;
    test::TempDir& to = c.takeIn ? own : other;
    // The opening's send-out preparation writes the own index in any case.
    test::writeFile(own.file("ZELPA.DAT"), "own index");
    if (c.takeIn) test::writeFile(other.file("ZELPA.DAT"), "their index");
    for (const char* name : {"ZEL_AUTO.DAT", "IMA_1.BMP"}) {
        if (std::string(name) != c.source) test::writeFile(from.file(name), "theirs");
    }
    // Templates come from the program directory in a send-out but from the chosen directory in a
    // take-in, so a template may have to be planted somewhere other than the remaining files.
    test::TempDir& templates = c.takeIn ? other : prog;
    if (std::string("A.TPL") != c.source) test::writeFile(templates.file("B.TPL"), "template");
    test::TempDir& plantedIn = std::string("A.TPL") == c.source ? templates : from;
    // The ordinary index was written above, and its name has to be free before another kind of
    // file can be planted there.
    if (std::string("ZELPA.DAT") == c.source) std::filesystem::remove(from.file("ZELPA.DAT"));
    const std::string planted = plantedIn.file(c.source);
    test::plant(c.kind, planted, secret, "planted");
    // Taken after planting but before the dialog opens. The own index already exists by then, so
    // the opening's rewrite of it does not change the list of names.
    const std::vector<std::string> before = namesIn(to.path());

    // An unreadable file is still a regular one: it passes the check on the kind of file and fails
    // only when it is opened, which is reported as a system error.
    const bool refused = c.kind != Planted::Regular && c.kind != Planted::Unreadable;
    if (refused) {
        const char* reason = c.kind == Planted::Directory ? "ディレクトリです"
                             : c.kind == Planted::Fifo    ? "特殊ファイルです"
                                                          : "シンボリックリンクです";
        expect("ファイル " + planted + " は通常のファイルではないので、転送できません（" + reason +
               "）。\r\n何も転送していません。");
    } else if (c.kind == Planted::Unreadable) {
        toolkit.sys.expectError("ファイル " + planted + " は開けません");
    }
    withDialog([&] {
        if (c.takeIn) takeIn();
        choose(other.path());
        for (ui::CheckBox* box : {&tran.picturesCheck, &tran.resumeCheck, &tran.templatesCheck})
            box->click();
        tran.runButton.press();
    });

    if (refused) {
        EXPECT_EQ(toolkit.dialogs.at(0).kind, ui::DialogKind::Warning);
        EXPECT_EQ(namesIn(to.path()), before) << "nothing was copied, no backup was made";
        // The opening's save is allowed even when the transfer is refused; any reload entry fails
        // the comparison.
        for (const std::string& call : notes.calls) {
            EXPECT_EQ(call, "save") << "nothing reloaded";
        }
    } else if (c.kind == Planted::Regular) {
        EXPECT_EQ(test::readFile(to.file(c.source)), "planted");
        struct stat st {};
        // lstat reports on the name itself, so a link created in place of a copy would fail here
        // even if it led to a regular file.
        ASSERT_EQ(::lstat(to.file(c.source).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
    }
    for (const std::string& name : namesIn(to.path())) {
        struct stat st {};
        // Only regular files are read: opening a FIFO would block until something wrote to it.
        if (::lstat(to.file(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        EXPECT_EQ(test::readFile(to.file(name)).find("private text"), std::string::npos) << name;
    }
}

// Two directions with four names each, less the one left out, give seven names to plant at, each
// tried with every kind of file.
std::vector<TranKindCase> tranKindCases() {
    std::vector<TranKindCase> rows;
    for (const bool takeIn : {true, false}) {
        for (const char* source : {"ZELPA.DAT", "ZEL_AUTO.DAT", "IMA_1.BMP", "A.TPL"}) {
            // The own index is rewritten by the send-out's preparation itself.
            if (!takeIn && std::string(source) == "ZELPA.DAT") continue;
            for (const test::Planted kind : test::kEveryPlanted)
                rows.push_back({takeIn, source, kind});
        }
    }
    return rows;
}

// The name is put together from direction, file name and kind, which keeps it unique for each row,
// as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Kinds, TranEveryKind, ::testing::ValuesIn(tranKindCases()),
                         [](const auto& row) { return row.param.name(); });

// The lock object lives until the end of the test, so the directory is in use throughout the run.
// Its lock file must be the only name there afterwards: the refusal neither adds files nor removes
// the other copy's lock.
TEST_F(TransferDialogTest, SendOutOntoADirectoryAnotherRunningCopyUsesIsRefused) {
    const files::DirectoryLock theirs = files::DirectoryLock::acquire(other.path());
    ASSERT_TRUE(theirs.held());
    test::writeFile(own.file("ZEL_AUTO.DAT"), "3\r\n");
    expect("ﾃﾞｨﾚｸﾄﾘ " + other.path() + " は他の Zelpa が使用中です。\r\nﾃﾞｰﾀは転送しません。");
    withDialog([&] {
        choose(other.path());
        tran.resumeCheck.click();
        tran.runButton.press();
        EXPECT_EQ(tran.stopButton.caption(), sj("中止(&A)"));
    });
    EXPECT_EQ(namesIn(other.path()), std::vector<std::string>{"ZELPA.LCK"});
}

// A take-in only reads from the other directory, so a lock held there does not stop it, unlike in
// a send-out.
TEST_F(TransferDialogTest, TakeInFromADirectoryAnotherRunningCopyUsesGoesOn) {
    const files::DirectoryLock theirs = files::DirectoryLock::acquire(other.path());
    test::writeFile(other.file("ZELPA.DAT"), "their index");
    withDialog([&] {
        takeIn();
        choose(other.path());
        tran.runButton.press();
    });
    EXPECT_EQ(test::readFile(own.file("ZELPA.DAT")), "their index");
}

}  // namespace
}  // namespace zelpa
