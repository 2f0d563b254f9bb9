// The mouse on a note: a press on the panel or in the strip, the drag that follows and
// the release, and the panel's hint.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "notes/BareDeskFixture.h"
#include "notes/NoteWindow.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Types.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using notetest::Stored;

// Presses, drags and releases the mouse on pasted notes and checks where the window ends up. The
// point of the press picks the kind of drag, and from then on the window follows the toolkit's
// screen cursor, not the coordinates in the move event. While the button is down the panel keeps
// up with the window, but the minimum size and a template's fixed size wait for the release.
// DragRule traces this over a table of presses; the plain tests look at the state between two
// moves and at the panel's hint.
class NoteMouseTest : public notetest::BareDeskFixture {};

// A press on the panel moves the note, sizes it or does nothing, depending on where it lands; a
// press on the number label or the view indicator moves it.
enum class Target { Panel, Number, Indicator };

// One drag from press to release. The cases name their fields with designated initializers, which
// must keep the order of declaration; a size left out would be 0 and not a note's real size.
struct DragCase {
    std::string name;
    Stored stored{};
    Target target = Target::Panel;
    ui::Point down;   // in the coordinates of the control pressed
    ui::Point moved;  // the cursor on the screen at the move
    // The panel's cursor during the drag, checked before the release. It stays Arrow for moves and
    // for a press that does nothing.
    ui::Cursor cursor = ui::Cursor::Arrow;
    // The window on the screen after the release, when the minimum size and the template have had
    // their say.
    ui::Rect released;
    // The size the text view remembers, which is not the same as the window's: a release that
    // snaps the window back leaves the dragged size here.
    int textViewW, textViewH;
    bool panelPressFirst = false;  // a press and release on the right edge before
};
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class DragRule : public NoteMouseTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragRule, TheButtonDownPointDecidesWhatTheDragDoes) {
    const DragCase& c = GetParam();
    NoteWindow& note = paste(2, c.stored);
    // This leaves the panel with a right-edge press behind it. The press on the number label that
    // follows must still move the note, so nothing of the earlier sizing may carry over.
    if (c.panelPressFirst) {
        NoteWindowProbe(note).notePanel.mouseDown(ui::MouseButton::Left, {}, 178, 30);
        NoteWindowProbe(note).notePanel.mouseUp(ui::MouseButton::Left, {}, 178, 30);
    }
    // Panel, label and image are different classes, so each branch is cast to the common base;
    // without the casts the conditional has no common type to bind to.
    ui::Control& target = c.target == Target::Panel
                              ? static_cast<ui::Control&>(NoteWindowProbe(note).notePanel)
                          : c.target == Target::Number
                              ? static_cast<ui::Control&>(NoteWindowProbe(note).numberLabel)
                              : static_cast<ui::Control&>(NoteWindowProbe(note).viewIndicator);
    target.mouseDown(ui::MouseButton::Left, {}, c.down.x, c.down.y);
    // The move event below repeats the coordinates of the press, so a drag that went by them would
    // leave the window where it was. The new position is in the toolkit's cursor, which has to be
    // set before the move.
    toolkit.cursor = c.moved;
    target.mouseMove({}, c.down.x, c.down.y);
    EXPECT_EQ(NoteWindowProbe(note).notePanel.cursor(), c.cursor);
    target.mouseUp(ui::MouseButton::Left, {}, c.down.x, c.down.y);
    // The flag has to be down after a press that started no drag as well, as in InsideDoesNothing.
    EXPECT_FALSE(NoteWindowProbe(note).Dragging);
    EXPECT_EQ(note.bounds(), c.released);
    EXPECT_EQ(NoteWindowProbe(note).notePanel.bounds(),
              (ui::Rect{0, 0, c.released.width, c.released.height}));
    EXPECT_EQ(NoteWindowProbe(note).TextViewWidth, c.textViewW);
    EXPECT_EQ(NoteWindowProbe(note).TextViewHeight, c.textViewH);
}

