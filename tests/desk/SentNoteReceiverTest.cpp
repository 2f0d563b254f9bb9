// Receiving sent notes (SentNoteReceiver), on the real desk window: a sent note keeps its
// place and colour wherever it lands and no text moves between numbers; something other
// than a regular file at the command file's name is reported once and never read or
// removed; the temporary files a dead sender left in the data directory are cleared.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desk/DeskWindow.h"
#include "desk/SentNoteReceiver.h"
#include "exchange/CommandFile.h"
#include "exchange/PlantedFiles.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "support/DeskProbe.h"
#include "support/TestSupport.h"

#include "DeskFixture.h"
#include "support/NoteWindowProbe.h"

namespace zelpa {
namespace {

using test::Planted;
using test::sj;

// Starts the desk from files on disk alone: an INI naming the data directory and an index saved
// there beforehand. The tests then act on the desk by putting files into the data directory and
// ticking the timers by hand, so no real time passes.
class SentNoteReceiverTest : public ::testing::Test {
protected:
    SentNoteReceiverTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), "");
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\n");
        {
            // The index is written through a system of its own, so whatever this core reports
            // stays out of toolkit.sys, which the tests check. The block ends the core's life
            // before the desk opens the same directory.
            headless::HeadlessSystem quiet;
            DeskCore core(quiet);
            core.desk.DataDir = dataDir.path();
            core.saveStore();
            // Removed so that each test begins with a fresh index and no backup beside it.
            files::remove(dataDir.file("ZELPA.BK1"));
        }
        // Built last, because the INI and the index have to be on the disk before the window
        // starts on them.
        desk = std::make_unique<DeskWindow>(toolkit, "");
        desk->show();
    }
    // A test queues the dialogs and errors it expects. One that never appeared is still queued
    // here and fails the test, so an expectation also proves that the message was shown.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }
    std::string commandFile() const { return dataDir.file("COM_EXEC.DAT"); }

    // Members are destroyed in reverse order: the desk goes first, while its toolkit and the
    // directories it uses still exist. Moving desk above them would leave it with a dead toolkit
    // at the end.
    test::TempDir settingsDir, progDir, dataDir, elsewhere;
    headless::HeadlessToolkit toolkit;
    std::unique_ptr<DeskWindow> desk;
};

// Note 5 as the receiver has it when the sender's note 5 comes in: the sender has put the
// sent text under 5 (it checks only for the files).
enum class Receiver { NotPasted, PastedAndEmpty, PastedWithText };

// Runs the same sending against the three states of the receiver's note 5. What is sent stays the
// same, so a difference in the outcome comes from the receiver's state.
class SentNoteLands : public SentNoteReceiverTest, public ::testing::WithParamInterface<Receiver> {
protected:
    static constexpr NoteRow kSent{
        .NoteX = 300, .NoteY = 200, .NoteW = 222, .NoteH = 111, .NoteColor = 0xC0FFC0};
    // Pastes through the desk's own double click, which takes the number after CurrentNote: for
    // note 5, CurrentNote is set to 4. The result is null if n was not pasted, so callers check
    // it.
    NoteWindow* paste(int n) {
        desk->core().desk.CurrentNote = static_cast<std::int16_t>(n - 1);
        test::probe(*desk).iconAreaDblClick();
        return desk->pastedNote(n);
    }
    // Puts the text file down before the command file and then ticks once, so both are there when
    // the receiver looks. Beeps from earlier pasting are cleared first; the tick must add exactly
    // one.
    void receive() {
        test::writeFile(dataDir.file("ZEL_5.TMP"), "sent text");
        test::writeFile(commandFile(), commandfile::format(5, kSent));
        toolkit.sys.beeps.clear();
        toolkit.tickTimers();
        EXPECT_EQ(toolkit.sys.beeps, std::vector<Beep>{Beep::Exclamation});
    }
    static ui::Rect sentBounds() { return {kSent.NoteX, kSent.NoteY, kSent.NoteW, kSent.NoteH}; }
};

