// Where a message's lines break: at the end of a phrase or at a space, never inside a
// number or a word, measured as a message box measures (half-width characters count one,
// full-width two).
#include "platform/text/MessageLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/TestSupport.h"

namespace zelpa {
namespace {

int columns(std::u32string_view text) {
    int n = 0;
    for (const char32_t c : text) n += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
    return n;
}

std::string utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct LinesCase {
    const char* name;
    std::u32string text;
    int width;  // in columns
    std::u32string lines;
};
void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(MessageLines, BreakAtPhraseEndsAndSpacesOnly) {
    const LinesCase& c = GetParam();
    EXPECT_EQ(utf8(messagelines::breakLines(c.text, columns, c.width)), utf8(c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageLines,
    ::testing::Values(
        LinesCase{"FitsAsItIs", U"終了しますか？", 40, U"終了しますか？"},
        LinesCase{"ProgramsOwnBreaksKept", U"一行目\r\n二行目\r三行目", 40,
                  U"一行目\n二行目\n三行目"},
        // The stop in the second half of the line wins over the later phrase end.
        LinesCase{"SentenceEndsItsLine", U"ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。", 34,
                  U"ﾃﾞｨﾚｸﾄﾘ不明で実行できません。\n終了します。"},
        LinesCase{"AfterAParticle", U"ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。", 20,
                  U"ﾃﾞｨﾚｸﾄﾘ不明で\n実行できません。\n終了します。"},
        // "（2073664 バイト）": the space after a number is no place to break.
        LinesCase{
            "NumberKeepsItsUnit",
            U"ファイル /d/ZELPA.DAT は大きすぎるので壊れているとみなします（2073664 バイト）", 30,
            U"ファイル /d/ZELPA.DAT\nは大きすぎるので\n壊れているとみなします\n（2073664 バイト）"},
        LinesCase{"NumberBeforeItsCounter",
                  U"Color 1 の値 \"&H12\" は &H と 6 桁の 16 進数ではありません", 40,
                  U"Color 1 の値 \"&H12\" は &H と 6 桁の\n16 進数ではありません"},
        // No place inside the width: the line runs to the first place after it.
        LinesCase{"NoPlaceInsideTheWidth", U"12345678901234567890 バイトです。次の行", 10,
                  U"12345678901234567890 バイトです。\n次の行"},
        LinesCase{"NoPlaceAtAll", U"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10, U"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        LinesCase{"PathAfterASlash", U"/home/someone/notes/archive/2026", 20,
                  U"/home/someone/notes/\narchive/2026"},
        // Never before a small kana, a sound mark or a stop, nor after an opening bracket.
        LinesCase{"NoLineStartsWithAStop", U"ありがとう「ございます」。ほか", 12,
                  U"ありがとう\n「ございます」。\nほか"}),
    test::CaseName());

}  // namespace
}  // namespace zelpa
