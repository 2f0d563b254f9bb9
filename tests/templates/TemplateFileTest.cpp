// Reading and writing template files.
#include "templates/TemplateFile.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "platform/text/Cp932.h"
#include "support/TemplatePrinting.h"
#include "support/TestSupport.h"

namespace zelpa {

namespace {

using test::crlf;
using test::sj;

// Colour No. 2 of the current colour set, which every reader gets as its default.
constexpr std::int32_t kDefault = 0x80FFFF;

// Kept in UTF-8 because expectMessage takes it so; a comparison with the recorded message needs it
// converted by sj first.
constexpr const char* kAllUndefined = "全てのタイトルが未定義なのでこの編集結果は無効です。";

// The writer produces this exact form. The reader is less strict and takes any line in this place:
// blocks below that start with just T2 are read as well.
const std::string kHeader1 = "T1 ====================";
const std::string kHeader2 = "T2 ====================";

// A table whose every slot holds something of its own, to see which slots a read touches.
TemplateTable heldTable() {
    // Slot 3, for example, holds "held 3", 13, 103, 53, "held labels 3" and 1003. No field is
    // empty or zero, so a slot that was cleared or left alone can be told apart. Slot 0 is filled
    // too, since some readers clear it.
    TemplateTable table;
    for (int n = 0; n <= 5; ++n) {
        const auto i = static_cast<std::size_t>(n);
        table[i] = {"held " + std::to_string(n),        static_cast<std::int16_t>(10 + n),
                    static_cast<std::int16_t>(100 + n), static_cast<std::int16_t>(50 + n),
                    "held labels " + std::to_string(n), 1000 + n};
    }
    return table;
}

// The five templates of tests/data/templates/SAMPLE.TPL.
TemplateTable sampleTable() {
    // Slot 0 is left in its initial state because it is not part of a file. Slots 3 and 4 have the
    // blank title of an undefined template, one without labels and one with, so that a reader
    // treating them differently would show.
    TemplateTable t;
    t[1] = {sj("電話メモ"), 48, 240, 120, sj("日付\r\n相手\r\n用件"), 12648447};
    t[2] = {sj("ｶｲｷﾞ 会議録"), 60, 300, 160, sj("日時\r\n場所\r\n出席者\r\n表題"), -5};
    t[3] = {"  ", 0, 260, 85, "", 8454143};
    t[4] = {"  ", 40, 200, 100, sj("残り"), 255};
    t[5] = {sj("ToDo ﾘｽﾄ"), 30, 180, 200, sj("□\r\n□\r\n"), 33554432};
    return t;
}

// Splits at CR LF only, so a CR alone stays part of its line. An empty line in the middle is kept,
// but the break at the end adds none: "A\r\n\r\nB\r\n" gives A, an empty line and B.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            // A last line without a break is still returned, so a writer that forgets the final CR
            // LF does not lose a line here. The number of lines alone will not reveal it.
            lines.push_back(bytes.substr(pos));
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

class TemplateFileTest : public ::testing::Test {
protected:
    // The fault hook is global and would make file operations fail in later tests. It is cleared
    // here so that a test that stops early at an ASSERT cannot leave it set.
    void TearDown() override {
        files::testing::clearFaultHook();
        test::expectNoPendingPrompts(system);
    }

    // Puts `bytes` into the template file at `path`.
    void templateFile(std::string_view bytes) { test::writeFile(path, bytes); }
    // Counts every entry in the directory. The tests use it to notice a temporary file left beside
    // the template file after a save.
    std::size_t filesInDir() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(dir.path()), {}));
    }

    // The directory comes first because the path is built from it. No file exists at the path
    // until a test puts one there.
    test::TempDir dir;
    std::string path = dir.file("T.TPL");
    headless::HeadlessSystem system;
};

// Joins the fixture with a parameter type, so each group of cases needs only an alias and can have
// rows of its own shape.
template <class Param>
class TemplateFileCases : public TemplateFileTest, public ::testing::WithParamInterface<Param> {};

// ---- A real template file

TEST_F(TemplateFileTest, TheSampleFileFillsTheFiveSlotsWithItsCodePage932Texts) {
    // The program names the file in code page 932; on disk its name is UTF-8.
    test::copyFixture("templates/SAMPLE.TPL", dir.path() + "定型.TPL");
    TemplateTable table;
    readTemplateFile(dir.file(sj("定型.TPL")), kDefault, TemplateReader::Editor, table);
    EXPECT_EQ(table, sampleTable());
}

TEST_F(TemplateFileTest, TheDeskClearsTheUndefinedTemplatesOfTheSample) {
    test::copyFixture("templates/SAMPLE.TPL", path);
    TemplateTable table;
    readTemplateFile(path, kDefault, TemplateReader::Desk, table);
    TemplateTable expected = sampleTable();
    // The desk reader also clears slot 0, which no file holds. Its colour is 0 here only because
    // the table is new; a colour already in slot 0 would stay.
    expected[0] = {"  ", 0, 0, 0, "", 0};
    // Slots 3 and 4 have blank titles in the file, so the desk drops their sizes, labels and
    // colours as well.
    expected[3] = {"  ", 0, 0, 0, "", 0};
    expected[4] = {"  ", 0, 0, 0, "", 0};
    EXPECT_EQ(table, expected);
}

