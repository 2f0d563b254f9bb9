// The template editor, shown modally as the desk menu shows it: the preview laid out for
// the selected template, the tabs storing what was edited, the two handles, the file
// commands and the closing question of an untitled set.
#include "templates/TemplateEditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/headless/HeadlessToolkit.h"
#include "store/DeskCore.h"
#include "support/TestSupport.h"
#include "templates/TemplateFile.h"

namespace zelpa {
namespace {

using test::sj;

// Builds a template from UTF-8 texts, which are converted here because templates hold code page
// 932. The numbers follow the field order of Template: column width, width, height, and the colour
// after the labels.
Template tpl(const char* titleUtf8, int col, int w, int h, const char* labelsUtf8, int colour) {
    return {sj(titleUtf8),
            static_cast<std::int16_t>(col),
            static_cast<std::int16_t>(w),
            static_cast<std::int16_t>(h),
            sj(labelsUtf8),
            colour};
}

class TemplateEditorTest : public ::testing::Test {
protected:
    // The editor is a member and so already exists when this body runs, before there is a template
    // file. It must therefore pick up the file and the options when it is shown, not when it is
    // built.
    TemplateEditorTest() {
        toolkit.sys.screen = {1024, 768};
        desk.desk.ProgDir = dir.path();
        // Each colour has a value of its own, so a test can tell from the preview which entry was
        // used: 0x333333 is the third and 0x222222 the second.
        desk.setColourSet({0x111111, 0x222222, 0x333333, 0x444444, 0});
        // Templates are counted from 1, so slot 0 stays empty. Every slot differs in title, size
        // and colour, which shows at once when a slot is moved or mixed up.
        TemplateTable table{};
        table[1] = tpl("電話", 48, 240, 120, "日付\r\n相手", 0xC0FFFF);
        table[2] = tpl("会議", 60, 300, 160, "日時\r\n場所\r\n出席", 0x80FF80);
        table[3] = tpl("予定", 40, 200, 100, "時刻", 0xFFC0C0);
        table[4] = tpl("買物", 30, 180, 90, "品名", 0x808080);
        table[5] = tpl("メモ", 20, 160, 80, "件名", 0xFFFFFF);
        writeTemplateFile(path, table, toolkit.sys);
        OptionValues o = desk.options();
        o.FontName = sj("ＭＳ 明朝");
        o.FontSize = 10;
        o.TemplateFileName = path;
        desk.setOptions(o);
    }
    // Expected prompts are held in two places, dialogs and file choices in the toolkit and message
    // boxes in the system. Both must be empty, or a test could pass although a question was never
    // asked.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }
    // The script is queued first and runs while the editor is open; showModal returns only after
    // the editor has closed. Each script must therefore end in something that closes it, and it
    // may use locals of the test by reference.
    ui::ModalResult show(std::function<void()> script) {
        toolkit.expectModal([script](ui::Form&) { script(); });
        return editor.showModal();
    }
    // Reads the file into an empty table, so a slot the file does not fill shows as empty instead
    // of keeping an earlier value.
    TemplateTable readBack(const std::string& file) {
        TemplateTable t{};
        readTemplateFile(file, 0, TemplateReader::Editor, t);
        return t;
    }

