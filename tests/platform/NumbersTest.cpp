/*
 * Pins down how text becomes numbers and back at the edges of each range. The parsers fail in two
 * ways: ConversionError for text that is no number, RangeError for a number that does not fit.
 * toHex and clamp16 give a result even for negative or too large values.
 */
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include "platform/Error.h"

namespace zelpa {
namespace {

TEST(Numbers, Int16AcceptsSignsAndLeadingSpaces) {
    EXPECT_EQ(numbers::parseInt16("120"), 120);
    EXPECT_EQ(numbers::parseInt16("-32768"), -32768);
    EXPECT_EQ(numbers::parseInt16("32767"), 32767);
    EXPECT_EQ(numbers::parseInt16("+5"), 5);
    EXPECT_EQ(numbers::parseInt16("  7"), 7);
}

TEST(Numbers, NotANumberIsAConversionErrorAndTooLargeARangeError) {
    // Spaces may lead but not follow: "  7" parses above, "1 " does not.
    for (const char* text : {"", " ", "-", "12abc", "1 ", "0x10", "1.5"}) {
        EXPECT_THROW(numbers::parseInt16(text), ConversionError) << '"' << text << '"';
    }
    // The last one is too long even for 64 bits, yet counts as out of range, not as malformed.
    for (const char* text : {"32768", "-32769", "99999999999999999999999"}) {
        EXPECT_THROW(numbers::parseInt16(text), RangeError) << text;
    }
    EXPECT_EQ(numbers::parseInt32("-21"), -21);
    EXPECT_EQ(numbers::parseInt32("2147483647"), 2147483647);
    EXPECT_THROW(numbers::parseInt32("2147483648"), RangeError);
    EXPECT_THROW(numbers::parseInt32("1e3"), ConversionError);
}

TEST(Numbers, Hexadecimal) {
    EXPECT_EQ(numbers::parseHex("00FFFF"), 0x00FFFF);
    EXPECT_EQ(numbers::parseHex("c0ffee"), 0xC0FFEE);
    EXPECT_EQ(numbers::parseHex("FFF"), 0xFFF);
    EXPECT_THROW(numbers::parseHex(""), ConversionError);
    EXPECT_THROW(numbers::parseHex("00FFFG"), ConversionError);
    EXPECT_THROW(numbers::parseHex("-1"), ConversionError);
    EXPECT_EQ(numbers::toHex(0xFFFF), "00FFFF");
    EXPECT_EQ(numbers::toHex(0x2FFFFFF), "2FFFFFF");
    // Six digits is the least width, not the greatest: -5 is written as its 32-bit pattern, 2^32 -
    // 5.
    EXPECT_EQ(numbers::toHex(-5), "FFFFFFFB");
}

// Pixel positions and sizes computed in wider numbers go into the 16-bit fields clamped,
// never wrapped (a note 40000 pixels to the right stays to the right).
TEST(Numbers, ClampsInto16Bits) {
    EXPECT_EQ(numbers::clamp16(5), 5);
    EXPECT_EQ(numbers::clamp16(40000), 32767);
    EXPECT_EQ(numbers::clamp16(-40000), -32768);
    EXPECT_EQ(numbers::clamp16(32767), 32767);
    EXPECT_EQ(numbers::clamp16(-32768), -32768);
}

}  // namespace
}  // namespace zelpa
