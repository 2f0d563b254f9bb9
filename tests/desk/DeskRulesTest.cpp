// The desk window's rules that stand on their own, row by row.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "desk/DeskPictures.h"
#include "desk/DeskRules.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using namespace deskrules;

// Calls the desk's rule functions directly, without a window, and compares what they return with
// expected values. Most rules have a case struct, a fixture class taking it as parameter, one test
// body and a table of rows; short rules and the built-in pictures use plain tests. Rules that must
// know which notes or places are in use take a predicate, which the tests answer from a set in the
// row. Rows sit mostly on the edges of a rule, so a changed limit shows up as one named row
// failing.
struct TitleCase {
    std::string name;
    std::int32_t desktop;
    ui::Colour title;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name in a
// failure instead of its raw bytes. The other case structs have theirs for the same reason.
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

class TitleColour : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleColour, DarkDesktopsGetAWhiteTitle) {
    EXPECT_EQ(titleColour(GetParam().desktop), GetParam().title);
}

// Colours hold blue in the high byte and red in the low one, so 0x0000FF is red. Red or blue alone
// leaves the title white, both together turn it black, and green alone is enough for black. 0x9F
// is 159, one below the limit in the row's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleColour,
    ::testing::Values(TitleCase{"PureRedIsDarkWhite", 0x0000FF, ui::colours::White},
                      TitleCase{"PureGreenIsLightBlack", 0x00FF00, ui::colours::Black},
                      TitleCase{"RedAndBlueScoreThreeBlack", 0xFF00FF, ui::colours::Black},
                      TitleCase{"PureBlueWhite", 0xFF0000, ui::colours::White},
                      TitleCase{"RedJustBelow160White", 0x00009F, ui::colours::White},
                      TitleCase{"TealDesktopWhite", 0x808000, ui::colours::White},
                      TitleCase{"WhiteBlack", 0xFFFFFF, ui::colours::Black}),
    test::CaseName());

struct ResourceCase {
    std::string name;
    int percent;
    std::string text;
    // Empty means the rule gives no colour for this percentage, which differs from giving black.
    std::optional<ui::Colour> colour;
};
void PrintTo(const ResourceCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourceGauge : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceGauge, TextAndColour) {
    EXPECT_EQ(resourceText(GetParam().percent), GetParam().text);
    EXPECT_EQ(resourceColour(GetParam().percent), GetParam().colour);
}

// The rows pin both sides of each limit: 19 is red and 20 purple, 39 purple and 40 blue, 100 blue
// and 101 without a colour. The number is padded with spaces to three characters, so the text is
// always four long here.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceGauge,
    ::testing::Values(ResourceCase{"ThirtyNinePurple", 39, " 39%", 0x800080},
                      ResourceCase{"HundredBlue", 100, "100%", 0xFF0000},
                      ResourceCase{"FortyBlue", 40, " 40%", 0xFF0000},
                      ResourceCase{"TwentyPurple", 20, " 20%", 0x800080},
                      ResourceCase{"NineteenRed", 19, " 19%", 0x0000FF},
                      ResourceCase{"ZeroRedShowsItsDigit", 0, "  0%", 0x0000FF},
                      ResourceCase{"OutsideKeepsTheColour", 101, "101%", std::nullopt}),
    test::CaseName());

// 9 and 5 need a leading zero, 23 and 59 do not. The lowest resource is passed in the middle, so
// returning simply the first or last argument would fail.
TEST(ClockText, TwoDigitsEach) {
    std::tm t{};
    t.tm_hour = 9;
    t.tm_min = 5;
    EXPECT_EQ(clockText(t), "09:05");
    t.tm_hour = 23;
    t.tm_min = 59;
    EXPECT_EQ(clockText(t), "23:59");
    EXPECT_EQ(lowestResource(80, 39, 60), 39);
}

struct HoldCase {
    std::string name;
    std::int16_t hold;
    TopHoldStep step;
};
void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

class TopHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(TopHold, OneTick) {
    EXPECT_EQ(topHoldStep(GetParam().hold), GetParam().step);
}

