// What reaches the disk while the program runs, on the real desk window and its notes: a
// changed note's work file and picture at the autosave tick (not before), the resume
// list as notes are pasted and peeled, the start after a run that ended without its
// shutdown, and the save without a display.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desk/DeskWindow.h"
#include "platform/files/FaultSeam.h"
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

using test::sj;

constexpr const char* kKeptNote3 =
    "前回は正常に終了しなかったので、付箋 3 には作業ﾌｧｲﾙに残っていた新しい内容を使います。"
    "索引にあった内容は次の保存で ZELPA.BK1 に残ります。";

class AutosaveTest : public ::testing::Test {
protected:
    AutosaveTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), "");
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\nResume=1\r\n");
        // Note 3 holds a line of text; every note has a place.
        headless::HeadlessSystem quiet;
        DeskCore core(quiet);
        core.desk.DataDir = dataDir.path();
        for (int n = 1; n <= 100; ++n) {
            core.NoteTable[static_cast<std::size_t>(n)] = {
                .NoteX = 10, .NoteY = 20, .NoteW = 180, .NoteH = 60, .NoteColor = 0xC0C0FF};
        }
        test::writeFile(workFile(3), "stored\r\n");
        core.saveStore();
        files::remove(dataDir.file("ZELPA.BK1"));
    }
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }

    DeskWindow& start() {
        desk = std::make_unique<DeskWindow>(toolkit, "");
        desk->show();
        return *desk;
    }
    NoteWindow& paste(int k) {
        desk->core().desk.CurrentNote = static_cast<std::int16_t>(k - 1);
        test::probe(*desk).iconAreaDblClick();
        NoteWindow* note = desk->pastedNote(k);
        EXPECT_NE(note, nullptr);
        return *note;
    }
    // Typing at the end of the note's text.
    static void type(NoteWindow& note, const std::string& text) {
        NoteWindowProbe(note).textArea.setSelection(NoteWindowProbe(note).textArea.text().size(),
                                                    0);
        NoteWindowProbe(note).textArea.replaceSelection(text);
    }
    // The desk's timer and every note's autosave timer tick once; then what they handed
    // to the background writer is on the disk.
    void tick() {
        toolkit.tickTimers();
        settle();
    }
    void settle() { desk->core().backgroundWriter().settle(); }
    // The program ends without its shutdown: its windows go, nothing is saved.
    void killed() {
        settle();
        desk.reset();
    }

    std::string workFile(int n) { return dataDir.file(noteindex::workFileName(n)); }
    std::string pictureFile(int n) { return dataDir.file(noteindex::pictureFileName(n)); }
    std::string resumeList() { return test::readFile(dataDir.file("ZEL_AUTO.DAT")); }
    std::string index() { return test::readFile(dataDir.file("ZELPA.DAT")); }

    test::TempDir settingsDir, progDir, dataDir;
    headless::HeadlessToolkit toolkit;
    std::unique_ptr<DeskWindow> desk;
};

TEST_F(AutosaveTest, TypedTextIsInTheWorkFileAfterTheTickAndNotBefore) {
    start();
    NoteWindow& note = paste(3);
    // Pasting is no change: the text on the disk is the one loaded.
    EXPECT_FALSE(NoteWindowProbe(note).AutosaveTimer.enabled());
    type(note, "\r\ntyped");
    type(note, " on");
    settle();
    EXPECT_EQ(test::readFile(workFile(3)), "stored\r\n");
    EXPECT_TRUE(NoteWindowProbe(note).AutosaveTimer.enabled());
    EXPECT_EQ(NoteWindowProbe(note).AutosaveTimer.interval(), 1000);

    tick();
    EXPECT_EQ(test::readFile(workFile(3)), "stored\r\ntyped on\r\n");
    // The modified flag stays as the user left it, for the close.
    EXPECT_TRUE(NoteWindowProbe(note).textArea.modified());
    // The next tick hears the write went well, and the timer stops.
    tick();
    EXPECT_FALSE(NoteWindowProbe(note).AutosaveTimer.enabled());

    type(note, " and on");
    tick();
    EXPECT_EQ(test::readFile(workFile(3)), "stored\r\ntyped on and on\r\n");
}

