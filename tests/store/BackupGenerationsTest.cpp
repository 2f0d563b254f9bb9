// Reading the index and its backup generations for the backup dialog: what each holds,
// which are damaged or missing, and that reading changes nothing.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <utime.h>

#include <gtest/gtest.h>

#include "store/BackupGenerations.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using backups::GenerationState;
using test::crlf;
using test::sj;

// An index of 100 empty records except for the texts given (each a list of lines).
std::string indexWith(const std::map<int, std::vector<std::string>>& texts) {
    // Each record is three header lines, the note's text if given, then the terminator. Text lines
    // go in unescaped, so a caller who wants a line equal to the terminator must pass its escaped
    // form.
    std::string out = "Zelpa.exe  ver.1.14\r\n";
    for (int n = 1; n <= 100; ++n) {
        out += crlf({"(00)HUSEN" + std::to_string(n) + " =========================0",
                     "10,20,180,60", "Color = &H00FFFF&"});
        if (const auto it = texts.find(n); it != texts.end()) {
            for (const auto& l : it->second) out += l + "\r\n";
        }
        out += "=== Over ===\r\n";
    }
    return out;
}

struct Case {
    std::string name;
    // The file at the generation's name; "<none>" for none, "<directory>" for a directory.
    std::string content;
    GenerationState state;
    // Note number and first line of each note expected to hold text, in the order the reader lists
    // them.
    std::vector<std::pair<int, std::string>> firstLines;
};

class BackupGenerationRead : public ::testing::TestWithParam<Case> {
protected:
    test::TempDir dataDir;
};

// Generation 3 stands for them all here: the number passed to readGeneration has to match the BK3
// name the case's file is written under.
TEST_P(BackupGenerationRead, TellsItsStateAndItsNotesWithTextWithoutChangingIt) {
    const Case& c = GetParam();
    const std::string path = dataDir.file("ZELPA.BK3");
    if (c.content == "<directory>") {
        std::filesystem::create_directory(path);
    } else if (c.content != "<none>") {
        test::writeFile(path, c.content);
    }
    const backups::Generation g = backups::readGeneration(dataDir.path(), 3);
    EXPECT_EQ(g.generation, 3);
    EXPECT_EQ(g.state, c.state);
    std::vector<std::pair<int, std::string>> firstLines;
    // Later lines are dropped here, so "second line" of note 3 is not compared; the listing test
    // below checks a whole text.
    for (const auto& n : g.notes) firstLines.emplace_back(n.note, n.firstLine);
    EXPECT_EQ(firstLines, c.firstLines);
    // Compares two conditions, so it holds both ways: a damaged generation must explain itself,
    // and an intact or missing one must not.
    EXPECT_EQ(g.problem.empty(), c.state != GenerationState::Damaged);
    // One direction only: restorable implies intact. The reverse is not demanded, as the index
    // itself can be intact without being restorable.
    EXPECT_FALSE(g.restorable() && c.state != GenerationState::Intact);
    if (c.content != "<none>" && c.content != "<directory>") {
        EXPECT_EQ(test::readFile(path), c.content);
    }
}

// Half the length falls near record 50, so note 5 is still complete before the cut. The case
// expects no notes all the same: a damaged generation lists none, not even those that could be
// read.
std::string cutShort() {
    const std::string whole = indexWith({{5, {"five"}}});
    return whole.substr(0, whole.size() / 2);
}

// The first match is note 1's geometry line. The replacement has the same 12 characters, so the
// file keeps its length and line count and only the non-numeric field can make it damaged.
std::string brokenGeometry() {
    std::string s = indexWith({{1, {"one"}}});
    s.replace(s.find("10,20,180,60"), 12, "10,xx,180,60");
    return s;
}

// Three kinds of emptiness are kept apart: 100 records without text are intact, a file of zero
// bytes is damaged, and no file at all is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupGenerationRead,
    ::testing::Values(
        Case{"Intact",
             indexWith({{3, {sj("会議のメモ"), "second line"}}, {7, {sj("買い物")}}}),
             GenerationState::Intact,
             {{3, sj("会議のメモ")}, {7, sj("買い物")}}},
        Case{"IntactFixture",
             test::fixture("store/sample.DAT"),
             GenerationState::Intact,
             {{1, sj("会議のメモ")}, {7, sj("画像つき")}, {100, sj("最後の付箋")}}},
        Case{"EmptyNotes", indexWith({}), GenerationState::Intact, {}},
        Case{"EscapedTerminatorReadsBackAsText",
             indexWith({{9, {"=== Over ====", "x"}}}),
             GenerationState::Intact,
             {{9, "=== Over ==="}}},
        Case{"CutShort", cutShort(), GenerationState::Damaged, {}},
        Case{"CutShortFixture", test::fixture("store/cut-in-37.DAT"), GenerationState::Damaged, {}},
        Case{"BrokenGeometryLine", brokenGeometry(), GenerationState::Damaged, {}},
        Case{"EmptyFile", "", GenerationState::Damaged, {}},
        Case{"NotAFile", "<directory>", GenerationState::Damaged, {}},
        Case{"Missing", "<none>", GenerationState::Missing, {}}),
    test::CaseName());

TEST(BackupGenerations, ListsTheIndexThenTheSevenGenerationsWithTheirWholeTexts) {
    test::TempDir dataDir;
    test::writeFile(dataDir.file("ZELPA.DAT"), indexWith({{2, {"now", "and more"}}}));
    test::writeFile(dataDir.file("ZELPA.BK2"), indexWith({{4, {"older"}}}));
    ::utimbuf at{.actime = 1'800'000'000, .modtime = 1'800'000'000};
    // Sets the modification time after writing, since the write itself would stamp the current
    // time, and gives writtenAt a known value.
    ASSERT_EQ(::utime(dataDir.file("ZELPA.BK2").c_str(), &at), 0);

    const std::vector<backups::Generation> all = backups::readGenerations(dataDir.path());
    ASSERT_EQ(all.size(), 8u);
    // A generation's place in the list equals its number, even when files such as BK1 are missing;
    // the checks below index by number because of this.
    for (int g = 0; g < 8; ++g) EXPECT_EQ(all[static_cast<std::size_t>(g)].generation, g);
    EXPECT_FALSE(all[0].restorable());  // the index is what is in use
    ASSERT_EQ(all[0].notes.size(), 1u);
    EXPECT_EQ(all[0].notes[0].text, crlf({"now", "and more"}));
    EXPECT_EQ(all[1].state, GenerationState::Missing);
    EXPECT_TRUE(all[2].restorable());
    EXPECT_EQ(all[2].writtenAt, 1'800'000'000);
    // In local time: the zone is set here, whatever the run's own zone is.
    const char* zone = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned. The pointer itself
    // is later tested only for null, to tell an unset zone from an empty one.
    const std::string before = zone ? zone : "";
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
    // 1,800,000,000 seconds is 08:00 UTC on 15 January 2027, and Tokyo is nine hours ahead, hence
    // 17:00. EXPECT lets the test go on after a mismatch, so the zone is still restored for later
    // tests.
    EXPECT_EQ(backups::writtenText(all[2].writtenAt), "2027/01/15 17:00");
    if (zone) {
        ::setenv("TZ", before.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    EXPECT_EQ(backups::generationFileName(0), "ZELPA.DAT");
    EXPECT_EQ(backups::generationFileName(7), "ZELPA.BK7");
}

}  // namespace
}  // namespace zelpa
