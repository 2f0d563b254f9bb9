// The desk window itself driven through the toolkit model: its layout and menu, the
// timer's z-order, and where the window system puts windows.
// The desk's parts have test files of their own, on the fixture of DeskFixture.h.
#include "DeskFixture.h"
#include "support/NoteWindowProbe.h"

namespace zelpa {
namespace {

TEST_F(DeskWindowTest, WindowLayoutMenuAndOptionCaptions) {
    DeskWindow& d = ready({"Icon X=30", "Icon Y=40", "Top Position=1", "Resume=1"});
    // The controls as started, compared with tests/data/forms/DeskWindow.txt.
    test::expectFormMatches(d, "DeskWindow");
    EXPECT_EQ(d.timer().interval(), 1000);
    EXPECT_TRUE(d.timer().enabled());

    std::vector<std::string> top, options;
    for (const ui::MenuItem* i : test::probe(d).deskMenu.items()) top.push_back(utf8(i->caption()));
    for (const ui::MenuItem* i : test::probe(d).optionsMenu.items())
        options.push_back(utf8(i->caption()));
    EXPECT_EQ(top, (std::vector<std::string>{
                       "付箋を貼る(&N)", "番号を指定して貼る(&B)", "-", "全ての付箋を剥がす(&U)",
                       "全付箋の内容を消去(&R)", "全付箋を破棄する(&X)", "-", "オプション(&O)", "-",
                       "ファイル転送(&T)", "ディレクトリ変更(&D)", "-", "ヘルプ：目次(&H)",
                       "バージョン情報(&I)", "-", "終了(&Q)"}));
    EXPECT_EQ(options,
              (std::vector<std::string>{"フォント設定(&F)", "外部ソフト設定(&O)",
                                        "色セット選択(&C)", "-", "テンプレート編集(&K)",
                                        "バックアップから戻す(&B)", "-", "ｳｲﾝﾄﾞｳ： ﾄｯﾌﾟ→普通(&W)",
                                        "ｱｲｺﾝ：  普通→ﾘｿｰｽ(&R)", "付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟOFF→ON(&P)",
                                        "レジューム ON→OFF(&A)", "全てのデスクトップに表示(&D)"}));
    // The windows that do not exist yet are shown, disabled.
    for (const ui::MenuItem* i : {&test::probe(d).softwareItem, &test::probe(d).colourSetItem,
                                  &test::probe(d).templateEditorItem, &test::probe(d).transferItem,
                                  &test::probe(d).changeDirectoryItem, &test::probe(d).restoreItem})
        EXPECT_FALSE(i->enabled());
    // The external-software settings work once their dialog is there.
    ui::Form software(toolkit, ui::BorderStyle::Dialog);
    test::handOver(d, &DeskDialogs::software, &software);
    EXPECT_TRUE(test::probe(d).softwareItem.enabled());
    bool shown = false;
    toolkit.expectModal([&](ui::Form& f) {
        shown = &f == &software;
        f.setModalResult(ui::ModalResult::Cancel);
    });
    test::probe(d).softwareItem.click();
    EXPECT_TRUE(shown);
}

// ---- the timer

TEST_F(DeskWindowTest, TopPositionTakesEffectAtTheTwelfthTickAfterTheMenuOpened) {
    DeskWindow& d = ready();
    test::probe(d).iconArea.mouseUp(ui::MouseButton::Right, {}, 3, 3);  // opens the menu
    ASSERT_EQ(toolkit.popups.size(), 1u);
    EXPECT_EQ(d.core().TopHold, 1);
    test::probe(d).topPositionItem.click();
    for (int tick = 1; tick <= 11; ++tick) {
        toolkit.tickTimers();
        EXPECT_FALSE(d.stayOnTop()) << "tick " << tick;
    }
    toolkit.tickTimers();
    EXPECT_TRUE(d.stayOnTop());
    test::probe(d).topPositionItem.click();
    toolkit.tickTimers();
    EXPECT_FALSE(d.stayOnTop());
}

// ---- places a window system imposes

const std::string kCannotPlaceMessage =
    "このﾃﾞｨｽﾌﾟﾚｲｻｰﾊﾞｰでは、付箋を元の位置に置けません。\r\n"
    "記憶している位置は、付箋を動かした時だけ変わります。";

// A compositor that places every window itself shows the desk (stored at 600, 400) and
// note 3 (stored at 3, 6) at (32, 32), as its peers report; then the user or the window
// system does something to the note, and the program exits and starts again.
struct ImposedPlaceCase {
    const char* name;
    std::function<void(NoteWindow& note, headless::HeadlessToolkit& toolkit)> then;
    ui::Rect stored;  // note 3 at the next start
};

class ImposedPlace : public DeskWindowTest,
                     public ::testing::WithParamInterface<ImposedPlaceCase> {};

TEST_P(ImposedPlace, IsNeverStoredAsTheNotesPlace) {
    DeskWindow& d = ready({"Resume=1", "Icon X=600", "Icon Y=400"});
    NoteWindow* note = pasteAt(3);
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->bounds(), (ui::Rect{3, 6, 180, 60}));
    d.windowSystemMoved({32, 32, d.width(), d.height()}, ui::WindowMove::Placement);
    note->windowSystemMoved({32, 32, 180, 60}, ui::WindowMove::Placement);
    toolkit.expectDialog(kCannotPlaceMessage);
    toolkit.tickTimers();
    toolkit.tickTimers();  // said once only

