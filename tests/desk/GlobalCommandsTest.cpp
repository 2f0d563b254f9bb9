// The desk's global commands (GlobalCommands) on the real desk window: clear, peel and
// discard all, help and the template editor.
#include "DeskFixture.h"
#include "support/NoteWindowProbe.h"

namespace zelpa {
namespace {

// Notes 1 and 2 are pasted while numbers 9 and 100 are not, so the four files show that clearing
// goes over the numbers up to 100 and not just the windows on the screen.
TEST_F(DeskWindowTest, ClearAllContentsDeletesTheFilesAndKeepsTheNotesEmpty) {
    DeskWindow& d = ready();
    test::writeFile(dataDir.file("ZEL_1.TMP"), "one\r\n");
    // A real 4 by 4 bitmap is needed here because note 2 must load it. The content of IMA_100.BMP
    // can be plain text, as note 100 is never pasted.
    test::writeFile(dataDir.file("IMA_2.BMP"),
                    deskpictures::bitmapFile(4, 4, [](int, int) { return 0; }));
    test::writeFile(dataDir.file("ZEL_9.TMP"), "not pasted\r\n");
    test::writeFile(dataDir.file("IMA_100.BMP"), "whatever");
    test::probe(d).pasteNewItem.click();
    test::probe(d).pasteNewItem.click();
    // Both notes must hold something before the clear, or the checks for emptiness below would
    // pass without anything having been cleared. The line end that closes the work file is not
    // part of the note's text.
    ASSERT_EQ(NoteWindowProbe(*d.pastedNote(1)).textArea.text(), "one");
    ASSERT_FALSE(NoteWindowProbe(*d.pastedNote(2)).pictureImage.picture().empty());

    test::probe(d).clearAllItem.click();
    for (const char* f : {"ZEL_1.TMP", "IMA_2.BMP", "ZEL_9.TMP", "IMA_100.BMP"}) {
        EXPECT_FALSE(test::fileExists(dataDir.file(f))) << f;
    }
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(d.pastedNote(1)->visible());
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).textArea.text(), "");
    EXPECT_TRUE(NoteWindowProbe(*d.pastedNote(2)).pictureImage.picture().empty());
    EXPECT_EQ(d.core().NoteTable[1].NoteColor, 0xC0C0FF);  // colours and places stay
}

TEST_F(DeskWindowTest, PeelAllClosesEveryNote) {
    DeskWindow& d = ready();
    for (int i = 0; i < 4; ++i) test::probe(d).pasteNewItem.click();
    // Taken before the peel because no number is pasted afterwards. The pointer is used again
    // after the peel, so the test relies on a closed note's window object staying alive.
    NoteWindow* three = d.pastedNote(3);
    test::probe(d).peelAllItem.click();
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_FALSE(three->visible());
    EXPECT_EQ(d.core().desk.NotesOnScreen, 0);
    EXPECT_EQ(d.core().desk.CurrentNote, 0);
}

// The whole question has to match, including the line break. The three discard tests below share
// it and differ in the answer they give.
const std::string kDiscardQuestion =
    "全部の付箋の内容、位置、ｻｲｽﾞ、色など全てを\r\n初期化して剥がします。いいですか？";

TEST_F(DeskWindowTest, DiscardAllCancelChangesNothing) {
    DeskWindow& d = ready();
    test::writeFile(dataDir.file("ZEL_1.TMP"), "one\r\n");
    test::probe(d).pasteNewItem.click();
    test::probe(d).pasteNewItem.click();
    // A copy of the table and the bytes of the index are kept, so any row or any line changed by a
    // cancelled discard shows up.
    const NoteRows before = d.core().NoteTable;
    const std::string index = test::readFile(dataDir.file("ZELPA.DAT"));
    // The answer is queued before the click because the question is asked and answered within
    // click().
    toolkit.expectDialog(kDiscardQuestion, ui::ModalResult::Cancel);
    test::probe(d).discardAllItem.click();
    EXPECT_EQ(d.core().NoteTable, before);
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(test::fileExists(dataDir.file("ZEL_1.TMP")));
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")), index);
    EXPECT_EQ(toolkit.sys.beeps.back(), Beep::Question);
    EXPECT_EQ(toolkit.dialogs.back().buttons, ui::DialogButtons::OkCancel);
}

