#include "platform/text/Paths.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zelpa {
namespace {

struct PathCase {
    const char* name;
    std::string path;
    std::string directory;
    std::string fileName;
};

class PathParts : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathParts, SplitAtTheLastSlash) {
    const auto& c = GetParam();
    EXPECT_EQ(paths::directoryPart(c.path), c.directory);
    EXPECT_EQ(paths::fileNamePart(c.path), c.fileName);
    EXPECT_EQ(paths::directoryPart(c.path) + paths::fileNamePart(c.path), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathParts,
    ::testing::Values(PathCase{"Plain", "/opt/zelpa/zelpa", "/opt/zelpa/", "zelpa"},
                      PathCase{"NoDelimiter", "DEFAULT.TPL", "", "DEFAULT.TPL"},
                      PathCase{"Root", "/", "/", ""},
                      PathCase{"TrailingSlash", "/home/u/", "/home/u/", ""},
                      // ":" is an ordinary character.
                      PathCase{"Colon", "/data/C:MEMO", "/data/", "C:MEMO"},
                      // "メモ" in a directory name; the katakana "ソ" ends in 0x5C.
                      PathCase{"DoubleByte", "/home/\x83\x81\x83\x82/\x83\x5C.TPL",
                               "/home/\x83\x81\x83\x82/", "\x83\x5C.TPL"}),
    test::CaseName());

TEST(Paths, BackslashCountsOnlyWhenAskedForAndNeverAsASecondByte) {
    // "C:\WORK\MY.TPL" as a Windows installation stored it.
    EXPECT_EQ(paths::fileNamePart("C:\\WORK\\MY.TPL", "/\\"), "MY.TPL");
    EXPECT_EQ(paths::fileNamePart("C:\\WORK\\MY.TPL"), "C:\\WORK\\MY.TPL");
    // "表.TPL": the second byte of "表" is 0x5C and must not split the name.
    EXPECT_EQ(paths::fileNamePart("D:\\\x95\x5C.TPL", "/\\"), "\x95\x5C.TPL");
    EXPECT_EQ(paths::fileNamePart("\x95\x5C.TPL", "/\\"), "\x95\x5C.TPL");
}

TEST(Paths, TrailingSlash) {
    EXPECT_EQ(paths::withTrailingSlash("/memo"), "/memo/");
    EXPECT_EQ(paths::withTrailingSlash("/memo/"), "/memo/");
    EXPECT_EQ(paths::withTrailingSlash(""), "/");
}

}  // namespace
}  // namespace zelpa