TEST_F(AutosaveTest, APastedPictureIsWrittenAtTheTickAndAClearedOneStaysGone) {
    start();
    NoteWindow& note = paste(5);
    const std::string bitmap = test::bitmapHeader(4, 3, "pixels");
    toolkit.board.setPicture(ui::Picture::fromBitmapFile(bitmap));
    NoteWindowProbe(note).menu.pasteTextItem.click();
    settle();
    EXPECT_FALSE(test::fileExists(pictureFile(5)));
    tick();
    EXPECT_EQ(test::readFile(pictureFile(5)), bitmap);

    // Cleared while its write waits: the file goes, and no write brings it back.
    toolkit.board.setPicture(ui::Picture::fromBitmapFile(test::bitmapHeader(5, 5, "other")));
    NoteWindowProbe(note).menu.pasteTextItem.click();
    NoteWindowProbe(note).menu.clearItem.click();
    tick();
    tick();
    EXPECT_FALSE(test::fileExists(pictureFile(5)));
    EXPECT_FALSE(NoteWindowProbe(note).AutosaveTimer.enabled());
}

TEST_F(AutosaveTest, ALinkPlantedAtTheWorkFileIsReplacedNeverWrittenThrough) {
    test::TempDir elsewhere;
    start();
    NoteWindow& note = paste(3);
    test::writeFile(elsewhere.file("private"), "secret");
    files::remove(workFile(3));
    std::filesystem::create_symlink(elsewhere.file("private"), workFile(3));
    type(note, "x");
    tick();
    EXPECT_EQ(test::readFile(elsewhere.file("private")), "secret");
    EXPECT_FALSE(std::filesystem::is_symlink(workFile(3)));
    EXPECT_EQ(test::readFile(workFile(3)), "storedx\r\n");
}

TEST_F(AutosaveTest, AWorkFileThatCannotBeWrittenIsToldOnceAndTheCloseStillSays) {
    start();
    NoteWindow& note = paste(2);
    std::filesystem::create_directory(workFile(2));
    const std::string cannot =
        "ファイル " + dataDir.path() + "ZEL_2.TMP を置き換えられません（ディレクトリです）";
    type(note, "a");
    tick();
    toolkit.sys.expectError(cannot +
                            "\r\n付箋 2 の内容をﾃﾞｨｽｸに保存できません。"
                            "付箋を剥がすときと終了するときに、もう一度保存します。");
    tick();
    type(note, "b");
    tick();
    tick();  // failed again: not told again
    test::expectNoPendingPrompts(toolkit.sys);
    // The peel tries once more and keeps the note on the screen with its text.
    toolkit.sys.expectError(cannot);
    NoteWindowProbe(note).menu.peelItem.click();
    EXPECT_EQ(desk->pastedNote(2), &note);
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), "ab");
}

// The same session with and without the ticks between its steps: the index at the exit
// is the same, byte for byte, and a note peeled after an autosave saved its last text.
TEST_F(AutosaveTest, TheIndexAtTheExitIsTheSameWithOrWithoutAutosaves) {
    const std::string untouched = index();
    const std::string settings = test::readFile(settingsDir.file("ZELPA.INI"));
    std::string indexes[2];
    for (const bool ticking : {false, true}) {
        test::writeFile(dataDir.file("ZELPA.DAT"), untouched);
        test::writeFile(settingsDir.file("ZELPA.INI"), settings);
        files::remove(dataDir.file("ZEL_AUTO.DAT"));
        for (int g = 1; g <= 7; ++g) files::remove(dataDir.file(noteindex::backupFileName(g)));
        start();
        const auto maybeTick = [&] {
            if (ticking) tick();
        };
        NoteWindow& three = paste(3);
        type(three, "\r\nmore");
        maybeTick();
        NoteWindow& four = paste(4);
        type(four, "four");
        maybeTick();
        type(three, " and the last");
        NoteWindowProbe(four).menu.peelItem.click();  // peeled after its autosave
        maybeTick();
        toolkit.expectModal([this](ui::Form& f) {
            desk->confirmExit(1);
            f.setModalResult(ui::ModalResult::Ok);
        });
        ui::Form exitDialog(toolkit, ui::BorderStyle::Dialog);
        test::handOver(*desk, &DeskDialogs::exit, &exitDialog);
        test::probe(*desk).exitItem.click();
        EXPECT_FALSE(desk->visible());
        desk.reset();
        indexes[ticking ? 1 : 0] = index();
    }
    EXPECT_EQ(indexes[1], indexes[0]);
    EXPECT_NE(indexes[1].find("stored\r\nmore and the last\r\n=== Over ==="), std::string::npos);
    EXPECT_NE(indexes[1].find("four\r\n=== Over ==="), std::string::npos);
    EXPECT_EQ(resumeList(), "3\r\n");
}

