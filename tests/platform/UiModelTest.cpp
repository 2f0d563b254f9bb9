// The toolkit model's synchronous behaviour, which the program's windows rely on.
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menu.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

std::string bitmap(int w, int h) { return test::bitmapHeader(w, h); }

class UiModel : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }
    headless::HeadlessToolkit toolkit;
};

TEST_F(UiModel, SettingBoundsRunsTheResizeHandlerBeforeItReturns) {
    ui::Form form(toolkit);
    ui::Panel panel(&form);
    std::vector<std::string> order;
    panel.OnResize = [&] {
        order.push_back("panel " + std::to_string(panel.width()));
        if (panel.width() < 50) panel.setWidth(50);  // a handler that corrects the size
    };
    form.OnResize = [&] {
        order.push_back("form");
        panel.setBounds({0, 0, form.width(), form.height()});
    };
    form.setBounds({10, 20, 30, 40});
    order.push_back("after");
    EXPECT_EQ(order, (std::vector<std::string>{"form", "panel 30", "panel 50", "after"}));
    EXPECT_EQ(panel.width(), 50);
    order.clear();
    form.setBounds({99, 99, 30, 40});  // a move alone runs no resize handler
    EXPECT_TRUE(order.empty());
}

TEST_F(UiModel, MenuShortcutsComeBeforeTheFocusedControlAndDisabledItemsIgnoreThem) {
    ui::Form form(toolkit);
    ui::Memo memo(&form);
    ui::PopupMenu menu(form);
    ui::MenuItem peel(menu, sj("はがす(&U)"), {'U', {.ctrl = true}});
    ui::MenuItem colours(menu, sj("色"));
    ui::MenuItem colour1(colours, sj("色１"), {'1', {.ctrl = true}});
    int peeled = 0, coloured = 0;
    std::vector<std::uint16_t> memoKeys;
    peel.OnClick = [&] { ++peeled; };
    colour1.OnClick = [&] { ++coloured; };
    memo.OnKeyDown = [&](std::uint16_t& key, ui::Shift) { memoKeys.push_back(key); };

    memo.keyDown('U', {.ctrl = true});
    memo.keyDown('1', {.ctrl = true});  // in a submenu
    EXPECT_EQ(peeled, 1);
    EXPECT_EQ(coloured, 1);
    EXPECT_TRUE(memoKeys.empty());

    memo.keyDown('U', {.shift = true, .ctrl = true});  // modifiers must match exactly
    memo.keyDown('U', {});
    EXPECT_EQ(peeled, 1);
    EXPECT_EQ(memoKeys, (std::vector<std::uint16_t>{'U', 'U'}));

    peel.setEnabled(false);
    colours.setEnabled(false);
    memo.keyDown('U', {.ctrl = true});
    memo.keyDown('1', {.ctrl = true});
    colour1.click();  // a click on an item under a disabled one does nothing either
    EXPECT_EQ(peeled, 1);
    EXPECT_EQ(coloured, 1);
    EXPECT_EQ(memoKeys.size(), 4u);  // the disabled items' keys reach the memo
}

TEST_F(UiModel, EnterInATextAreaIsALineBreakNotTheDefaultButton) {
    ui::Form form(toolkit, ui::BorderStyle::Dialog);
    ui::Memo memo(&form);
    ui::Label label(&form);
    ui::Button ok(&form);
    ok.isDefault = true;
    int pressed = 0;
    ok.OnClick = [&] { ++pressed; };
    form.show();
    memo.keyDown(ui::keys::Return, {});
    EXPECT_EQ(pressed, 0);
    label.keyDown(ui::keys::Return, {});
    EXPECT_EQ(pressed, 1);
    ok.setEnabled(false);
    form.keyDown(ui::keys::Return, {});  // a disabled default button takes nothing
    EXPECT_EQ(pressed, 1);
}

TEST_F(UiModel, ClosingAsksFirstThenHidesAndReleasesTheNativeWindow) {
    ui::Form note(toolkit), other(toolkit);
    std::vector<std::string> order;
    bool allow = false;
    note.OnShow = [&] { order.push_back("show"); };
    note.OnActivate = [&] { order.push_back("activate"); };
    note.OnDeactivate = [&] { order.push_back("deactivate"); };
    note.OnCloseQuery = [&](bool& canClose) {
        order.push_back("query");
        canClose = allow;
    };
    note.OnClose = [&](ui::CloseAction&) { order.push_back("close"); };
    note.show();
    EXPECT_TRUE(toolkit.attached(note));
    note.activate();
    other.show();
    other.activate();  // the note is deactivated
    EXPECT_FALSE(note.close());
    EXPECT_TRUE(note.visible());
    allow = true;
    note.activate();
    EXPECT_TRUE(note.close());
    EXPECT_FALSE(note.visible());
    EXPECT_FALSE(note.active());
    EXPECT_FALSE(toolkit.attached(note));
    EXPECT_EQ(order, (std::vector<std::string>{"show", "activate", "deactivate", "query",
                                               "activate", "query", "close", "deactivate"}));
}

