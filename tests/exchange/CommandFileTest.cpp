/*
 * Checks the text form in which a note is handed over: nine CR LF lines, the note's number first
 * and the members of its row after it. One test formats a note and parses the result back; the
 * table then feeds parse complete, cut-off and malformed text. The point to keep is the difference
 * between Incomplete, which a file still being written can outgrow, and Damaged, which comes with
 * a problem text.
 */
#include "exchange/CommandFile.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zelpa {
namespace {

using commandfile::Status;
using test::crlf;

TEST(CommandFile, ASentNoteReadsBackAsItWasWritten) {
    const NoteRow row{.NoteX = -5,
                      .NoteY = 80,
                      .NoteW = 260,
                      .NoteH = 85,
                      .NoteTemplate = 3,
                      .NoteIme = 1,
                      .NoteShowImage = 0,
                      .NoteColor = 0x80FFFF};
    const std::string bytes = commandfile::format(42, row);
    // The colour is written in decimal: 0x80FFFF is 128 * 65536 + 65535 = 8454143. The negative
    // position keeps its sign.
    EXPECT_EQ(bytes, crlf({"42", "-5", "80", "260", "85", "3", "1", "0", "8454143"}));
    const auto parsed = commandfile::parse(bytes);
    ASSERT_EQ(parsed.status, Status::Ready);
    EXPECT_EQ(parsed.sent, (commandfile::SentNote{42, row}));
}

struct ParseCase {
    const char* name;
    std::string bytes;
    Status status;
};

class CommandFileParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandFileParse, TellsCompleteFromStillBeingWrittenFromDamaged) {
    const auto parsed = commandfile::parse(GetParam().bytes);
    EXPECT_EQ(parsed.status, GetParam().status);
    if (parsed.status == Status::Damaged) {
        EXPECT_FALSE(parsed.problem.empty());
    }
}

// A valid file from which the cut-off rows are made. Dropping 2 bytes removes only the last CR LF;
// dropping 4 leaves "655", which is still a number, so only the absent line end shows that more is
// to come.
const std::string kGood = crlf({"7", "10", "20", "180", "60", "0", "0", "1", "65535"});

// 40000 lies above 32767, the largest signed 16-bit value, though it would fit an unsigned one.
// Template 6 and flag 2 are well-formed numbers, so those rows test the ranges and not the digits.
INSTANTIATE_TEST_SUITE_P(
    Files, CommandFileParse,
    ::testing::Values(
        ParseCase{"Complete", kGood, Status::Ready},
        ParseCase{"MoreAfterTheNinthLine", kGood + "junk", Status::Ready},
        ParseCase{"Empty", "", Status::Incomplete},
        ParseCase{"EightLines", crlf({"7", "10", "20", "180", "60", "0", "0", "1"}),
                  Status::Incomplete},
        ParseCase{"LastLineWithoutItsEnd", kGood.substr(0, kGood.size() - 2), Status::Incomplete},
        ParseCase{"LastLineHalfWritten", kGood.substr(0, kGood.size() - 4), Status::Incomplete},
        ParseCase{"EmptyFifthLine", crlf({"7", "10", "20", "180", "", "0", "0", "1", "1"}),
                  Status::Damaged},
        ParseCase{"Letters", crlf({"7", "x", "20", "180", "60", "0", "0", "1", "1"}),
                  Status::Damaged},
        ParseCase{"SizeOutOf16Bits", crlf({"7", "10", "20", "40000", "60", "0", "0", "1", "1"}),
                  Status::Damaged},
        ParseCase{"TemplateSix", crlf({"7", "10", "20", "180", "60", "6", "0", "1", "1"}),
                  Status::Damaged},
        ParseCase{"FlagTwo", crlf({"7", "10", "20", "180", "60", "0", "2", "1", "1"}),
                  Status::Damaged},
        ParseCase{"PathInTheNumber", crlf({"../../x", "10", "20", "180", "60", "0", "0", "1", "1"}),
                  Status::Damaged},
        // A number outside 1 to 100 is the paste's to refuse, with its own message.
        ParseCase{"NoteOutOfRange", crlf({"101", "10", "20", "180", "60", "0", "0", "1", "1"}),
                  Status::Ready}),
    test::CaseName());

}  // namespace
}  // namespace zelpa
