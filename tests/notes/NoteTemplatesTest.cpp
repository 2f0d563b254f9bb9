// A note's copy of the templates and the rules of its template label.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "notes/NoteFixture.h"
#include "notes/NoteTemplates.h"
#include "platform/headless/HeadlessSystem.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

// Checks how a template label's caption becomes a number, how a click moves on to the next one,
// and how the templates are read from a file. The caption and click rules are static functions and
// need no file; the table tests share a fixture that has already read a good file when the test
// body starts. Number 0 stands for no template throughout.
struct CaptionCase {
    std::string name;
    std::string caption;
    int number;
};
void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelCaption : public ::testing::TestWithParam<CaptionCase> {};

// Only a single digit from 1 to 5 names a template. The whole caption counts, so "12" gives 0 and
// not 1.
TEST_P(LabelCaption, ShowsATemplateNumberOrNone) {
    EXPECT_EQ(NoteTemplates::numberOf(GetParam().caption), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelCaption,
                         ::testing::Values(CaptionCase{"Zero", "0", 0}, CaptionCase{"One", "1", 1},
                                           CaptionCase{"Five", "5", 5}, CaptionCase{"Six", "6", 0},
                                           CaptionCase{"Empty", "", 0},
                                           CaptionCase{"TwoDigits", "12", 0},
                                           CaptionCase{"Letter", "a", 0}),
                         test::CaseName());

// The loop covers 0 to 4, giving 1 to 5 with no wrap; the click after 5 gives 0 and reports the
// wrap.
TEST(TemplateLabelClick, CountsUpToFiveThenStartsAgainAtNone) {
    for (int n = 0; n < kTemplateCount; ++n) {
        const NoteTemplates::Next next = NoteTemplates::after(n, false);
        EXPECT_EQ(next.number, n + 1);
        EXPECT_FALSE(next.wrapped);
    }
    const NoteTemplates::Next last = NoteTemplates::after(kTemplateCount, false);
    EXPECT_EQ(last.number, 0);
    EXPECT_TRUE(last.wrapped);
}

// Template 2 would go on to 3 in text view; in picture view it goes to 0, with the same wrapped
// flag as after five.
TEST(TemplateLabelClick, InPictureViewGoesToNone) {
    const NoteTemplates::Next next = NoteTemplates::after(2, true);
    EXPECT_EQ(next.number, 0);
    EXPECT_TRUE(next.wrapped);
}

// A note's templates read from the test template file.
class NoteTemplatesTest : public ::testing::Test {
protected:
    // The file has to exist before the read, and its result is what the failing read below must
    // leave in place.
    void SetUp() override {
        test::writeFile(dir.file("NOTE.TPL"), notetest::templateFile());
        templates.read(dir.file("NOTE.TPL"), 0x00FFFF, system);
    }

    test::TempDir dir;
    headless::HeadlessSystem system;
    NoteTemplates templates;
};

// The caption is the title with the number as the menu's access key, so template 1 titled Memo
// gives "Memo(&1)".
TEST_F(NoteTemplatesTest, ReadsTheFileAndCaptionsTheMenuItemsByTitleAndNumber) {
    EXPECT_EQ(templates.menuCaption(1), "Memo(&1)");
    EXPECT_EQ(templates.menuCaption(3), "Todo(&3)");
    EXPECT_EQ(templates[2].ColWidth, 60);
    EXPECT_EQ(templates[2].TplWidth, 240);
    // A number out of range is the empty template.
    EXPECT_EQ(templates[9].ColWidth, templates[0].ColWidth);
    EXPECT_TRUE(system.errors.empty());
}

TEST_F(NoteTemplatesTest, AFileThatCannotBeReadIsReportedAndTheTableKeepsWhatItHeld) {
    // The message is announced before the read that causes it.
    system.expectError("ファイル " + dir.file("MISSING.TPL") +
                       " を開けません（ファイルまたはディレクトリがありません）");
    templates.read(dir.file("MISSING.TPL"), 0x00FFFF, system);
    test::expectNoPendingPrompts(system);
    // Still the title read in SetUp: a failed read must not empty the table.
    EXPECT_EQ(templates.menuCaption(1), "Memo(&1)");
}

}  // namespace
}  // namespace zelpa
