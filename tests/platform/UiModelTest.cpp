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

std::string bitmap(int w, int h) {
    return test::bitmapHeader(w, h);
}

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

// What a form makes of the window system's reports of where it shows the window: a
// frameless form is placed by the program, a form with a frame by the window manager.
struct WindowMoveCase {
    const char* name;
    ui::BorderStyle border;
    // Another frameless form was placed elsewhere first: the window system is known to
    // place windows itself.
    bool placedElsewhereBefore;
    ui::WindowMove how;
    ui::Rect bounds;     // the form's bounds after the report
    ui::Point shownAt;   // where the form knows it is shown
    bool placesWindows;  // what the toolkit says after the report
};

class WindowMoveReport : public UiModel, public ::testing::WithParamInterface<WindowMoveCase> {};

TEST_P(WindowMoveReport, TakesTheSizeAndOnlyThePlacesThatAreTheForms) {
    const WindowMoveCase& c = GetParam();
    ui::Form other(toolkit);
    other.setBounds({0, 0, 50, 50});
    other.show();
    if (c.placedElsewhereBefore) {
        other.windowSystemMoved({32, 32, 50, 50}, ui::WindowMove::Placement);
    }
    ui::Form form(toolkit, c.border);
    form.setBounds({300, 200, 180, 60});
    form.show();
    int resized = 0;
    form.OnResize = [&] { ++resized; };
    form.windowSystemMoved({32, 32, 190, 60}, c.how);
    EXPECT_EQ(form.bounds(), c.bounds);
    EXPECT_EQ(resized, 1);
    const ui::Rect shown = form.shownBounds();
    EXPECT_EQ((ui::Point{shown.left, shown.top}), c.shownAt);
    EXPECT_EQ(shown.width, 190);
    EXPECT_EQ(toolkit.placesWindows(), c.placesWindows);
}

INSTANTIATE_TEST_SUITE_P(UiModel, WindowMoveReport,
                         ::testing::Values(WindowMoveCase{"FramelessPlacedElsewhereAsItMaps",
                                                          ui::BorderStyle::None,
                                                          false,
                                                          ui::WindowMove::Placement,
                                                          {300, 200, 190, 60},
                                                          {32, 32},
                                                          false},
                                           WindowMoveCase{"FramelessMovedWhereWindowsGoWhereAsked",
                                                          ui::BorderStyle::None,
                                                          false,
                                                          ui::WindowMove::Moved,
                                                          {32, 32, 190, 60},
                                                          {32, 32},
                                                          true},
                                           WindowMoveCase{
                                               "FramelessMovedWhereTheWindowSystemPlacesThem",
                                               ui::BorderStyle::None,
                                               true,
                                               ui::WindowMove::Moved,
                                               {300, 200, 190, 60},
                                               {32, 32},
                                               false},
                                           WindowMoveCase{"FramedPlacedByTheWindowManager",
                                                          ui::BorderStyle::Dialog,
                                                          false,
                                                          ui::WindowMove::Placement,
                                                          {32, 32, 190, 60},
                                                          {32, 32},
                                                          true}),
                         [](const auto& row) { return std::string(row.param.name); });

// A window manager that reports a passing place while it maps a window and then puts it
// where it was asked does place windows.
TEST_F(UiModel, APassingPlaceAtMappingIsTakenBackWhenTheWindowLandsWhereAsked) {
    ui::Form form(toolkit);
    form.setBounds({300, 200, 180, 60});
    form.show();
    form.windowSystemMoved({0, 0, 180, 60}, ui::WindowMove::Placement);
    ASSERT_FALSE(toolkit.placesWindows());
    form.windowSystemMoved({300, 200, 180, 60}, ui::WindowMove::Moved);
    EXPECT_TRUE(toolkit.placesWindows());
    EXPECT_EQ(form.shownBounds(), (ui::Rect{300, 200, 180, 60}));
    // Where the program moved it since, a report there says nothing of the mapping.
    form.windowSystemMoved({32, 32, 180, 60}, ui::WindowMove::Placement);
    form.setBounds({400, 100, 180, 60});
    form.windowSystemMoved({400, 100, 180, 60}, ui::WindowMove::Moved);
    EXPECT_FALSE(toolkit.placesWindows());
}

