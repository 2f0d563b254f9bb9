// The data-directory dialog on the real desk window: Cancel, a change to an empty
// directory, the same directory again with resuming, and the directories refused
// before anything is put away.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desk/DeskWindow.h"
#include "desk/DirectoryDialog.h"
#include "exchange/CommandFile.h"
#include "platform/files/DirectoryLock.h"
#include "platform/files/FaultSeam.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/DeskHandOver.h"
#include "support/DeskProbe.h"
#include "support/FormDump.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// Drives a change of data directory from the menu click to the reloaded desk, and checks the state
// in memory against the files on disk at each outcome. start() writes the settings and a store,
// opens the desk on them and pastes notes 3 and 7; openDialog() then runs a script inside the
// modal dialog. Some tests make file operations fail through a global fault hook, which has to be
// cleared again. Others drop a sent note into a directory from within an open prompt, to show that
// the desk takes no notes while it is being put away.
class DirectoryDialogTest : public ::testing::Test {
protected:
    // The paths of the temporary directories end in a slash, so the program's name is simply
    // appended. The empty template lies beside the program and has to exist before a desk is
    // started.
    DirectoryDialogTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), "");
    }
    // ADD_FAILURE does not stop the loop, so every prompt left over is named and not just the
    // first.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }

    void start(bool resume) {
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + oldDir.path() +
                            "\r\nResume=" + (resume ? "1" : "0") + "\r\n");
        headless::HeadlessSystem quiet;
        DeskCore core(quiet);
        core.desk.DataDir = oldDir.path();
        // Notes are numbered from 1 to 100 and used as indexes directly, so row 0 is left alone.
        // All rows get the same place and size, which makes a row that came from elsewhere easy to
        // tell apart.
        for (int n = 1; n <= 100; ++n) {
            core.NoteTable[static_cast<std::size_t>(n)] = {
                .NoteX = 10, .NoteY = 20, .NoteW = 180, .NoteH = 60, .NoteColor = 0xC0C0FF};
        }
        // The store has to be saved before the desk window is built on the same directory; a desk
        // that finds no data there shows a message and creates a new store.
        core.saveStore();
        desk = std::make_unique<DeskWindow>(toolkit, "");
        desk->show();
        dialog = std::make_unique<DirectoryDialog>(toolkit, *desk);
        // The menu item for changing the directory is disabled until the desk has been handed this
        // dialog, so this comes before any openDialog().
        test::handOver(*desk, &DeskDialogs::directory, dialog.get());
        for (int k : {3, 7}) {
            // Pasting takes the note after the current one, so 2 is set to get note 3 and 6 to get
            // note 7.
            desk->core().desk.CurrentNote = static_cast<std::int16_t>(k - 1);
            test::probe(*desk).iconAreaDblClick();
        }
        // The edit stays in the note's window until the note is put away. The tests look for this
        // text in ZELPA.DAT to tell whether that has happened.
        NoteWindowProbe(*desk->pastedNote(3)).textArea.userEdit(sj("三番の本文"), 0);
    }

    // Opens the dialog from the desk's menu and runs `script` in it.
    void openDialog(const std::function<void()>& script) {
        // The expectation comes before the click, which returns only when the dialog has closed.
        // If the script has not closed it, as after a refusal, Cancel is pressed so that the click
        // can return.
        toolkit.expectModal([&](ui::Form& f) {
            EXPECT_EQ(&f, dialog.get());
            script();
            if (f.visible()) dialog->cancelButton.press();
        });
        test::probe(*desk).changeDirectoryItem.click();
    }

    std::vector<int> pasted() {
        std::vector<int> out;
        for (int n = 1; n <= 100; ++n) {
            if (desk->pastedNote(n)) out.push_back(n);
        }
        return out;
    }
    // The old directory as the pastes left it: its resume list lists the notes on the
    // screen (kept current as they were pasted), and its index has not taken their texts.
    void expectNothingPutAway() {
        // Pasting leaves work to the background writer; it has to be finished before the files are
        // compared.
        desk->core().backgroundWriter().settle();
        EXPECT_EQ(test::readFile(oldDir.file("ZEL_AUTO.DAT")), test::crlf({"3", "7"}));
        EXPECT_EQ(test::readFile(oldDir.file("ZELPA.DAT")).find(sj("三番の本文")),
                  std::string::npos);
    }
    // Read from the file and not from the desk, so this is the directory that the next start would
    // use.
    std::string storedDirectory() {
        return profile::readProfileString(settingsDir.file("ZELPA.INI"), kSettingsSection,
                                          "Zelpa Dir", "", 255);
    }

    // Note 9 arrives in `dir` as another copy sends it, and both the timer and the
    // directory watch get their chance to take it.
    void deliverNoteNine(const test::TempDir& dir) {
        // The row differs from the 10, 20, 180, 60 of the stored rows, so the place of note 9
        // shows whether it came with the sent file or from the store.
        test::writeFile(
            dir.file("COM_EXEC.DAT"),
            commandfile::format(
                9,
                NoteRow{
                    .NoteX = 150, .NoteY = 120, .NoteW = 220, .NoteH = 70, .NoteColor = 0xFFC0C0}));
        toolkit.tickTimers();
        // Every watch is triggered, whichever directory it is on, so a receiver still listening
        // anywhere would have its chance.
        for (headless::HeadlessDirectoryWatch* w : toolkit.sys.watches) w->change();
    }

    // The order matters on destruction, which runs backwards: dialog, desk, toolkit, then the
    // directories they have files in.
    test::TempDir settingsDir, progDir, oldDir, newDir;
    headless::HeadlessToolkit toolkit;
    std::unique_ptr<DeskWindow> desk;
    std::unique_ptr<DirectoryDialog> dialog;
};

