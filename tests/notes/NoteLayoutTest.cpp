// The note window's rules that stand on their own: cursor shapes and the drag rule.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "notes/NoteLayout.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

namespace nl = notelayout;

struct CursorCase {
    std::string name;
    int x, y;
    ui::Cursor cursor;
};
void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.name;
}

class CursorShape : public ::testing::TestWithParam<CursorCase> {};

// A panel of 180 x 60.
TEST_P(CursorShape, EdgesShowTheResizeCursors) {
    EXPECT_EQ(nl::cursorAt(GetParam().x, GetParam().y, 180, 60), GetParam().cursor);
}

// The points sit on the borders of the zones. At x 90 the top edge ends with y 3, yet at the right
// edge y 4 still belongs to the corner. The strip at x 10 and the separator at x 18 keep the arrow
// even at y 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CursorShape,
    ::testing::Values(CursorCase{"Inside", 90, 30, ui::Cursor::Arrow},
                      CursorCase{"StripTopStaysArrow", 10, 1, ui::Cursor::Arrow},
                      CursorCase{"OnTheSeparatorStaysArrow", 18, 1, ui::Cursor::Arrow},
                      CursorCase{"TopEdge", 19, 3, ui::Cursor::SizeNS},
                      CursorCase{"FourBelowTheTopIsInside", 90, 4, ui::Cursor::Arrow},
                      CursorCase{"BottomEdge", 90, 57, ui::Cursor::SizeNS},
                      CursorCase{"RightEdge", 176, 30, ui::Cursor::SizeWE},
                      CursorCase{"TopRightCorner", 179, 4, ui::Cursor::SizeNESW},
                      CursorCase{"BottomRightCorner", 177, 56, ui::Cursor::SizeNWSE}),
    test::CaseName());

struct ActionCase {
    std::string name;
    int downX, downY;
    nl::DragAction action;
};
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

class DragActionRule : public ::testing::TestWithParam<ActionCase> {};

TEST_P(DragActionRule, WhereTheButtonWentDownChoosesTheAction) {
    EXPECT_EQ(nl::dragActionAt(GetParam().downX, GetParam().downY, 180, 60), GetParam().action);
}

// The strip wins over the edges, so a press at y 0 or y 59 there still moves the note. On the
// right, x 175 is the bottom edge alone while x 176 takes in the right edge, and the top corner
// ends between y 4 and y 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragActionRule,
    ::testing::Values(ActionCase{"StripMovesEvenAtTheTop", 17, 0, nl::DragAction::Move},
                      ActionCase{"StripMovesEvenAtTheBottom", 0, 59, nl::DragAction::Move},
                      ActionCase{"SeparatorDoesNothing", 18, 2, nl::DragAction::None},
                      ActionCase{"TopEdge", 19, 4, nl::DragAction::TopEdge},
                      ActionCase{"BottomEdge", 175, 56, nl::DragAction::BottomEdge},
                      ActionCase{"InsideDoesNothing", 90, 30, nl::DragAction::None},
                      ActionCase{"RightEdge", 176, 5, nl::DragAction::RightEdge},
                      ActionCase{"TopRight", 176, 4, nl::DragAction::TopRight},
                      ActionCase{"BottomRight", 179, 56, nl::DragAction::BottomRight}),
    test::CaseName());

TEST(DragStep, CornersCombineTheRightEdgeWithTheTopOrBottomEdge) {
    const ui::Rect window{100, 100, 180, 60};
    // The press is at (178, 2). The other two numbers are its gaps to the right and bottom edges:
    // 180 - 178 = 2 and 60 - 2 = 58.
    const nl::DragStart start{178, 2, 2, 58};
    const nl::DragStep topRight = nl::dragStep(nl::DragAction::TopRight, start, window, {250, 90});
    // The pointer is in screen coordinates. The top goes to 90 - 2 = 88 while the bottom stays at
    // 160, which makes the height 72; the width is 250 - 100 + 2 = 152.
    EXPECT_EQ(topRight.window, (ui::Rect{100, 88, 152, 72}));
    EXPECT_TRUE(topRight.widthSet);
    EXPECT_TRUE(topRight.heightSet);
    const nl::DragStep moved = nl::dragStep(nl::DragAction::Move, start, window, {250, 90});
    // A move puts the pressed point back under the pointer: 250 - 178 = 72 and 90 - 2 = 88.
    EXPECT_EQ(moved.window, (ui::Rect{72, 88, 180, 60}));
    EXPECT_FALSE(moved.widthSet || moved.heightSet);
}

TEST(FitToPicture, SmallPicturesGetTheMinimumArea) {
    // The picture area is at least 46 by 34, and the window adds 27 by 8 around it: 46 + 27 = 73
    // and 34 + 8 = 42.
    EXPECT_EQ(nl::fittedWindow(20, 10), (nl::Size{73, 42}));
    // Each side is raised on its own: the width 20 becomes 46, the height 80 stays.
    EXPECT_EQ(nl::fittedPictureArea(20, 80), (nl::Size{46, 80}));
    EXPECT_EQ(nl::fittedWindow(0, 0), (nl::Size{73, 42}));  // no picture at all
    // Above the minimum only the surround is added: 300 + 27 = 327 and 200 + 8 = 208.
    EXPECT_EQ(nl::fittedWindow(300, 200), (nl::Size{327, 208}));
}

}  // namespace
}  // namespace zelpa