TEST_F(TemplateFileTest, TheSampleReadAndSavedAgainKeepsEveryByte) {
    test::copyFixture("templates/SAMPLE.TPL", path);
    TemplateTable table;
    readTemplateFile(path, kDefault, TemplateReader::Editor, table);
    // Writing may change the table it is given, so the table is compared again below, after the
    // save.
    EXPECT_TRUE(writeTemplateFile(path, table, system));
    EXPECT_EQ(test::readFile(path), test::fixture("templates/SAMPLE.TPL"));
    EXPECT_EQ(table, sampleTable());  // nothing in it needed normalising
    EXPECT_EQ(filesInDir(), 1u);
}

// ---- Column text through a save and a read

struct LabelCase {
    std::string name;
    // UTF-8 texts: the labels as the editor hands them over, the file lines between the
    // sizes and "OWARI", and the labels read back.
    std::string labels;
    // Lines as they stand in the file, without their breaks. Even empty labels take one line,
    // which is why that case lists a single empty string.
    std::vector<std::string> fileLines;
    // Not always equal to what was saved: a label text of just one line break, for instance, comes
    // back empty.
    std::string readBack;
};

using LabelRoundTrip = TemplateFileCases<LabelCase>;

TEST_P(LabelRoundTrip, IsWrittenLineByLineAndReadBack) {
    const LabelCase& c = GetParam();
    TemplateTable table;
    table[1] = {"Memo", 40, 200, 100, sj(c.labels), 255};
    ASSERT_TRUE(writeTemplateFile(path, table, system));

    const std::vector<std::string> lines = splitLines(test::readFile(path));
    // A block has five lines before the labels, which are header, title, column width, width and
    // height, and two after them, the end mark and the colour. The assertion stops the test before
    // the indexes below could run past the end.
    ASSERT_GE(lines.size(), 5 + c.fileLines.size() + 2);
    // The labels start at index 5 and run for as many lines as the case expects. One line too many
    // or too few also moves the end mark, which is checked next.
    const std::vector<std::string> labelLines(
        lines.begin() + 5, lines.begin() + 5 + static_cast<std::ptrdiff_t>(c.fileLines.size()));
    std::vector<std::string> expectedLines;
    for (const auto& line : c.fileLines) expectedLines.push_back(sj(line));
    EXPECT_EQ(labelLines, expectedLines);
    EXPECT_EQ(lines[5 + c.fileLines.size()], "OWARI");
    EXPECT_EQ(lines[6 + c.fileLines.size()], "255");

    // The second table starts out empty, so nothing in it can be left over from the one that was
    // saved.
    TemplateTable read;
    readTemplateFile(path, kDefault, TemplateReader::Editor, read);
    EXPECT_EQ(read[1].Labels, sj(c.readBack));
    EXPECT_EQ(read[1].Color, 255);
    EXPECT_EQ(read[2].Title, "  ");  // the blocks after it are found where they belong
}

// Together with two line breaks and 51 more characters these make 100 + 2 + 100 + 2 + 51 = 255
// bytes.
const std::string k100a(100, 'a'), k100b(100, 'b');

// The file holds all 255 bytes, but reading stops at 253, which with one CR LF makes 255. The
// three line case therefore loses the last two characters, 51 becoming 49. The cases of a lone
// break and a lone CR read back empty, while two breaks survive.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelRoundTrip,
    ::testing::Values(LabelCase{"Empty", "", {""}, ""},
                      LabelCase{"OneJapaneseLine", "氏名ﾌﾘｶﾞﾅ", {"氏名ﾌﾘｶﾞﾅ"}, "氏名ﾌﾘｶﾞﾅ"},
                      LabelCase{"TwoLines", "A\r\nB", {"A", "B"}, "A\r\nB"},
                      LabelCase{"TrailingLineBreak", "A\r\n", {"A", ""}, "A\r\n"},
                      LabelCase{"OnlyALineBreak", "\r\n", {"", ""}, ""},
                      LabelCase{"OnlyACarriageReturn", "\r", {"\r"}, ""},
                      LabelCase{"TwoLineBreaks", "\r\n\r\n", {"", "", ""}, "\r\n\r\n"},
                      LabelCase{"OneLineOf255",
                                std::string(255, 'x'),
                                {std::string(255, 'x')},
                                std::string(253, 'x')},
                      LabelCase{"ThreeLinesOf255",
                                k100a + "\r\n" + k100b + "\r\n" + std::string(51, 'c'),
                                {k100a, k100b, std::string(51, 'c')},
                                k100a + "\r\n" + k100b + "\r\n" + std::string(49, 'c')}),
    test::CaseName());

