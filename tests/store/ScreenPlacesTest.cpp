// Where a window goes that lies wholly outside every monitor's area for windows.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "store/ScreenPlaces.h"
#include "support/TestSupport.h"

namespace zelpa::ui {
// Googletest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of Rect itself. It then also serves a Rect inside an optional or a vector when a comparison
// fails.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}
}  // namespace zelpa::ui

namespace zelpa {
namespace {

using screenplaces::bringOntoScreens;
using screenplaces::broughtOnto;
using ui::Rect;

// The four numbers are left, top, width and height, so the last column here is 1023 and the last
// row 767. A window that starts at column 1024 shares no pixel with this screen.
const Rect kPrimary{0, 0, 1024, 768};
// Beside the primary screen to the right, taller than it.
const Rect kRightTaller{1024, 0, 1280, 1024};
// To the right with 300 pixels between.
const Rect kRightAfterAGap{1324, 0, 1024, 768};
// To the left of the primary screen and reaching above it.
const Rect kLeftAndUp{-1280, -200, 1280, 1024};

struct PlaceCase {
    const char* name;
    Rect window;
    // The order matters: of two equally near areas the earlier one takes the window.
    std::vector<Rect> areas;
    std::optional<Rect> expected;  // nothing: the window stays
};

class OffScreenPlace : public ::testing::TestWithParam<PlaceCase> {};

// An empty result has two causes: the window already shares at least a pixel with an area, or
// there is no area to move it to. Otherwise the whole new rectangle is compared, since the size
// can change as well as the place.
TEST_P(OffScreenPlace, IsOnTheNearestScreenOrNone) {
    EXPECT_EQ(broughtOnto(GetParam().window, GetParam().areas), GetParam().expected);
}

// The window moves by the shortest way that puts it wholly inside the nearest area. At 1030 with
// width 100 it is 6 pixels past the primary screen and 194 short of the one at 1324, so it goes to
// 1024 - 100 = 924; at 1124 both are 100 away and the first wins. A side longer than the area is
// cut to it before placing, each side on its own. An area without size is passed over even when
// the window starts at its very corner.
INSTANTIATE_TEST_SUITE_P(
    Screens, OffScreenPlace,
    ::testing::Values(
        PlaceCase{
            "OneScreenOffToTheRight", {1500, 100, 180, 60}, {kPrimary}, Rect{844, 100, 180, 60}},
        PlaceCase{"OneScreenBelow", {100, 900, 180, 60}, {kPrimary}, Rect{100, 708, 180, 60}},
        PlaceCase{
            "OneScreenOffToTheTopLeft", {-500, -300, 180, 60}, {kPrimary}, Rect{0, 0, 180, 60}},
        PlaceCase{"OneScreenTouchingItsEdgeIsOff",
                  {1024, 100, 180, 60},
                  {kPrimary},
                  Rect{844, 100, 180, 60}},
        PlaceCase{"OneScreenAPixelOnStays", {1023, 767, 180, 60}, {kPrimary}, std::nullopt},
        PlaceCase{"OneScreenPartlyOnTheLeftStays", {-170, 300, 180, 60}, {kPrimary}, std::nullopt},
        PlaceCase{"SideBySideOnTheSecondStays",
                  {1500, 900, 180, 60},
                  {kPrimary, kRightTaller},
                  std::nullopt},
        PlaceCase{"SideBySideAcrossBothStays",
                  {950, 100, 180, 60},
                  {kPrimary, kRightTaller},
                  std::nullopt},
        PlaceCase{"SideBySideBeyondTheSecond",
                  {2400, 100, 180, 60},
                  {kPrimary, kRightTaller},
                  Rect{2124, 100, 180, 60}},
        PlaceCase{"SideBySideBelowTheShorterFirst",
                  {100, 800, 180, 60},
                  {kPrimary, kRightTaller},
                  Rect{100, 708, 180, 60}},
        PlaceCase{"SideBySideOnlyTheSecondLeft",
                  {100, 100, 180, 60},
                  {kRightTaller},
                  Rect{1024, 100, 180, 60}},
        PlaceCase{"GapNearerTheLeft",
                  {1030, 100, 100, 60},
                  {kPrimary, kRightAfterAGap},
                  Rect{924, 100, 100, 60}},
        PlaceCase{"GapNearerTheRight",
                  {1200, 100, 100, 60},
                  {kPrimary, kRightAfterAGap},
                  Rect{1324, 100, 100, 60}},
        PlaceCase{"GapEquallyNearTakesTheFirst",
                  {1124, 100, 100, 60},
                  {kPrimary, kRightAfterAGap},
                  Rect{924, 100, 100, 60}},
        PlaceCase{"NegativeOnTheLeftScreenStays",
                  {-600, -150, 180, 60},
                  {kPrimary, kLeftAndUp},
                  std::nullopt},
        PlaceCase{"NegativeBeyondTheLeftScreen",
                  {-1500, 300, 180, 60},
                  {kPrimary, kLeftAndUp},
                  Rect{-1280, 300, 180, 60}},
        PlaceCase{"NegativeAboveBothNearerTheLeft",
                  {-300, -500, 180, 60},
                  {kPrimary, kLeftAndUp},
                  Rect{-300, -200, 180, 60}},
        PlaceCase{"LargerThanTheScreenIsClipped",
                  {1100, 50, 1400, 900},
                  {kPrimary},
                  Rect{0, 0, 1024, 768}},
        PlaceCase{"WiderThanTheScreenKeepsItsHeight",
                  {2000, 100, 1500, 60},
                  {kPrimary},
                  Rect{0, 100, 1024, 60}},
        PlaceCase{"AvailableAreaBelowAPanel",
                  {100, -100, 180, 60},
                  {{0, 32, 1024, 736}},
                  Rect{100, 32, 180, 60}},
        PlaceCase{"UnderThePanelOnlyIsOff",
                  {100, 0, 180, 32},
                  {{0, 32, 1024, 736}},
                  Rect{100, 32, 180, 32}},
        PlaceCase{"AnAreaWithoutSizeHoldsNothing",
                  {2000, 0, 100, 60},
                  {{2000, 0, 0, 0}, kPrimary},
                  Rect{924, 0, 100, 60}},
        PlaceCase{"NoScreensKnownLeavesItBe", {5000, 5000, 100, 60}, {}, std::nullopt}),
    test::CaseName());

// The result has one entry for each window, in the same order, so the caller can match places to
// windows by index; an empty entry means that the window is left alone.
TEST(BringOntoScreens, GivesPlacesOnlyToTheWindowsOffEveryScreenAtTheirIndex) {
    const std::vector<Rect> windows{
        {100, 100, 180, 60},   // on the primary screen
        {1500, 300, 180, 60},  // on the second, which is gone
        {1000, 700, 180, 60},  // partly on the primary screen
        {3000, 900, 180, 60},  // far off
    };
    // Only the primary screen is passed. The window at 1500 therefore goes to 1024 - 180 = 844 and
    // keeps its top of 300, while the one at 3000, 900 is moved both ways, to 844 and 768 - 60 =
    // 708. The one at 1000 still shows 24 columns and stays.
    const std::vector<std::optional<Rect>> places = bringOntoScreens(windows, {kPrimary});
    // The parentheses around the expected vector keep the preprocessor from splitting it into
    // several macro arguments at the commas within the braces.
    EXPECT_EQ(places, (std::vector<std::optional<Rect>>{std::nullopt, Rect{844, 300, 180, 60},
                                                        std::nullopt, Rect{844, 708, 180, 60}}));
}

}  // namespace
}  // namespace zelpa
