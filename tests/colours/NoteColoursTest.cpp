// The colours of a note: the text colours a note colour asks for and the paint colour of
// a stored value.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "colours/NoteColours.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

// Checks two rules by tables of cases: which pair of text colours suits a note colour, and which
// colour, if any, a stored value is painted in. The functions under test get plain values and need
// no window or desk. The first table gives the score as well as the resulting pair, so a failure
// shows whether the sum or the choice made from it is wrong.
struct TextColourCase {
    std::string name;
    ui::Colour colour;
    int score;
    notecolours::TextColours expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const TextColourCase& c, std::ostream* os) {
    *os << c.name;
}

class TextColourRule : public ::testing::TestWithParam<TextColourCase> {};

TEST_P(TextColourRule, ScoreDecidesBetweenLightAndDarkText) {
    const TextColourCase& c = GetParam();
    EXPECT_EQ(notecolours::textColourScore(c.colour), c.score);
    EXPECT_EQ(notecolours::textColoursFor(c.colour), c.expected);
}

// Named after the note's colour, not the text's: a dark note gets white and silver text, a light
// one black and grey.
constexpr notecolours::TextColours kDark{ui::colours::White, ui::colours::Silver};
constexpr notecolours::TextColours kLight{ui::colours::Black, ui::colours::Grey};

// A byte counts from 160 (0xA0) up: red adds 2, green 3 and blue 1. Yellow, 0x00FFFF, has green
// and red and scores 5. Light begins at 3, so pure red with 2 is dark while green alone is light.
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
    // Signed, because a stored system colour is negative.
    std::int32_t stored;
    std::optional<ui::Colour> painted;
};
void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << c.name;
}

class PaintColourRule : public ::testing::TestWithParam<PaintCase> {};

// The second argument is colour two, the fallback. It differs from every stored value in the
// table, so a result of 0x00FFFF can only come from the fallback.
TEST_P(PaintColourRule, ValidColoursPaintAboveTheRangeFallsBackToColourTwo) {
    EXPECT_EQ(notecolours::paintColour(GetParam().stored, 0x00FFFF), GetParam().painted);
}

// The cases sit on the edges: 0 and below give no colour, 1 to 0x02FFFFFF are returned unchanged,
// and 0x03000000 is the first value replaced by colour two.
INSTANTIATE_TEST_SUITE_P(Cases, PaintColourRule,
                         ::testing::Values(PaintCase{"ZeroIsNotPainted", 0, std::nullopt},
                                           PaintCase{"SystemColourIsNotPainted", -15, std::nullopt},
                                           PaintCase{"SmallestColour", 1, 1},
                                           PaintCase{"OrdinaryColour", 0xC0FFFF, 0xC0FFFF},
                                           PaintCase{"LargestValidColour", 0x02FFFFFF, 0x02FFFFFF},
                                           PaintCase{"AboveTheRangeTakesColourTwo", 0x03000000,
                                                     0x00FFFF}),
                         test::CaseName());

}  // namespace
}  // namespace zelpa