TEST_F(DirectoryDialogTest, MatchesTheReviewedLayout) {
    start(false);
    test::expectFormMatches(*dialog, "DirectoryDialog");
}

TEST_F(DirectoryDialogTest, CancelChangesNothingEvenAfterBrowsing) {
    start(false);
    EXPECT_TRUE(test::probe(*desk).changeDirectoryItem.enabled());
    openDialog([&] {
        EXPECT_EQ(dialog->caption(), sj("ディレクトリ変更"));
        EXPECT_EQ(dialog->directoryLabel.caption(), sj("データディレクトリ指定"));
        EXPECT_EQ(dialog->bounds(), (ui::Rect{334, 81, 353, 225}));
        EXPECT_EQ(dialog->chosenLabel.caption(), oldDir.path().substr(0, oldDir.path().size() - 1));
        dialog->directoryChooser.userChoosePlace(1);
        dialog->directoryChooser.userChooseDirectory(newDir.path());
        // Browsing changes the label at once. The data directory and the settings stay as they are
        // until OK, as the checks after the dialog show.
        EXPECT_EQ(dialog->chosenLabel.caption(), newDir.path().substr(0, newDir.path().size() - 1));
    });
    EXPECT_EQ(desk->core().desk.DataDir, oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(storedDirectory(), oldDir.path());
    EXPECT_TRUE(desk->timer().enabled());
}

TEST_F(DirectoryDialogTest, OkPutsEverythingAwayAndStartsOverOnAnEmptyDirectory) {
    start(true);
    // Queued before the dialog opens, because the new store is created while OK is still being
    // handled.
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    openDialog([&] {
        dialog->directoryChooser.userChooseDirectory(newDir.path());
        dialog->okButton.press();
        EXPECT_FALSE(dialog->visible());
    });
    // The old directory holds a complete, closed store with both notes listed.
    EXPECT_EQ(test::readFile(oldDir.file("ZEL_AUTO.DAT")), test::crlf({"3", "7"}));
    // The text is in the old index only because the notes were put away before the desk moved on.
    EXPECT_NE(test::readFile(oldDir.file("ZELPA.DAT")).find(sj("三番の本文")), std::string::npos);
    EXPECT_FALSE(test::fileExists(oldDir.file("ZEL_3.TMP")));
    // The new one is the data directory, now and for later starts.
    EXPECT_EQ(desk->core().desk.DataDir, newDir.path());
    EXPECT_EQ(storedDirectory(), newDir.path());
    EXPECT_TRUE(test::fileExists(newDir.file("ZELPA.DAT")));
    // The desk's name for other programs follows it there.
    EXPECT_EQ(toolkit.sys.directoriesTaken,
              (std::vector<std::string>{oldDir.path(), newDir.path()}));
    // The old list names notes 3 and 7, but the desk resumes from the new directory, which has no
    // list.
    EXPECT_TRUE(pasted().empty());
    EXPECT_EQ(desk->core().desk.NotesOnScreen, 0);
    EXPECT_TRUE(desk->timer().enabled());
    EXPECT_EQ(desk->timer().interval(), 1000);
}

TEST_F(DirectoryDialogTest, ADirectoryAnotherCopyUsesIsRefusedBeforeAnythingIsPutAway) {
    start(true);
    // The test itself holds the lock as the other copy would, until the end of its scope. ASSERT
    // is used because without the lock the change would go ahead and the rest would mean nothing.
    const files::DirectoryLock other = files::DirectoryLock::acquire(newDir.path());
    ASSERT_TRUE(other.held());
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ " + cp932::toUtf8(newDir.path()) +
                              " は他の Zelpa が使用中です。\r\nﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘは変更しません。");
    openDialog([&] {
        dialog->directoryChooser.userChooseDirectory(newDir.path());
        dialog->okButton.press();
        EXPECT_TRUE(dialog->visible());
    });
    EXPECT_EQ(desk->core().desk.DataDir, oldDir.path());
    EXPECT_EQ(storedDirectory(), oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    expectNothingPutAway();
    EXPECT_FALSE(test::fileExists(newDir.file("ZELPA.DAT")));
}

TEST_F(DirectoryDialogTest, ADirectoryWhoseLockFileIsADirectoryIsRefusedBeforeAnythingIsPutAway) {
    start(true);
    // A directory of that name keeps the lock file from being created, which is a different
    // refusal from a lock held by another copy.
    files::createDirectories(newDir.file("ZELPA.LCK") + "/");
    toolkit.sys.expectMessage("ファイル " + cp932::toUtf8(newDir.path()) +
                              "ZELPA.LCK を作成できません（ディレクトリです）\r\n"
                              "ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘは変更しません。");
    openDialog([&] {
        dialog->directoryChooser.userChooseDirectory(newDir.path());
        dialog->okButton.press();
        EXPECT_TRUE(dialog->visible());
    });
    EXPECT_EQ(desk->core().desk.DataDir, oldDir.path());
    EXPECT_EQ(storedDirectory(), oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    // The obstacle is still the sole entry: the refused attempt left neither a store nor a
    // temporary file behind.
    EXPECT_EQ(test::namesIn(newDir.path()), std::vector<std::string>{"ZELPA.LCK"});
}

class DirecWithoutLocks : public DirectoryDialogTest, public ::testing::WithParamInterface<bool> {
protected:
    // The hook is global and would reach into later tests. Clearing it in the destructor works
    // even when an assertion ends the test early, and comes before the desk is destroyed.
    ~DirecWithoutLocks() override { files::testing::clearFaultHook(); }
};

TEST_P(DirecWithoutLocks, ADirectoryWithoutLocksIsAskedAboutOnceAndUsedOnlyOnYes) {
    const bool goOn = GetParam();
    start(false);
    const std::string dir = newDir.path();
    // Only locks below the new directory fail; returning 0 lets an operation through, so the old
    // directory keeps working as usual.
    files::testing::setFaultHook([dir](files::FileOp op, std::string_view path) {
        return op == files::FileOp::Lock && path.starts_with(dir) ? ENOLCK : 0;
    });
    toolkit.sys.expectMessage(
        "ファイル " + dir +
            "ZELPA.LCK をロックできません（ファイルシステムがロックに対応していません）\r\n"
            "ﾃﾞｨﾚｸﾄﾘ " +
            dir +
            " では他の Zelpa が同時に使うことを防げません。\r\n"
            "同時に使われると付箋の内容が失われます。このまま使いますか？",
        goOn ? MessageResult::Yes : MessageResult::No);
    // After Yes the empty directory is used and a new store is announced. After No that message
    // must not be queued, or TearDown would report it as never shown.
    if (goOn) toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    openDialog([&] {
        dialog->directoryChooser.userChooseDirectory(dir);
        dialog->okButton.press();
    });
    EXPECT_EQ(desk->core().desk.DataDir, goOn ? dir : oldDir.path());
    EXPECT_EQ(storedDirectory(), goOn ? dir : oldDir.path());
    EXPECT_EQ(pasted(), (goOn ? std::vector<int>{} : std::vector<int>{3, 7}));
    EXPECT_EQ(test::fileExists(newDir.file("ZELPA.DAT")), goOn);
}

// The parameter is the answer to the question: false gives the test named Stay, true the one named
// GoOn.
INSTANTIATE_TEST_SUITE_P(Answers, DirecWithoutLocks, ::testing::Values(false, true),
                         [](const auto& answer) { return answer.param ? "GoOn" : "Stay"; });

// ---- a note sent in while a prompt of the change is open

TEST_F(DirectoryDialogTest,
       ASentNoteWaitsWhileTheUnwritableSettingsAreReportedAndComesToTheReloadedDesk) {
    start(true);
    // The shutdown's own write of the settings goes through; the change's does not.
    int settingsWrites = 0;
    // Only renames onto the settings file are counted. The first makes the counter 1, which is not
    // above 1, and passes; the second makes it 2 and fails with EACCES.
    files::testing::setFaultHook([&settingsWrites](files::FileOp op, std::string_view path) {
        if (op != files::FileOp::Rename || !path.ends_with("ZELPA.INI")) return 0;
        return ++settingsWrites > 1 ? EACCES : 0;
    });
    // The callback runs while the error is on the screen, after the shutdown and before the old
    // directory is loaded again. Taking the note then would paste it into a desk about to be
    // replaced.
    toolkit.sys.expectError(
        "ファイル " + cp932::toUtf8(settingsDir.path()) + "ZELPA.INI を書き込めません", [&] {
            deliverNoteNine(oldDir);
            EXPECT_EQ(desk->pastedNote(9), nullptr) << "pasted into a desk being put away";
        });
    openDialog([&] {
        dialog->directoryChooser.userChooseDirectory(newDir.path());
        dialog->okButton.press();
    });
    // Cleared here because the exit further down writes the settings again, and because the hook
    // refers to a counter local to this test.
    files::testing::clearFaultHook();
    // The settings still name the old directory, which is loaded again with its notes.
    EXPECT_EQ(desk->core().desk.DataDir, oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(3)).textArea.text(), sj("三番の本文"));
    // The sent file has been left in place, so the note is delayed and not lost.
    EXPECT_TRUE(test::fileExists(oldDir.file("COM_EXEC.DAT")));
    // The receiver runs again on it: the sent note comes now, with its row.
    toolkit.tickTimers();
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7, 9}));
    EXPECT_EQ(desk->pastedNote(9)->bounds(), (ui::Rect{150, 120, 220, 70}));
    // The exit form is a bare one without buttons, so the script confirms the exit and sets the
    // result itself. Exiting puts the notes away, which lets the sent row be checked in the files.
    toolkit.expectModal([&](ui::Form& f) {
        desk->confirmExit(1);
        f.setModalResult(ui::ModalResult::Ok);
    });
    ui::Form exitDialog{toolkit, ui::BorderStyle::Dialog};
    test::handOver(*desk, &DeskDialogs::exit, &exitDialog);
    test::probe(*desk).exitItem.click();
    EXPECT_EQ(test::readFile(oldDir.file("ZEL_AUTO.DAT")), test::crlf({"3", "7", "9"}));
    const std::string index = test::readFile(oldDir.file("ZELPA.DAT"));
    // The index holds a note's place and size as numbers separated by commas, so the sent row can
    // be searched for as text.
    EXPECT_NE(index.find("150,120,220,70"), std::string::npos);
    EXPECT_NE(index.find(sj("三番の本文")), std::string::npos);
}

