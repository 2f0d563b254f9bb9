// The data-directory dialog on the real desk window: Cancel, a change to an empty
// directory, the same directory again with resuming, and the directories refused
// before anything is put away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desk/Direc.h"
#include "desk/Icon.h"
#include "platform/files/DirectoryLock.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/FormDump.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// Puts a desk with notes 3 and 7 on temporary directories, runs a script inside the modal dialog
// and compares the desk, the settings file and the data files with what they were before. Each
// test calls start() first, because it creates the desk and the dialog which the other helpers
// use. A message is queued before the step that shows it, and TearDown fails the test for one that
// did not appear.
class DirecTest : public ::testing::Test {
protected:
    DirecTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), "");
    }
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }

    void start(bool resume) {
        // The settings file has to be there before the desk is built, since the desk learns its
        // data directory and the resume option from it.
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + oldDir.path() +
                            "\r\nResume=" + (resume ? "1" : "0") + "\r\n");
        // The core that fills the old directory has a system of its own, so nothing it reports
        // mixes with the messages queued in toolkit.sys.
        headless::HeadlessSystem quiet;
        DeskCore core(quiet);
        core.desk.DataDir = oldDir.path();
        for (int n = 1; n <= 100; ++n) {
            core.NoteTable[static_cast<std::size_t>(n)] = {
                .NoteX = 10, .NoteY = 20, .NoteW = 180, .NoteH = 60, .NoteColor = 0xC0C0FF};
        }
        // With a store already written, the desk does not announce a new one when it starts; that
        // message would be unexpected here.
        core.SET_DAT();
        desk = std::make_unique<TForm2>(toolkit, "");
        desk->show();
        dialog = std::make_unique<TForm9>(toolkit, *desk);
        desk->setDirectoryDialog(dialog.get());
        for (int k : {3, 7}) {
            // The double click pastes the note after CurrentNote: for k = 3 it is set to 2, and
            // note 3 appears.
            desk->Core.desk.CurrentNote = static_cast<std::int16_t>(k - 1);
            desk->Image1DblClick();
        }
        // This text is in the window but not yet in the index, so finding it in ZELPA.DAT later
        // shows that the note was put away.
        desk->pastedNote(3)->Memo1.userEdit(sj("三番の本文"), 0);
    }

    // Opens the dialog from the desk's menu and runs `script` in it.
    void openDialog(const std::function<void()>& script) {
        // The script is queued before the click, because the dialog opens and closes within the
        // click. A script that leaves the dialog open has it closed by BitBtn2, so the modal run
        // can end.
        toolkit.expectModal([&](ui::Form& f) {
            EXPECT_EQ(&f, dialog.get());
            script();
            if (f.visible()) dialog->BitBtn2.press();
        });
        desk->K2.click();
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
        // The files are read after the background writer has settled, so a write still under way
        // cannot change the result.
        desk->Core.backgroundWriter().settle();
        EXPECT_EQ(test::readFile(oldDir.file("ZEL_AUTO.DAT")), test::crlf({"3", "7"}));
        EXPECT_EQ(test::readFile(oldDir.file("ZELPA.DAT")).find(sj("三番の本文")),
                  std::string::npos);
    }
    std::string storedDirectory() {
        return profile::readProfileString(settingsDir.file("ZELPA.INI"), kSettingsSection,
                                          "Zelpa Dir", "", 255);
    }

    // Members are destroyed in reverse order: the dialog goes before the desk it refers to, both
    // before the toolkit, and the directories last.
    test::TempDir settingsDir, progDir, oldDir, newDir;
    headless::HeadlessToolkit toolkit;
    std::unique_ptr<TForm2> desk;
    std::unique_ptr<TForm9> dialog;
};

TEST_F(DirecTest, MatchesTheReviewedLayout) {
    start(false);
    test::expectFormMatches(*dialog, "DirectoryDialog");
}

