// The About box, shown modally the way the desk shows it, and its rules on their own:
// the colour of a resource bar and the memory lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "dialogs/AboutBox.h"
#include "platform/headless/HeadlessToolkit.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// Checks the About box at two levels. Two tables and a few plain tests call resourceBarColour,
// memoryText, roundedKilobytes and groupedDigits directly, so the cut-offs and the rounding are
// pinned without a window. The fixture tests then put figures into toolkit.sys, queue a script
// with expectModal and call showModal, which runs that script while the dialog is open. The script
// must be queued before the showing, and it ends the dialog through the OK button.
constexpr ui::Colour kRed = 0x0000FF;
// Colours are written with blue in the high byte and red in the low one: 0x0000FF is pure red,
// 0x800000 is half blue, and 0x800080 mixes the two.
constexpr ui::Colour kPurple = 0x800080;
constexpr ui::Colour kNavy = 0x800000;

// ---- the bar colour

struct ColourRow {
    std::string name;
    int percent;
    // Empty means the percentage has no colour of its own, so the caller has nothing to set.
    std::optional<ui::Colour> colour;
};

// googletest finds this overload through the namespace of ColourRow and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ColourRow& row, std::ostream* os) {
    *os << row.name;
}

class ResourceBarColour : public ::testing::TestWithParam<ColourRow> {};

TEST_P(ResourceBarColour, FollowsTheFreePercentage) {
    EXPECT_EQ(resourceBarColour(GetParam().percent), GetParam().colour);
}

// The rows sit on both sides of the two cut-offs: 19 is still red and 20 is purple, 39 is still
// purple and 40 is navy. The ends 0 and 100 count as valid, while -1 and 101 give no colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceBarColour,
    ::testing::Values(ColourRow{"Zero", 0, kRed}, ColourRow{"Nine", 9, kRed},
                      ColourRow{"Nineteen", 19, kRed}, ColourRow{"Twenty", 20, kPurple},
                      ColourRow{"TwentyFive", 25, kPurple}, ColourRow{"ThirtyNine", 39, kPurple},
                      ColourRow{"Forty", 40, kNavy}, ColourRow{"Hundred", 100, kNavy},
                      ColourRow{"BelowZero", -1, std::nullopt},
                      ColourRow{"AboveHundred", 101, std::nullopt}),
    test::CaseName());

// ---- the memory lines

struct MemoryRow {
    std::string name;
    std::uint64_t bytes;
    std::string text;
};

void PrintTo(const MemoryRow& row, std::ostream* os) {
    *os << row.name;
}

class MemoryText : public ::testing::TestWithParam<MemoryRow> {};

TEST_P(MemoryText, ShowsRoundedKilobytesGroupedInSevenPlaces) {
    // One space follows the colon and the number is then right-aligned in seven places, so 1,234
    // with its five characters gets two more spaces in front.
    EXPECT_EQ(memoryText("ALL", GetParam().bytes), GetParam().text);
}

// Halves round up: 1535 bytes is 1024 + 511 and gives 1, while 1536 is 1024 + 512 and gives 2.
// 999,999 fills the seven places exactly. Another 512 bytes carry it to 1,000,000, whose nine
// characters widen the line instead of being cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryText,
    ::testing::Values(MemoryRow{"Nothing", 0, "ALL :       0 Kb"},
                      MemoryRow{"JustUnderHalf", 511, "ALL :       0 Kb"},
                      MemoryRow{"Half", 512, "ALL :       1 Kb"},
                      MemoryRow{"RoundsDown", 1535, "ALL :       1 Kb"},
                      MemoryRow{"RoundsUp", 1536, "ALL :       2 Kb"},
                      MemoryRow{"OneGroup", 1234 * 1024, "ALL :   1,234 Kb"},
                      MemoryRow{"FillsSevenPlaces", 999999ull * 1024, "ALL : 999,999 Kb"},
                      MemoryRow{"RoundsIntoTheNextGroup", 999999ull * 1024 + 512,
                                "ALL : 1,000,000 Kb"},
                      MemoryRow{"OneGibibyte", 1073741824ull, "ALL : 1,048,576 Kb"}),
    test::CaseName());

TEST(MemoryTextParts, KilobytesRoundHalfUpWithoutOverflow) {
    EXPECT_EQ(roundedKilobytes(1023), 1u);
    EXPECT_EQ(roundedKilobytes(2048), 2u);
    // The largest value is 2^64 - 1, which rounds up to 2^54. Adding 512 before dividing by 1024
    // would wrap round to 511 and give 0, so this row guards the order of the arithmetic.
    EXPECT_EQ(roundedKilobytes(std::numeric_limits<std::uint64_t>::max()), 1ull << 54);
}