    GetParam().then(*note, toolkit);
    expectExitDialog(true);
    test::probe(d).exitItem.click();

    desk.reset();
    DeskWindow& next = start();
    EXPECT_EQ((ui::Point{next.left(), next.top()}), (ui::Point{600, 400}));
    ASSERT_NE(next.pastedNote(3), nullptr);
    EXPECT_EQ(next.pastedNote(3)->bounds(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    DeskWindowTest, ImposedPlace,
    ::testing::Values(
        ImposedPlaceCase{
            "LeftAlone", [](NoteWindow&, headless::HeadlessToolkit&) {}, {3, 6, 180, 60}},
        ImposedPlaceCase{"MovedLaterByTheCompositor",
                         [](NoteWindow& note, headless::HeadlessToolkit&) {
                             note.windowSystemMoved({50, 70, 180, 60}, ui::WindowMove::Moved);
                         },
                         {3, 6, 180, 60}},
        // The pointer goes down on the left strip where the note is shown and moves it by
        // (200, 100): the note goes where the user put it.
        ImposedPlaceCase{
            "DraggedByItsStrip",
            [](NoteWindow& note, headless::HeadlessToolkit& toolkit) {
                toolkit.cursor = {37, 42};
                NoteWindowProbe(note).notePanel.mouseDown(ui::MouseButton::Left, {}, 5, 10);
                toolkit.cursor = {237, 142};
                NoteWindowProbe(note).notePanel.mouseMove({}, 5, 10);
                NoteWindowProbe(note).notePanel.mouseUp(ui::MouseButton::Left, {}, 5, 10);
            },
            {232, 132, 180, 60}},
        // The right edge dragged 20 to the right where the note is shown: 20 wider, and
        // still at its own place.
        ImposedPlaceCase{
            "WidenedByItsRightEdge",
            [](NoteWindow& note, headless::HeadlessToolkit& toolkit) {
                toolkit.cursor = {32 + 178, 62};
                NoteWindowProbe(note).notePanel.mouseDown(ui::MouseButton::Left, {}, 178, 30);
                toolkit.cursor = {32 + 198, 62};
                NoteWindowProbe(note).notePanel.mouseMove({}, 198, 30);
                NoteWindowProbe(note).notePanel.mouseUp(ui::MouseButton::Left, {}, 198, 30);
            },
            {3, 6, 200, 60}}),
    [](const auto& row) { return std::string(row.param.name); });

// A window manager that puts windows where asked (openbox) moves one later only when the
// user does, through it (Alt+drag): that place is the note's.
TEST_F(DeskWindowTest, WhereWindowsGoWhereAskedALaterMoveIsTheUsersAndNothingIsSaid) {
    DeskWindow& d = ready({"Resume=1"});
    d.windowSystemMoved(d.bounds(), ui::WindowMove::Placement);
    NoteWindow* note = pasteAt(1);
    ASSERT_NE(note, nullptr);
    note->windowSystemMoved(note->bounds(), ui::WindowMove::Placement);
    note->windowSystemMoved({90, 90, 180, 60}, ui::WindowMove::Moved);
    toolkit.tickTimers();
    EXPECT_TRUE(toolkit.dialogs.empty());
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    desk.reset();
    DeskWindow& next = start();
    ASSERT_NE(next.pastedNote(1), nullptr);
    EXPECT_EQ(next.pastedNote(1)->bounds(), (ui::Rect{90, 90, 180, 60}));
}

}  // namespace
}  // namespace zelpa