// Notes 1 and 4 get values of their own in the stored index, so the discard has something to reset
// both in a pasted note (1) and in one that is not on the screen (4).
TEST_F(DeskWindowTest, DiscardAllOkSavesEveryNoteAtTheOriginInColourTwo) {
    writeSettings();
    writeIndex([](DeskCore& c) {
        c.NoteTable[1].NoteTemplate = 1;
        c.NoteTable[4].NoteIme = 1;
        c.NoteTable[4].NoteX = 300;
    });
    test::writeFile(dataDir.file("ZEL_1.TMP"), "one\r\n");
    DeskWindow& d = start();
    test::probe(d).pasteNewItem.click();
    test::probe(d).pasteNewItem.click();
    NoteWindow* one = d.pastedNote(1);
    toolkit.expectDialog(kDiscardQuestion, ui::ModalResult::Ok);
    test::probe(d).discardAllItem.click();
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_FALSE(one->visible());
    EXPECT_EQ(d.core().desk.NotesOnScreen, 0);

    // The index is read from the first line to the last: one version line, then exactly four lines
    // for each of the 100 notes, 401 in all. No line stands between the colour and the end mark,
    // so the text "one" is gone, and apart from its number every note has the same header.
    files::TextReader in(dataDir.file("ZELPA.DAT"));
    EXPECT_EQ(in.readLine(), "Zelpa.exe  ver.1.14");
    for (int n = 1; n <= 100; ++n) {
        EXPECT_EQ(in.readLine(), "(00)HUSEN" + std::to_string(n) + " =========================0");
        EXPECT_EQ(in.readLine(), "0,0,180,60") << n;
        EXPECT_EQ(in.readLine(), "Color = &H00FFFF&") << n;
        EXPECT_EQ(in.readLine(), "=== Over ===") << n;
    }
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(test::fileExists(dataDir.file("ZELPA.BK1")));  // a backup generation
}

TEST_F(DeskWindowTest, DiscardAllDropsTheTextsHeldForNotesWithoutAWorkFile) {
    writeSettings();
    // The work file is written while the index is being made, so its text ends up inside
    // ZELPA.DAT. The assertion after it makes sure of that, since the last check of the test would
    // mean nothing if the text had never been there.
    writeIndex([this](DeskCore&) { test::writeFile(dataDir.file("ZEL_5.TMP"), "held five\r\n"); });
    ASSERT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("held five"), std::string::npos);
    // The disk is full at start: note 5's text cannot be spread into its work file.
    files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
        // Only writes to ZEL_5.TMP fail. The 0 lets every other file operation go through, so the
        // start itself succeeds.
        return op == files::FileOp::Write && path.ends_with("ZEL_5.TMP") ? ENOSPC : 0;
    });
    // Queued before start(), because the message comes up while the desk is starting.
    toolkit.sys.expectError("ファイル " + dataDir.path() +
                            "ZEL_5.TMP に書き込めません（ディスクの空き容量が不足しています）\r\n"
                            "付箋 5 の内容は索引の内容のまま保存します。");
    DeskWindow& d = start();
    // The fault is limited to the start, so the discard below runs with working files.
    files::testing::clearFaultHook();
    toolkit.expectDialog(kDiscardQuestion, ui::ModalResult::Ok);
    test::probe(d).discardAllItem.click();
    // The desk kept note 5's text in memory to put it back at the next save. If the discard did
    // not drop it too, "held five" would return to the index that the discard writes.
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")).find("held five"), std::string::npos);
}

TEST_F(DeskWindowTest, HelpOpensTheProgramsHelpFile) {
    DeskWindow& d = ready();
    test::probe(d).helpItem.click();
    EXPECT_EQ(toolkit.sys.helpShown, std::vector<std::string>{progDir.path() + "zelpa.hlp"});
}

TEST_F(DeskWindowTest, TheTemplateEditorsCommandTakesTheFileItSavedAndReappliesIt) {
    writeSettings();
    writeIndex([](DeskCore& c) { c.NoteTable[1].NoteTemplate = 1; });
    DeskWindow& d = start();
    TemplateEditor editor(toolkit, d.core());
    test::handOver(d, &DeskDialogs::templateEditor, &editor);
    EXPECT_TRUE(test::probe(d).templateEditorItem.enabled());
    test::probe(d).pasteNewItem.click();  // note 1, template 1
    const std::string saved = progDir.file("NEW.TPL");
    // The script runs inside the click on templateEditorItem further down, when the command opens
    // the editor. The file name is queued with expectSave before saveAsItem is clicked because
    // that click asks for it, and quitItem comes last to end the editor.
    toolkit.expectModal([&](ui::Form&) {
        EXPECT_EQ(editor.templateColumn.text(), "AB\r\nC");
        editor.templateColumn.setText("XY\r\nZ");
        toolkit.expectSave(saved);
        editor.saveAsItem.click();
        editor.quitItem.click();
    });
    test::probe(d).templateEditorItem.click();
    EXPECT_EQ(d.core().settings.TemplateFileName, saved);
    // The new labels must reach two places: the desk's table, which later pastes use, and the
    // column of note 1, which was pasted with the old labels "AB" and "C".
    EXPECT_EQ(test::probe(d).TemplateTable[1].Labels, "XY\r\nZ");
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).templateColumn.text(), "XY\r\nZ");
}

}  // namespace
}  // namespace zelpa
