// The arrange toolbar: its two layouts and folding, dragging and resizing it with the
// re-fit at the screen edges, the scroll bar and the sort buttons.
#include "ArrangeFixture.h"
#include "support/NoteWindowProbe.h"

#include "arrange/BarPictures.h"

namespace zelpa {
namespace {

using test::ArrangeTest;

class ArrangeToolbarTest : public ArrangeTest {
protected:
    // Three notes tiled in rows (horizontal toolbar at 0,0, 540 wide) or in columns.
    std::vector<NoteWindow*> tiled(bool rows,
                                   std::initializer_list<std::string_view> settings = {}) {
        start(settings);
        std::vector<NoteWindow*> notes = paste(3);
        (rows ? NoteWindowProbe(*notes[0]).menu.sizeInRowsItem
              : NoteWindowProbe(*notes[0]).menu.sizeInColumnsItem)
            .click();
        return notes;
    }

    // A drag on barPanel from the toolbar point (x, y), the pointer ending at (cx, cy).
    void drag(int x, int y, int cx, int cy) {
        toolkit.cursor = {bar->left() + x, bar->top() + y};
        bar->barPanel.mouseDown(ui::MouseButton::Left, {}, x, y);
        toolkit.cursor = {cx, cy};
        bar->barPanel.mouseMove({}, x, y);
        bar->barPanel.mouseUp(ui::MouseButton::Left, {}, x, y);
    }
};

TEST_F(ArrangeToolbarTest, ControlsHintsAndGlyphs) {
    start();
    const std::vector<std::pair<ui::Control*, const char*>> hints{
        {&bar->foldArea, "ツールバーの形状が変化します"},
        {&bar->ascendingButton, "付箋番号でソート（昇順）"},
        {&bar->descendingButton, "付箋番号でソート（降順）"},
        {&bar->byColourButton, "付箋色でソート"},
        {&bar->keywordFirstButton, "ｷｰﾜｰﾄﾞを含む付箋を前に"},
        {&bar->removeButton, "バーを消し、整列解除"}};
    for (const auto& [control, hint] : hints) {
        EXPECT_EQ(control->hint(), test::sj(hint));
        EXPECT_TRUE(control->showHint());
    }
    EXPECT_EQ(bar->borderStyle(), ui::BorderStyle::None);
    EXPECT_FALSE(bar->visible());
    EXPECT_TRUE(bar->ascendingButton.down());
    EXPECT_EQ(bar->firstNotePanel.caption(), "100");
    for (ui::SpeedButton* b : {&bar->removeButton, &bar->ascendingButton, &bar->descendingButton,
                               &bar->byColourButton, &bar->keywordFirstButton}) {
        EXPECT_EQ(b->glyph().width(), 3 * barpictures::kGlyphSize);
        EXPECT_EQ(b->glyphCount(), 3);
    }
    EXPECT_EQ(bar->horizontalGrip.picture().width(), 114);
    EXPECT_EQ(bar->verticalGrip.picture().height(), 105);
    // Five different glyphs.
    EXPECT_NE(bar->ascendingButton.glyph(), bar->descendingButton.glyph());
    EXPECT_NE(bar->byColourButton.glyph(), bar->keywordFirstButton.glyph());
}

TEST_F(ArrangeToolbarTest, HorizontalAndVerticalLayouts) {
    tiled(true);
    EXPECT_EQ(bar->ascendingButton.bounds(), (ui::Rect{116, 3, 25, 25}));
    EXPECT_EQ(bar->removeButton.bounds(), (ui::Rect{220, 3, 25, 25}));
    EXPECT_EQ(bar->startScroll.bounds(), (ui::Rect{255, 10, 163, 16}));
    EXPECT_EQ(bar->countPanel.bounds(), (ui::Rect{451, 8, 25, 19}));
    EXPECT_EQ(bar->foldArea.bounds(), (ui::Rect{2, 1, 27, 28}));
    EXPECT_FALSE(bar->verticalGrip.visible());
    bar->Tiling->TileInColumns(180, 1);
    EXPECT_TRUE(bar->vertical());
    EXPECT_FALSE(bar->horizontalGrip.visible());
    EXPECT_EQ(bar->keywordFirstButton.bounds(), (ui::Rect{3, 180, 25, 25}));
    EXPECT_EQ(bar->startScroll.kind(), ui::ScrollBarKind::Vertical);
    EXPECT_EQ(bar->startScroll.bounds(), (ui::Rect{11, 242, 16, 161}));
    EXPECT_EQ(bar->firstNotePanel.bounds(), (ui::Rect{4, 406, 25, 19}));
    EXPECT_EQ(bar->foldArea.bounds(), (ui::Rect{1, 2, 27, 28}));
}

TEST_F(ArrangeToolbarTest, FoldingAHorizontalToolbarAndTilingItAgain) {
    std::vector<NoteWindow*> notes = tiled(true);
    bar->foldArea.click();
    EXPECT_EQ(bar->height(), 6);
    EXPECT_EQ(bar->top(), 25);
    EXPECT_EQ(bar->horizontalGrip.height(), 1);
    EXPECT_FALSE(bar->ascendingButton.visible());
    EXPECT_EQ(bar->barPanel.bounds(), (ui::Rect{0, 0, bar->width(), 6}));
    bar->foldArea.click();
    EXPECT_EQ(bar->height(), 31);
    EXPECT_EQ(bar->top(), 0);
    EXPECT_TRUE(bar->removeButton.visible());

    bar->foldArea.click();
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();  // tiled in rows again: stays folded
    EXPECT_EQ(bar->height(), 6);
    EXPECT_FALSE(bar->ascendingButton.visible());
    EXPECT_EQ(notes[0]->top(), bar->top() + 6);
    // Hidden and shown again, still folded; a change of orientation unfolds it.
    bar->removeButton.press();
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    EXPECT_EQ(bar->height(), 6);
    NoteWindowProbe(*notes[0]).menu.sizeInColumnsItem.click();
    EXPECT_EQ(bar->width(), 31);
    EXPECT_TRUE(bar->ascendingButton.visible());
}

TEST_F(ArrangeToolbarTest, FoldingAVerticalToolbarMovesItRight) {
    tiled(false);
    const int left = bar->left();
    bar->foldArea.click();
    EXPECT_EQ(bar->width(), 6);
    EXPECT_EQ(bar->left(), left + 25);
    EXPECT_EQ(bar->verticalGrip.width(), 1);
    bar->foldArea.click();
    EXPECT_EQ(bar->width(), 31);
    EXPECT_EQ(bar->left(), left);
}

struct PointerCase {
    std::string name;
    int x, y;
    ui::Cursor horizontal;
};

TEST_F(ArrangeToolbarTest, PointerShapesAtTheEnds) {
    tiled(true);
    for (const PointerCase& c : {PointerCase{"LeftEnd", 3, 10, ui::Cursor::SizeWE},
                                 PointerCase{"RightEnd", bar->width() - 3, 10, ui::Cursor::SizeWE},
                                 PointerCase{"Middle", 200, 10, ui::Cursor::Arrow}}) {
        bar->barPanel.mouseMove({}, c.x, c.y);
        EXPECT_EQ(bar->barPanel.cursor(), c.horizontal) << c.name;
    }
    bar->Tiling->TileInColumns(180, 1);
    bar->barPanel.mouseMove({}, 10, 2);
    EXPECT_EQ(bar->barPanel.cursor(), ui::Cursor::SizeNS);
    bar->barPanel.mouseMove({}, 3, 100);
    EXPECT_EQ(bar->barPanel.cursor(), ui::Cursor::Arrow);
}

TEST_F(ArrangeToolbarTest, DraggingTheMiddleMovesItAndTilesAgain) {
    std::vector<NoteWindow*> notes = tiled(true);
    drag(200, 10, 300, 110);
    EXPECT_EQ((ui::Point{bar->left(), bar->top()}), (ui::Point{100, 100}));
    EXPECT_EQ((ui::Point{notes[0]->left(), notes[0]->top()}), (ui::Point{100, 131}));
    EXPECT_EQ(setting("ToolBar X"), "100");
    EXPECT_EQ(setting("ToolBar Y"), "100");
    EXPECT_EQ(bar->Drag.active, 0);
}

TEST_F(ArrangeToolbarTest, TheGripsReportTheirPressPointShifted) {
    tiled(true);
    toolkit.cursor = {50, 10};
    bar->horizontalGrip.mouseDown(ui::MouseButton::Left, {}, 48, 7);
    EXPECT_EQ((ui::Point{bar->Drag.pressX, bar->Drag.pressY}), (ui::Point{50, 10}));
    bar->horizontalGrip.mouseUp(ui::MouseButton::Left, {}, 48, 7);
}

struct EdgeCase {
    std::string name;
    bool rows;   // the toolbar starts horizontal
    int x, y;    // the press point in the toolbar
    int cx, cy;  // where the pointer lets go
    bool endsHorizontal;
    ui::Point place;  // the toolbar's place after the re-fit and the tiling
};

class Edges : public ArrangeToolbarTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(Edges, ReFitAtTheScreenEdges) {
    const EdgeCase& c = GetParam();
    tiled(c.rows, {"Sort Width=180", "Sort Height=60"});
    drag(c.x, c.y, c.cx, c.cy);
    EXPECT_EQ(bar->horizontal(), c.endsHorizontal);
    EXPECT_EQ(bar->vertical(), !c.endsHorizontal);
    EXPECT_EQ((ui::Point{bar->left(), bar->top()}), c.place);
}

// The screen is 640 x 480; the horizontal toolbar is 540 x 31, the vertical one 31 x 241.
INSTANTIATE_TEST_SUITE_P(
    Cases, Edges,
    ::testing::Values(
        EdgeCase{
            "PastTheLeftWithThePointerAtZeroTurnsVertical", true, 200, 10, 0, 100, false, {0, 90}},
        EdgeCase{"PastTheLeftElsewhereStaysHorizontal", true, 200, 10, 5, 100, true, {0, 90}},
        EdgeCase{"PastTheRightAtTheEdgeTurnsVertical", true, 200, 10, 638, 100, false, {100, 90}},
        // Dropped past the right edge away from it: stays, overhanging.
        EdgeCase{"PastTheRightAwayFromTheEdgeStays", true, 200, 10, 600, 100, true, {400, 90}},
        // A horizontal toolbar past the bottom goes up by its height and the remembered
        // row height, which the first re-fit has not read yet (0); the tiling then takes
        // it back far enough for a first row of 60 to fit (480 - 31 - 60).
        EdgeCase{"HorizontalPastTheBottom", true, 200, 10, 300, 470, true, {100, 389}},
        EdgeCase{"PastTheTopClampsToZero", true, 200, 10, 300, 2, true, {100, 0}},
        EdgeCase{"VerticalPastTheTopAtZeroTurnsHorizontal", false, 10, 100, 100, 0, true, {90, 0}},
        EdgeCase{"VerticalPastTheBottomAtTheEdgeTurnsHorizontal",
                 false,
                 10,
                 100,
                 50,
                 478,
                 true,
                 {40, 239}},
        EdgeCase{
            "VerticalPastTheBottomAwayFromTheEdgeStays", false, 10, 100, 50, 470, false, {40, 370}},
        // Back by its width (640 - 31), then, for the tiling, by a column of 180 more.
        EdgeCase{
            "VerticalPastTheRightGoesBackByItsWidth", false, 10, 100, 630, 150, false, {429, 50}}),
    test::CaseName());

struct ResizeCase {
    std::string name;
    int endX;
    int width;
};

class Resize : public ArrangeToolbarTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(Resize, TheRightEndSetsTheWidthBeforeTheTiling) {
    tiled(true, {"Sort Height=60"});
    drag(bar->width() - 2, 10, GetParam().endX, 10);
    EXPECT_EQ(bar->width(), GetParam().width);
}

// 300 becomes 484 (two notes a row, the scroll bar shown); 200 becomes 255 (one a row).
INSTANTIATE_TEST_SUITE_P(Cases, Resize,
                         ::testing::Values(ResizeCase{"At300", 300, 484},
                                           ResizeCase{"At200", 200, 255}),
                         test::CaseName());

// Only the row tiling has run: no column width was ever stored. Turning the toolbar
// vertical tiles with the width of the note the command came from, instead of equalizing
// every note to nothing and stacking them in one place.
TEST_F(ArrangeToolbarTest, AFirstTurnToColumnsTakesTheCurrentNotesWidth) {
    std::vector<NoteWindow*> notes = tiled(true);
    ASSERT_EQ(setting("Sort Width"), "(none)");
    notes[1]->setWidth(150);
    drag(200, 10, 0, 100);
    ASSERT_TRUE(bar->vertical());
    for (NoteWindow* n : notes)
        EXPECT_EQ(n->width(), 180) << NoteWindowProbe(*n).numberLabel.caption();
    EXPECT_EQ(setting("Sort Width"), "180");
    // One column below the other, not stacked.
    EXPECT_EQ(notes[1]->top(), notes[0]->top() + notes[0]->height());
    EXPECT_EQ(notes[2]->top(), notes[1]->top() + notes[1]->height());
}

// A toolbar stored near the screen's bottom (480 lines) still has its first row of notes
// on the screen, and the place it was given is the one stored.
TEST_F(ArrangeToolbarTest, AToolbarStoredAtTheBottomLeavesRoomForTheFirstRow) {
    std::vector<NoteWindow*> notes = tiled(true, {"ToolBar Y=460", "Sort Height=60"});
    EXPECT_EQ(bar->top(), 480 - 31 - 60);
    EXPECT_EQ(notes[0]->top(), 480 - 60);
    EXPECT_EQ(setting("ToolBar Y"), "389");
}

// Folded at the top, tiled again (which puts it back at 0) and unfolded: it stays on the
// screen with its buttons in reach.
TEST_F(ArrangeToolbarTest, UnfoldingAtTheTopKeepsTheToolbarOnTheScreen) {
    std::vector<NoteWindow*> notes = tiled(true);
    bar->foldArea.click();
    ASSERT_EQ(bar->top(), 25);
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    ASSERT_EQ(bar->height(), 6);
    ASSERT_EQ(bar->top(), 0);
    bar->foldArea.click();
    EXPECT_EQ(bar->height(), 31);
    EXPECT_EQ(bar->top(), 0);
    EXPECT_TRUE(bar->removeButton.visible());
}

TEST_F(ArrangeToolbarTest, ASecondReFitGoesBackByTheRememberedColumnWidth) {
    tiled(false, {"Sort Width=180"});
    drag(10, 100, 100, 150);  // the first re-fit reads "Sort Width"
    drag(10, 100, 630, 150);
    EXPECT_EQ(bar->left(), 640 - 31 - 180);
}

TEST_F(ArrangeToolbarTest, TheLeftEndResizesFromTheLeft) {
    tiled(true, {"Sort Height=60"});
    drag(2, 10, 100, 10);
    // 540 - 100 = 440 wide from 100: made 484, then the tiling's rule (two a row, 360).
    EXPECT_EQ(bar->left(), 100);
    EXPECT_EQ(bar->width(), 484);
}

TEST_F(ArrangeToolbarTest, AnEndDraggedPastTheOtherGivesTheSmallestSize) {
    tiled(false, {"Sort Width=180"});
    // The top end of the 241-high toolbar at 0 dragged down to 302, past its bottom.
    toolkit.cursor = {10, 2};
    bar->barPanel.mouseDown(ui::MouseButton::Left, {}, 10, 2);
    toolkit.cursor = {10, 302};
    bar->barPanel.mouseMove({}, 10, 2);
    EXPECT_EQ(bar->Drag.height, 241 + 0 - 302);
    EXPECT_EQ(bar->height(), 1);
    bar->barPanel.mouseUp(ui::MouseButton::Left, {}, 10, 2);
    EXPECT_EQ(bar->height(), 241);
    EXPECT_EQ(bar->top(), 302);
}

TEST_F(ArrangeToolbarTest, TheScrollBarChoosesTheFirstNote) {
    start();
    std::vector<NoteWindow*> notes = paste(12);
    notes[0]->setBounds({0, 0, 100, 60});
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();  // five a row in 560
    EXPECT_EQ(bar->startScroll.min(), 1);
    EXPECT_EQ(bar->startScroll.max(), 8);
    bar->startScroll.userScroll(3);
    EXPECT_EQ((ui::Point{notes[2]->left(), notes[2]->top()}), (ui::Point{0, 31}));
    EXPECT_EQ((ui::Point{notes[7]->left(), notes[7]->top()}), (ui::Point{0, 91}));
    EXPECT_EQ(bar->firstNotePanel.caption(), "3");
    EXPECT_EQ(setting("Sort Start"), "3");
    EXPECT_TRUE(bar->ascendingButton.down());
}

TEST_F(ArrangeToolbarTest, ASortButtonSortsFromTheFirstAndStaysPressed) {
    std::vector<NoteWindow*> notes = tiled(true);
    bar->descendingButton.press();
    EXPECT_EQ(setting("Sort"), "1");
    EXPECT_TRUE(bar->descendingButton.down());
    EXPECT_FALSE(bar->ascendingButton.down());
    EXPECT_EQ((ui::Point{notes[2]->left(), notes[2]->top()}), (ui::Point{0, 31}));
    bar->descendingButton.press();  // pressed again it stays down
    EXPECT_TRUE(bar->descendingButton.down());
    bar->byColourButton.press();
    EXPECT_EQ(setting("Sort"), "2");
    EXPECT_FALSE(bar->descendingButton.down());
}

TEST_F(ArrangeToolbarTest, ShowingPressesTheButtonOfTheStoredSort) {
    tiled(true, {"Sort=2"});
    EXPECT_TRUE(bar->byColourButton.down());
    EXPECT_FALSE(bar->ascendingButton.down());
}

TEST_F(ArrangeToolbarTest, ClosingOnlyHidesIt) {
    tiled(true);
    EXPECT_TRUE(bar->close());
    EXPECT_FALSE(bar->visible());
}

}  // namespace
}  // namespace zelpa