TEST(MemoryTextParts, DigitsAreGroupedInThrees) {
    EXPECT_EQ(groupedDigits(0), "0");
    EXPECT_EQ(groupedDigits(999), "999");
    EXPECT_EQ(groupedDigits(1000), "1,000");
    EXPECT_EQ(groupedDigits(100000), "100,000");
    EXPECT_EQ(groupedDigits(1048576), "1,048,576");
    // Twenty digits, the longest input possible, leave a first group of two digits with no comma
    // before it.
    EXPECT_EQ(groupedDigits(std::numeric_limits<std::uint64_t>::max()),
              "18,446,744,073,709,551,615");
    EXPECT_EQ(memoryText("MAX", 2048), "MAX :       2 Kb");
}

// ---- the dialog

class AboutBoxTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A script that never ran would take its checks with it and the test would pass unnoticed,
        // so each prompt still queued is reported as a failure.
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    // Declared before dlg, because members are built in this order and destroyed in reverse: the
    // dialog holds on to a toolkit that must outlive it.
    headless::HeadlessToolkit toolkit;
    AboutBox dlg{toolkit};
};

TEST_F(AboutBoxTest, FillsTheBarsAndTheMemoryLinesWhenActivated) {
    // The three percentages differ in colour, 9 red, 25 purple and 40 navy, so a gauge fed from
    // the wrong figure shows up.
    toolkit.sys.resources = {
        .system = 9, .user = 25, .graphics = 40, .freeMemory = 1536, .largestBlock = 1073741824};
    toolkit.expectModal([&](ui::Form&) {
        EXPECT_EQ(dlg.systemGauge.foreColour(), kRed);
        EXPECT_EQ(dlg.userGauge.foreColour(), kPurple);
        EXPECT_EQ(dlg.graphicsGauge.foreColour(), kNavy);
        EXPECT_EQ(dlg.systemGauge.progress(), 9);
        EXPECT_EQ(dlg.userGauge.progress(), 25);
        EXPECT_EQ(dlg.graphicsGauge.progress(), 40);
        EXPECT_EQ(dlg.freeMemoryLabel.caption(), "ALL :       2 Kb");
        EXPECT_EQ(dlg.largestBlockLabel.caption(), "MAX : 1,048,576 Kb");
        dlg.okButton.press();
    });
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Ok);
    EXPECT_FALSE(dlg.visible());
}

TEST_F(AboutBoxTest, EveryActivationReadsTheFiguresAgain) {
    toolkit.sys.resources = {
        .system = 9, .user = 9, .graphics = 9, .freeMemory = 1535, .largestBlock = 1535};
    toolkit.expectModal([&](ui::Form&) { dlg.okButton.press(); });
    dlg.showModal();
    // Read after closing: the caption keeps the text from the last activation, here 1535 bytes
    // rounded down to 1 Kb.
    EXPECT_EQ(dlg.largestBlockLabel.caption(), "MAX :       1 Kb");

    // A value outside 0 to 100 keeps the bar's colour from before.
    toolkit.sys.resources = {
        .system = 101, .user = 39, .graphics = 100, .freeMemory = 2048, .largestBlock = 1024};
    // The first showing left all three bars red at 9. Now 39 and 100 must recolour their bars, and
    // free memory goes from 1 Kb to 2 Kb, which proves that the figures were read again.
    toolkit.expectModal([&](ui::Form&) {
        EXPECT_EQ(dlg.systemGauge.foreColour(), kRed);
        EXPECT_EQ(dlg.systemGauge.progress(), 100);  // the bar itself cannot go past full
        EXPECT_EQ(dlg.userGauge.foreColour(), kPurple);
        EXPECT_EQ(dlg.graphicsGauge.foreColour(), kNavy);
        EXPECT_EQ(dlg.freeMemoryLabel.caption(), "ALL :       2 Kb");
        EXPECT_EQ(dlg.largestBlockLabel.caption(), "MAX :       1 Kb");
        dlg.okButton.press();
    });
    dlg.showModal();
}

TEST_F(AboutBoxTest, OpensCentredOnThePrimaryScreen) {
    toolkit.sys.screen = {800, 600};
    toolkit.expectModal([&](ui::Form&) {
        // The expected place is worked out from the dialog's own size, so a change of layout does
        // not break this test.
        EXPECT_EQ(dlg.left(), (800 - dlg.width()) / 2);
        EXPECT_EQ(dlg.top(), (600 - dlg.height()) / 2);
        dlg.okButton.press();
    });
    dlg.showModal();
}

TEST_F(AboutBoxTest, EscapeOnTheFocusedOkClosesIt) {
    toolkit.expectModal([&](ui::Form&) {
        // ASSERT leaves the script at once when the focus is elsewhere, so the key is not sent to
        // a button that would not have received it.
        ASSERT_EQ(dlg.activeControl(), &dlg.okButton);
        dlg.okButton.keyDown(ui::keys::Escape, {});
    });
    // Escape here gives Ok and not Cancel, the same result as pressing the button.
    EXPECT_EQ(dlg.showModal(), ui::ModalResult::Ok);
    EXPECT_FALSE(dlg.visible());
}

}  // namespace
}  // namespace zelpa