TEST_F(UiModel, AFormShownElsewhereIsShownAtItsBoundsOnceTheProgramMovesIt) {
    ui::Form form(toolkit);
    form.setBounds({300, 200, 180, 60});
    form.show();
    form.windowSystemMoved({32, 32, 180, 60}, ui::WindowMove::Placement);
    form.setBounds({300, 200, 200, 60});  // a new size leaves it where it is shown
    EXPECT_EQ(form.shownBounds(), (ui::Rect{32, 32, 200, 60}));
    form.setBounds({400, 100, 200, 60});
    EXPECT_EQ(form.shownBounds(), (ui::Rect{400, 100, 200, 60}));
    form.windowSystemMoved({400, 100, 200, 60}, ui::WindowMove::Moved);
    EXPECT_EQ(form.shownBounds(), form.bounds());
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

struct PasteCase {
    const char* name;
    std::string clipboard;
    std::string pasted;
};

class MemoPaste : public UiModel, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(MemoPaste, LineEndsBecomeCrLfAndNulBytesAreLeftOut) {
    ui::Form form(toolkit);
    ui::Memo memo(&form);
    memo.setText("[]");
    memo.setSelection(1, 0);
    toolkit.board.setText(GetParam().clipboard);
    memo.pasteFromClipboard();
    EXPECT_EQ(memo.text(), "[" + GetParam().pasted + "]");
    EXPECT_EQ(ui::pastedText(GetParam().clipboard), GetParam().pasted);
    EXPECT_TRUE(toolkit.sys.beeps.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, MemoPaste,
                         ::testing::Values(PasteCase{"LoneCr", "one\rtwo\r", "one\r\ntwo\r\n"},
                                           PasteCase{"LoneLf", "one\ntwo", "one\r\ntwo"},
                                           PasteCase{"CrLfKept", "one\r\n\r\ntwo",
                                                     "one\r\n\r\ntwo"},
                                           PasteCase{"LfCrIsTwoLineEnds", "a\n\rb", "a\r\n\r\nb"},
                                           PasteCase{"Nul", std::string("a\0b\0", 4), "ab"},
                                           PasteCase{"DoubleByteKept", sj("表示") + "\r" + sj("ｶﾅ"),
                                                     sj("表示") + "\r\n" + sj("ｶﾅ")}),
                         [](const auto& row) { return std::string(row.param.name); });

// A paste longer than the room left goes in as far as it fits, never splitting a
// character or a line end, and the beep says the rest was left out.
TEST_F(UiModel, APastePastTheMaximumInsertsWhatFitsWithABeep) {
    ui::Form form(toolkit);
    ui::Memo memo(&form);
    memo.setMaxLength(10);
    memo.setText("abcdef");
    memo.setSelection(6, 0);
    toolkit.board.setText("x" + sj("表示"));  // 5 bytes, room for 4
    memo.pasteFromClipboard();
    EXPECT_EQ(memo.text(), "abcdefx" + sj("表"));
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Default}));

    memo.setText("abcdefgh");
    memo.setSelection(8, 0);
    toolkit.board.setText("y\nz");  // "y\r\nz": the CR would be cut from its LF
    memo.pasteFromClipboard();
    EXPECT_EQ(memo.text(), "abcdefghy");
    EXPECT_EQ(toolkit.sys.beeps.size(), 2u);

    // Over a selection the selected bytes are room too.
    memo.setSelection(0, 4);
    toolkit.board.setText("123456");
    memo.pasteFromClipboard();
    EXPECT_EQ(memo.text(), "12345efghy");
    EXPECT_EQ(toolkit.sys.beeps.size(), 3u);

    // Nothing fits: the text stays as it was.
    memo.setSelection(10, 0);
    toolkit.board.setText("z");
    memo.pasteFromClipboard();
    EXPECT_EQ(memo.text(), "12345efghy");
    EXPECT_EQ(toolkit.sys.beeps.size(), 4u);
}