// A running hold grows by 1000 a tick: 1 gives 1001, and 9001 gives 10001, from where the next
// step returns it to 0. Only a hold of 0 asks for the z-order. From 32000 another 1000 would pass
// the 16-bit maximum of 32767, so that value has to end as well, and so does a negative one.
INSTANTIATE_TEST_SUITE_P(Cases, TopHold,
                         ::testing::Values(HoldCase{"ZeroSetsTheZOrder", 0, {0, true}},
                                           HoldCase{"OneCountsOn", 1, {1001, false}},
                                           HoldCase{
                                               "NineThousandOneCountsOn", 9001, {10001, false}},
                                           HoldCase{"TenThousandOneEnds", 10001, {0, false}},
                                           HoldCase{"TwentyThousandEnds", 20000, {0, false}},
                                           HoldCase{"BeyondTheRangeEnds", 32000, {0, false}},
                                           HoldCase{"NegativeEnds", -5, {0, false}}),
                         test::CaseName());

// Ticks 1 to 10 take the hold from 1 to 10001, tick 11 takes it to 0, and tick 12 finds 0 and sets
// the z-order.
TEST(TopHoldSequence, FromOneTheZOrderWaitsElevenTicks) {
    std::int16_t hold = 1;
    int tick = 0;
    TopHoldStep step;
    // The step is taken before the condition is tested, so the tick that sets the z-order is
    // counted too.
    do {
        ++tick;
        step = topHoldStep(hold);
        hold = step.next;
    } while (!step.setZOrder);
    EXPECT_EQ(tick, 12);
}

struct NextCase {
    std::string name;
    int current;
    std::set<int> pasted;
    NextNoteResult result;
};
void PrintTo(const NextCase& c, std::ostream* os) {
    *os << c.name;
}

class NextFreeNote : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextFreeNote, Search) {
    const auto& c = GetParam();
    // The set stands in for the notes on the screen; the rule learns about them only through this
    // predicate.
    EXPECT_EQ(nextFreeNote(c.current, [&](int n) { return c.pasted.count(n) != 0; }), c.result);
}

// Gives the notes 1 to last, both included; upTo(99) leaves just note 100 free.
std::set<int> upTo(int last) {
    std::set<int> s;
    for (int n = 1; n <= last; ++n) s.insert(n);
    return s;
}

// The search begins one after the current note: from 4 with 5 pasted it finds 6. An out-of-range
// result carries that first number, 101 for a start at 100 and -1 for a start at -2. When all are
// pasted, the number stays at 100, the last one tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextFreeNote,
    ::testing::Values(NextCase{"NothingPastedGivesOne", 0, {}, {NextNote::Found, 1}},
                      NextCase{"OneToThreeGiveFour", 0, {1, 2, 3}, {NextNote::Found, 4}},
                      NextCase{"StartsAfterTheCurrentNote", 4, {5}, {NextNote::Found, 6}},
                      NextCase{"OneToNinetyNineGiveHundred", 0, upTo(99), {NextNote::Found, 100}},
                      NextCase{"AllPastedNoneFree", 0, upTo(100), {NextNote::NoneFree, 100}},
                      NextCase{"StartAtHundredIsOutOfRange", 100, {}, {NextNote::OutOfRange, 101}},
                      NextCase{"NegativeStartIsOutOfRange", -2, {}, {NextNote::OutOfRange, -1}}),
    test::CaseName());

// The byte count fixes the format along with the size: 54 + 520 = 574 bytes leaves no space for a
// colour table.
TEST(DeskPictures, IndicatorsAre13x13BitmapsThatDiffer) {
    const ui::Picture lined = deskpictures::linedPage();
    const ui::Picture blank = deskpictures::blankPage();
    EXPECT_EQ(lined.width(), 13);
    EXPECT_EQ(lined.height(), 13);
    EXPECT_EQ(blank.width(), 13);
    EXPECT_EQ(blank.height(), 13);
    EXPECT_NE(lined, blank);
    // 54 header bytes and 13 rows of 40 bytes (39 padded to a multiple of four).
    EXPECT_EQ(lined.bytes().size(), 54u + 13u * 40u);
    EXPECT_EQ(deskpictures::deskIcon().width(), 32);
}

// ---- the data directory

struct DataDirCase {
    std::string name;
    std::string text;
    // Empty when the rule refuses the text; otherwise an absolute path that ends in exactly one
    // slash.
    std::optional<std::string> dir;
};
void PrintTo(const DataDirCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirectory : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirectory, IsAbsoluteWithItsSlashOrNone) {
    EXPECT_EQ(dataDirectory(GetParam().text, "/home/user/start/"), GetParam().dir);
}

// 201 characters with the leading slash, long enough to show a path being cut.
const std::string kLong = "/" + std::string(200, 'd');