TEST_F(TemplateFileTest, LongLinesAreCutAndLabelsStopGrowingAt253Bytes) {
    const std::string longLine(300, 'x');
    // The line after the long one finds no room in the labels, yet it must still be consumed up to
    // the end mark. Otherwise the colour would be taken from the wrong line.
    templateFile(crlf(
        {kHeader1, std::string(300, 'T'), "40", "200", "100", longLine, "more", "OWARI", "255"}));
    TemplateTable table;
    readTemplateFile(path, kDefault, TemplateReader::Editor, table);
    // The title is allowed 255 bytes and the labels 253, so the two limits must not be merged into
    // one.
    EXPECT_EQ(table[1],
              (Template{std::string(255, 'T'), 40, 200, 100, std::string(253, 'x'), 255}));
}

// A title that a line cannot hold whole is cut where a character ends: a double-byte
// character across byte 255 goes, one that ends on it stays.
TEST_F(TemplateFileTest, ALongTitleIsCutAtACharacterBoundary) {
    // Two bytes in code page 932, which is what makes the position of the cut matter.
    const std::string kanji = sj("警");
    // After 254 letters the character would take bytes 255 and 256, so it goes and 254 bytes
    // remain. After 253 it takes 254 and 255 and stays; only the second one is dropped.
    for (const auto& [ascii, expected] : {std::pair{std::size_t{254}, std::size_t{254}},
                                          std::pair{std::size_t{253}, std::size_t{255}}}) {
        templateFile(crlf({kHeader1, std::string(ascii, 'T') + kanji + kanji, "40", "200", "100",
                           "A", "OWARI", "255"}));
        TemplateTable table;
        readTemplateFile(path, kDefault, TemplateReader::Editor, table);
        EXPECT_EQ(table[1].Title, (std::string(ascii, 'T') + kanji).substr(0, expected))
            << ascii << " single-byte characters first";
    }
}

// ---- The end mark

TEST_F(TemplateFileTest, OnlyALineThatIsExactlyTheEndMarkEndsTheLabels) {
    // Each label line misses the end mark by one thing: a blank behind, lower case, a letter in
    // front, a blank in front. The comparison must neither trim nor ignore case.
    templateFile(crlf({kHeader1, "Memo", "40", "200", "100", "OWARI ", "owari", "XOWARI", " OWARI",
                       "OWARI", "255"}));
    TemplateTable table;
    readTemplateFile(path, kDefault, TemplateReader::Editor, table);
    EXPECT_EQ(table[1].Labels, "OWARI \r\nowari\r\nXOWARI\r\n OWARI");
    EXPECT_EQ(table[1].Color, 255);
}

TEST_F(TemplateFileTest, ALabelLineOWARIEndsTheLabelsAndTheNextLineIsTakenAsTheColour) {
    TemplateTable table;
    // The labels are written without any escape, so the file holds A, OWARI, 65535, OWARI, 255.
    // Reading takes the first end mark and then 65535 as the colour. Block 2 gets the second OWARI
    // as header, 255 as title, and the real header of block 2 as column width, which is no number.
    table[1] = {"Memo", 40, 200, 100, "A\r\nOWARI\r\n65535", 255};
    ASSERT_TRUE(writeTemplateFile(path, table, system));

    TemplateTable read;
    // The rest of block 1 is then read as block 2, whose column width is its header.
    EXPECT_THROW(readTemplateFile(path, kDefault, TemplateReader::Editor, read), ConversionError);
    // A failed read does not roll back. The block completed before the error stays in the table,
    // and so does the title of the block that failed.
    EXPECT_EQ(read[1], (Template{"Memo", 40, 200, 100, "A", 65535}));
    EXPECT_EQ(read[2].Title, "255");
}

// ---- What the file does not reach

struct ReaderCase {
    std::string name;
    TemplateReader reader;
    // Whether a file that cannot be found is an error for this reader; the others return quietly.
    bool missingFileThrows;
    Template slot0;          // slot 0, held as {"X", 1, 2, 3, "L", 7}, after a read
    // Differs from the template read from the file for one reader: the note clears the labels of
    // an undefined template it reads, but not those of one it already held.
    Template heldUndefined;  // held as {"  ", 40, 200, 100, "X", 255}, file not reaching it
    Template readUndefined;  // the same template read from the file
};

using Readers = TemplateFileCases<ReaderCase>;

const Template kHeldSlot0{"X", 1, 2, 3, "L", 7};
// It is the title of two blanks that makes this template undefined; sizes, labels and colour are
// filled so that a reader clearing them is noticed.
const Template kUndefined{"  ", 40, 200, 100, "X", 255};
// The two label lines and the colour match the block that several tests write out, so it doubles
// as the expected result of reading that block.
const Template kDefined{"Memo", 48, 240, 120, "A\r\nB", 12648447};

