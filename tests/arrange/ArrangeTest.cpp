// The tiling in the desk: the note menu's four arrangements, the toolbar they show, the
// settings they keep, the re-tiling when a note closes and the toolbar at exit.
#include "ArrangeFixture.h"
#include "support/NoteWindowProbe.h"

#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

using test::ArrangeTest;

// The places come in the order of the notes passed in, not in screen order, so a reversed tiling
// shows as falling x values.
std::vector<ui::Point> placesOf(ArrangeTest&, const std::vector<NoteWindow*>& notes) {
    std::vector<ui::Point> out;
    for (NoteWindow* n : notes) out.push_back({n->left(), n->top()});
    return out;
}

TEST_F(ArrangeTest, SameSizeInRowsTilesBelowTheToolbarAndKeepsTheSettings) {
    start();
    std::vector<NoteWindow*> notes = paste(3);
    // Only the commanding note gets 150 x 70; the others are still 180 x 60, so finding that size
    // on them shows that they took it from this note.
    notes[0]->setBounds({notes[0]->left(), notes[0]->top(), 150, 70});
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();

    EXPECT_TRUE(bar->visible());
    EXPECT_TRUE(bar->horizontal());
    EXPECT_EQ(bar->top(), 0);
    EXPECT_EQ(bar->height(), 31);
    // 560 wide from its design: all three fit in the first row.
    EXPECT_EQ(placesOf(*this, notes), (std::vector<ui::Point>{{0, 31}, {150, 31}, {300, 31}}));
    for (NoteWindow* n : notes) {
        EXPECT_EQ(n->width(), 150);
        EXPECT_EQ(n->height(), 70);
        EXPECT_TRUE(NoteWindowProbe(*n).menu.sizeInRowsItem.checked());
        EXPECT_FALSE(NoteWindowProbe(*n).menu.heightInRowsItem.checked() ||
                     NoteWindowProbe(*n).menu.widthInColumnsItem.checked() ||
                     NoteWindowProbe(*n).menu.sizeInColumnsItem.checked());
    }
    // Everything is in the first row: no scroll bar, and the toolbar as wide as the row.
    EXPECT_FALSE(bar->startScroll.visible());
    EXPECT_FALSE(bar->firstNotePanel.visible());
    EXPECT_FALSE(bar->countPanel.visible());
    // Three notes of 150 make 450: the toolbar shrinks from 560 to the row it heads.
    EXPECT_EQ(bar->width(), 450);
    EXPECT_EQ(bar->barPanel.width(), 450);
    EXPECT_EQ(setting("ToolBar X"), "0");
    EXPECT_EQ(setting("ToolBar Y"), "0");
    EXPECT_EQ(setting("Sort"), "0");
    EXPECT_EQ(setting("Sort Height"), "70");
    EXPECT_EQ(setting("Sort Start"), "1");
    EXPECT_EQ(setting("Card Per Line"), "3");
    // The tiled places and sizes are the table's.
    EXPECT_EQ(desk->core().NoteTable[2].NoteW, 150);
}

// Every note placed takes the focus on its way; the keyboard ends in the note that gave
// the command, whichever place of the order it has, in rows and in columns.
TEST_F(ArrangeTest, TheKeyboardGoesBackToTheNoteThatGaveTheCommand) {
    start();
    std::vector<NoteWindow*> notes = paste(3);
    // Notes 1 and 2 command in turn, never note 3: in ascending order note 3 is placed last, so it
    // would keep the focus if the tiling did not hand it back.
    for (NoteWindow* commanding : {notes[0], notes[1]}) {
        for (const bool rows : {true, false}) {
            commanding->activate();
            NoteWindowProbe probe(*commanding);
            (rows ? probe.menu.sizeInRowsItem : probe.menu.sizeInColumnsItem).click();
            EXPECT_TRUE(commanding->active()) << "note " << commanding->number();
            EXPECT_EQ(toolkit.activeForm(), commanding);
        }
    }
}

