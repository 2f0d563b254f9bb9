#include "platform/text/Cp932.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include "platform/Error.h"

namespace zelpa {
namespace {

struct ConversionCase {
    const char* name;
    std::string cp932;
    std::string utf8;
};

class Cp932RoundTrip : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Cp932RoundTrip, ConvertsBothWaysByteForByte) {
    const auto& c = GetParam();
    EXPECT_EQ(cp932::toUtf8(c.cp932), c.utf8);
    EXPECT_EQ(cp932::fromUtf8(c.utf8), c.cp932);
    // The program's own texts are kept once converted: the second look-up gives the same.
    EXPECT_EQ(jp(c.utf8), c.cp932);
    EXPECT_EQ(jp(c.utf8), c.cp932);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932RoundTrip,
    ::testing::Values(
        ConversionCase{"Ascii", "Color = &H00FFFF&", "Color = &H00FFFF&"},
        ConversionCase{"Kanji", "\x8C\x78\x8D\x90", "警告"},
        ConversionCase{"HalfWidthKatakana", "\xC3\xDE\xB0\xC0", "ﾃﾞｰﾀ"},
        // The yen-looking byte 0x5C is a backslash, and 0x7E a tilde, as on the desktop.
        ConversionCase{"BackslashAndTilde", "\x5C\x7E", "\\~"},
        // "表" has 0x5C as its second byte.
        ConversionCase{"TrailByteBackslash", "\x95\x5C", "表"},
        ConversionCase{"NecExtension", "\x87\x40", "①"},
        ConversionCase{"FullWidthMsMincho", "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9", "ＭＳ 明朝"},
        ConversionCase{"ControlBytes", std::string("\t\r\n\x1A\0", 5),
                       std::string("\t\r\n\x1A\0", 5)}),
    test::CaseName());

TEST(Cp932, BytesThatAreNotCp932AreReportedWithTheirPosition) {
    struct Case {
        std::string bytes;
        const char* expectedInMessage;
    };
    const Case cases[] = {
        {std::string("ab\x80", 3), "3"},    // 0x80 is no character
        {std::string("\x85\x40", 2), "1"},  // an unassigned double-byte code
        {std::string("x\x81", 2), "2"},     // a lead byte at the very end
        {std::string("\xFF", 1), "0xFF"},
    };
    for (const auto& c : cases) {
        try {
            cp932::toUtf8(c.bytes);
            ADD_FAILURE() << "no error for " << c.expectedInMessage;
        } catch (const EncodingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expectedInMessage), std::string::npos)
                << e.what();
        }
    }
}

TEST(Cp932, LossyConversionMarksBadBytesAndKeepsTheRest) {
    EXPECT_EQ(cp932::toUtf8Lossy(std::string("A\x80\x8C\x78", 4)), "A\xEF\xBF\xBD警");
}

TEST(Cp932, CharactersCodePage932CannotHoldAreRefusedByName) {
    EXPECT_THROW(cp932::fromUtf8("😀"), EncodingError);
    EXPECT_FALSE(cp932::representable("a😀"));
    EXPECT_TRUE(cp932::representable("付箋"));
    try {
        cp932::fromUtf8("x€");
        FAIL();
    } catch (const EncodingError& e) {
        EXPECT_NE(std::string(e.what()).find("U+20AC"), std::string::npos) << e.what();
    }
    EXPECT_THROW(cp932::fromUtf8("\xC3"), EncodingError);  // cut UTF-8
    // A text that does not convert is refused each time, never kept.
    EXPECT_THROW(jp("x€"), EncodingError);
    EXPECT_THROW(jp("x€"), EncodingError);
}

// A locale's texts (the date and time a note inserts) come in the locale's code set.
TEST(Cp932, TextsOfAnotherCodeSetConvertWholeOrNotAtAll) {
    EXPECT_EQ(cp932::fromCodeset("\xB7\xD9\xB9\xF0 12", "EUC-JP"), "\x8C\x78\x8D\x90 12");
    EXPECT_EQ(cp932::fromCodeset("警告", "UTF-8"), "\x8C\x78\x8D\x90");
    EXPECT_EQ(cp932::fromCodeset("plain", "NO-SUCH-CODESET"), "plain");
    EXPECT_EQ(cp932::fromCodeset("警告", "NO-SUCH-CODESET"), std::nullopt);
    EXPECT_EQ(cp932::fromCodeset("\xFF\xFE", "UTF-8"), std::nullopt);
    EXPECT_EQ(cp932::fromCodeset("😀", "UTF-8"), std::nullopt);
}

TEST(Cp932, LeadBytes) {
    for (int c = 0; c < 256; ++c) {
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        EXPECT_EQ(cp932::isLeadByte(static_cast<unsigned char>(c)), lead) << c;
    }
}

TEST(Cp932, CutsAtBytesOrAtCharacters) {
    const std::string text = "A\x8C\x78\x8D\x90";  // "A警告"
    EXPECT_EQ(cp932::cutBytes(text, 2), "A\x8C");  // may split a character
    EXPECT_EQ(cp932::cutChars(text, 2), "A");
    EXPECT_EQ(cp932::cutChars(text, 3), "A\x8C\x78");
    EXPECT_EQ(cp932::cutChars(text, 99), text);
}

TEST(Cp932, CaseIsIgnoredForAsciiLettersOnly) {
    EXPECT_TRUE(cp932::equalsIgnoreCase("Color Set", "COLOR SET"));
    // "付箋" is 95 74 E2 B3: its first character's second byte is a "t", which must not
    // match "T" (95 54 is another character).
    EXPECT_TRUE(cp932::equalsIgnoreCase("\x95\x74\xE2\xB3", "\x95\x74\xE2\xB3"));
    EXPECT_FALSE(cp932::equalsIgnoreCase("\x95\x74\xE2\xB3", "\x95\x54\xE2\xB3"));
    EXPECT_FALSE(cp932::equalsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(cp932::equalsIgnoreCase("abc", "ab"));
}

}  // namespace
}  // namespace zelpa