TEST_F(DirectoryDialogTest, ASentNoteWaitsInTheOldDirectoryWhileTheNewStoreIsAnnounced) {
    start(true);
    // At this message the old store is closed and the new one does not exist yet, so a note taken
    // now would belong to neither.
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。", MessageResult::Ok, [&] {
        deliverNoteNine(oldDir);
        EXPECT_EQ(desk->pastedNote(9), nullptr) << "pasted while the store was changing";
    });
    openDialog([&] {
        dialog->directoryChooser.userChooseDirectory(newDir.path());
        dialog->okButton.press();
    });
    EXPECT_EQ(desk->core().desk.DataDir, newDir.path());
    toolkit.tickTimers();
    // The watches have moved with the desk; one left on the old directory would still pick up what
    // is sent there.
    for (headless::HeadlessDirectoryWatch* w : toolkit.sys.watches) {
        EXPECT_EQ(w->directory(), newDir.path());
    }
    // Sent to the old directory, it stays there for whoever uses that one.
    EXPECT_TRUE(pasted().empty());
    EXPECT_TRUE(test::fileExists(oldDir.file("COM_EXEC.DAT")));
    // The row of note 9 was not written into the old index either; the sent file is its only
    // trace.
    EXPECT_EQ(test::readFile(oldDir.file("ZELPA.DAT")).find("150,120"), std::string::npos);
}

