// Starting an external program: the setting split into words as a shell splits them,
// the errors mapped onto the program's result codes, and starts of real programs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/system/ProgramStart.h"
#include "platform/text/Cp932.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using programstart::kNotExecutable;
using programstart::kNotFound;
using programstart::kStarted;
using programstart::splitCommandLine;
using programstart::startProgram;
using test::sj;

using Words = std::vector<std::string>;

// ---- splitting

struct SplitRow {
    std::string name;
    std::string line;
    // No value means the line cannot be split at all, which is not the same as an empty list: a
    // blank line splits successfully into no words.
    std::optional<Words> words;
};

// Google Test finds this overload through the type of the argument and uses it wherever it prints
// a row, so a failure shows the case name instead of a dump of the struct's bytes.
void PrintTo(const SplitRow& row, std::ostream* os) {
    *os << row.name;
}

class CommandLineSplit : public ::testing::TestWithParam<SplitRow> {};

// Both sides are optionals, so one comparison covers the two outcomes: a row without words passes
// only when the split fails, and a row with an empty list only when it succeeds with nothing.
TEST_P(CommandLineSplit, GivesTheWordsAShellWouldWithoutExpanding) {
    EXPECT_EQ(splitCommandLine(GetParam().line), GetParam().words);
}

// Quotes end no word by themselves; only an unquoted blank does. a'b c'"d e"f is therefore one
// word, built from a, then b c, then d e, then f. The rows with $, backquotes, ~ and * come back
// unchanged, because the setting is split but never expanded.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineSplit,
    ::testing::Values(
        SplitRow{"Empty", "", Words{}}, SplitRow{"OnlyBlanks", " \t \n ", Words{}},
        SplitRow{"OneWord", "/usr/bin/gedit", Words{"/usr/bin/gedit"}},
        SplitRow{"Options", "gimp --new-instance -n", Words{"gimp", "--new-instance", "-n"}},
        SplitRow{"RunsOfBlanks", "  a \t b\n\nc  ", Words{"a", "b", "c"}},
        SplitRow{"DoubleQuotedSpace", "\"/opt/My Editor/edit\" -x",
                 Words{"/opt/My Editor/edit", "-x"}},
        SplitRow{"SingleQuotedSpace", "'/opt/My Editor/edit'", Words{"/opt/My Editor/edit"}},
        SplitRow{"BackslashSpace", "/opt/My\\ Editor/edit", Words{"/opt/My Editor/edit"}},
        SplitRow{"QuotesJoinAWord", "a'b c'\"d e\"f", Words{"ab cd ef"}},
        SplitRow{"EmptyQuotesAreAWord", "prog '' \"\"", Words{"prog", "", ""}},
        SplitRow{"BackslashInSingleQuotesIsLiteral", "'a\\b'", Words{"a\\b"}},
        SplitRow{"DoubleQuotesEscapeOnlyTheirFour", "\"a\\$b\\`c\\\"d\\\\e\\nf\"",
                 Words{"a$b`c\"d\\e\\nf"}},
        SplitRow{"SingleQuoteInsideDoubleQuotes", "\"it's\"", Words{"it's"}},
        SplitRow{"DoubleQuoteInsideSingleQuotes", "'say \"hi\"'", Words{"say \"hi\""}},
        SplitRow{"EscapedQuote", "it\\'s", Words{"it's"}},
        SplitRow{"WindowsPathLosesItsBackslashes", "C:\\WINDOWS\\NOTEPAD.EXE",
                 Words{"C:WINDOWSNOTEPAD.EXE"}},
        SplitRow{"DoubledBackslash", "a\\\\b", Words{"a\\b"}},
        SplitRow{"BackslashNewlineJoinsLines", "ab\\\ncd", Words{"abcd"}},
        SplitRow{"TrailingBackslashStays", "ab\\", Words{"ab\\"}},
        SplitRow{"NoVariables", "$HOME/bin/ed ${X}", Words{"$HOME/bin/ed", "${X}"}},
        SplitRow{"NoCommandSubstitution", "`rm -rf x` $(id)", Words{"`rm", "-rf", "x`", "$(id)"}},
        SplitRow{"NoTildeOrGlob", "~/ed *.txt", Words{"~/ed", "*.txt"}},
        SplitRow{"OperatorsAreOrdinary", "a;b|c&d>e", Words{"a;b|c&d>e"}},
        SplitRow{"HashIsOrdinary", "ed #1", Words{"ed", "#1"}},
        SplitRow{"Utf8Untouched", "/home/太郎/表計算", Words{"/home/太郎/表計算"}},
        SplitRow{"UnclosedDoubleQuote", "\"/opt/ed", std::nullopt},
        SplitRow{"UnclosedSingleQuote", "ed 'file", std::nullopt},
        SplitRow{"EscapedQuoteDoesNotClose", "\"ab\\\"", std::nullopt}),
    test::CaseName());

