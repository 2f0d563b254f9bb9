#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/qt/QtText.h"
#include "platform/text/Cp932.h"
#include "support/TestSupport.h"

namespace zelpa::test {
namespace {

struct ShownTextCase {
    const char* name;
    std::string cp932;
};
void PrintTo(const ShownTextCase& c, std::ostream* os) {
    *os << c.name;
}

// What the system's converter makes of the bytes, U+FFFD where it can make nothing.
QString converted(const std::string& bytes) {
    try {
        return QString::fromStdString(cp932::toUtf8(bytes));
    } catch (const EncodingError&) {
        return QString::fromStdString(cp932::toUtf8Lossy(bytes));
    }
}

class QtShownText : public ::testing::TestWithParam<ShownTextCase> {};

// Texts are shown character by character from what the converter made of each character
// the first time: the result is the converter's for the whole text, asked once or again.
TEST_P(QtShownText, IsWhatTheConverterMakesOfTheWholeText) {
    const std::string& bytes = GetParam().cp932;
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(qt::fromCp932(bytes), converted(bytes));
}

// A text area's text is the same with each CR LF made a lone LF; lone CRs and LFs stay.
TEST_P(QtShownText, AsATextAreaHasEachLineEndJoined) {
    const std::string& bytes = GetParam().cp932;
    QString expected = converted(bytes);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(qt::textFromCp932(bytes), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtShownText,
    ::testing::Values(ShownTextCase{"Empty", ""},
                      ShownTextCase{"AsciiWithBackslashAndTilde", "a\\b~c\r\n\tz"},
                      ShownTextCase{"ControlAndNulBytes", std::string("x\0y\x7f", 4)},
                      ShownTextCase{"HalfWidthKana", "\xB1\xB2\xDF"},
                      ShownTextCase{"KanjiAndKana", cp932::fromUtf8("付箋の内容、ＭＳ 明朝～")},
                      ShownTextCase{"NecAndIbmRows", "\x87\x40\x87\x9C\xED\x40\xFA\x40"},
                      ShownTextCase{"UserDefinedArea", "\xF0\x40\xF9\xFC"},
                      ShownTextCase{"SingleBytesOutsideTheTable", "a\x80\xA0\xFD\xFE\xFF"},
                      ShownTextCase{"LeadByteWithoutATrail", "ab\x82"},
                      ShownTextCase{"LeadByteWithABadTrail", "\x82\x20x"},
                      ShownTextCase{"LeadByteBeforeALineEnd", "\x88\r\nz"},
                      ShownTextCase{"LoneAndDoubledLineEnds", "a\rb\nc\r\r\nd\n\r\ne\r"},
                      ShownTextCase{"KanjiAcrossLines", cp932::fromUtf8("付箋\r\n明朝\r\n\r\n")}),
    CaseName());

}  // namespace
}  // namespace zelpa::test