TEST_F(ArrangeTest, RowsThatDoNotFitGoDownAndShowTheScrollBar) {
    start();
    std::vector<NoteWindow*> notes = paste(6);
    // The second row starts at 91, the toolbar's 31 plus one note height of 60.
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();  // 180 x 60: three in a 560 row
    EXPECT_EQ(
        placesOf(*this, notes),
        (std::vector<ui::Point>{{0, 31}, {180, 31}, {360, 31}, {0, 91}, {180, 91}, {360, 91}}));
    EXPECT_TRUE(bar->startScroll.visible());
    EXPECT_EQ(bar->firstNotePanel.caption(), "1");
    EXPECT_EQ(bar->countPanel.caption(), "6");
    // The toolbar follows the full row, 3 x 180 = 540, and not the 560 it had when the notes were
    // fitted.
    EXPECT_EQ(bar->width(), 540);
    // The 4 equals 6 notes less 3 per row plus 1; the test that starts at note 5 expects the same
    // 4, there 3 - 0 + 1.
    EXPECT_EQ(bar->startScroll.max(), 4);
    EXPECT_EQ(setting("Card Per Line"), "3");
}

TEST_F(ArrangeTest, SameSizeInColumnsTilesRightOfAVerticalToolbar) {
    start();
    std::vector<NoteWindow*> notes = paste(3);
    // Note 2 gives the command, yet note 1 still takes the first place: the order comes from the
    // sort kind and not from who commands.
    NoteWindowProbe(*notes[1]).menu.sizeInColumnsItem.click();
    EXPECT_TRUE(bar->vertical());
    EXPECT_EQ(bar->width(), 31);
    EXPECT_EQ(placesOf(*this, notes), (std::vector<ui::Point>{{31, 0}, {31, 60}, {31, 120}}));
    // The three stacked notes end at 180, so the vertical toolbar is not cut to the tiles as the
    // horizontal one is.
    EXPECT_EQ(bar->height(), 241);
    EXPECT_EQ(setting("Sort Width"), "180");
    // Tiling in columns stores the common width only; the height key is never written, where
    // tiling in rows stored "Sort Height".
    EXPECT_EQ(setting("Sort Height"), "(none)");
    for (NoteWindow* n : notes) EXPECT_TRUE(NoteWindowProbe(*n).menu.sizeInColumnsItem.checked());
}

TEST_F(ArrangeTest, WidthOnlyInColumnsAndHeightOnlyInRowsCheckTheirItems) {
    start();
    std::vector<NoteWindow*> notes = paste(2);
    NoteWindowProbe(*notes[0]).menu.widthInColumnsItem.click();
    for (NoteWindow* n : notes) {
        EXPECT_TRUE(NoteWindowProbe(*n).menu.widthInColumnsItem.checked());
        EXPECT_TRUE(NoteWindowProbe(*n).menu.sameWidthItem.checked());
        EXPECT_FALSE(NoteWindowProbe(*n).menu.sizeInColumnsItem.checked());
    }
    // The second command runs on the same notes without a reset, so the check mark of the first
    // has to go when the new one is set.
    NoteWindowProbe(*notes[0]).menu.heightInRowsItem.click();
    for (NoteWindow* n : notes) {
        EXPECT_TRUE(NoteWindowProbe(*n).menu.heightInRowsItem.checked());
        EXPECT_TRUE(NoteWindowProbe(*n).menu.sameHeightItem.checked());
        EXPECT_FALSE(NoteWindowProbe(*n).menu.widthInColumnsItem.checked());
    }
}

TEST_F(ArrangeTest, FromVerticalToHorizontalTheRowsAreAsWideAsTheScreen) {
    start();
    std::vector<NoteWindow*> notes = paste(5);
    // Both commands take their size from note 1, so the notes are 150 wide in the columns and in
    // the rows after them.
    notes[0]->setBounds({0, 0, 150, 60});
    NoteWindowProbe(*notes[0]).menu.sizeInColumnsItem.click();
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    // 31 wide from the vertical layout: the toolbar takes the screen's 640, four fit.
    EXPECT_EQ(notes[3]->left(), 450);
    EXPECT_EQ(notes[3]->top(), 31);
    // Note 5 no longer fits after 4 x 150 = 600 and opens the second row at 31 + 60 = 91; the
    // toolbar then narrows from 640 to those 600.
    EXPECT_EQ(notes[4]->left(), 0);
    EXPECT_EQ(notes[4]->top(), 91);
    EXPECT_EQ(bar->width(), 600);
}

TEST_F(ArrangeTest, SortFourPlacesNoNote) {
    // The other tests use the kinds 0, 1 and 3. With 4 the command still runs and writes its
    // settings, but it finds no note to place: the first note and the notes per row are both 0,
    // and the stored 4 is kept rather than replaced by a valid kind.
    start({"Sort=4"});
    std::vector<NoteWindow*> notes = paste(2);
    const ui::Rect before = notes[1]->bounds();
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    EXPECT_EQ(notes[1]->bounds(), before);
    EXPECT_EQ(bar->firstNotePanel.caption(), "0");
    EXPECT_EQ(setting("Card Per Line"), "0");
    EXPECT_EQ(setting("Sort"), "4");
}