// An empty file has no blocks to read, so what changes here is the work of the steps that run
// after the last block: clearing slot 0 and, for the desk, undefined templates.
TEST_P(Readers, AnEmptyFileRunsOnlyTheClosingSteps) {
    TemplateTable table = heldTable();
    table[0] = kHeldSlot0;
    table[1] = kUndefined;
    table[2] = kDefined;
    templateFile("");
    readTemplateFile(path, kDefault, GetParam().reader, table);
    EXPECT_EQ(table[0], GetParam().slot0);
    EXPECT_EQ(table[1], GetParam().heldUndefined);
    // A defined template survives although the file does not hold it. Reading replaces what the
    // file contains and does not empty the table first.
    EXPECT_EQ(table[2], kDefined);
    EXPECT_EQ(table[3], heldTable()[3]);
}

TEST_P(Readers, AnUndefinedTemplateIsReadAsTheWindowNeedsIt) {
    TemplateTable table = heldTable();
    table[0] = kHeldSlot0;
    // The same undefined template is in slot 3, which the file does not reach, and in block 1 of
    // the file. One read thus shows both treatments side by side.
    table[3] = kUndefined;
    templateFile(crlf({kHeader1, "  ", "40", "200", "100", "X", "OWARI", "255",  //
                       kHeader2, "Memo", "48", "240", "120", "A", "B", "OWARI", "12648447"}));
    readTemplateFile(path, kDefault, GetParam().reader, table);
    EXPECT_EQ(table[0], GetParam().slot0);
    EXPECT_EQ(table[1], GetParam().readUndefined);
    EXPECT_EQ(table[2], kDefined);
    EXPECT_EQ(table[3], GetParam().heldUndefined);
    EXPECT_EQ(table[4], heldTable()[4]);
}

TEST_P(Readers, ATwoBlockFileLeavesSlotsThreeToFiveAsTheyWere) {
    TemplateTable table = heldTable();
    templateFile(crlf({kHeader1, "Memo", "48", "240", "120", "A", "B", "OWARI", "12648447",  //
                       kHeader2, sj("伝言"), "0", "260", "85", "", "OWARI", "-21"}));
    readTemplateFile(path, kDefault, GetParam().reader, table);
    EXPECT_EQ(table[1], kDefined);
    // The single empty label line gives empty labels. Column width 0 and the title are kept as
    // they are, since this combination is only changed on writing, not on reading.
    EXPECT_EQ(table[2], (Template{sj("伝言"), 0, 260, 85, "", -21}));
    for (std::size_t n = 3; n <= 5; ++n) EXPECT_EQ(table[n], heldTable()[n]) << "slot " << n;

    // In a freshly started window the slots the file does not reach stay never filled.
    TemplateTable fresh;
    readTemplateFile(path, kDefault, GetParam().reader, fresh);
    for (std::size_t n = 3; n <= 5; ++n) EXPECT_EQ(fresh[n], Template{}) << "slot " << n;
}

TEST_P(Readers, AnEmptyColourLineAndAMissingOneGiveTheDefaultColour) {
    TemplateTable table;
    // Block 1 has a colour line without text, and block 2 ends at the end mark. The first must
    // still use up its line, or the header of block 2 would be lost.
    templateFile(crlf({kHeader1, "Memo", "48", "240", "120", "A", "OWARI", "",  //
                       kHeader2, "Memo 2", "48", "240", "120", "A", "OWARI"}));
    readTemplateFile(path, kDefault, GetParam().reader, table);
    EXPECT_EQ(table[1].Color, kDefault);
    EXPECT_EQ(table[2].Color, kDefault);
    EXPECT_EQ(table[2].Title, "Memo 2");
}

// Not even the closing steps run. Slot 0 keeps its contents for all readers, while an existing but
// empty file makes the desk and the note clear it.
TEST_P(Readers, AMissingFileChangesNothing) {
    TemplateTable table = heldTable();
    const std::string missing = dir.file("NONE.TPL");
    if (GetParam().missingFileThrows) {
        EXPECT_THROW(readTemplateFile(missing, kDefault, GetParam().reader, table), InOutError);
    } else {
        EXPECT_NO_THROW(readTemplateFile(missing, kDefault, GetParam().reader, table));
    }
    EXPECT_EQ(table, heldTable());
}

// The desk wipes an undefined template completely, the note takes only the labels from one it has
// read, and the editor leaves it as the file has it so that it can be edited further. Desk and
// note clear slot 0 except for its colour.
INSTANTIATE_TEST_SUITE_P(All, Readers,
                         ::testing::Values(ReaderCase{"Desk",
                                                      TemplateReader::Desk,
                                                      false,
                                                      {"  ", 0, 0, 0, "", 7},
                                                      {"  ", 0, 0, 0, "", 0},
                                                      {"  ", 0, 0, 0, "", 0}},
                                           ReaderCase{"Note",
                                                      TemplateReader::Note,
                                                      true,
                                                      {"  ", 0, 0, 0, "", 7},
                                                      kUndefined,
                                                      {"  ", 40, 200, 100, "", 255}},
                                           ReaderCase{"Editor", TemplateReader::Editor, false,
                                                      kHeldSlot0, kUndefined, kUndefined}),
                         test::CaseName());

