// The backup dialog on the real desk window: the generations it lists, what choosing one
// shows, a restore that puts the notes away and resumes them from the restored store, and
// undoing it from the same dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desk/DeskWindow.h"
#include "desk/RestoreDialog.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/NoteIndex.h"
#include "support/DeskHandOver.h"
#include "support/DeskProbe.h"
#include "support/FormDump.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::crlf;
using test::sj;

// An index with the texts given (each note's lines, code page 932).
std::string indexWith(const std::map<int, std::vector<std::string>>& texts) {
    // Every one of the 100 notes gets a block, because an index is complete only with all of them.
    // A note missing from `texts` has a header, a position, a colour and the end mark with nothing
    // between the last two.
    std::string out = "Zelpa.exe  ver.1.14\r\n";
    for (int n = 1; n <= 100; ++n) {
        out += crlf({"(00)HUSEN" + std::to_string(n) + " =========================0",
                     "10,20,180,60", "Color = &HC0C0FF&"});
        if (const auto it = texts.find(n); it != texts.end()) {
            for (const auto& l : it->second) out += l + "\r\n";
        }
        out += "=== Over ===\r\n";
    }
    return out;
}

const std::string kConfirmBk2 =
    "ZELPA.BK2 の付箋に戻しますか？\r\n今の付箋は ZELPA.BK1 に残すので、この画面から元に戻せます。";
// The text promises that today's notes go to ZELPA.BK1 even when ZELPA.BK1 is the generation being
// restored, so its old content has to be read before it is replaced.
const std::string kConfirmBk1 =
    "ZELPA.BK1 の付箋に戻しますか？\r\n今の付箋は ZELPA.BK1 に残すので、この画面から元に戻せます。";

// Sets up a store with one generation of each sort: usable with texts (2), usable without texts
// (1, 4, 6 and 7), damaged (3) and missing (5). Notes 3 and 7 are on the screen, and note 3 has
// text typed into it that is not yet in the index.
class RestoreDialogTest : public ::testing::Test {
protected:
    RestoreDialogTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), "");
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\nResume=1\r\n");
        // This text differs from the one typed into note 3 below, so the tests can tell the stored
        // index from what is on the screen.
        test::writeFile(dataDir.file("ZELPA.DAT"), indexWith({{3, {sj("三番の前の本文")}}}));
        test::writeFile(dataDir.file("ZELPA.BK1"), indexWith({}));
        test::writeFile(dataDir.file("ZELPA.BK2"),
                        indexWith({{3, {sj("二世代前の三番"), "more"}}, {4, {"four"}}}));
        // The first 300 bytes end inside the block of the fourth note, which makes this generation
        // a damaged one.
        test::writeFile(dataDir.file("ZELPA.BK3"), indexWith({}).substr(0, 300));
        for (int g : {4, 6, 7})
            test::writeFile(dataDir.file(noteindex::backupFileName(g)), indexWith({}));
        // The files above must be there before the desk is made, since it takes its settings,
        // templates and notes from them as it starts.
        desk = std::make_unique<DeskWindow>(toolkit, "");
        desk->show();
        dialog = std::make_unique<RestoreDialog>(toolkit, *desk);
        test::handOver(*desk, &DeskDialogs::restore, dialog.get());
        for (int k : {3, 7}) {
            // Pasting begins with the number after the current note, so 2 is set to get note 3 and
            // 6 to get note 7.
            desk->core().desk.CurrentNote = static_cast<std::int16_t>(k - 1);
            test::probe(*desk).iconAreaDblClick();
        }
        NoteWindowProbe(*desk->pastedNote(3)).textArea.userEdit(sj("三番の本文"), 0);
        // Read after the desk has started, so the tests compare with what the file holds at the
        // moment the dialog is opened.
        bk2 = test::readFile(dataDir.file("ZELPA.BK2"));
    }
    // A prompt that was queued but never came up makes the test fail here. Without this, a command
    // that skipped its question would pass.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }

    // Opens the dialog through the desk's menu item and runs `script` while it is open. The click
    // returns only when the dialog is closed, so it is closed here unless the script has already
    // done it.
    void openDialog(const std::function<void()>& script) {
        toolkit.expectModal([&](ui::Form& f) {
            EXPECT_EQ(&f, dialog.get());
            script();
            if (f.visible()) dialog->closeButton.press();
        });
        test::probe(*desk).restoreItem.click();
    }
    std::vector<int> pasted() {
        std::vector<int> out;
        for (int n = 1; n <= 100; ++n) {
            if (desk->pastedNote(n)) out.push_back(n);
        }
        return out;
    }
    // Row 0 is the index itself and row g is ZELPA.BKg, so the same number picks a row and its
    // generation.
    std::string row(int i) { return dialog->generationList.items()[static_cast<std::size_t>(i)]; }
    // The answer is queued before the press, which asks the question. A failed ASSERT_TRUE leaves
    // only this helper and the calling script goes on.
    void restore(int i, const std::string& confirm) {
        dialog->generationList.userSelect(i);
        ASSERT_TRUE(dialog->restoreButton.enabled());
        toolkit.sys.expectMessage(confirm, MessageResult::Yes);
        dialog->restoreButton.press();
    }

    // Members are destroyed from the last to the first. The dialog goes before the desk it was
    // built on, the desk before the toolkit, and the directories last, when nothing uses their
    // files any more.
    test::TempDir settingsDir, progDir, dataDir;
    headless::HeadlessToolkit toolkit;
    std::unique_ptr<DeskWindow> desk;
    std::unique_ptr<RestoreDialog> dialog;
    std::string bk2;
};

