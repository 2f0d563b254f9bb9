// Putting a file into a shared directory without replacing one already there, telling
// directories apart however they are written, and whether a directory can hold a store.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/files/Placing.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using files::Placement;
using files::PlacingWay;

// One way of placing a file; the tests below run once for each and expect the same results.
struct WayCase {
    std::string name;
    PlacingWay way;
};

class PlacingTest : public ::testing::TestWithParam<WayCase> {
protected:
    void SetUp() override { files::detail::setFirstPlacingWay(GetParam().way); }
    // The chosen way outlives the test object, so it is put back here. Otherwise the last case's
    // way would stay in force for whatever runs later in the same process.
    void TearDown() override { files::detail::setFirstPlacingWay(PlacingWay::RenameNoReplace); }
    test::TempDir dir;
};

TEST_P(PlacingTest, PlacesWhenAbsentAndNeverReplaces) {
    test::writeFile(dir.file("first.tmp"), "first");
    EXPECT_EQ(files::placeWithoutReplacing(dir.file("first.tmp"), dir.file("COM_EXEC.DAT")),
              Placement::Placed);
    EXPECT_EQ(test::readFile(dir.file("COM_EXEC.DAT")), "first");
    EXPECT_FALSE(test::fileExists(dir.file("first.tmp")));

    // A second writer finds the name taken: both files stay as they were.
    test::writeFile(dir.file("second.tmp"), "second");
    // A taken name is an ordinary result, not an exception, so the caller can keep its file and
    // try again later.
    EXPECT_EQ(files::placeWithoutReplacing(dir.file("second.tmp"), dir.file("COM_EXEC.DAT")),
              Placement::Taken);
    EXPECT_EQ(test::readFile(dir.file("COM_EXEC.DAT")), "first");
    EXPECT_EQ(test::readFile(dir.file("second.tmp")), "second");

    // Once the reader has taken the first away, the second goes in.
    files::remove(dir.file("COM_EXEC.DAT"));
    EXPECT_EQ(files::placeWithoutReplacing(dir.file("second.tmp"), dir.file("COM_EXEC.DAT")),
              Placement::Placed);
    EXPECT_EQ(test::readFile(dir.file("COM_EXEC.DAT")), "second");
}

// Unlike a taken name, these failures throw. The source must survive a failed placing, or its
// content would be lost.
TEST_P(PlacingTest, AMissingSourceOrDirectoryIsAnError) {
    EXPECT_THROW(files::placeWithoutReplacing(dir.file("none.tmp"), dir.file("X.DAT")), InOutError);
    test::writeFile(dir.file("a.tmp"), "a");
    EXPECT_THROW(files::placeWithoutReplacing(dir.file("a.tmp"), dir.file("no/such/X.DAT")),
                 InOutError);
    EXPECT_EQ(test::readFile(dir.file("a.tmp")), "a");
    // Neither call may leave a target behind. Creating X.DAT before finding out that the source is
    // missing would leave an empty file that blocks the name.
    EXPECT_FALSE(test::fileExists(dir.file("X.DAT")));
}

INSTANTIATE_TEST_SUITE_P(Ways, PlacingTest,
                         ::testing::Values(WayCase{"RenameNoReplace", PlacingWay::RenameNoReplace},
                                           WayCase{"LinkAndUnlink", PlacingWay::LinkAndUnlink},
                                           WayCase{"ExclusiveCreate", PlacingWay::ExclusiveCreate}),
                         test::CaseName());

TEST(SameFileTest, SameDirectoryUnderOtherNames) {
    test::TempDir dir;
    files::createDirectories(dir.file("data/sub"));
    // The link is named without a final slash, because symlink() cannot create a name that ends in
    // one.
    ASSERT_EQ(::symlink((dir.path() + "data").c_str(), (dir.path() + "link").c_str()), 0);
    EXPECT_TRUE(files::sameFile(dir.file("data/"), dir.file("data")));
    EXPECT_TRUE(files::sameFile(dir.file("data/"), dir.file("link/")));
    // Comparing the texts would call these two different; going down into sub and back up ends in
    // the same directory.
    EXPECT_TRUE(files::sameFile(dir.file("data/"), dir.file("data/sub/../")));
    EXPECT_FALSE(files::sameFile(dir.file("data/"), dir.file("data/sub/")));
    // A path that does not exist, or is empty, is the same as nothing; the answer is false, not an
    // exception.
    EXPECT_FALSE(files::sameFile(dir.file("data/"), dir.file("missing/")));
    EXPECT_FALSE(files::sameFile("", dir.file("data/")));
}

struct StoreCase {
    std::string name;
    std::string directory;  // relative to the temporary directory, or absolute
    bool usable;
};

class StoreDirectoryTest : public ::testing::TestWithParam<StoreCase> {};

// whyNoStoreIn answers with a reason, and an empty reason means the directory can be used.
TEST_P(StoreDirectoryTest, SaysWhyNoStoreCanBeKept) {
    test::TempDir dir;
    files::createDirectories(dir.file("empty"));
    test::writeFile(dir.file("plain"), "x");
    const StoreCase& c = GetParam();
    // Only a leading slash marks an absolute path, so the case's directory must not be empty.
    const std::string path = c.directory.front() == '/' ? c.directory : dir.file(c.directory);
    const std::string why = files::whyNoStoreIn(path);
    EXPECT_EQ(why.empty(), c.usable);
    // rmdir refuses a directory that still holds anything, so its success proves the directory is
    // empty.
    if (c.usable) {
        // The probe leaves nothing behind.
        EXPECT_EQ(::rmdir(path.c_str()), 0);
    } else {
        // The final slash is cut off before the search, so the message may name the directory with
        // or without it.
        EXPECT_NE(why.find(path.substr(0, path.size() - 1)), std::string::npos);
    }
}

// No user can create a file in /proc, not even root, so that case holds whoever runs the tests.
INSTANTIATE_TEST_SUITE_P(Cases, StoreDirectoryTest,
                         ::testing::Values(StoreCase{"EmptyDirectory", "empty/", true},
                                           StoreCase{"Missing", "missing/", false},
                                           StoreCase{"AFileNotADirectory", "plain/", false},
                                           StoreCase{"ASystemDirectoryNoFileCanBeMadeIn", "/proc/",
                                                     false}),
                         test::CaseName());

}  // namespace
}  // namespace zelpa