// ---- Damaged files

TEST_F(TemplateFileTest, AFileCutInsideTheLabelsKeepsWhatWasReadWithTheDefaultColour) {
    test::copyFixture("templates/CUT.TPL", path);
    TemplateTable table = heldTable();
    readTemplateFile(path, kDefault, TemplateReader::Desk, table);
    EXPECT_EQ(table[0], (Template{"  ", 0, 0, 0, "", 1000}));  // the closing steps ran
    EXPECT_EQ(table[1], (Template{sj("ﾒﾓ"), 40, 220, 90, sj("件名"), 16777215}));
    // Block 2 has no colour line left, so the default is used, and the labels read up to the cut
    // are kept.
    EXPECT_EQ(table[2], (Template{sj("伝言"), 52, 260, 120, sj("ﾃﾞﾝｺﾞﾝ\r\n折返し"), kDefault}));
    EXPECT_EQ(table[3], heldTable()[3]);
}

struct CutCase {
    std::string name;
    // Appended as raw bytes without adding a break, because the cases differ in exactly whether
    // the last line was ended.
    std::string tail;  // what follows the sizes of block 2
    std::string labels;
};

using CutInsideLabels = TemplateFileCases<CutCase>;

TEST_P(CutInsideLabels, EndsTheReadThereWithoutAnError) {
    // A complete block in front shows that a cut in block 2 does not affect what was already read.
    const std::string fullBlock1 =
        crlf({kHeader1, "Memo", "48", "240", "120", "A", "B", "OWARI", "12648447"});
    templateFile(fullBlock1 + crlf({kHeader2, "Cut", "52", "260", "120"}) + GetParam().tail);
    // The result must be the same for the three readers. Each gets a table of its own, since
    // leftovers of one read would hide a slot that the next one fails to fill.
    for (const auto reader : {TemplateReader::Desk, TemplateReader::Note, TemplateReader::Editor}) {
        TemplateTable table = heldTable();
        readTemplateFile(path, kDefault, reader, table);
        EXPECT_EQ(table[1], kDefined);
        EXPECT_EQ(table[2], (Template{"Cut", 52, 260, 120, GetParam().labels, kDefault}));
        EXPECT_EQ(table[3], heldTable()[3]);
    }
}

// A last line without a break counts as a line, so "A\r\nB" and "A\r\nB\r\n" give the same labels.
// An ended empty line after A does count: "A\r\n\r\n" is A and an empty line, joined to "A\r\n".
INSTANTIATE_TEST_SUITE_P(Files, CutInsideLabels,
                         ::testing::Values(CutCase{"BeforeAnyLabel", "", ""},
                                           CutCase{"AfterAnEmptyLabelLine", "\r\n", ""},
                                           CutCase{"AfterTwoLines", "A\r\nB\r\n", "A\r\nB"},
                                           CutCase{"InTheLastLine", "A\r\nB", "A\r\nB"},
                                           CutCase{"AfterALineBreakLabel", "A\r\n\r\n", "A\r\n"}),
                         test::CaseName());

// Conversion is text that is no number at all, Range a proper number that does not fit its field.
enum class Failure { Conversion, Range };

struct BadNumberCase {
    std::string name;
    std::vector<std::string> block2;  // lines of block 2 up to the end of the file
    Failure failure;
    // The title is stored before the numbers are read, so it shows how far the read got in block
    // 2.
    std::string title2;  // slot 2's title when the read stops
};

using BadNumbers = TemplateFileCases<BadNumberCase>;

// The desk reader is used because it has closing steps that change the table. Slot 0 being
// untouched then proves that the error left the function before they ran.
TEST_P(BadNumbers, StopTheReadWithTheSlotsBeforeFilled) {
    std::string bytes = crlf({kHeader1, "Memo", "48", "240", "120", "A", "B", "OWARI", "12648447"});
    for (const auto& line : GetParam().block2) bytes += line + "\r\n";
    templateFile(bytes);
    TemplateTable table = heldTable();
    auto read = [&] { readTemplateFile(path, kDefault, TemplateReader::Desk, table); };
    if (GetParam().failure == Failure::Conversion) {
        EXPECT_THROW(read(), ConversionError);
    } else {
        EXPECT_THROW(read(), RangeError);
    }
    EXPECT_EQ(table[1], kDefined);
    EXPECT_EQ(table[2].Title, GetParam().title2);
    EXPECT_EQ(table[3], heldTable()[3]);
    EXPECT_EQ(table[0], heldTable()[0]);  // the read stopped before its closing steps
}