// The note starts at 100,100 with 180x60. A sized edge keeps its distance from the cursor: pressed
// at x 178 the gap is 2, so a cursor at 300 gives a width of 300 + 2 - 100 = 202. The top edge
// moves with the bottom fixed at 160: pressed at y 2, a cursor at 112 puts the top at 110 and
// leaves a height of 50. On the indicator the control's own place counts too: 237 - 6 - 31 = 200.
// Below the minimum, 22x12 is remembered while the window becomes 73x42.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragRule,
    ::testing::Values(DragCase{.name = "LeftStripMovesWithoutResizing",
                               .target = Target::Panel,
                               .down = {5, 30},
                               .moved = {155, 170},
                               .cursor = ui::Cursor::Arrow,
                               .released = {150, 140, 180, 60},
                               .textViewW = 180,
                               .textViewH = 60},
                      DragCase{.name = "TopEdgeDownByTenMovesTheTopAndShortens",
                               .target = Target::Panel,
                               .down = {50, 2},
                               .moved = {150, 112},
                               .cursor = ui::Cursor::SizeNS,
                               .released = {100, 110, 180, 50},
                               .textViewW = 180,
                               .textViewH = 50},
                      DragCase{.name = "BottomEdgeKeepsTheGapToTheEdge",
                               .target = Target::Panel,
                               .down = {50, 58},
                               .moved = {150, 180},
                               .cursor = ui::Cursor::SizeNS,
                               .released = {100, 100, 180, 82},
                               .textViewW = 180,
                               .textViewH = 82},
                      DragCase{.name = "RightEdgeWidens",
                               .target = Target::Panel,
                               .down = {178, 30},
                               .moved = {300, 130},
                               .cursor = ui::Cursor::SizeWE,
                               .released = {100, 100, 202, 60},
                               .textViewW = 202,
                               .textViewH = 60},
                      DragCase{.name = "TopRightCorner",
                               .target = Target::Panel,
                               .down = {178, 2},
                               .moved = {250, 90},
                               .cursor = ui::Cursor::SizeNESW,
                               .released = {100, 88, 152, 72},
                               .textViewW = 152,
                               .textViewH = 72},
                      DragCase{.name = "BottomRightCorner",
                               .target = Target::Panel,
                               .down = {178, 58},
                               .moved = {320, 200},
                               .cursor = ui::Cursor::SizeNWSE,
                               .released = {100, 100, 222, 102},
                               .textViewW = 222,
                               .textViewH = 102},
                      DragCase{.name = "InsideDoesNothing",
                               .target = Target::Panel,
                               .down = {90, 30},
                               .moved = {300, 300},
                               .cursor = ui::Cursor::Arrow,
                               .released = {100, 100, 180, 60},
                               .textViewW = 180,
                               .textViewH = 60},
                      DragCase{.name = "NumberLabelMovesWhateverTheLastGaps",
                               .target = Target::Number,
                               .down = {2, 2},
                               .moved = {205, 305},
                               .cursor = ui::Cursor::Arrow,
                               .released = {200, 300, 180, 60},
                               .textViewW = 180,
                               .textViewH = 60,
                               .panelPressFirst = true},
                      DragCase{.name = "ViewIndicatorMoves",
                               .target = Target::Indicator,
                               .down = {6, 6},
                               .moved = {210, 237},
                               .cursor = ui::Cursor::Arrow,
                               .released = {200, 200, 180, 60},
                               .textViewW = 180,
                               .textViewH = 60},
                      DragCase{.name = "Template2DraggedWiderReturnsOnRelease",
                               .stored = {.tpl = 2},
                               .target = Target::Panel,
                               .down = {238, 50},
                               .moved = {400, 150},
                               .cursor = ui::Cursor::SizeWE,
                               .released = {100, 100, 240, 100},
                               .textViewW = 302,
                               .textViewH = 60},
                      DragCase{.name = "DraggedBelowTheMinimumSnapsBackOnRelease",
                               .target = Target::Panel,
                               .down = {178, 58},
                               .moved = {120, 110},
                               .cursor = ui::Cursor::SizeNWSE,
                               .released = {100, 100, 73, 42},
                               .textViewW = 22,
                               .textViewH = 12}),
    test::CaseName());

// The right button drags like the left one. With the press at x 238 of 240 the gap is 2, so the
// cursor at 400 gives a width of 302.
TEST_F(NoteMouseTest, NoLayoutPassRunsWhileTheButtonIsDownButThePanelFollows) {
    NoteWindow& note = paste(2, {.tpl = 2});
    NoteWindowProbe(note).notePanel.mouseDown(ui::MouseButton::Right, {}, 238, 50);
    toolkit.cursor = {400, 150};
    // Read before the move, since the check after it compares the text area with its place before
    // the drag.
    const ui::Rect memo = NoteWindowProbe(note).textArea.bounds();
    NoteWindowProbe(note).notePanel.mouseMove({}, 238, 50);
    EXPECT_EQ(note.width(), 302);  // the template does not pull it back yet
    EXPECT_EQ(NoteWindowProbe(note).textArea.bounds(), memo);  // the layout waits for the release
    // The panel follows the window, so what the drag uncovers shows the note; the press
    // stays a right-edge press although the panel is wider now.
    EXPECT_EQ(NoteWindowProbe(note).notePanel.bounds(), (ui::Rect{0, 0, 302, 100}));
    // The second move gives 420 + 2 - 100 = 322, measured with the gap of 2 from the press and not
    // with the panel's width of 302.
    toolkit.cursor = {420, 150};
    NoteWindowProbe(note).notePanel.mouseMove({}, 238, 50);
    EXPECT_EQ(note.width(), 322);
    EXPECT_EQ(NoteWindowProbe(note).notePanel.width(), 322);
    // A release that arrives at the text area must end the drag too. The layout then runs and
    // template 2 takes its width of 240 back.
    NoteWindowProbe(note).textArea.mouseUp(ui::MouseButton::Right, {}, 10,
                                           10);  // released over the text
    EXPECT_EQ(note.width(), 240);
}

TEST_F(NoteMouseTest, TheNumberPopUpOptionDecidesThePanelHint) {
    NoteWindow& note = paste(2, {});
    EXPECT_FALSE(NoteWindowProbe(note).notePanel.showHint());
    // The option changes after the paste and the next mouse move picks it up, so an open note
    // needs no new paste. A value of 1 turns the panel's hint on.
    desk.settings.NoPopUp = 1;
    NoteWindowProbe(note).notePanel.mouseMove({}, 90, 30);
    EXPECT_TRUE(NoteWindowProbe(note).notePanel.showHint());
    EXPECT_TRUE(NoteWindowProbe(note).numberLabel.showHint());  // the labels always show theirs
}

}  // namespace
}  // namespace zelpa
