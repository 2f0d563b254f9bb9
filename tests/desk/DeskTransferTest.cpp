// A data take-in on the real desk window: the notes on the screen are saved into the own
// index, which becomes the newest backup; the index and resume list that came in are
// loaded at the close, and their notes come up with their own texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desk/DeskTransfer.h"
#include "desk/DeskWindow.h"
#include "exchange/CommandFile.h"
#include "exchange/TransferDialog.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "support/DeskHandOver.h"
#include "support/DeskProbe.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// An index of the store's own making in `dir`, with note n's text.
void writeStore(const std::string& dir, int n, const std::string& text) {
    headless::HeadlessSystem quiet;
    DeskCore core(quiet);
    core.desk.DataDir = dir;
    for (int i = 1; i <= 100; ++i) {
        core.NoteTable[static_cast<std::size_t>(i)] = {
            .NoteX = 10, .NoteY = 20, .NoteW = 180, .NoteH = 60, .NoteColor = 0xC0C0FF};
    }
    test::writeFile(dir + "ZEL_" + std::to_string(n) + ".TMP", text + "\r\n");
    core.saveStore();
    files::remove(dir + "ZELPA.BK1");
}

// The desk's own store holds note 2's text (resuming on); the other directory holds note
// 6's, listed to be resumed.
class DeskTransferTest : public ::testing::Test {
protected:
    DeskTransferTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), "");
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\nResume=1\r\n");
        writeStore(dataDir.path(), 2, "own note two");
        writeStore(other.path(), 6, "their note six");
        test::writeFile(other.file("ZEL_AUTO.DAT"), test::crlf({"6"}));
    }

    test::TempDir settingsDir, progDir, dataDir, other;
    headless::HeadlessToolkit toolkit;
};

TEST_F(DeskTransferTest, TakeInReloadsTheDeskOnWhatCameIn) {
    DeskWindow desk(toolkit, "");
    desk.show();
    DeskTransfer notes(desk);
    TransferDialog tran(toolkit, desk.core(), desk.timer(), notes);
    test::handOver(desk, &DeskDialogs::transfer, &tran);
    desk.core().desk.CurrentNote = 1;
    test::probe(desk).iconAreaDblClick();
    ASSERT_NE(desk.pastedNote(2), nullptr);
    NoteWindowProbe(*desk.pastedNote(2)).textArea.userEdit(sj("typed before the take-in"), 0);

    toolkit.expectModal([&](ui::Form&) {
        tran.directionTabs.choose(1);
        tran.directoryChooser.userChooseDirectory(other.path());
        tran.resumeCheck.click();
        tran.runButton.press();
        tran.stopButton.press();
    });
    test::probe(desk).transferItem.click();

    // What the screen held is in the backup; what came in is on the screen now.
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.BK1")).find("typed before the take-in"),
              std::string::npos);
    EXPECT_EQ(desk.pastedNote(2), nullptr);
    ASSERT_NE(desk.pastedNote(6), nullptr);
    EXPECT_EQ(NoteWindowProbe(*desk.pastedNote(6)).textArea.text(), "their note six");
    EXPECT_EQ(desk.core().desk.NotesOnScreen, 1);
    EXPECT_TRUE(desk.timer().enabled());
    // The desk starts over on what came in: the own note 2, which has no text there,
    // comes back empty, and nothing of the own texts goes into the new index.
    EXPECT_FALSE(test::fileExists(dataDir.file("ZEL_2.TMP")));
    desk.core().desk.CurrentNote = 1;
    test::probe(desk).iconAreaDblClick();
    ASSERT_NE(desk.pastedNote(2), nullptr);
    EXPECT_EQ(NoteWindowProbe(*desk.pastedNote(2)).textArea.text(), "");
    EXPECT_EQ(desk.core().saveStore().status, StoreResult::Status::Saved);
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")).find("own note two"), std::string::npos);
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")).find("typed before"), std::string::npos);
    for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    test::expectNoPendingPrompts(toolkit.sys);
}

// A note sent in while a prompt of the transfer is open waits in its command file: the
// store it would be pasted into is being replaced. It comes once the transfer is over.
struct TransferPromptCase {
    std::string name;
    bool refusal;  // the refusal of a missing directory, else the free-space question
};
void PrintTo(const TransferPromptCase& c, std::ostream* os) {
    *os << c.name;
}

class SentDuringTransfer : public DeskTransferTest,
                           public ::testing::WithParamInterface<TransferPromptCase> {};

TEST_P(SentDuringTransfer, WaitsUntilTheTakeInIsReloadedAndIsThenPastedWithItsRow) {
    test::writeFile(other.file("IMA_8.BMP"), "their picture");  // of a note not pasted

    DeskWindow desk(toolkit, "");
    desk.show();
    DeskTransfer notes(desk);
    TransferDialog tran(toolkit, desk.core(), desk.timer(), notes);
    tran.FreeBytes = [](const std::string&) { return std::uint64_t{0}; };
    test::handOver(desk, &DeskDialogs::transfer, &tran);

    const auto whileOpen = [&] {
        test::writeFile(
            dataDir.file("COM_EXEC.DAT"),
            commandfile::format(
                9,
                NoteRow{
                    .NoteX = 150, .NoteY = 120, .NoteW = 220, .NoteH = 70, .NoteColor = 0xFFC0C0}));
        toolkit.tickTimers();
        for (headless::HeadlessDirectoryWatch* w : toolkit.sys.watches) w->change();
        EXPECT_EQ(desk.pastedNote(9), nullptr) << "pasted into a store being replaced";
    };
    toolkit.expectModal([&](ui::Form&) {
        tran.directionTabs.choose(1);
        if (GetParam().refusal) {
            toolkit.expectDialog("転送元のﾃﾞｨﾚｸﾄﾘを指定して下さい。", ui::ModalResult::Ok,
                                 whileOpen);
            tran.runButton.press();
        } else {
            toolkit.expectDialog("転送先の空き容量が不足です。", ui::ModalResult::Ignore,
                                 whileOpen);
        }
        tran.directoryChooser.userChooseDirectory(other.path());
        if (!GetParam().refusal) tran.picturesCheck.click();
        tran.resumeCheck.click();
        tran.runButton.press();
        tran.stopButton.press();
    });
    test::probe(desk).transferItem.click();

    // What came in is on the screen; the sent note still waits, and comes at the next tick.
    ASSERT_NE(desk.pastedNote(6), nullptr);
    EXPECT_EQ(NoteWindowProbe(*desk.pastedNote(6)).textArea.text(), "their note six");
    EXPECT_EQ(desk.pastedNote(9), nullptr);
    EXPECT_TRUE(test::probe(desk).receiverRunning());
    toolkit.tickTimers();
    ASSERT_NE(desk.pastedNote(9), nullptr);
    EXPECT_EQ(desk.pastedNote(9)->bounds(), (ui::Rect{150, 120, 220, 70}));
    EXPECT_EQ(desk.core().NoteTable[9].NoteColor, 0xFFC0C0);
    EXPECT_FALSE(test::fileExists(dataDir.file("COM_EXEC.DAT")));
    for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    test::expectNoPendingPrompts(toolkit.sys);
}

INSTANTIATE_TEST_SUITE_P(Prompts, SentDuringTransfer,
                         ::testing::Values(TransferPromptCase{"Refusal", true},
                                           TransferPromptCase{"FreeSpaceQuestion", false}),
                         test::CaseName());

}  // namespace
}  // namespace zelpa