TEST_F(DirectoryDialogTest,
       ASentNoteWhileTheShutdownAsksAndTheUserStaysIsPastedOnceTheDeskRunsAgain) {
    start(true);
    // The list the pastes kept current gives way to a directory of that name.
    files::remove(oldDir.file("ZEL_AUTO.DAT"));
    // The file has to be removed first, since a directory cannot be created under a name already
    // in use.
    files::createDirectories(oldDir.file("ZEL_AUTO.DAT") + "/");
    // The expected text is worked out after the directory is in place, so writeProblem() meets the
    // same obstacle as the shutdown does.
    toolkit.sys.expectMessage(
        cp932::toUtf8(files::writeProblem(oldDir.file("ZEL_AUTO.DAT"),
                                          {.durable = true, .followLink = false})) +
            "\r\n\r\n貼ってある付箋を次の起動で開き直すﾌｧｲﾙを作れません。\r\n"
            "このまま終了しますか？（付箋の内容と設定は保存します）",
        MessageResult::No, [&] {
            deliverNoteNine(oldDir);
            EXPECT_EQ(desk->pastedNote(9), nullptr) << "pasted into a desk being put away";
        });
    openDialog([&] {
        dialog->directoryChooser.userChooseDirectory(newDir.path());
        dialog->okButton.press();
    });
    EXPECT_EQ(desk->core().desk.DataDir, oldDir.path());
    // Answering No gives up the change, and the receiver stopped for the shutdown has to be
    // started again, or sent notes would wait for good.
    EXPECT_TRUE(test::probe(*desk).receiverRunning());
    toolkit.tickTimers();
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7, 9}));
    // The sent file disappears once its note is pasted, so the same note is not taken a second
    // time.
    EXPECT_FALSE(test::fileExists(oldDir.file("COM_EXEC.DAT")));
}

