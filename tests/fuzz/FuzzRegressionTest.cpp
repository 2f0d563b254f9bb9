// Inputs the fuzz targets under fuzz/ found, kept under tests/data/fuzz/ and fed to the
// same readers, with the outcome a sound program gives.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/text/Cp932.h"
#include "support/TemplatePrinting.h"
#include "support/TestSupport.h"
#include "templates/TemplateFile.h"

namespace zelpa {

namespace {

constexpr std::int32_t kDefault = 0x80FFFF;

struct ReaderCase {
    std::string name;
    TemplateReader reader;
};
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

class TemplateSavedAfterReading : public ::testing::TestWithParam<ReaderCase> {};

// The labels of the first template run into the 255-byte limit exactly where a label
// line starting with "OWARI" begins, so the limit keeps just "OWARI" of it. The table
// that was read must save into a file that reads back as that table; a saved last label
// line "OWARI" would end the labels early and leave the end mark where the colour
// belongs.
TEST_P(TemplateSavedAfterReading, ReadsBackAsSavedWhenTheLabelLimitCutsALineToTheEndMark) {
    test::TempDir dir;
    test::copyFixture("fuzz/fuzz_templates-end-mark-cut.TPL", dir.file("IN.TPL"));
    TemplateTable table;
    ASSERT_NO_THROW(readTemplateFile(dir.file("IN.TPL"), kDefault, GetParam().reader, table));

    headless::HeadlessSystem system;
    ASSERT_TRUE(writeTemplateFile(dir.file("OUT.TPL"), table, system));
    test::expectNoPendingPrompts(system);

    TemplateTable back;
    try {
        readTemplateFile(dir.file("OUT.TPL"), kDefault, TemplateReader::Editor, back);
    } catch (const Error& e) {
        FAIL() << "the saved file does not read back: " << e.what();
    }
    for (int n = 1; n <= kTemplateCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_EQ(back[i], table[i]) << "template " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, TemplateSavedAfterReading,
                         ::testing::Values(ReaderCase{"Desk", TemplateReader::Desk},
                                           ReaderCase{"Note", TemplateReader::Note},
                                           ReaderCase{"Editor", TemplateReader::Editor}),
                         test::CaseName());

}  // namespace
}  // namespace zelpa