TEST_F(RestoreDialogTest, MatchesTheReviewedLayout) {
    test::expectFormMatches(*dialog, "RestoreDialog");
}

TEST_F(RestoreDialogTest, ListsEveryGenerationAndShowsTheNotesOfTheChosenOne) {
    EXPECT_TRUE(test::probe(*desk).restoreItem.enabled());
    openDialog([&] {
        EXPECT_EQ(dialog->caption(), sj("バックアップから戻す"));
        // The index and seven generations make eight rows. Damaged and missing generations are
        // listed too.
        ASSERT_EQ(dialog->generationList.items().size(), 8u);
        // rfind with position 0 tests only how the row starts, so whatever stands between the name
        // and the note count is left open.
        EXPECT_EQ(row(0).rfind(sj("索引 ZELPA.DAT  "), 0), 0u) << row(0);
        // The row shows the text in the file on disk. What was typed into note 3 afterwards is not
        // counted until it is saved.
        EXPECT_NE(row(0).find(sj("本文のある付箋 1 枚：三番の前の本文")), std::string::npos);
        // Only the first line of each note goes into the row, so "more", the second line of note
        // 3, does not appear.
        EXPECT_NE(row(2).find(sj("本文のある付箋 2 枚：二世代前の三番 / four")), std::string::npos);
        EXPECT_EQ(row(3), sj("ZELPA.BK3  壊れています（戻せません）"));
        EXPECT_EQ(row(5), sj("ZELPA.BK5  ありません"));
        EXPECT_FALSE(dialog->restoreButton.enabled());

        dialog->generationList.userSelect(2);
        // Only the two notes with text are listed, out of the 100 in the generation.
        EXPECT_EQ(dialog->noteList.items(),
                  (std::vector<std::string>{sj("付箋 3：二世代前の三番"), sj("付箋 4：four")}));
        EXPECT_TRUE(dialog->restoreButton.enabled());
        dialog->noteList.userSelect(0);
        EXPECT_EQ(dialog->noteText.text(), sj("二世代前の三番") + "\r\nmore");
        EXPECT_TRUE(dialog->noteText.readOnly());
        // The index in use (0), a damaged generation (3) and a missing one (5). Row 2 was chosen
        // before them, so the button has to be switched off again and not merely start disabled.
        for (int notRestorable : {0, 3, 5}) {
            dialog->generationList.userSelect(notRestorable);
            EXPECT_FALSE(dialog->restoreButton.enabled()) << row(notRestorable);
        }
        // Answered No: nothing happens.
        dialog->generationList.userSelect(2);
        toolkit.sys.expectMessage(kConfirmBk2, MessageResult::No);
        dialog->restoreButton.press();
    });
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.BK2")), bk2);
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(3)).textArea.text(), sj("三番の本文"));
}