TEST_F(AutosaveTest, TheResumeListFollowsTheNotesAsTheyArePastedAndPeeled) {
    start();
    paste(7);
    paste(2);
    NoteWindow& twelve = paste(12);
    settle();
    EXPECT_EQ(resumeList(), "2\r\n7\r\n12\r\n");
    NoteWindowProbe(twelve).menu.peelItem.click();
    settle();
    EXPECT_EQ(resumeList(), "2\r\n7\r\n");
    test::probe(*desk).peelAllItem.click();  // peel all
    settle();
    EXPECT_EQ(resumeList(), "");
}

TEST_F(AutosaveTest, TheResumeStepLeavesTheListItReadsAndWritesTheNotesItPasted) {
    test::writeFile(dataDir.file("ZEL_AUTO.DAT"), "4\r\n4\r\n9\r\n");
    start();
    settle();
    // Note 4 twice gives 4 and 5: the list is the screen's now.
    EXPECT_EQ(resumeList(), "4\r\n5\r\n9\r\n");
}

TEST_F(AutosaveTest, AfterAKillTheNextStartTakesTheNewerWorkFileAndShowsTheText) {
    start();
    NoteWindow& three = paste(3);
    type(three, "\r\ntyped before the kill");
    NoteWindow& six = paste(6);
    type(six, "new note six");
    tick();
    killed();
    EXPECT_EQ(index().find("typed before the kill"), std::string::npos);

    toolkit.sys.expectError(kKeptNote3);
    start();
    ASSERT_NE(desk->pastedNote(3), nullptr);
    ASSERT_NE(desk->pastedNote(6), nullptr);
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(3)).textArea.text(),
              "stored\r\ntyped before the kill");
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(6)).textArea.text(), "new note six");
}

TEST_F(AutosaveTest, WithoutADisplayEverythingIsSavedOnceWithoutTouchingAWindow) {
    start();
    NoteWindow& three = paste(3);
    three.setBounds({300, 200, 200, 80});
    type(three, "\r\nnot yet autosaved");
    paste(8);
    desk->setBounds({500, 400, desk->width(), desk->height()});
    const std::size_t attached = toolkit.attachOrder.size();

    desk->saveWithoutDisplay();
    // Nothing asked or shown (the toolkit would have thrown), no window closed or hidden.
    EXPECT_TRUE(three.visible());
    EXPECT_TRUE(toolkit.attached(three));
    EXPECT_TRUE(desk->visible());
    EXPECT_EQ(toolkit.attachOrder.size(), attached);
    const std::string saved = index();
    EXPECT_NE(saved.find("300,200,200,80\r\nColor = &H"), std::string::npos);
    EXPECT_NE(saved.find("stored\r\nnot yet autosaved\r\n=== Over ==="), std::string::npos);
    EXPECT_EQ(resumeList(), "3\r\n8\r\n");
    EXPECT_FALSE(test::fileExists(workFile(3)));
    const std::string settings = test::readFile(settingsDir.file("ZELPA.INI"));
    EXPECT_NE(settings.find("Icon X=500\r\n"), std::string::npos);

    // Once only: a second call saves nothing more (no further backup generation).
    EXPECT_FALSE(test::fileExists(dataDir.file("ZELPA.BK2")));
    desk->saveWithoutDisplay();
    EXPECT_FALSE(test::fileExists(dataDir.file("ZELPA.BK2")));

    desk.reset();
    start();
    ASSERT_NE(desk->pastedNote(3), nullptr);
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(3)).textArea.text(), "stored\r\nnot yet autosaved");
    EXPECT_EQ(desk->pastedNote(3)->bounds(), (ui::Rect{300, 200, 200, 80}));
    EXPECT_NE(desk->pastedNote(8), nullptr);
}

TEST_F(AutosaveTest, WithoutADisplayANoteThatCannotWriteLeavesTheStoreForTheNextStart) {
    start();
    NoteWindow& two = paste(2);
    type(two, "kept in the work file");
    tick();
    type(two, " and more");
    const std::string before = index();
    // Its next write fails: the index is not saved over the work file of the last autosave.
    files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
        return op == files::FileOp::Write && path.ends_with("ZEL_2.TMP") ? ENOSPC : 0;
    });
    toolkit.sys.expectError("ファイル " + dataDir.path() +
                            "ZEL_2.TMP に書き込めません（ディスクの空き容量が不足しています）");
    desk->saveWithoutDisplay();
    files::testing::clearFaultHook();
    EXPECT_EQ(index(), before);
    EXPECT_EQ(test::readFile(workFile(2)), "kept in the work file\r\n");
    EXPECT_EQ(resumeList(), "2\r\n");
}

}  // namespace
}  // namespace zelpa