TEST_P(SentNoteLands, WithItsPlaceAndColourAndNoTextMovesBetweenNumbers) {
    // Stays empty when note 5 is not pasted; it is compared only in the case with text, where it
    // has been filled.
    ui::Rect ownBounds{};
    if (GetParam() != Receiver::NotPasted) {
        NoteWindow* own = paste(5);
        ASSERT_NE(own, nullptr);
        ownBounds = own->bounds();
        // If the receiver's note already lay at the sent place, the later check of the bounds
        // would pass without anything having been moved.
        ASSERT_NE(ownBounds, sentBounds());
        if (GetParam() == Receiver::PastedWithText) {
            NoteWindowProbe(*own).textArea.setText("mine");
            // The modified flag is set along with the text, so the note stands as one whose text
            // was typed and not yet saved.
            NoteWindowProbe(*own).textArea.setModified(true);
        }
    }
    // A copy and not a reference, since it has to hold the row as it was before the sent note came
    // in.
    const NoteRow ownRow = desk->core().NoteTable[5];
    receive();
    EXPECT_FALSE(test::fileExists(commandFile()));

    // Where the sent note lands: as 5, unless note 5 on the screen holds something.
    const int lands = GetParam() == Receiver::PastedWithText ? 6 : 5;
    NoteWindow* sent = desk->pastedNote(lands);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->bounds(), sentBounds());
    EXPECT_EQ(desk->core().NoteTable[static_cast<std::size_t>(lands)].NoteColor, kSent.NoteColor);
    // With an empty note 5 already pasted the count is still 1: the sent note takes over that
    // number instead of adding a second window. With text in it, 5 stays and 6 is added, which
    // makes 2.
    EXPECT_EQ(desk->core().desk.NotesOnScreen, GetParam() == Receiver::PastedWithText ? 2 : 1);
    if (GetParam() == Receiver::PastedWithText) {
        // Note 5 keeps its text, its place and its row; the note pasted in its stead has
        // its own number's text, none.
        NoteWindow* own = desk->pastedNote(5);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(NoteWindowProbe(*own).textArea.text(), "mine");
        EXPECT_EQ(own->bounds(), ownBounds);
        EXPECT_EQ(desk->core().NoteTable[5], ownRow);
        EXPECT_EQ(NoteWindowProbe(*sent).textArea.text(), "");
    } else {
        EXPECT_EQ(NoteWindowProbe(*sent).textArea.text(), "sent text");
    }

    // Put away, the sent note's row keeps the sent place and colour.
    desk->peelAll();
    // Looked up after peelAll, so it shows what closing the note left in the table, not what the
    // paste put there.
    const NoteRow& stored = desk->core().NoteTable[static_cast<std::size_t>(lands)];
    EXPECT_EQ((ui::Rect{stored.NoteX, stored.NoteY, stored.NoteW, stored.NoteH}), sentBounds());
    EXPECT_EQ(stored.NoteColor, kSent.NoteColor);
    EXPECT_EQ(desk->core().desk.NotesOnScreen, 0);
}

INSTANTIATE_TEST_SUITE_P(NoteFive, SentNoteLands,
                         ::testing::Values(Receiver::NotPasted, Receiver::PastedAndEmpty,
                                           Receiver::PastedWithText),
                         [](const auto& row) -> std::string {
                             switch (row.param) {
                                 case Receiver::NotPasted:
                                     return "NotPasted";
                                 case Receiver::PastedAndEmpty:
                                     return "PastedAndEmpty";
                                 case Receiver::PastedWithText:
                                     return "PastedWithText";
                             }
                             // The three cases above return before this. It is there for a value
                             // outside the enum, and gtest would refuse an empty name.
                             return "";
                         });

class NonRegularCommandFile : public SentNoteReceiverTest,
                              public ::testing::WithParamInterface<Planted> {};