TEST_F(ArrangeTest, StartFiveWithThreeNotesPlacesNothing) {
    start();
    paste(3);
    // Calls the tiling directly, because the menu has no way to pass a start. 60 is the height of
    // the notes and 5 the start, which lies past the last of the three notes; it is stored all the
    // same.
    test::probe(*desk).arranger()->TileInRows(60, 5);
    EXPECT_EQ(setting("Card Per Line"), "0");
    EXPECT_EQ(setting("Sort Start"), "5");
    EXPECT_EQ(bar->startScroll.max(), 4);
    EXPECT_EQ(bar->firstNotePanel.caption(), "0");
}

TEST_F(ArrangeTest, DescendingAndColourOrders) {
    start({"Sort=1"});
    std::vector<NoteWindow*> notes = paste(3);
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    // Kind 1 is descending: note 3 comes first at 0, note 2 at 180 and note 1 at 2 x 180 = 360.
    EXPECT_EQ(placesOf(*this, notes), (std::vector<ui::Point>{{360, 31}, {180, 31}, {0, 31}}));
}

TEST_F(ArrangeTest, KeywordSortPutsTheNotesWithTheKeywordFirst) {
    start({"Sort=3", "Sort Key=ab"});
    std::vector<NoteWindow*> notes = paste(3);
    // The keyword stands inside other text, so a match anywhere in the note counts. The text has
    // to be set before the command, which sorts by what the notes hold at that moment.
    NoteWindowProbe(*notes[2]).textArea.setText("xxabxx");
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    // Note 3 moves to the front, and notes 1 and 2 follow in ascending order.
    EXPECT_EQ(placesOf(*this, notes), (std::vector<ui::Point>{{180, 31}, {360, 31}, {0, 31}}));
    EXPECT_TRUE(bar->keywordFirstButton.down());
}

TEST_F(ArrangeTest, KeywordSortWithoutAMatchShowsAscendingWhileSortStaysThree) {
    start({"Sort=3", "Sort Key=zz"});
    std::vector<NoteWindow*> notes = paste(2);
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    // Shown for the first time, the toolbar presses the button of the stored kind.
    EXPECT_TRUE(bar->keywordFirstButton.down());
    // The second command is needed: only with the toolbar already shown does its button change to
    // the order really used, while the stored kind stays 3.
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    EXPECT_EQ(placesOf(*this, notes), (std::vector<ui::Point>{{0, 31}, {180, 31}}));
    EXPECT_TRUE(bar->ascendingButton.down());
    EXPECT_EQ(setting("Sort"), "3");
}

TEST_F(ArrangeTest, EqualizingRemovesEveryTemplate) {
    start();
    std::vector<NoteWindow*> notes = paste(2);
    NoteWindowProbe(*notes[1]).chooseTemplate(1);
    // Makes sure the template was there, or the checks for 0 below would prove nothing. It sits on
    // note 2 while note 1 commands, so the removal reaches notes other than the commanding one.
    ASSERT_EQ(notes[1]->templateLabelNumber(), 1);
    NoteWindowProbe(*notes[0]).menu.widthInColumnsItem.click();
    EXPECT_EQ(notes[1]->templateLabelNumber(), 0);
    EXPECT_TRUE(NoteWindowProbe(*notes[1]).templateColumn.text().empty());
    // The note's row in the table loses the template as well, not just the window.
    EXPECT_EQ(desk->core().NoteTable[2].NoteTemplate, 0);
}

TEST_F(ArrangeTest, AToolbarPositionOffTheScreensIsPulledBack) {
    start({"ToolBar X=700", "ToolBar Y=100"});
    std::vector<NoteWindow*> notes = paste(1);
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    // 700 lies beyond the 640 wide screen, so x goes back to 0; y = 100 is on the screen and
    // stays. The note follows at 100 + 31 = 131, and the corrected x replaces the stored one.
    EXPECT_EQ((ui::Point{bar->left(), bar->top()}), (ui::Point{0, 100}));
    EXPECT_EQ((ui::Point{notes[0]->left(), notes[0]->top()}), (ui::Point{0, 131}));
    EXPECT_EQ(setting("ToolBar X"), "0");
}