// In the first case the missing title is read as an empty text and overwrites the held one; the
// missing column width then fails. An empty number fails for sizes, while an empty colour gives
// the default. 32768 and -32769 are each one outside 16 bits, 2147483648 is one above 32 bits, and
// 4O is written with a letter.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadNumbers,
    ::testing::Values(
        BadNumberCase{"CutAfterTheHeader", {"T2 ===================="}, Failure::Conversion, ""},
        BadNumberCase{"CutAfterTheTitle", {"T2", "Cut"}, Failure::Conversion, "Cut"},
        BadNumberCase{"CutAfterTheWidth", {"T2", "Cut", "52", "260"}, Failure::Conversion, "Cut"},
        BadNumberCase{"LetterInTheColumnWidth",
                      {"T2", "Bad", "4O", "260", "120", "A", "OWARI", "1"},
                      Failure::Conversion,
                      "Bad"},
        BadNumberCase{"EmptyHeight",
                      {"T2", "Bad", "40", "260", "", "A", "OWARI", "1"},
                      Failure::Conversion,
                      "Bad"},
        BadNumberCase{"ColumnWidthAbove16Bits",
                      {"T2", "Big", "32768", "260", "120", "A", "OWARI", "1"},
                      Failure::Range,
                      "Big"},
        BadNumberCase{"HeightBelow16Bits",
                      {"T2", "Big", "40", "260", "-32769", "A", "OWARI", "1"},
                      Failure::Range,
                      "Big"},
        BadNumberCase{"ColourInSettingsForm",
                      {"T2", "Hex", "40", "260", "120", "A", "OWARI", "&H00FFFF&"},
                      Failure::Conversion,
                      "Hex"},
        BadNumberCase{"ColourAbove32Bits",
                      {"T2", "Big", "40", "260", "120", "A", "OWARI", "2147483648"},
                      Failure::Range,
                      "Big"}),
    test::CaseName());

TEST_F(TemplateFileTest, TheLimitsOfTheNumbersAreAccepted) {
    // Sizes are 16 bit and colours 32 bit, and both ends of each range must pass. The reader
    // checks only that a number fits, so even negative widths and heights are taken over
    // unchanged.
    templateFile(crlf({kHeader1, "Edge", "-32768", "32767", "0", "A", "OWARI", "-2147483648",
                       kHeader2, "Edge", "32767", "-32768", "1", "A", "OWARI", "2147483647"}));
    TemplateTable table;
    readTemplateFile(path, kDefault, TemplateReader::Editor, table);
    EXPECT_EQ(table[1], (Template{"Edge", -32768, 32767, 0, "A", INT32_MIN}));
    EXPECT_EQ(table[2], (Template{"Edge", 32767, -32768, 1, "A", INT32_MAX}));
}

struct AfterFifthCase {
    std::string name;
    std::string extra;
};

using AfterTheFifthBlock = TemplateFileCases<AfterFifthCase>;

TEST_P(AfterTheFifthBlock, IsIgnored) {
    // The sample already has five full blocks, so everything in the extra text lies behind the
    // point where reading stops.
    templateFile(test::fixture("templates/SAMPLE.TPL") + GetParam().extra);
    TemplateTable table;
    EXPECT_NO_THROW(readTemplateFile(path, kDefault, TemplateReader::Editor, table));
    EXPECT_EQ(table, sampleTable());
}

// The sixth block has oops where a column width belongs. If it were read, the conversion would
// throw, so the absence of an error shows that it was not looked at.
INSTANTIATE_TEST_SUITE_P(
    Files, AfterTheFifthBlock,
    ::testing::Values(AfterFifthCase{"OneEmptyLine", "\r\n"},
                      AfterFifthCase{"ASixthBlock", crlf({"T6 ====================", "Six", "oops",
                                                          "1", "1", "A", "OWARI", "255"})},
                      AfterFifthCase{"TextWithoutLineEnd", "garbage"}),
    test::CaseName());

// ---- Writing

TEST_F(TemplateFileTest, EveryBlockIsWrittenInItsExactForm) {
    TemplateTable table;
    // Slot 0 is filled so that it would be visible in the file if the writer started counting at
    // 0.
    table[0] = {"never written", 1, 2, 3, "L", 4};
    table[2] = {sj("伝言"), 52, 260, 120, sj("ﾃﾞﾝｺﾞﾝ\r\n折返し"), -5};
    ASSERT_TRUE(writeTemplateFile(path, table, system));
    std::string expected;
    // Slots that were never filled are still written as whole blocks, with the blank title, zeros
    // and one empty label line. A reader finds its way by counting lines, so no block may be left
    // out.
    for (int n = 1; n <= 5; ++n) {
        if (n == 2) {
            expected += crlf({kHeader2, sj("伝言"), "52", "260", "120", sj("ﾃﾞﾝｺﾞﾝ"), sj("折返し"),
                              "OWARI", "-5"});
        } else {
            expected += crlf({"T" + std::to_string(n) + " ====================", "  ", "0", "0",
                              "0", "", "OWARI", "0"});
        }
    }
    EXPECT_EQ(test::readFile(path), expected);
}