TEST_F(UiModel, AFormClosesOnceEvenWhenAskedAgainWhileClosing) {
    ui::Form desk(toolkit);
    int queries = 0;
    desk.OnCloseQuery = [&](bool&) {
        ++queries;
        EXPECT_FALSE(desk.close());  // a native close request arriving meanwhile
    };
    desk.show();
    EXPECT_TRUE(desk.close());
    EXPECT_TRUE(desk.close());  // already closed: nothing runs again
    EXPECT_EQ(queries, 1);
}

TEST_F(UiModel, AModalFormReturnsItsResultAndTimersTickWhenTheTestSays) {
    ui::Form dialog(toolkit, ui::BorderStyle::Dialog);
    ui::Button ok(&dialog);
    ok.modalResult = ui::ModalResult::Ok;
    ui::Timer timer(dialog);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    toolkit.expectModal([&](ui::Form& f) {
        EXPECT_TRUE(f.visible());
        toolkit.tickTimers();  // the timer goes on while a dialog is open
        ok.press();
    });
    EXPECT_EQ(dialog.showModal(), ui::ModalResult::Ok);
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(ticks, 1);
    timer.setEnabled(false);
    toolkit.tickTimers();
    EXPECT_EQ(ticks, 1);
    toolkit.expectModal([](ui::Form&) {});  // a script that leaves the form open
    EXPECT_THROW(dialog.showModal(), headless::UnexpectedPrompt);
}

TEST_F(UiModel, MemoLinesEditingLimitsAndTheClipboard) {
    ui::Form form(toolkit);
    ui::Memo memo(&form);
    memo.setText("a\r\n" + sj("メモ") + "\r\n\r\nlast\r\n");
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"a", sj("メモ"), "", "last"}));
    EXPECT_FALSE(memo.modified());
    memo.setMaxLength(12);
    EXPECT_FALSE(memo.userEdit(std::string(13, 'x'), 0));
    EXPECT_FALSE(memo.modified());
    EXPECT_TRUE(memo.userEdit("one\r\ntwo", 8));
    EXPECT_TRUE(memo.modified());
    memo.setSelection(0, 3);
    memo.cutToClipboard();
    EXPECT_EQ(memo.text(), "\r\ntwo");
    EXPECT_EQ(toolkit.board.text(), "one");
    memo.setSelection(memo.text().size(), 0);
    memo.pasteFromClipboard();
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"", "twoone"}));
    memo.setReadOnly(true);
    EXPECT_FALSE(memo.userEdit("changed", 0));
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"", "twoone"}));
}

TEST_F(UiModel, MemoFilesKeepTheirBytesAndSaveAsCrLfLines) {
    test::TempDir dir;
    test::writeFile(dir.file("ZEL_1.TMP"), "x\ny\r\n" + sj("ﾊﾝｶｸ"));
    ui::Form form(toolkit);
    ui::Memo memo(&form);
    memo.loadFromFile(dir.file("ZEL_1.TMP"));
    EXPECT_EQ(memo.text(), "x\ny\r\n" + sj("ﾊﾝｶｸ"));  // as loaded, byte for byte
    memo.saveToFile(dir.file("OUT.TMP"));
    EXPECT_EQ(test::readFile(dir.file("OUT.TMP")), "x\r\ny\r\n" + sj("ﾊﾝｶｸ") + "\r\n");
}

TEST_F(UiModel, PicturesAreWindowsBitmapsWithTheirSize) {
    const ui::Picture p = ui::Picture::fromBitmapFile(bitmap(20, 10));
    EXPECT_EQ(p.width(), 20);
    EXPECT_EQ(p.height(), 10);
    EXPECT_EQ(ui::Picture::fromBitmapFile(bitmap(7, -3)).height(), 3);  // top-down
    for (const std::string& bad : {std::string(), std::string("GIF89a"), bitmap(0, 5),
                                   std::string("BM") + std::string(10, '\0')}) {
        EXPECT_THROW(ui::Picture::fromBitmapFile(bad), Error);
    }
}

}  // namespace
}  // namespace zelpa
