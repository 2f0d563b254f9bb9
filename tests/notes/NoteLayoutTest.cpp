// The note window's rules that stand on their own: colours, cursor shapes and the drag rule.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "notes/NoteLayout.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

namespace nl = notelayout;

struct TextColourCase {
    std::string name;
    ui::Colour colour;
    int score;
    nl::TextColours expected;
};
void PrintTo(const TextColourCase& c, std::ostream* os) { *os << c.name; }


class TextColourRule : public ::testing::TestWithParam<TextColourCase> {};

TEST_P(TextColourRule, ScoreDecidesBetweenLightAndDarkText) {
    const TextColourCase& c = GetParam();
    EXPECT_EQ(nl::textColourScore(c.colour), c.score);
    EXPECT_EQ(nl::textColoursFor(c.colour), c.expected);
}

constexpr nl::TextColours kDark{ui::colours::White, ui::colours::Silver};
constexpr nl::TextColours kLight{ui::colours::Black, ui::colours::Grey};

INSTANTIATE_TEST_SUITE_P(
    Cases, TextColourRule,
    ::testing::Values(TextColourCase{"DarkBlueScoresOne", 0xA00000, 1, kDark},
                      TextColourCase{"YellowScoresFive", 0x00FFFF, 5, kLight},
                      TextColourCase{"PureRedScoresTwoAndStaysDark", 0x0000FF, 2, kDark},
                      TextColourCase{"GreenAloneIsLight", 0x00A000, 3, kLight},
                      TextColourCase{"BytesJustBelow160CountNothing", 0x9F9F9F, 0, kDark},
                      TextColourCase{"RedAndBlueAreStillDark", 0xFF00FF, 3, kLight},
                      TextColourCase{"BlackIsDark", 0x000000, 0, kDark},
                      TextColourCase{"WhiteScoresSix", 0xFFFFFF, 6, kLight}),
    test::CaseName());

struct PaintCase {
    std::string name;
    std::int32_t stored;
    std::optional<ui::Colour> painted;
};
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }


class PaintColourRule : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintColourRule, ValidColoursPaintAboveTheRangeFallsBackToColourTwo) {
    EXPECT_EQ(nl::paintColour(GetParam().stored, 0x00FFFF), GetParam().painted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaintColourRule,
    ::testing::Values(PaintCase{"ZeroIsNotPainted", 0, std::nullopt},
                      PaintCase{"SystemColourIsNotPainted", -15, std::nullopt},
                      PaintCase{"SmallestColour", 1, 1},
                      PaintCase{"OrdinaryColour", 0xC0FFFF, 0xC0FFFF},
                      PaintCase{"LargestValidColour", 0x02FFFFFF, 0x02FFFFFF},
                      PaintCase{"AboveTheRangeTakesColourTwo", 0x03000000, 0x00FFFF}),
    test::CaseName());

struct CursorCase {
    std::string name;
    int x, y;
    ui::Cursor cursor;
};
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }


class CursorShape : public ::testing::TestWithParam<CursorCase> {};

// A panel of 180 x 60.
TEST_P(CursorShape, EdgesShowTheResizeCursors) {
    EXPECT_EQ(nl::cursorAt(GetParam().x, GetParam().y, 180, 60), GetParam().cursor);
}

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
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }


class DragActionRule : public ::testing::TestWithParam<ActionCase> {};

TEST_P(DragActionRule, WhereTheButtonWentDownChoosesTheAction) {
    EXPECT_EQ(nl::dragActionAt(GetParam().downX, GetParam().downY, 180, 60), GetParam().action);
}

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
    const nl::DragStart start{178, 2, 2, 58};
    const nl::DragStep topRight =
        nl::dragStep(nl::DragAction::TopRight, start, window, {250, 90});
    EXPECT_EQ(topRight.window, (ui::Rect{100, 88, 152, 72}));
    EXPECT_TRUE(topRight.widthSet);
    EXPECT_TRUE(topRight.heightSet);
    const nl::DragStep moved = nl::dragStep(nl::DragAction::Move, start, window, {250, 90});
    EXPECT_EQ(moved.window, (ui::Rect{72, 88, 180, 60}));
    EXPECT_FALSE(moved.widthSet || moved.heightSet);
}

TEST(FitToPicture, SmallPicturesGetTheMinimumArea) {
    EXPECT_EQ(nl::fittedWindow(20, 10), (nl::Size{73, 42}));
    EXPECT_EQ(nl::fittedPictureArea(20, 80), (nl::Size{46, 80}));
    EXPECT_EQ(nl::fittedWindow(0, 0), (nl::Size{73, 42}));  // no picture at all
    EXPECT_EQ(nl::fittedWindow(300, 200), (nl::Size{327, 208}));
}

}  // namespace
}  // namespace zelpa