// Goes through three stages on one desk: the planted thing is reported once over several ticks, it
// is reported again after the name was free for a tick, and a regular file is then received
// normally.
TEST_P(NonRegularCommandFile, IsReportedOnceLeftAloneAndReportedAgainOnlyAfterItWasGone) {
    const Planted kind = GetParam();
    // Lies outside the data directory, so a link planted at the command file's name leads out of
    // it, and reading or removing through the link would show here.
    const std::string secret = elsewhere.file("secret");
    // Both kinds of link fall to the last text. A dangling one is therefore reported as a link and
    // not treated as an absent file, which means the name itself is judged and not its target.
    const char* reason = kind == Planted::Directory ? "ディレクトリです"
                         : kind == Planted::Fifo    ? "特殊ファイルです"
                                                    : "シンボリックリンクです";
    const std::string report = "ファイル " + commandFile() + " は通常のファイルではありません（" +
                               reason + "）\r\nこれを取り除くまで、送られた付箋は受信できません。";
    test::plant(kind, commandFile(), secret, "");
    toolkit.sys.expectError(report);
    // One report is expected for five ticks, so the receiver has to remember that it has already
    // spoken.
    for (int tick = 0; tick < 5; ++tick) toolkit.tickTimers();
    // symlink_status does not follow links. With a check that follows them, a dangling link would
    // look as if it had been removed.
    EXPECT_TRUE(std::filesystem::symlink_status(commandFile()).type() !=
                std::filesystem::file_type::not_found)
        << "it is not the program's to remove";
    EXPECT_EQ(desk->core().desk.NotesOnScreen, 0);
    if (kind == Planted::LinkToPrivateFile) {
        EXPECT_EQ(test::readFile(secret), test::kPrivateText);
    }

    // Gone, then back: said again.
    std::filesystem::remove_all(commandFile());
    // remove_all deletes a link but not what it points to, so the target is removed separately
    // before it is planted anew. For the kinds without a target this does nothing.
    std::filesystem::remove(secret);
    // This tick finds the name free, which ends the memory of the first report. The second
    // planting then counts as a new obstacle.
    toolkit.tickTimers();
    test::plant(kind, commandFile(), secret, "");
    toolkit.sys.expectError(report);
    toolkit.tickTimers();
    toolkit.tickTimers();

    // A real command file in its place is received as ever.
    std::filesystem::remove_all(commandFile());
    test::writeFile(
        commandFile(),
        commandfile::format(
            4,
            NoteRow{.NoteX = 30, .NoteY = 40, .NoteW = 180, .NoteH = 60, .NoteColor = 0xC0C0FF}));
    toolkit.tickTimers();
    // No text file was written for note 4, so the command file alone is enough to paste a note.
    EXPECT_NE(desk->pastedNote(4), nullptr);
    EXPECT_FALSE(test::fileExists(commandFile()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularCommandFile,
                         ::testing::Values(Planted::Directory, Planted::Fifo,
                                           Planted::LinkToPrivateFile, Planted::DanglingLink),
                         [](const auto& row) { return std::string(test::plantedName(row.param)); });

TEST_F(SentNoteReceiverTest, ADeadSendersTemporaryFilesGoWithinAMinuteAndARunningOnesStay) {
    // A sender killed while it wrote note 9, and one writing note 10 now (its lock held).
    const std::string dead = dataDir.file(".ZEL_9.TMP.zelpa-Ab12Cd");
    const std::string running = dataDir.file(".IMA_10.BMP.zelpa-Xy34Zw");
    test::writeFile(dead, "half a text");
    test::writeFile(running, "half a picture");
    // A flock lock belongs to the open file description, so it also stands against another open of
    // the same file within this process. That lets the test play the running sender itself;
    // reading access is enough for the lock.
    const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    // Runs ticks 1 to 59. The single tick after the check is the sixtieth, the one that clears.
    for (int tick = 1; tick < 60; ++tick) toolkit.tickTimers();
    EXPECT_TRUE(test::fileExists(dead)) << "cleared once a minute, not at every tick";
    toolkit.tickTimers();
    EXPECT_FALSE(test::fileExists(dead));
    // The two files differ in the lock: the one still held by its writer survives the same sweep
    // that took the other.
    EXPECT_TRUE(test::fileExists(running));
    ::close(held);
}

// ---- the command file as the timer and the watch take it, on the shared desk fixture

TEST_F(DeskWindowTest, ACompleteCommandFilePastesTheNoteAtItsPlaceAndGoes) {
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(7, 150, 120));
    test::writeFile(dataDir.file("ZEL_7.TMP"), "sent text\r\n");
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(7), nullptr);
    EXPECT_EQ(d.pastedNote(7)->bounds(), (ui::Rect{150, 120, 220, 70}));
    // The line end that closes the text file is not part of the note's text.
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(7)).textArea.text(), "sent text");
    EXPECT_EQ(d.core().NoteTable[7].NoteColor, 0xFFC0C0);
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_EQ(toolkit.sys.beeps, std::vector<Beep>{Beep::Exclamation});
}