    // The order of these members matters: the path is made from the directory, the desk uses the
    // toolkit's system, and the editor uses both toolkit and desk. They are destroyed in reverse,
    // so nothing outlives what it refers to.
    test::TempDir dir;
    std::string path = dir.file("SET.TPL");
    headless::HeadlessToolkit toolkit;
    DeskCore desk{toolkit.sys};
    TemplateEditor editor{toolkit, desk};
};

TEST_F(TemplateEditorTest, OpeningShowsTheDesksFileWithThePreviewAtTheTemplatesSize) {
    show([&] {
        EXPECT_EQ(editor.templateTabs.tabs()[1], sj("会議"));
        EXPECT_EQ(editor.fileNamePanel.caption(), "SET.TPL");
        EXPECT_EQ(editor.fontPanel.caption(), sj("ＭＳ 明朝") + " 10p");
        EXPECT_EQ(editor.previewNote.bounds(), (ui::Rect{0, 14, 240, 120}));
        EXPECT_EQ(editor.templateColumn.bounds(), (ui::Rect{23, 4, 48, 112}));
        // The text area starts one pixel right of the column, 23 + 48 + 1 = 72, and is 240 - 48 -
        // 28 = 164 wide. It ends at 236, four pixels inside the preview.
        EXPECT_EQ(editor.textArea.bounds(), (ui::Rect{72, 4, 240 - 48 - 28, 112}));
        EXPECT_EQ(editor.templateColumn.text(), sj("日付\r\n相手"));
        EXPECT_EQ(editor.previewNote.colour(), 0xC0FFFF);
        EXPECT_EQ(editor.sizesPanel.caption(), "[48] 240x120");
        // The handle starts five pixels left of the column's right edge: 71 - 5 = 66. The column
        // drops below rely on the same offset.
        EXPECT_EQ(editor.columnHandle.left(), 23 + 48 - 5);
        // The size handle touches the preview's bottom right corner: left is the width 240, and
        // top is 14 + 120 = 134.
        EXPECT_EQ(editor.sizeHandle.bounds(), (ui::Rect{240, 134, 12, 12}));
        EXPECT_EQ(editor.templateLabel.caption(), "1");
        EXPECT_EQ(editor.templateLabel.hint(), sj("使用ﾃﾝﾌﾟﾚｰﾄ 1番"));
        editor.close();
    });
    EXPECT_EQ(desk.options().TemplateFileName, path);
}

TEST_F(TemplateEditorTest, SwitchingTabsStoresTheFirst255BytesAndGrowsTheWindowToTheHandle) {
    show([&] {
        editor.templateColumn.setText(std::string(300, 'a'));
        // Tabs count from 0 and slots from 1, so this selects slot 2. Leaving the first tab is
        // what moves the column text into slot 1; until then the edit lives only in the control.
        editor.templateTabs.choose(1);
        EXPECT_EQ(editor.slot(1).Labels, std::string(255, 'a'));
        EXPECT_EQ(editor.CurrentSlot, 2);
        EXPECT_EQ(editor.templateLabel.caption(), "2");
        EXPECT_EQ(editor.previewNote.bounds(), (ui::Rect{0, 14, 300, 160}));
        // 20 + 21 + (174 + 12) + 30 below the menu bar
        EXPECT_EQ(editor.height(), 20 + 21 + 186 + 30 + ui::MainMenu::kHeight);
        // The tabs lie at 257 - 41 = 216 in the area below the menu bar. The size handle ends at
        // 14 + 160 + 12 = 186, which leaves the 30 pixels between them.
        EXPECT_EQ(editor.templateTabs.top(), editor.height() - ui::MainMenu::kHeight - 20 - 21);
        editor.close();
    });
}

struct DropCase {
    const char* name;
    // Measured from the window's left edge, not from the preview or the column.
    int handleLeft;  // where the handle is dropped
    int colWidth;    // the column width after it
    // A refused drop leaves the old width of 48 and gives one beep.
    bool beeps;
};

class ColumnDrop : public TemplateEditorTest, public ::testing::WithParamInterface<DropCase> {};

// The new width is the handle's left plus 5 minus the column's left of 23. A drop at 95 gives 95 +
// 5 - 23 = 77.
TEST_P(ColumnDrop, OnlyADropInsideThePreviewChangesTheWidth) {
    show([&] {
        editor.columnHandle.mouseDown(ui::MouseButton::Left, {}, 3, 5);
        // The cursor is in screen coordinates. Adding the window's left and the 3 pixels at which
        // the handle was gripped puts the handle's own left edge exactly on the row's value.
        toolkit.cursor = {editor.left() + 3 + GetParam().handleLeft, 100};
        editor.columnHandle.mouseMove({}, 3, 5);
        editor.columnHandle.mouseUp(ui::MouseButton::Left, {}, 3, 5);
        EXPECT_EQ(editor.slot(1).ColWidth, GetParam().colWidth);
        EXPECT_EQ(editor.templateColumn.width(), GetParam().colWidth);
        EXPECT_EQ(toolkit.sys.beeps.size(), GetParam().beeps ? 1U : 0U);
        editor.close();
    });
}

// 18 gives a width of 0 and is still taken, while 17 would give -1 and is refused. On the right,
// 230 gives 212, which leaves the text area 240 - 212 - 28 = 0 wide; one pixel more is refused.
INSTANTIATE_TEST_SUITE_P(Handle, ColumnDrop,
                         ::testing::Values(DropCase{"Wider", 95, 77, false},
                                           DropCase{"AtTheColumnsLeftEdge", 18, 0, false},
                                           DropCase{"LeftOfTheColumn", 17, 48, true},
                                           DropCase{"LastPlaceInside", 240 - 10, 240 - 28, false},
                                           DropCase{"RightOfPreviewWidthLessFive", 240 - 9, 48,
                                                    true}),
                         test::CaseName());

// The size handle follows the pointer, but never nearer the preview's top-left corner than
// a note's least size (and the column), nor out of the window: it can always be taken
// again, and the size saved is a note's.
struct SizeCase {
    const char* name;
    int handleLeft, handleTop;  // where the pointer puts the handle, in the window
    // The size after the limits are applied. Without them it is the handle's left, and its top
    // less the 14 pixels above the preview.
    int width, height;          // the template's size after the drop
};

class SizeDrop : public TemplateEditorTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeDrop, TheHandleStaysWhereItCanBeTakenAgain) {
    const SizeCase& c = GetParam();
    show([&] {
        editor.sizeHandle.mouseDown(ui::MouseButton::Left, {}, 2, 2);
        // The bevel shows the pressed state: 1 while the button is held, 2 again after the
        // release.
        EXPECT_EQ(editor.sizeHandle.bevelWidth(), 1);
        // The window's top lies above the menu bar while the handle's position counts from below
        // it, so the bar's height is added vertically but nothing comparable horizontally.
        toolkit.cursor = {editor.left() + 2 + c.handleLeft,
                          editor.top() + ui::MainMenu::kHeight + 2 + c.handleTop};
        editor.sizeHandle.mouseMove({}, 2, 2);
        // The caption already shows the limited size during the drag, before the button is
        // released.
        EXPECT_EQ(editor.sizesPanel.caption(),
                  "[48] " + std::to_string(c.width) + "x" + std::to_string(c.height));
        editor.sizeHandle.mouseUp(ui::MouseButton::Left, {}, 2, 2);
        EXPECT_EQ(editor.sizeHandle.bevelWidth(), 2);
        EXPECT_EQ(editor.previewNote.bounds(), (ui::Rect{0, 14, c.width, c.height}));
        const ui::Rect handle = editor.sizeHandle.bounds();
        EXPECT_GE(handle.left, 0);
        EXPECT_GE(handle.top, 0);
        EXPECT_LE(handle.left + handle.width, editor.width());
        // The lower limit is the top of the tabs, not the window's bottom, because a handle behind
        // the tabs could not be gripped.
        EXPECT_LE(handle.top + handle.height, editor.templateTabs.top());
        // Saving inside the script puts the size on disk, so the checks after the window has
        // closed cover the stored template as well as the preview.
        editor.saveItem.click();
        editor.close();
    });
    EXPECT_EQ(readBack(path)[1].TplWidth, c.width);
    EXPECT_EQ(readBack(path)[1].TplHeight, c.height);
}

// Inside gives 114 - 14 = 100 for the height. JustBelowTheLeastSize asks for 60 by 36 and gets 76
// by 42. PastTheRightEdge stops at 393, where the 12 pixel handle ends at 405.
INSTANTIATE_TEST_SUITE_P(
    Handle, SizeDrop,
    ::testing::Values(SizeCase{"Inside", 300, 114, 300, 100},
                      // The column of 48 needs 76: more than a note's least 73.
                      SizeCase{"AboveAndLeftOfTheCorner", -10, 4, 76, 42},
                      SizeCase{"JustBelowTheLeastSize", 60, 50, 76, 42},
                      SizeCase{"PastTheRightEdge", 900, 114, 405 - 12, 100}),
    test::CaseName());

TEST_F(TemplateEditorTest, DeletingTheSecondTemplateMovesTheLaterOnesUpAndTheColoursStay) {
    show([&] {
        editor.templateTabs.choose(1);
        // The answer must be queued before the click, because the question is asked and answered
        // within it.
        toolkit.expectDialog("削除していいですか 会議？", ui::ModalResult::Yes);
        editor.deleteTemplateItem.click();
        EXPECT_EQ(editor.slot(2).Title, sj("予定"));
        EXPECT_EQ(editor.slot(3).Title, sj("買物"));
        EXPECT_EQ(editor.slot(4).Title, sj("メモ"));
        EXPECT_EQ(editor.slot(4).Labels, sj("件名"));
        // Titles, sizes and labels move up, but a colour belongs to its slot: 予定 now stands in
        // slot 2 with the colour 会議 had.
        EXPECT_EQ(editor.slot(2).Color, 0x80FF80);
        EXPECT_EQ(editor.slot(4).Color, 0x808080);
        // The last slot is refilled with an empty template of 260 by 85. Its title is two blanks,
        // which marks it as undefined, and it too keeps its colour.
        EXPECT_EQ(editor.slot(5), (Template{"  ", 0, 260, 85, "", 0xFFFFFF}));
        // Slot 2 is still the selected one, so tab, column text and preview must now show the
        // template that moved into it.
        EXPECT_EQ(editor.templateTabs.tabs()[1], sj("予定"));
        EXPECT_EQ(editor.templateColumn.text(), sj("時刻"));
        EXPECT_EQ(editor.previewNote.bounds(), (ui::Rect{0, 14, 200, 100}));
        toolkit.expectDialog("削除していいですか 予定？", ui::ModalResult::No);
        editor.deleteTemplateItem.click();
        EXPECT_EQ(editor.slot(2).Title, sj("予定"));
        editor.close();
    });
}

TEST_F(TemplateEditorTest, AnUntitledSetAsksAgainWhileSaveAsIsCancelledAndWritesNothing) {
    const auto cwd = std::filesystem::current_path();
    // The untitled name has no directory and would be created in the current one. Moving into the
    // temporary directory makes a stray file land where the test looks for it.
    std::filesystem::current_path(dir.path());
    show([&] {
        editor.newSetItem.click();
        EXPECT_EQ(editor.FileName, sj("無題"));
        EXPECT_EQ(editor.templateTabs.tabs()[0], "  ");
        // A new set empties titles but not colours: this is the colour the first template of
        // SET.TPL had.
        EXPECT_EQ(editor.slot(1).Color, 0xC0FFFF);
        // The answers are used in order: yes opens the save dialog, cancelling it brings the
        // question back, and no lets the window close.
        toolkit.sys.expectMessage("「無題」は未保存です。ﾌｧｲﾙ名を付けて保存しますか？",
                                  MessageResult::Yes);
        toolkit.expectSave(std::nullopt);
        toolkit.sys.expectMessage("「無題」は未保存です。ﾌｧｲﾙ名を付けて保存しますか？",
                                  MessageResult::No);
        editor.quitItem.click();
    });
    // The directory goes with the fixture, so the process has to leave it first; later tests would
    // otherwise run in a directory that no longer exists.
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(test::fileExists(dir.file(sj("無題"))));
    // With the untitled set dropped there is no file for the desk to keep, and it gets DEFAULT.TPL
    // in its program directory, which the fixture set to the temporary one.
    EXPECT_EQ(desk.options().TemplateFileName, dir.path() + "DEFAULT.TPL");
    EXPECT_EQ(toolkit.sys.messages.back().title, sj("確認"));
}

// Escape in the column editor closes the window through the same check as 閉じる: an
// untitled set asks first, and the column editor's key goes no further.
TEST_F(TemplateEditorTest, EscapeClosesTheEditorThroughTheClosingCheck) {
    show([&] {
        editor.newSetItem.click();
        toolkit.sys.expectMessage("「無題」は未保存です。ﾌｧｲﾙ名を付けて保存しますか？",
                                  MessageResult::No);
        // True tells the caller that the key was used up, so it is not passed on. The queued
        // answer is needed because the question comes up inside this call.
        EXPECT_TRUE(editor.templateColumn.keyDown(ui::keys::Escape, {}));
        EXPECT_FALSE(editor.visible());
    });
    EXPECT_EQ(desk.options().TemplateFileName, dir.path() + "DEFAULT.TPL");
}

TEST_F(TemplateEditorTest, SavingANewSetWithEveryTitleUndefinedIsRefusedAndTheSetStaysUntitled) {
    const std::string target = dir.file("NEW.TPL");
    show([&] {
        editor.newSetItem.click();
        // Only labels are entered. All titles stay two blanks, and labels alone do not make a
        // template defined.
        editor.templateColumn.setText("x");
        toolkit.sys.expectMessage("「無題」は未保存です。ﾌｧｲﾙ名を付けて保存しますか？",
                                  MessageResult::Yes);
        toolkit.expectSave(target);
        // Choosing a name is not enough: the set is checked when it is written, and after the
        // refusal it still counts as untitled.
        toolkit.sys.expectMessage("全てのタイトルが未定義なのでこの編集結果は無効です。");
        // The question comes back after the refusal.
        toolkit.sys.expectMessage("「無題」は未保存です。ﾌｧｲﾙ名を付けて保存しますか？",
                                  MessageResult::No);
        editor.quitItem.click();
    });
    EXPECT_FALSE(test::fileExists(target));
    EXPECT_EQ(desk.options().TemplateFileName, dir.path() + "DEFAULT.TPL");
}

TEST_F(TemplateEditorTest, ATypedTitleTooLongForItsLineIsCutWhereACharacterEnds) {
    std::string typed;
    for (int i = 0; i < 130; ++i) typed += "来";  // 260 bytes
    show([&] {
        toolkit.expectInput("タイトル修正", typed);
        editor.renameTemplateItem.click();
        // The cut counts code page 932 bytes. 254 bytes are 127 whole characters; one byte more
        // would keep only the first half of the 128th.
        EXPECT_EQ(editor.templateTabs.tabs()[0], sj(typed).substr(0, 254));
        editor.close();
    });
}

TEST_F(TemplateEditorTest, ARenamedEditedSetSavedUnderANewNameReadsBackAsEdited) {
    const std::string target = dir.file("COPY.TPL");
    show([&] {
        toolkit.expectInput("タイトル修正", "来客");
        editor.renameTemplateItem.click();
        EXPECT_EQ(editor.templateTabs.tabs()[0], sj("来客"));
        editor.templateColumn.setText(sj("氏名\r\n用件"));
        // The third colour item takes the third colour of the desk's set. The items exclude one
        // another, so the first one loses its mark.
        editor.colour3Item.click();
        EXPECT_TRUE(editor.colour3Item.checked());
        EXPECT_FALSE(editor.colour1Item.checked());
        EXPECT_EQ(editor.previewNote.colour(), 0x333333);
        toolkit.expectSave(target);
        editor.saveAsItem.click();
        EXPECT_EQ(editor.fileNamePanel.caption(), "COPY.TPL");
        editor.close();
    });
    const TemplateTable back = readBack(target);
    // Title, labels and colour were changed in the editor; column width and size are those of the
    // original, so the save must bring both together.
    EXPECT_EQ(back[1], tpl("来客", 48, 240, 120, "氏名\r\n用件", 0x333333));
    EXPECT_EQ(back[2].Title, sj("会議"));
    // Closing hands the desk the name the set was last saved under, so the desk moves from SET.TPL
    // to the copy.
    EXPECT_EQ(desk.options().TemplateFileName, target);
    EXPECT_EQ(toolkit.fileDialogs.back().initialDirectory, dir.path());
}

// A cancelled save-as saves nothing; a save-as that cannot write keeps the set on the file
// it came from, which the desk then goes on reading.
TEST_F(TemplateEditorTest, ASaveAsCancelledOrFailedKeepsTheFileAsItWasAndItsName) {
    const std::string before = test::readFile(path);
    // The directory gone is never created, so the write fails when the file is to be opened.
    const std::string nowhere = dir.path() + "gone/NEW.TPL";
    show([&] {
        editor.templateColumn.setText("edited");
        toolkit.expectSave(std::nullopt);
        editor.saveAsItem.click();
        EXPECT_EQ(test::readFile(path), before);
        toolkit.expectSave(nowhere);
        toolkit.sys.expectError("ファイル " + nowhere +
                                " を作成できません（ファイルまたはディレクトリがありません）");
        editor.saveAsItem.click();
        EXPECT_EQ(editor.FileName, path);
        EXPECT_EQ(editor.fileNamePanel.caption(), "SET.TPL");
        editor.close();
    });
    // Checked again after closing: a set that has a file name closes without a question, and the
    // unsaved edit does not reach the file.
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_FALSE(test::fileExists(nowhere));
    EXPECT_EQ(desk.options().TemplateFileName, path);
}

// The set's file deleted while it is edited: the desk keeps the file it had, and the next
// opening on a file that is not there shows empty templates of the new set's size.
TEST_F(TemplateEditorTest, AFileThatIsGoneLeavesTheDeskItsFileAndOpensAsEmptyTemplates) {
    const std::string other = dir.file("OTHER.TPL");
    TemplateTable table{};
    for (int n = 1; n <= kTemplateCount; ++n)
        table[static_cast<std::size_t>(n)] = tpl("別", 30, 200, 90, "x", 0x123456);
    writeTemplateFile(other, table, toolkit.sys);
    show([&] {
        toolkit.expectOpen(other);
        editor.loadItem.click();
        // The same file is loaded and then deleted, so the editor is left holding a set whose file
        // no longer exists.
        toolkit.expectOpen(other);
        toolkit.expectDialog("削除していいですか " + other + "？", ui::ModalResult::Yes);
        editor.deleteFileItem.click();
        editor.close();
    });
    EXPECT_EQ(desk.options().TemplateFileName, path);

    // The desk is made to name the missing file, which the editor refused to hand it above, to see
    // how an opening copes with it.
    OptionValues o = desk.options();
    o.TemplateFileName = other;
    desk.setOptions(o);
    show([&] {
        EXPECT_EQ(editor.previewNote.bounds(), (ui::Rect{0, 14, 260, 85}));
        // Empty templates take the second colour of the desk's set as their default.
        EXPECT_EQ(editor.previewNote.colour(), 0x222222);
        EXPECT_EQ(editor.templateTabs.tabs()[0], "  ");
        EXPECT_EQ(editor.fileNamePanel.caption(), "OTHER.TPL");
        editor.close();
    });
    EXPECT_EQ(desk.options().TemplateFileName, other);
}

TEST_F(TemplateEditorTest, CancellingTheLoadReloadsTheFileAndDropsTheEdits) {
    show([&] {
        // The edit goes into slot 1 when the tab changes. It is therefore the table, not just the
        // text control, that the reload has to restore.
        editor.templateColumn.setText("edited");
        editor.templateTabs.choose(2);
        toolkit.expectOpen(std::nullopt);
        editor.loadItem.click();
        EXPECT_EQ(editor.slot(1).Labels, sj("日付\r\n相手"));
        // The reload replaces the contents but not the selection, which stays on the third tab.
        EXPECT_EQ(editor.templateTabs.tabIndex(), 2);
        editor.close();
    });
}

TEST_F(TemplateEditorTest, DeletingAFileAsksAndAMissingOneIsAnInputOutputError) {
    const std::string other = dir.file("OTHER.TPL");
    // The content is no template file. That does no harm here, because the file is only deleted
    // and never loaded.
    test::writeFile(other, "x");
    show([&] {
        toolkit.expectOpen(other);
        toolkit.expectDialog("削除していいですか " + other + "？", ui::ModalResult::Yes);
        editor.deleteFileItem.click();
        EXPECT_EQ(toolkit.fileDialogs.back().title, sj("ﾌｧｲﾙの削除"));
        toolkit.expectOpen(other);
        // No question is queued for the second round: a file that is already gone is reported
        // without asking whether to delete it.
        toolkit.expectDialog("File I/O エラーです。");
        editor.deleteFileItem.click();
        editor.close();
    });
    EXPECT_FALSE(test::fileExists(other));
    EXPECT_TRUE(test::fileExists(path));
}

}  // namespace
}  // namespace zelpa
