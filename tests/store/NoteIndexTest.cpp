/*
 * Checks the single lines that make up an index record, without touching a file: the head line
 * with its flags and template, the geometry line, the colour line and the text lines. Writing is
 * compared with exact strings, since the stored form must not drift. Reading is tried with short
 * and malformed lines, where a head line falls back to zeros while geometry and colour lines
 * throw. Text lines are escaped and unescaped in pairs, so that a note's text cannot be taken for
 * the end of its record.
 */
#include "store/NoteIndex.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include "platform/Error.h"

namespace zelpa {
namespace {

struct HeadCase {
    const char* name;
    const char* line;
    std::int16_t ime, showImage, templ;
};

class HeadLines : public ::testing::TestWithParam<HeadCase> {};

TEST_P(HeadLines, TakeTheFlagsAndTheTemplateFromTheirCharacters) {
    // The fields start at 9, so an expected 0 proves that the reader wrote it and did not just
    // leave the field alone.
    NoteRow row{.NoteTemplate = 9, .NoteIme = 9, .NoteShowImage = 9};
    noteindex::readHeadLine(GetParam().line, row);
    EXPECT_EQ(row.NoteIme, GetParam().ime);
    EXPECT_EQ(row.NoteShowImage, GetParam().showImage);
    EXPECT_EQ(row.NoteTemplate, GetParam().templ);
}

// In "(1x)...7" the first flag is read as 1, the x gives 0, and the 7 gives template 0, while 3
// and 5 are taken as they are. Lines too short to hold a character give 0 for it.
INSTANTIATE_TEST_SUITE_P(
    Lines, HeadLines,
    ::testing::Values(HeadCase{"Plain", "(00)HUSEN1 =========================0", 0, 0, 0},
                      HeadCase{"AllSet", "(11)HUSEN12 =========================5", 1, 1, 5},
                      HeadCase{"BadFlagAndTemplate", "(1x)HUSEN5 =========================7", 1, 0,
                               0},
                      // The number in the line is never read: records go by position.
                      HeadCase{"WrongNumber", "(01)HUSEN99 =========================3", 0, 1, 3},
                      HeadCase{"Short", "(", 0, 0, 0}, HeadCase{"Empty", "", 0, 0, 0}),
    test::CaseName());

TEST(NoteIndex, LinesAreWrittenInTheirExactForm) {
    const NoteRow row{.NoteX = 120,
                      .NoteY = -8,
                      .NoteW = 180,
                      .NoteH = 60,
                      .NoteTemplate = 3,
                      .NoteIme = 1,
                      .NoteShowImage = 0};
    // NoteIme is the first character in the brackets, NoteShowImage the second, and the template
    // comes last.
    EXPECT_EQ(noteindex::headLine(row, 12), "(10)HUSEN12 =========================3");
    EXPECT_EQ(noteindex::geometryLine(row), "120,-8,180,60");
    EXPECT_EQ(noteindex::colourLine(0x00FFFF), "Color = &H00FFFF&");
    // Six digits are the least width, not the most: 0x00FFFF is padded with zeros, while this
    // seven-digit value is written whole.
    EXPECT_EQ(noteindex::colourLine(0x2FFFFFF), "Color = &H2FFFFFF&");
    EXPECT_EQ(noteindex::workFileName(100), "ZEL_100.TMP");
    EXPECT_EQ(noteindex::pictureFileName(7), "IMA_7.BMP");
    EXPECT_EQ(noteindex::backupFileName(7), "ZELPA.BK7");
}

TEST(NoteIndex, GeometryIsFourNumbersAndFailsOnTheFirstBadOne) {
    NoteRow row;
    noteindex::readGeometryLine("2000,50,0,0", row);
    EXPECT_EQ((std::array{row.NoteX, row.NoteY, row.NoteW, row.NoteH}),
              (std::array<std::int16_t, 4>{2000, 50, 0, 0}));
    row = {};
    EXPECT_THROW(noteindex::readGeometryLine("1,2,x,4", row), ConversionError);
    EXPECT_EQ(row.NoteX, 1);  // the numbers before the bad one are set
    EXPECT_EQ(row.NoteY, 2);
    // 40000 is a proper number but does not fit in 16 signed bits, which end at 32767, hence a
    // different exception from the one for text.
    EXPECT_THROW(noteindex::readGeometryLine("1,2,3,40000", row), RangeError);
    // The count must be exactly four, so one too few and one too many both fail.
    EXPECT_THROW(noteindex::readGeometryLine("1,2,3", row), ConversionError);
    EXPECT_THROW(noteindex::readGeometryLine("1,2,3,4,5", row), ConversionError);
    EXPECT_THROW(noteindex::readGeometryLine("", row), ConversionError);
}

TEST(NoteIndex, TheColourIsTheSixCharactersAfterTheMark) {
    EXPECT_EQ(noteindex::readColourLine("Color = &H00FFFF&"), 0x00FFFF);
    EXPECT_EQ(noteindex::readColourLine("Color = &HC0FFC0& and more"), 0xC0FFC0);
    // Fewer than six digits are accepted, but at least one is needed, and so is the mark before
    // them.
    EXPECT_EQ(noteindex::readColourLine("Color = &H12"), 0x12);
    EXPECT_THROW(noteindex::readColourLine("Color = &H"), ConversionError);
    EXPECT_THROW(noteindex::readColourLine("Colour: blue"), ConversionError);
}

TEST(NoteIndex, TextLinesLikeTheTerminatorReadBackAsTheyWere) {
    const std::string lines[] = {"=== Over ===",
                                 "=== Over ====",
                                 "=== Over =====",
                                 "=== Over === ",
                                 "=== Over",
                                 "=== Over ===x",
                                 ""};
    for (const auto& line : lines) {
        // "=== Over ===" is stored with one "=" more, and a line that already has that form must
        // gain one too. Otherwise both would be stored alike and could not be told apart when read
        // back.
        const std::string stored = noteindex::escapeTextLine(line);
        EXPECT_NE(stored, noteindex::kTerminator) << line;
        EXPECT_EQ(noteindex::unescapeTextLine(stored), line);
    }
    // Lines that are not like the terminator are stored as they stand.
    EXPECT_EQ(noteindex::escapeTextLine("=== Over === x"), "=== Over === x");
    EXPECT_EQ(noteindex::escapeTextLine("=== Over ==="), "=== Over ====");
}

}  // namespace
}  // namespace zelpa