// Another program's text holding characters code page 932 cannot hold: the rest goes
// in, and the beep says something was left out.
TEST_F(UiModel, APasteLeavingOutCharactersInsertsTheRestWithABeep) {
    ui::Form form(toolkit);
    ui::Memo memo(&form);
    memo.setMaxLength(8);
    memo.setText("ab");
    memo.setSelection(2, 0);
    toolkit.board.setText(sj("絵と"));
    toolkit.board.leavesOut = true;
    memo.pasteFromClipboard();
    EXPECT_EQ(memo.text(), "ab" + sj("絵と"));
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Default}));

    // Left out and too long: one beep for the paste.
    toolkit.board.setText("12345");
    toolkit.board.leavesOut = true;
    memo.pasteFromClipboard();
    EXPECT_EQ(memo.text(), "ab" + sj("絵と") + "12");
    EXPECT_EQ(toolkit.sys.beeps.size(), 2u);

    // Nothing at all converted: the selection stays.
    memo.setSelection(0, 2);
    toolkit.board.setText("");
    toolkit.board.leavesOut = true;
    memo.pasteFromClipboard();
    EXPECT_EQ(memo.text(), "ab" + sj("絵と") + "12");
    EXPECT_EQ(toolkit.sys.beeps.size(), 3u);
}

struct MemoFileCase {
    const char* name;
    std::string file;   // as on the disk
    std::string text;   // what the note shows after loading it
    std::string saved;  // what saving that text writes
};

class MemoFileRoundTrip : public UiModel, public ::testing::WithParamInterface<MemoFileCase> {};

// The file's last line end ends its last line: no empty line is added on loading, and
// saving gives the bytes back wherever CR LF lines can hold them.
TEST_P(MemoFileRoundTrip, LoadingAddsNoEmptyLastLineAndSavingGivesTheBytesBack) {
    const MemoFileCase& c = GetParam();
    test::TempDir dir;
    test::writeFile(dir.file("ZEL_1.TMP"), c.file);
    ui::Form form(toolkit);
    ui::Memo memo(&form);
    memo.loadFromFile(dir.file("ZEL_1.TMP"));
    EXPECT_EQ(memo.text(), c.text);
    memo.saveToFile(dir.file("ZEL_2.TMP"));
    EXPECT_EQ(test::readFile(dir.file("ZEL_2.TMP")), c.saved);
    // Loading what was saved gives the text again, its line ends made CR LF.
    memo.loadFromFile(dir.file("ZEL_2.TMP"));
    EXPECT_EQ(memo.text(), c.saved.substr(0, c.saved.size() - (c.saved.empty() ? 0 : 2)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MemoFileRoundTrip,
    ::testing::Values(
        MemoFileCase{"EndingInCrLf", "one\r\ntwo\r\n", "one\r\ntwo", "one\r\ntwo\r\n"},
        MemoFileCase{"WithADeliberateEmptyLastLine", "one\r\ntwo\r\n\r\n", "one\r\ntwo\r\n",
                     "one\r\ntwo\r\n\r\n"},
        MemoFileCase{"WithoutALastLineEnd", "one\r\ntwo", "one\r\ntwo", "one\r\ntwo\r\n"},
        MemoFileCase{"EndingInALoneLf", "one\ntwo\n", "one\ntwo", "one\r\ntwo\r\n"},
        MemoFileCase{"OneLine", "one\r\n", "one", "one\r\n"}, MemoFileCase{"Empty", "", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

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