struct NormaliseCase {
    std::string name;
    Template before;
    Template after;
};

using Normalisation = TemplateFileCases<NormaliseCase>;

TEST_P(Normalisation, ChangesTheTableAndTheFileAlike) {
    TemplateTable table;
    table[1] = kDefined;  // keeps the save from being refused
    table[3] = GetParam().before;
    ASSERT_TRUE(writeTemplateFile(path, table, system));
    // The writer corrects the table it was handed, so the window that saves sees the same values
    // as the next reader of the file.
    EXPECT_EQ(table[3], GetParam().after);
    EXPECT_EQ(table[1], kDefined);

    TemplateTable read;
    readTemplateFile(path, kDefault, TemplateReader::Editor, read);
    EXPECT_EQ(read[3], GetParam().after);
}

// There are two rules, applied in this order: a title that is empty, or whose column width is 0,
// becomes two blanks; then empty labels set the column width to 0. NoLabels still has width 40
// when its title is tested and keeps it, while NoColumn loses its title but keeps its labels.
INSTANTIATE_TEST_SUITE_P(
    Templates, Normalisation,
    ::testing::Values(
        NormaliseCase{"Complete", {"Memo", 40, 200, 100, "A", 1}, {"Memo", 40, 200, 100, "A", 1}},
        NormaliseCase{"EmptyTitle", {"", 40, 200, 100, "A", 1}, {"  ", 40, 200, 100, "A", 1}},
        NormaliseCase{"NoColumn", {"Memo", 0, 200, 100, "A", 1}, {"  ", 0, 200, 100, "A", 1}},
        // The title test comes first, so the title survives this save.
        NormaliseCase{"NoLabels", {"Memo", 40, 200, 100, "", 1}, {"Memo", 0, 200, 100, "", 1}},
        NormaliseCase{
            "EmptyTitleNoLabels", {"", 40, 200, 100, "", -3}, {"  ", 0, 200, 100, "", -3}},
        NormaliseCase{"NeverFilled", {}, {"  ", 0, 0, 0, "", 0}}),
    test::CaseName());

TEST_F(TemplateFileTest, ATitledTemplateWithoutLabelsLosesItsTitleOnTheSecondSave) {
    TemplateTable table;
    table[1] = kDefined;
    // The first save finds width 40, keeps the title and then sets the width to 0 for the missing
    // labels. The second save finds width 0 and clears the title. Saving twice is therefore not
    // the same as saving once.
    table[2] = {"Memo", 40, 200, 100, "", 1};
    ASSERT_TRUE(writeTemplateFile(path, table, system));
    EXPECT_EQ(table[2].Title, "Memo");
    ASSERT_TRUE(writeTemplateFile(path, table, system));
    EXPECT_EQ(table[2], (Template{"  ", 0, 200, 100, "", 1}));
}

struct RefusalCase {
    std::string name;
    // Slot 1 is included on purpose, because a single defined template would be enough for the
    // save to go through.
    Template slot;  // in all five slots
};

using AllUndefined = TemplateFileCases<RefusalCase>;

TEST_P(AllUndefined, IsRefusedAndKeepsWhatWasOnDisk) {
    TemplateTable table;
    for (std::size_t n = 1; n <= 5; ++n) table[n] = GetParam().slot;

    // Each refused save shows one message and uses up one expectation, so the second attempt below
    // needs its own.
    system.expectMessage(kAllUndefined);
    EXPECT_FALSE(writeTemplateFile(path, table, system));
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_EQ(system.messages[0],
              (MessageBox{sj(kAllUndefined), sj("警告"), MessageButtons::Ok, MessageIcon::None}));
    EXPECT_EQ(filesInDir(), 0u);  // no file left behind, not even a temporary one
    // The refusal comes after the correction: the titles are already two blanks in the caller's
    // table although nothing was saved.
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(table[n].Title, "  ");

    // A template file saved before stays as it was.
    test::copyFixture("templates/SAMPLE.TPL", path);
    system.expectMessage(kAllUndefined);
    EXPECT_FALSE(writeTemplateFile(path, table, system));
    EXPECT_EQ(test::readFile(path), test::fixture("templates/SAMPLE.TPL"));
    EXPECT_EQ(filesInDir(), 1u);
}

// A title alone does not count. With column width 0 it is blanked first, and only then is the set
// tested for a remaining title.
INSTANTIATE_TEST_SUITE_P(Tables, AllUndefined,
                         ::testing::Values(RefusalCase{"NeverFilled", {}},
                                           RefusalCase{"TitlesWithoutColumns",
                                                       {"Memo", 0, 200, 100, "A", 1}},
                                           RefusalCase{"TwoSpaces", {"  ", 40, 200, 100, "A", 1}}),
                         test::CaseName());