// -32768 is the lowest 16-bit value, far off the screen. The note is moved to 0,0 with its size
// kept, and the row gets the corrected place, so the next paste does not start from the
// unreachable one.
TEST_F(DeskWindowTest, ANoteSentFromOffEveryScreenIsPastedOnItAndStoredThere) {
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(7, -32768, -32768));
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(7), nullptr);
    EXPECT_EQ(d.pastedNote(7)->bounds(), (ui::Rect{0, 0, 220, 70}));
    EXPECT_EQ(d.core().NoteTable[7].NoteX, 0);
    EXPECT_EQ(d.core().NoteTable[7].NoteY, 0);
}

// The counterpart of the test before: a negative left edge alone is no reason to move a note. From
// -210 with a width of 220 it reaches to 10, so it can still be seen.
TEST_F(DeskWindowTest, ANoteJustOnTheScreenFromTheLeftStaysWhereItIs) {
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(7, -210, 120));  // 10 of its 220 pixels show
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(7), nullptr);
    EXPECT_EQ(d.pastedNote(7)->bounds(), (ui::Rect{-210, 120, 220, 70}));
}

TEST_F(DeskWindowTest, AFileStillBeingWrittenWaitsForTheNextTick) {
    DeskWindow& d = ready();
    const std::string whole = sentNote(12, 40, 30);
    // Cuts off the ninth line. The search starts at size - 3, before the final line end, and finds
    // the one before it; adding 2 keeps that one. For "a\r\nb\r\n", of size 6, it finds position 1
    // and leaves "a\r\n".
    const std::string eightLines = whole.substr(0, whole.rfind("\r\n", whole.size() - 3) + 2);
    test::writeFile(commandFile(), eightLines);
    toolkit.tickTimers();
    toolkit.tickTimers();
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_TRUE(test::fileExists(commandFile()));
    test::writeFile(commandFile(), whole);
    toolkit.tickTimers();
    EXPECT_EQ(pastedNumbers(), std::vector<int>{12});
    EXPECT_EQ(d.pastedNote(12)->left(), 40);
    EXPECT_FALSE(test::fileExists(commandFile()));
}

TEST_F(DeskWindowTest, AFileThatNeverCompletesIsTakenAsDamagedAfterFiveTicks) {
    ready();
    test::writeFile(commandFile(), "7\r\n1\r\n");
    // Two lines of nine may just be a file still being written, so five ticks pass in silence. The
    // error is queued only after them, and the sixth tick reports and deletes the file.
    for (int tick = 1; tick <= 5; ++tick) toolkit.tickTimers();
    EXPECT_TRUE(test::fileExists(commandFile()));
    toolkit.sys.expectError("ファイル " + dataDir.path() + "COM_EXEC.DAT が途中で終わっています");
    toolkit.tickTimers();
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_TRUE(pastedNumbers().empty());
}

TEST_F(DeskWindowTest, AnEmptyFifthLineIsReportedDeletedAndSkipsTheRestOfTheTick) {
    DeskWindow& d = ready({"Icon Form=1"});
    // All nine lines are there, so the file counts as complete and is judged on the first tick;
    // the wait of five ticks is for files that are too short.
    const std::string bytes = test::crlf({"7", "10", "10", "180", "", "0", "0", "0", "255"});
    test::writeFile(commandFile(), bytes);
    toolkit.sys.expectError("ファイル " + commandFile() + ": '' は正しい整数ではありません");
    toolkit.tickTimers();
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_EQ(d.core().NoteTable[7].NoteX, 7);                // the row is untouched
    EXPECT_EQ(test::probe(d).clockLabel.caption(), "24:00");  // the clock did not run this tick
    EXPECT_EQ(toolkit.sys.errors.size(), 1u);
}