TEST_F(ArrangeTest, AToolbarOnASecondMonitorStaysThere) {
    // With a desktop 2560 wide, x = 1500 is a valid place although it is beyond 640, so nothing is
    // pulled back and the note starts under the toolbar at 10 + 31 = 41.
    toolkit.sys.desktop = {2560, 1024};
    start({"ToolBar X=1500", "ToolBar Y=10"});
    std::vector<NoteWindow*> notes = paste(1);
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    EXPECT_EQ((ui::Point{bar->left(), bar->top()}), (ui::Point{1500, 10}));
    EXPECT_EQ((ui::Point{notes[0]->left(), notes[0]->top()}), (ui::Point{1500, 41}));
}

TEST_F(ArrangeTest, ClosingANoteTilesTheOthersAgainAndTheLastClosesTheToolbar) {
    start();
    std::vector<NoteWindow*> notes = paste(3);
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    NoteWindowProbe(*notes[0]).menu.peelItem.click();  // peel
    // Notes 2 and 3 each move up one place, from 180 to 0 and from 360 to 180.
    EXPECT_EQ((ui::Point{notes[1]->left(), notes[1]->top()}), (ui::Point{0, 31}));
    EXPECT_EQ((ui::Point{notes[2]->left(), notes[2]->top()}), (ui::Point{180, 31}));
    EXPECT_EQ(bar->countPanel.caption(), "2");
    NoteWindowProbe(*notes[1]).menu.peelItem.click();
    // One note is still tiled, so the toolbar stays; it goes with the last.
    EXPECT_TRUE(bar->visible());
    NoteWindowProbe(*notes[2]).menu.peelItem.click();
    EXPECT_FALSE(bar->visible());
}

TEST_F(ArrangeTest, WithTheToolbarRemovedClosingANoteMovesNothing) {
    start();
    std::vector<NoteWindow*> notes = paste(3);
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    bar->removeButton.press();
    EXPECT_FALSE(bar->visible());
    NoteWindowProbe(*notes[0]).menu.peelItem.click();
    // Note 2 keeps the 180 it was tiled to; with the toolbar shown it would have moved to 0.
    EXPECT_EQ((ui::Point{notes[1]->left(), notes[1]->top()}), (ui::Point{180, 31}));
}

TEST_F(ArrangeTest, TheShutdownHidesTheToolbar) {
    start();
    std::vector<NoteWindow*> notes = paste(2);
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    ASSERT_TRUE(bar->visible());
    desk->close();
    EXPECT_FALSE(bar->visible());
    // The closing desk also writes the numbers of the two open notes, one to a line.
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_AUTO.DAT")), "1\r\n2\r\n");
}

TEST_F(ArrangeTest, AToolbarTheDeskLetGoTilesNothing) {
    start();
    std::vector<NoteWindow*> notes = paste(3);
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    desk->setDialogs({});
    // Letting go clears the toolbar's pointer to the tiling, so the scroll bar and the sort button
    // below must cope with a null one.
    EXPECT_EQ(bar->Tiling, nullptr);
    const ui::Rect before = notes[0]->bounds();
    bar->startScroll.userScroll(2);
    bar->descendingButton.press();
    EXPECT_EQ(notes[0]->bounds(), before);
    // The note menu's arrangement does nothing without a toolbar.
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    EXPECT_EQ(notes[0]->bounds(), before);
}

// A compositor showed both notes at a place of its own; the tiling, a command, places
// them, and that is what the exit stores.
TEST_F(ArrangeTest, TiledNotesStoreTheirTiledPlacesOverAnImposedOne) {
    start();
    std::vector<NoteWindow*> notes = paste(2);
    for (NoteWindow* n : notes) n->windowSystemMoved({32, 32, 180, 60}, ui::WindowMove::Placement);
    // A move of the Placement kind leaves the note's own position alone: left and top still give
    // the seeded 300 + n and 200 + n, not 32.
    EXPECT_EQ(placesOf(*this, notes), (std::vector<ui::Point>{{301, 201}, {302, 202}}));
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    desk->close();
    for (int n : {1, 2}) {
        const NoteRow& row = desk->core().NoteTable[static_cast<std::size_t>(n)];
        // Note 1 is stored at (0, 31) and note 2 at (180, 31), the tiled places.
        EXPECT_EQ((ui::Point{row.NoteX, row.NoteY}), (ui::Point{180 * (n - 1), 31})) << n;
    }
}

}  // namespace
}  // namespace zelpa