TEST_F(TemplateFileTest, AFileInAMissingDirectoryCannotBeWritten) {
    TemplateTable table;
    table[1] = kDefined;
    // The empty title serves as a marker: the correction would turn it into two blanks, so the
    // comparison below shows whether the table was touched.
    table[2] = {"", 40, 200, 100, "A", 1};
    const TemplateTable before = table;
    EXPECT_THROW(writeTemplateFile(dir.file("none/T.TPL"), table, system), InOutError);
    EXPECT_EQ(table, before);  // the file could not be created, so no slot was looked at
    EXPECT_EQ(filesInDir(), 0u);
}

TEST_F(TemplateFileTest, AFailedWriteKeepsTheOldFileAndTheNormalisedTable) {
    test::copyFixture("templates/SAMPLE.TPL", path);
    TemplateTable table;
    table[1] = kDefined;
    // The same marker as in the test before, with the opposite result: here the file can be
    // created, so the correction is done before the writing fails.
    table[2] = {"", 40, 200, 100, "A", 1};
    // The hook is asked about each file operation and returns the errno it should fail with, or 0
    // to let it run. Only writes fail here, as on a full disk; opening still works.
    files::testing::setFaultHook(
        [](files::FileOp op, std::string_view) { return op == files::FileOp::Write ? ENOSPC : 0; });
    EXPECT_THROW(writeTemplateFile(path, table, system), InOutError);
    // Cleared before the results are examined, so that the checks below work with ordinary file
    // access.
    files::testing::clearFaultHook();
    EXPECT_EQ(table[2].Title, "  ");
    // The old contents are complete, so the new ones must not be written over the file directly; a
    // failure halfway would have destroyed it.
    EXPECT_EQ(test::readFile(path), test::fixture("templates/SAMPLE.TPL"));
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(TemplateFileTest, ALinkToTheTemplateFileIsWrittenThrough) {
    const std::string real = dir.file("REAL.TPL");
    test::writeFile(real, "old\r\n");
    // The path the program knows is now a link, and the contents are in another file.
    std::filesystem::create_symlink(real, path);
    TemplateTable table;
    table[1] = kDefined;
    ASSERT_TRUE(writeTemplateFile(path, table, system));
    // A save that put a new file in place of the path would turn the link into a plain file and
    // leave the real one with its old text.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    TemplateTable read;
    // Read through the real name, to show that the contents arrived in the target of the link.
    readTemplateFile(real, kDefault, TemplateReader::Editor, read);
    EXPECT_EQ(read[1], kDefined);
}

// ---- Reading the same file again

// The template file's times put back by `age`, as for a file installed a while ago.
void age(const std::string& path, std::chrono::minutes age) {
    // Counts back from the time the file has now, so it is to be called after the last write;
    // writing again sets a new time.
    const auto t = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, t - age);
}

TEST_F(TemplateFileTest, AFileUnchangedSinceItWasReadIsNotOpenedAgain) {
    templateFile(crlf({kHeader1, "Memo", "48", "240", "120", "A", "OWARI", "255"}));
    // Done before the first read, so nothing about the file changes between the two reads.
    age(path, std::chrono::minutes(60));
    TemplateTable first;
    readTemplateFile(path, kDefault, TemplateReader::Editor, first);
    // From here on every attempt to open a file fails with EIO. The second read can therefore only
    // succeed with contents kept from the first.
    files::testing::setFaultHook(
        [](files::FileOp op, std::string_view) { return op == files::FileOp::Open ? EIO : 0; });
    // An empty table shows that the kept contents are really delivered; reusing the first one
    // would pass even if the read did nothing.
    TemplateTable again;
    readTemplateFile(path, kDefault, TemplateReader::Editor, again);
    EXPECT_EQ(again, first);
    // Guards against two tables that are equal only because both are empty.
    EXPECT_EQ(again[1].Title, "Memo");
}

TEST_F(TemplateFileTest, AFileChangedSinceItWasReadIsReadAgainWhateverItsSize) {
    templateFile(crlf({kHeader1, "Memo", "48", "240", "120", "A", "OWARI", "255"}));
    age(path, std::chrono::minutes(60));
    TemplateTable table;
    readTemplateFile(path, kDefault, TemplateReader::Editor, table);
    // Changed in place, same size, and dated back again (an editor keeping the time).
    templateFile(crlf({kHeader1, "Note", "48", "240", "120", "B", "OWARI", "255"}));
    // The new time is in the past again but 30 minutes later than the first. With the same number
    // of bytes in both versions, the size gives no hint of the change.
    age(path, std::chrono::minutes(30));
    readTemplateFile(path, kDefault, TemplateReader::Editor, table);
    // Title and labels both differ between the versions, so kept contents from the first read
    // would be noticed in either.
    EXPECT_EQ(table[1].Title, "Note");
    EXPECT_EQ(table[1].Labels, "B");
}

}  // namespace
}  // namespace zelpa