// ---- quoting a chosen path

struct QuoteRow {
    std::string name;
    std::string path;    // code page 932
    std::string quoted;  // code page 932
};

void PrintTo(const QuoteRow& row, std::ostream* os) {
    *os << row.name;
}

class QuotedWord : public ::testing::TestWithParam<QuoteRow> {};

TEST_P(QuotedWord, QuotesOnlyWhatNeedsItAndSplitsBackToThePath) {
    // For /opt/it's/ed the quote is closed before the apostrophe, the apostrophe is written with a
    // backslash, and a new quote is opened: '/opt/it', then \', then 's/ed'.
    const std::string quoted = programstart::quotedWord(GetParam().path);
    EXPECT_EQ(quoted, GetParam().quoted);
    // The quoted word is in code page 932 and has to become UTF-8 before it is split. Split as it
    // stands, the byte 0x5C inside 表 would be taken for an escape and vanish from the path.
    EXPECT_EQ(splitCommandLine(cp932::toUtf8(quoted)), Words{cp932::toUtf8(GetParam().path)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedWord,
    ::testing::Values(QuoteRow{"Plain", "/usr/bin/gedit", "/usr/bin/gedit"},
                      QuoteRow{"Space", "/opt/My Editor/edit", "'/opt/My Editor/edit'"},
                      QuoteRow{"SingleQuote", "/opt/it's/ed", "'/opt/it'\\''s/ed'"},
                      QuoteRow{"ShellCharacters", "/x/$a;b`c", "'/x/$a;b`c'"},
                      // The second byte of 表 (0x95 0x5C) is a backslash in ASCII: it is no escape.
                      QuoteRow{"DoubleByteWithBackslashByte", sj("/opt/表/ed"), sj("/opt/表/ed")},
                      QuoteRow{"DoubleByteAndSpace", sj("/opt/表 計/ed"), sj("'/opt/表 計/ed'")}),
    test::CaseName());

// ---- result codes

struct ErrnoRow {
    std::string name;
    int error;
    // The number the caller gets for this errno. Several errno values share one number, so the
    // reason cannot be recovered from it.
    int code;
};

void PrintTo(const ErrnoRow& row, std::ostream* os) {
    *os << row.name;
}

class ResultCodes : public ::testing::TestWithParam<ErrnoRow> {};

TEST_P(ResultCodes, GroupTheReasonsAsTheMessagesDo) {
    EXPECT_EQ(programstart::resultCodeOf(GetParam().error), GetParam().code);
}

// 2 groups the errors of a path that leads nowhere, 8 a lack of memory or process slots, and 11
// what exists but may not or cannot be executed. Errors outside these groups, such as EIO, give
// 31.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultCodes,
    ::testing::Values(ErrnoRow{"NoEntry", ENOENT, 2}, ErrnoRow{"NotADirectory", ENOTDIR, 2},
                      ErrnoRow{"NameTooLong", ENAMETOOLONG, 2}, ErrnoRow{"Loop", ELOOP, 2},
                      ErrnoRow{"NoMemory", ENOMEM, 8}, ErrnoRow{"NoProcessSlot", EAGAIN, 8},
                      ErrnoRow{"Access", EACCES, 11}, ErrnoRow{"NotPermitted", EPERM, 11},
                      ErrnoRow{"NotAnExecutable", ENOEXEC, 11},
                      ErrnoRow{"IsADirectory", EISDIR, 11}, ErrnoRow{"TextBusy", ETXTBSY, 31},
                      ErrnoRow{"TooManyArguments", E2BIG, 31}, ErrnoRow{"IoError", EIO, 31}),
    test::CaseName());

// ---- real starts

TEST(StartProgram, AProgramThatExistsIsStarted) {
    EXPECT_EQ(startProgram("/bin/true", ""), kStarted);
    EXPECT_EQ(startProgram("true", ""), kStarted);  // looked for in PATH
    // The file handed over does not exist and the start still succeeds: the result speaks of the
    // program, not of the file it is given.
    EXPECT_EQ(startProgram("/bin/true --anything", "/no/such/file"), kStarted);
}

TEST(StartProgram, AMissingProgramIsNotFound) {
    test::TempDir dir;
    EXPECT_EQ(startProgram(dir.file("missing"), ""), kNotFound);
    EXPECT_EQ(startProgram("zelpa-no-such-program-anywhere", dir.file("Temp.$$$")), kNotFound);
    // Here the directory in front of the program is missing too, and the answer is the same as for
    // a missing file.
    EXPECT_EQ(startProgram(dir.file("no-dir/ed"), ""), kNotFound);
}

TEST(StartProgram, TheOldWindowsDefaultEditorIsNotFound) {
    // The split removes the backslashes, so the word looked for is C:WINDOWSNOTEPAD.EXE. It holds
    // no slash and is therefore searched for in PATH like any bare name.
    EXPECT_EQ(startProgram("C:\\WINDOWS\\NOTEPAD.EXE", "/data/Temp.$$$"), kNotFound);
}

TEST(StartProgram, AFileThatIsNotExecutableIsReportedSo) {
    test::TempDir dir;
    const std::string file = dir.file("notes.txt");
    test::writeFile(file, "just text\r\n");
    // The mode is set explicitly so that no execute bit is present, whatever the umask was when
    // the file was written.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(startProgram(file, ""), kNotExecutable);
    EXPECT_EQ(startProgram(dir.path(), ""), kNotExecutable);  // a directory
}

TEST(StartProgram, AnExecutableThatIsNoProgramIsNotExecutable) {
    test::TempDir dir;
    const std::string file = dir.file("garbage");
    test::writeFile(file, "\x01\x02\x03 not a program");
    // With the execute bits set, permission is no longer the obstacle; what fails is the content,
    // which has no executable format.
    ASSERT_EQ(::chmod(file.c_str(), 0755), 0);
    EXPECT_EQ(startProgram(file, ""), kNotExecutable);
}

TEST(StartProgram, AnEmptySettingStartsTheFileItself) {
    test::TempDir dir;
    const std::string file = dir.file("Temp.$$$");
    test::writeFile(file, "text\r\n");
    // With no program in the setting, the file takes the program's place. It exists but is plain
    // text, hence this result and not kNotFound.
    EXPECT_EQ(startProgram("", file), kNotExecutable);
    EXPECT_EQ(startProgram("", ""), kNotFound);
    // A setting of blanks splits into no words and so behaves like an empty one: the file itself
    // is tried, and it is missing.
    EXPECT_EQ(startProgram("  ", dir.file("missing")), kNotFound);
}

TEST(StartProgram, ASettingThatDoesNotSplitIsNotSetUp) {
    // /bin/true exists, so the result can only come from the unclosed quote. A failed split is
    // reported with the same code as a missing program.
    EXPECT_EQ(startProgram("\"/bin/true", ""), kNotFound);
}

// The length 11 covers the ten characters of the command with its blank and then the single byte
// 0x82. The command alone would start, so the failure comes from the incomplete character.
TEST(StartProgram, ASettingThatIsNotCodePage932IsAnOtherFailure) {
    // A lone lead byte at the end.
    EXPECT_EQ(startProgram(std::string("/bin/true \x82", 11), ""), programstart::kOtherFailure);
}

}  // namespace
}  // namespace zelpa