TEST_F(DeskWindowTest, TheDataDirectoryWatchTakesACompleteCommandFileAtOnce) {
    DeskWindow& d = ready();
    ASSERT_EQ(toolkit.sys.watches.size(), 1u);
    EXPECT_EQ(toolkit.sys.watches[0]->directory(), dataDir.path());
    test::writeFile(commandFile(), sentNote(7, 150, 120));
    test::writeFile(dataDir.file("ZEL_7.TMP"), "sent text\r\n");
    // No timer tick occurs in this test, so what follows is the work of the watch alone.
    toolkit.sys.watches[0]->change();
    ASSERT_NE(d.pastedNote(7), nullptr);
    EXPECT_EQ(d.pastedNote(7)->bounds(), (ui::Rect{150, 120, 220, 70}));
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(7)).textArea.text(), "sent text");
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_EQ(toolkit.sys.beeps, std::vector<Beep>{Beep::Exclamation});
    // The change the paste itself makes finds nothing more to take.
    toolkit.sys.watches[0]->change();
    EXPECT_EQ(pastedNumbers(), std::vector<int>{7});
}

TEST_F(DeskWindowTest, WhatTheWatchFindsIncompleteOrDamagedIsLeftToTheTimer) {
    ready();
    test::writeFile(commandFile(), "7\r\n1\r\n");
    // Ten changes are twice the number of ticks a short file is given. If changes counted as
    // ticks, the file would have been reported and deleted here.
    for (int change = 1; change <= 10; ++change) toolkit.sys.watches[0]->change();
    const std::string bytes = test::crlf({"7", "10", "10", "180", "", "0", "0", "0", "255"});
    test::writeFile(commandFile(), bytes);
    toolkit.sys.watches[0]->change();
    EXPECT_TRUE(test::fileExists(commandFile()));
    EXPECT_TRUE(toolkit.sys.errors.empty());
    // The timer's ticks are counted as before: the first tick judges the damaged file,
    // and says which file it was.
    toolkit.sys.expectError("ファイル " + utf8(commandFile()) + ": '' は正しい整数ではありません");
    toolkit.tickTimers();
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_TRUE(pastedNumbers().empty());
}

TEST_F(DeskWindowTest, WithoutADirectoryWatchTheTimerStillTakesTheCommandFile) {
    // Set before ready(), since the desk sets up its watch while starting.
    toolkit.sys.watchesDirectories = false;
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(7, 150, 120));
    toolkit.tickTimers();
    EXPECT_NE(d.pastedNote(7), nullptr);
    EXPECT_FALSE(test::fileExists(commandFile()));
}

TEST_F(DeskWindowTest, ASentNumberOutsideTheRangeStoresNothing) {
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(0, 1, 1));
    toolkit.expectDialog(kRangeMessage);
    toolkit.tickTimers();
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_FALSE(test::fileExists(commandFile()));
    // The table is indexed by the note number, so a slot 0 exists and a careless store would
    // succeed silently. It has to be still in its default state.
    EXPECT_EQ(d.core().NoteTable[0], NoteRow{});
}

// ---- shutdown and resume

TEST_F(DeskWindowTest, ASentNoteLargerThanTheMonitorsTakesTheirExtent) {
    DeskWindow& d = ready();
    // Changed after the desk is up, so the extent has to be looked up when the note is pasted.
    // 32767 by 32767 becomes 1600 by 900, while the place 5,6 stays, and the row stores the
    // reduced size.
    toolkit.sys.desktop = {1600, 900};
    test::writeFile(
        commandFile(),
        commandfile::format(
            9, NoteRow{
                   .NoteX = 5, .NoteY = 6, .NoteW = 32767, .NoteH = 32767, .NoteColor = 0xFFC0C0}));
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(9), nullptr);
    EXPECT_EQ(d.pastedNote(9)->bounds(), (ui::Rect{5, 6, 1600, 900}));
    EXPECT_EQ(d.core().NoteTable[9].NoteW, 1600);
}

}  // namespace
}  // namespace zelpa
