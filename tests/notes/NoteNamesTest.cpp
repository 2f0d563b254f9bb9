// What a screen reader calls a note.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "notes/NoteNames.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

struct NoteNameCase {
    std::string name;
    int number;
    std::string text;  // code page 932
    std::string windowName;
};
void PrintTo(const NoteNameCase& c, std::ostream* os) {
    *os << c.name;
}

class NoteNames : public ::testing::TestWithParam<NoteNameCase> {};

TEST_P(NoteNames, NumberAndFirstLine) {
    const NoteNameCase& c = GetParam();
    EXPECT_EQ(notenames::windowName(c.number, c.text), c.windowName);
    EXPECT_EQ(notenames::textAreaName(c.number), sj("付箋 ") + std::to_string(c.number));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteNames,
    ::testing::Values(NoteNameCase{"Empty", 1, "", sj("付箋 1")},
                      NoteNameCase{"FirstOfCrLfLines", 12, sj("買い物\r\n牛乳\r\n"),
                                   sj("付箋 12 買い物")},
                      NoteNameCase{"BareLineFeed", 3, "a\nb", sj("付箋 3 a")},
                      NoteNameCase{"BlanksAroundTheLine", 4, " \tx y \r\n", sj("付箋 4 x y")},
                      NoteNameCase{"EmptyFirstLine", 5, "\r\nsecond", sj("付箋 5")},
                      // 63 bytes of "a" and a double-byte character: the character would pass the
                      // limit, so it is left out rather than cut in two.
                      NoteNameCase{"LongLineEndsOnACharacter", 100, std::string(63, 'a') + sj("あ"),
                                   sj("付箋 100 ") + std::string(63, 'a')}),
    test::CaseName());

}  // namespace
}  // namespace zelpa
