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

namespace zelpa {
namespace {

using test::Planted;
using test::sj;

class SentNoteReceiverTest : public ::testing::Test {
protected:
    SentNoteReceiverTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), "");
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\n");
        {
            headless::HeadlessSystem quiet;
            DeskCore core(quiet);
            core.desk.DataDir = dataDir.path();
            core.saveStore();
            files::remove(dataDir.file("ZELPA.BK1"));
        }
        desk = std::make_unique<DeskWindow>(toolkit, "");
        desk->show();
    }
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }
    std::string commandFile() const { return dataDir.file("COM_EXEC.DAT"); }

    test::TempDir settingsDir, progDir, dataDir, elsewhere;
    headless::HeadlessToolkit toolkit;
    std::unique_ptr<DeskWindow> desk;
};

// Note 5 as the receiver has it when the sender's note 5 comes in: the sender has put the
// sent text under 5 (it checks only for the files).
enum class Receiver { NotPasted, PastedAndEmpty, PastedWithText };

class SentNoteLands : public SentNoteReceiverTest, public ::testing::WithParamInterface<Receiver> {
protected:
    static constexpr NoteRow kSent{
        .NoteX = 300, .NoteY = 200, .NoteW = 222, .NoteH = 111, .NoteColor = 0xC0FFC0};
    NoteWindow* paste(int n) {
        desk->core().desk.CurrentNote = static_cast<std::int16_t>(n - 1);
        test::probe(*desk).iconAreaDblClick();
        return desk->pastedNote(n);
    }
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
    ui::Rect ownBounds{};
    if (GetParam() != Receiver::NotPasted) {
        NoteWindow* own = paste(5);
        ASSERT_NE(own, nullptr);
        ownBounds = own->bounds();
        ASSERT_NE(ownBounds, sentBounds());
        if (GetParam() == Receiver::PastedWithText) {
            own->textArea.setText("mine");
            own->textArea.setModified(true);
        }
    }
    const NoteRow ownRow = desk->core().NoteTable[5];
    receive();
    EXPECT_FALSE(test::fileExists(commandFile()));

    // Where the sent note lands: as 5, unless note 5 on the screen holds something.
    const int lands = GetParam() == Receiver::PastedWithText ? 6 : 5;
    NoteWindow* sent = desk->pastedNote(lands);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->bounds(), sentBounds());
    EXPECT_EQ(desk->core().NoteTable[static_cast<std::size_t>(lands)].NoteColor, kSent.NoteColor);
    EXPECT_EQ(desk->core().desk.NotesOnScreen, GetParam() == Receiver::PastedWithText ? 2 : 1);
    if (GetParam() == Receiver::PastedWithText) {
        // Note 5 keeps its text, its place and its row; the note pasted in its stead has
        // its own number's text, none.
        NoteWindow* own = desk->pastedNote(5);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->textArea.text(), "mine");
        EXPECT_EQ(own->bounds(), ownBounds);
        EXPECT_EQ(desk->core().NoteTable[5], ownRow);
        EXPECT_EQ(sent->textArea.text(), "");
    } else {
        EXPECT_EQ(sent->textArea.text(), "sent text");
    }

    // Put away, the sent note's row keeps the sent place and colour.
    desk->peelAll();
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
                             return "";
                         });

class NonRegularCommandFile : public SentNoteReceiverTest,
                              public ::testing::WithParamInterface<Planted> {};

TEST_P(NonRegularCommandFile, IsReportedOnceLeftAloneAndReportedAgainOnlyAfterItWasGone) {
    const Planted kind = GetParam();
    const std::string secret = elsewhere.file("secret");
    const char* reason = kind == Planted::Directory ? "ディレクトリです"
                         : kind == Planted::Fifo    ? "特殊ファイルです"
                                                    : "シンボリックリンクです";
    const std::string report = "ファイル " + commandFile() + " は通常のファイルではありません（" +
                               reason + "）\r\nこれを取り除くまで、送られた付箋は受信できません。";
    test::plant(kind, commandFile(), secret, "");
    toolkit.sys.expectError(report);
    for (int tick = 0; tick < 5; ++tick) toolkit.tickTimers();
    EXPECT_TRUE(std::filesystem::symlink_status(commandFile()).type() !=
                std::filesystem::file_type::not_found)
        << "it is not the program's to remove";
    EXPECT_EQ(desk->core().desk.NotesOnScreen, 0);
    if (kind == Planted::LinkToPrivateFile) {
        EXPECT_EQ(test::readFile(secret), test::kPrivateText);
    }

    // Gone, then back: said again.
    std::filesystem::remove_all(commandFile());
    std::filesystem::remove(secret);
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
    const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    for (int tick = 1; tick < 60; ++tick) toolkit.tickTimers();
    EXPECT_TRUE(test::fileExists(dead)) << "cleared once a minute, not at every tick";
    toolkit.tickTimers();
    EXPECT_FALSE(test::fileExists(dead));
    EXPECT_TRUE(test::fileExists(running));
    ::close(held);
}

}  // namespace
}  // namespace zelpa