TEST_F(DirecTest, CancelChangesNothingEvenAfterBrowsing) {
    start(false);
    EXPECT_TRUE(desk->K2.enabled());
    openDialog([&] {
        EXPECT_EQ(dialog->caption(), sj("ディレクトリ変更"));
        EXPECT_EQ(dialog->Label1.caption(), sj("データディレクトリ指定"));
        EXPECT_EQ(dialog->bounds(), (ui::Rect{334, 81, 353, 225}));
        // The label shows the directory without its final slash, while DataDir keeps it: "/a/b/"
        // is shown as "/a/b".
        EXPECT_EQ(dialog->Label4.caption(), oldDir.path().substr(0, oldDir.path().size() - 1));
        dialog->DirectoryListBox1.userChoosePlace(1);
        dialog->DirectoryListBox1.userChooseDirectory(newDir.path());
        EXPECT_EQ(dialog->Label4.caption(), newDir.path().substr(0, newDir.path().size() - 1));
    });
    EXPECT_EQ(desk->Core.desk.DataDir, oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(storedDirectory(), oldDir.path());
    EXPECT_TRUE(desk->Timer1.enabled());
}

TEST_F(DirecTest, OkPutsEverythingAwayAndStartsOverOnAnEmptyDirectory) {
    start(true);
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    openDialog([&] {
        dialog->DirectoryListBox1.userChooseDirectory(newDir.path());
        dialog->BitBtn1.press();
        EXPECT_FALSE(dialog->visible());
    });
    // The old directory holds a complete, closed store with both notes listed.
    EXPECT_EQ(test::readFile(oldDir.file("ZEL_AUTO.DAT")), test::crlf({"3", "7"}));
    // The reverse of expectNothingPutAway(): the text typed into note 3 has reached the index, and
    // its temporary file is gone.
    EXPECT_NE(test::readFile(oldDir.file("ZELPA.DAT")).find(sj("三番の本文")), std::string::npos);
    EXPECT_FALSE(test::fileExists(oldDir.file("ZEL_3.TMP")));
    // The new one is the data directory, now and for later starts.
    EXPECT_EQ(desk->Core.desk.DataDir, newDir.path());
    EXPECT_EQ(storedDirectory(), newDir.path());
    EXPECT_TRUE(test::fileExists(newDir.file("ZELPA.DAT")));
    // Resume is on, but the new directory has no list of notes to paste, so the desk starts empty.
    EXPECT_TRUE(pasted().empty());
    EXPECT_EQ(desk->Core.desk.NotesOnScreen, 0);
    EXPECT_TRUE(desk->Timer1.enabled());
    EXPECT_EQ(desk->Timer1.interval(), 1000);
}

TEST_F(DirecTest, ADirectoryAnotherCopyUsesIsRefusedBeforeAnythingIsPutAway) {
    start(true);
    // The lock is a local, held until the test ends, so the directory is in use for as long as the
    // dialog is open.
    const files::DirectoryLock other = files::DirectoryLock::acquire(newDir.path());
    ASSERT_TRUE(other.held());
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ " + cp932::toUtf8(newDir.path()) +
                              " は他の Zelpa が使用中です。\r\nﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘは変更しません。");
    openDialog([&] {
        dialog->DirectoryListBox1.userChooseDirectory(newDir.path());
        dialog->BitBtn1.press();
        EXPECT_TRUE(dialog->visible());
    });
    EXPECT_EQ(desk->Core.desk.DataDir, oldDir.path());
    EXPECT_EQ(storedDirectory(), oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    expectNothingPutAway();
    EXPECT_FALSE(test::fileExists(newDir.file("ZELPA.DAT")));
}

TEST_F(DirecTest, TheSameDirectoryAgainPastesTheNotesAgainWithResume) {
    start(true);
    // No directory is chosen, so OK applies to the one the dialog opened on. The notes are put
    // away and come back through the resume list, the text of note 3 through the store.
    openDialog([&] { dialog->BitBtn1.press(); });
    EXPECT_EQ(desk->Core.desk.DataDir, oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(desk->Core.desk.NotesOnScreen, 2);
    EXPECT_EQ(desk->pastedNote(3)->Memo1.text(), sj("三番の本文"));
}

struct RefusedCase {
    std::string name;
    std::string directory;  // below the new directory's parent, or absolute
    std::string reason;     // the first line of the message, with %s for the directory
};

class DirecRefused : public DirecTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DirecRefused, StaysOnTheCurrentDirectoryWithEveryNoteAsItWas) {
    start(false);
    test::writeFile(newDir.file("plain"), "x");
    const RefusedCase& c = GetParam();
    // "missing/" becomes a path inside the new directory; "/proc/" starts with a slash and is used
    // as it is.
    const std::string dir = c.directory.front() == '/' ? c.directory : newDir.file(c.directory);
    std::string reason = c.reason;
    // Every reason needs a %s: without one, find() gives npos and replace() throws.
    reason.replace(reason.find("%s"), 2, dir);
    toolkit.sys.expectMessage(reason + "\r\nﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘは変更しません。");
    openDialog([&] {
        // The caption is set directly because a missing directory could not be picked from the
        // list; OK takes its target from this label.
        dialog->Label4.setCaption(dir);
        dialog->BitBtn1.press();
        EXPECT_TRUE(dialog->visible());  // the user may choose another
    });
    EXPECT_EQ(toolkit.sys.messages.back().title, sj("警告"));
    EXPECT_EQ(desk->Core.desk.DataDir, oldDir.path());
    EXPECT_EQ(storedDirectory(), oldDir.path());
    EXPECT_EQ(pasted(), (std::vector<int>{3, 7}));
    EXPECT_EQ(desk->pastedNote(3)->Memo1.text(), sj("三番の本文"));
    // The resume list is expected here too, although this test starts with Resume=0: it is kept up
    // to date whatever the option says.
    expectNothingPutAway();
    EXPECT_TRUE(desk->Timer1.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirecRefused,
    ::testing::Values(RefusedCase{"Missing", "missing/", "ディレクトリ %s がありません"},
                      RefusedCase{"AFile", "plain/", "ディレクトリ %s がありません"},
                      RefusedCase{
                          "NoFileCanBeCreated", "/proc/",
                          "ディレクトリ %s "
                          "にファイルを作成できません（ファイルまたはディレクトリがありません）"}),
    test::CaseName());

}  // namespace
}  // namespace zelpa