TEST_F(RestoreDialogTest, RestoringPutsTheNotesAwayAndResumesThemFromTheRestoredStore) {
    openDialog([&] {
        restore(2, kConfirmBk2);
        // The dialog stays, with the generations as they are now.
        EXPECT_TRUE(dialog->visible());
        // The text typed into note 3 was only in its window. It shows up in ZELPA.BK1 because the
        // notes are saved before the store is replaced, and without that step a restore would lose
        // it.
        EXPECT_NE(row(1).find(sj("：三番の本文")), std::string::npos) << row(1);
        EXPECT_NE(row(0).find(sj("：二世代前の三番")), std::string::npos) << row(0);
    });
    // The index must be the chosen generation byte for byte, not one written anew from the notes.
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")), bk2);
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.BK1")).find(sj("三番の本文")), std::string::npos);
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.BK3")).size(), 300u);  // stays as it was
    // The notes that were on the screen come back with the restored texts.
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(3)).textArea.text(),
              sj("二世代前の三番") + "\r\nmore");
    // Note 7 has no text in the restored generation but comes back because it was on the screen.
    // Note 4 has a text there and stays away because it was not.
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(7)).textArea.text(), "");
    // The timer and the receiver must be running again after the restore, or the desk would stay
    // on the screen without doing its background work.
    EXPECT_TRUE(desk->timer().enabled());
    EXPECT_TRUE(test::probe(*desk).receiverRunning());
}

TEST_F(RestoreDialogTest, RestoringTheNewestBackupUndoesARestore) {
    openDialog([&] {
        restore(2, kConfirmBk2);
        // The first restore put the typed notes into ZELPA.BK1, so restoring that generation
        // brings them back. ZELPA.BK1 in turn receives the notes of the first restore, which makes
        // the undo itself undoable.
        restore(1, kConfirmBk1);
    });
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(3)).textArea.text(), sj("三番の本文"));
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.BK1")).find(sj("二世代前の三番")),
              std::string::npos);
}

TEST_F(RestoreDialogTest, ARefusedRestoreSaysWhyAndBringsTheNotesBackAsTheyWere) {
    // A work file that cannot be read would leave its text out of the newest backup.
    std::filesystem::create_directory(dataDir.file("ZEL_9.TMP"));
    openDialog([&] {
        dialog->generationList.userSelect(2);
        // Both messages are queued before the press, because the question and the refusal come one
        // after the other within it.
        toolkit.sys.expectMessage(kConfirmBk2, MessageResult::Yes);
        toolkit.sys.expectMessage("ファイル " + dataDir.file("ZEL_9.TMP") +
                                  " を読み込めません（ディレクトリです）\r\n付箋はそのままです。");
        dialog->restoreButton.press();
    });
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.BK2")), bk2);
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    // Note 9's work file alone causes the refusal, yet the notes had already been put away. Note 3
    // must come back with its typed text, and the receiver must run again.
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(3)).textArea.text(), sj("三番の本文"));
    EXPECT_TRUE(test::probe(*desk).receiverRunning());
}

TEST_F(RestoreDialogTest, TheDataFileFormHasNoGenerationsToRestore) {
    // The name is changed after the start, so the dialog has to look at it each time it is opened.
    desk->core().DataFileName = "MY.DAT";
    openDialog([&] {
        EXPECT_EQ(dialog->generationList.items(),
                  (std::vector<std::string>{
                      sj("ﾃﾞｰﾀﾌｧｲﾙ MY.DAT にはﾊﾞｯｸｱｯﾌﾟがないので、戻せる世代はありません。")}));
        // The only row is a notice and not a generation. Selecting it must neither enable the
        // button nor list notes.
        dialog->generationList.userSelect(0);
        EXPECT_FALSE(dialog->restoreButton.enabled());
        EXPECT_TRUE(dialog->noteList.items().empty());
    });
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
}

}  // namespace
}  // namespace zelpa