TEST_F(DirectoryDialogTest, TheSameDirectoryAgainPastesTheNotesAgainWithResume) {
    start(true);
    // OK without a choice still runs the whole change: the notes are put away and pasted again
    // from the list, so the edited text has been through the store.
    openDialog([&] { dialog->okButton.press(); });
    EXPECT_EQ(desk->core().desk.DataDir, oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(desk->core().desk.NotesOnScreen, 2);
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(3)).textArea.text(), sj("三番の本文"));
}

struct RefusedCase {
    std::string name;
    std::string directory;  // below the new directory's parent, or absolute
    std::string reason;     // the first line of the message, with %s for the directory
};

class DirectoryDialogRefused : public DirectoryDialogTest,
                               public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DirectoryDialogRefused, StaysOnTheCurrentDirectoryWithEveryNoteAsItWas) {
    start(false);
    // Written for every row, though only "plain/" needs it: the path exists, but as a file, and is
    // reported like a missing directory.
    test::writeFile(newDir.file("plain"), "x");
    const RefusedCase& c = GetParam();
    const std::string dir = c.directory.front() == '/' ? c.directory : newDir.file(c.directory);
    std::string reason = c.reason;
    // Replaces the two characters of %s, so each reason has to contain it; replace() throws when
    // find() returns npos.
    reason.replace(reason.find("%s"), 2, dir);
    toolkit.sys.expectMessage(reason + "\r\nﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘは変更しません。");
    openDialog([&] {
        // Set on the label because the chooser has no entry for a directory that is missing. OK
        // reads the target from here.
        dialog->chosenLabel.setCaption(dir);
        dialog->okButton.press();
        EXPECT_TRUE(dialog->visible());  // the user may choose another
    });
    EXPECT_EQ(toolkit.sys.messages.back().title, sj("警告"));
    EXPECT_EQ(desk->core().desk.DataDir, oldDir.path());
    EXPECT_EQ(storedDirectory(), oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(3)).textArea.text(), sj("三番の本文"));
    // Even with Resume=0 the list of pasted notes is expected on disk, because pasting keeps it
    // current regardless of the option.
    expectNothingPutAway();
    EXPECT_TRUE(desk->timer().enabled());
}

// The first two rows fail because there is no such directory. "/proc/" does exist, but no file can
// be created in it, so it passes that check and is refused at the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryDialogRefused,
    ::testing::Values(RefusedCase{"Missing", "missing/", "ディレクトリ %s がありません"},
                      RefusedCase{"AFile", "plain/", "ディレクトリ %s がありません"},
                      RefusedCase{
                          "NoFileCanBeCreated", "/proc/",
                          "ディレクトリ %s "
                          "にファイルを作成できません（ファイルまたはディレクトリがありません）"}),
    test::CaseName());

}  // namespace
}  // namespace zelpa