// For "../shared/./notes//" the ".." drops "start" from the start directory, and the "." and the
// doubled slash vanish. A backslash or a leading drive letter gives none, even in "d:/memo" with
// its forward slash, while a colon further along is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectory,
    ::testing::Values(
        DataDirCase{"AbsoluteWithItsSlashStays", "/srv/notes/", "/srv/notes/"},
        DataDirCase{"AbsoluteGetsItsSlash", "/srv/notes", "/srv/notes/"},
        DataDirCase{"TheRootIsTheRoot", "/", "/"},
        DataDirCase{"RelativeIsTakenFromTheStartDirectory", "notes", "/home/user/start/notes/"},
        DataDirCase{"DotStepsAreResolved", "../shared/./notes//", "/home/user/shared/notes/"},
        DataDirCase{"UpPastTheRootStaysAtTheRoot", "/../../x", "/x/"},
        DataDirCase{"ALongPathIsKeptWhole", kLong, kLong + "/"},
        DataDirCase{"EmptyIsNone", "", std::nullopt},
        DataDirCase{"AWindowsPathIsNone", "C:\\ZELPA\\", std::nullopt},
        DataDirCase{"ADriveLetterIsNone", "d:/memo", std::nullopt},
        DataDirCase{"ANetworkPathIsNone", "\\\\server\\share", std::nullopt},
        DataDirCase{"ARelativeWindowsPathIsNone", "ZELPA\\DATA", std::nullopt},
        DataDirCase{"AColonLaterIsAnOrdinaryCharacter", "/a/b:c", "/a/b:c/"}),
    test::CaseName());

// ---- where a note never placed opens

TEST(NeverPlaced, OnlyTheCornerWithTheDefaultSize) {
    // The false rows show that position and size must both match: the first changes only the
    // width, the second only the top, the third the position.
    EXPECT_TRUE(neverPlaced(0, 0, 180, 60));
    EXPECT_FALSE(neverPlaced(0, 0, 200, 60));
    EXPECT_FALSE(neverPlaced(0, 1, 180, 60));
    EXPECT_FALSE(neverPlaced(120, 80, 180, 60));
}

struct CascadeCase {
    std::string name;
    ui::Rect desk;
    // Top-left corners already in use; only an exact match counts as taken, not an overlap.
    std::set<std::pair<int, int>> taken;
    ui::Point expected;
};
void PrintTo(const CascadeCase& c, std::ostream* os) {
    *os << c.name;
}

class Cascade : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(Cascade, BesideTheDeskAtTheFirstFreeStep) {
    const CascadeCase& c = GetParam();
    const ui::Point p = cascadePosition(c.desk, 180, 60, 640, 480, [&](ui::Point q) {
        return c.taken.count({q.x, q.y}) != 0;
    });
    EXPECT_EQ(p, c.expected);
}

// The gap beside the desk is 4 and a step is 20 each way: 0 + 35 + 4 = 39, then 59, 20. On the
// right of a desk at 600 a note would end at 819, past 640, so it goes left to 600 - 4 - 180 =
// 416. The lowest top that keeps it on the screen is 480 - 60 = 420.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cascade,
    ::testing::Values(
        CascadeCase{"RightOfTheDeskAtItsTop", {0, 0, 35, 57}, {}, {39, 0}},
        CascadeCase{"TheNextOneStepDownAndRight", {0, 0, 35, 57}, {{39, 0}}, {59, 20}},
        CascadeCase{"AGapInTheCascadeIsFilledFirst", {0, 0, 35, 57}, {{39, 0}, {79, 40}}, {59, 20}},
        CascadeCase{"NoRoomOnTheRightGoesLeft", {600, 100, 35, 57}, {}, {416, 100}},
        CascadeCase{"ADeskAtTheBottomKeepsTheNoteOnTheScreen", {0, 460, 35, 57}, {}, {39, 420}},
        // From (39, 400) only one step fits above the bottom: the second round starts
        // eight pixels to the right.
        CascadeCase{"PastTheEdgeStartsOverBesideTheDesk",
                    {0, 400, 35, 57},
                    {{39, 400}, {59, 420}},
                    {47, 400}}),
    test::CaseName());

TEST(DeskIcon, LiesOnTheColourItIsGiven) {
    const std::string bytes = deskpictures::deskIcon(0x808000).bytes();
    // 24-bit rows bottom up: the first pixel of the file is the bottom-left corner, the
    // background, stored blue, green, red.
    ASSERT_GT(bytes.size(), 57u);
    // The cast is needed because plain char may be signed, and 0x80 would then read as -128 and
    // never equal the expected 128.
    EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(bytes[55]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(bytes[56]), 0x00);
}

}  // namespace
}  // namespace zelpa
