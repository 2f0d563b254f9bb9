/*
 * Exercises the file layer on real files in temporary directories: reading text line by line,
 * replacing files whole, treating links and permission bits, and reporting errors. A replacement
 * must show either the old bytes or the new ones, so the tests look at the target before and after
 * a write and count the directory's entries to catch leftover temporaries. Failures are provoked
 * through a hook that sees each operation and returns an errno, or 0 to let it go on. Paths and
 * texts handed to the layer are in code page 932, which sj() produces from the UTF-8 literals,
 * while std::filesystem is given UTF-8 names.
 */
#include "platform/files/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// The expected lines come without their line ends, in the order readLine() must return them.
struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class TextReaderLines : public ::testing::TestWithParam<LineCase> {};

// atEnd() is asked before each read, so empty input must give no lines at all, and a final line
// end must not add an empty one: "a\r\nb\r\n" gives two lines, not three.
TEST_P(TextReaderLines, SplitsAsTheProgramExpects) {
    auto reader = files::TextReader::fromBytes(GetParam().bytes);
    std::vector<std::string> lines;
    while (!reader.atEnd()) lines.push_back(reader.readLine());
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(reader.readLine(), "");  // past the end
}

// Only LF, with or without a CR before it, ends a line; a CR elsewhere stays in the text. Of the
// 300 bytes of the long line, the 45 past the limit are dropped, and must not come back as a line
// of their own before "next".
INSTANTIATE_TEST_SUITE_P(Texts, TextReaderLines,
                         ::testing::Values(LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                                           LineCase{"LoneLf", "a\nb\n", {"a", "b"}},
                                           LineCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                                           LineCase{"EmptyLines", "\r\n\r\nx\r\n", {"", "", "x"}},
                                           LineCase{"LoneCrStays", "a\rb\r\n", {"a\rb"}},
                                           LineCase{"Empty", "", {}},
                                           LineCase{"LongLineCutAt255",
                                                    std::string(300, 'x') + "\r\nnext\r\n",
                                                    {std::string(255, 'x'), "next"}}),
                         test::CaseName());

TEST(TextReader, ReadsTheCp932FixtureWithJapaneseKatakanaAndALongLine) {
    test::TempDir dir;
    test::copyFixture("text/sample.txt", dir.file("sample.txt"));
    files::TextReader reader(dir.file("sample.txt"));
    EXPECT_EQ(reader.readLine(), sj("付箋のメモ"));
    EXPECT_EQ(reader.readLine(), sj("ﾊﾝｶｸｶﾀｶﾅ"));
    // 150 "あ" (300 bytes) keep their first 255 bytes: 127 characters and a lead byte.
    std::string kept;
    for (int i = 0; i < 127; ++i) kept += sj("あ");
    // "あ" is 82 A0 in code page 932, so 127 of them fill 254 bytes and the 255th is the 82 of the
    // next one. The limit counts bytes, so a caller can receive half a character at the end of a
    // line.
    EXPECT_EQ(reader.readLine(), kept + "\x82");
    EXPECT_EQ(reader.readLine(), "end");
    EXPECT_TRUE(reader.atEnd());
}

TEST(TextReader, AMissingFileIsAnInOutErrorNamingIt) {
    test::TempDir dir;
    try {
        // The constructor itself must throw; a reader that waited for the first readLine() to fail
        // would reach FAIL().
        files::TextReader reader(dir.file("NONE.DAT"));
        FAIL();
    } catch (const InOutError& e) {
        EXPECT_EQ(e.errorNumber(), ENOENT);
        EXPECT_NE(std::string(e.what()).find("NONE.DAT"), std::string::npos);
    }
}

TEST(TextWriter, WritesCrLfLinesAndReplacesTheFileOnlyOnCommit) {
    test::TempDir dir;
    const std::string path = dir.file("OUT.TXT");
    test::writeFile(path, "old\r\n");
    {
        files::TextWriter w(path);
        w.writeLine(sj("新しい"));
        w.writeLine("");
        EXPECT_EQ(test::readFile(path), "old\r\n");  // nothing visible before commit
        w.commit();
    }
    EXPECT_EQ(test::readFile(path), sj("新しい") + "\r\n\r\n");
    {
        // This writer goes out of scope without commit(), which must discard its text and its
        // temporary file.
        files::TextWriter w(path);
        w.writeLine("abandoned");
    }
    EXPECT_EQ(test::readFile(path), sj("新しい") + "\r\n\r\n");
    // No temporary file is left behind either way.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, ALinkPlantedAtTheTargetIsReplacedNotWrittenThrough) {
    test::TempDir dir;
    test::writeFile(dir.file("secret"), "keep");
    ASSERT_EQ(::symlink(dir.file("secret").c_str(), dir.file("ZEL_1.TMP").c_str()), 0);
    // With followLink off the name itself is replaced: the link disappears and the file it pointed
    // to keeps its bytes.
    files::writeAll(dir.file("ZEL_1.TMP"), "note\r\n", {.durable = false, .followLink = false});
    EXPECT_EQ(test::readFile(dir.file("secret")), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("ZEL_1.TMP")));
    EXPECT_EQ(test::readFile(dir.file("ZEL_1.TMP")), "note\r\n");
}

TEST(AtomicFile, AReplacedLinkLendsNoPermissionsAndSetIdBitsAreNeverKept) {
    test::TempDir dir;
    test::writeFile(dir.file("tool"), "x");
    ::chmod(dir.file("tool").c_str(), 04755);
    ASSERT_EQ(::symlink(dir.file("tool").c_str(), dir.file("Temp.$$$").c_str()), 0);
    files::writeAll(dir.file("Temp.$$$"), "text", {.durable = false, .followLink = false});
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("Temp.$$$").c_str(), &st), 0);
    // stat() follows links, but the name must by now be a plain file, so these are the new file's
    // own bits. The mask covers set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(st.st_mode & 07000, 0u);
    EXPECT_EQ(st.st_mode & 0111, 0u);  // not the tool's execute bits either

    test::writeFile(dir.file("own"), "x");
    ::chmod(dir.file("own").c_str(), 02640);
    files::writeAll(dir.file("own"), "y", {.durable = false});
    ASSERT_EQ(::stat(dir.file("own").c_str(), &st), 0);
    // A plain file does pass on its permissions, less the special bits: 02640 becomes 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFile, FollowsALinkWhenAskedAndKeepsThePermissions) {
    test::TempDir dir;
    test::writeFile(dir.file("real.ini"), "a=1\r\n");
    ::chmod(dir.file("real.ini").c_str(), 0600);
    // The link's target is relative, so it must be resolved against the link's directory and not
    // the working directory.
    ASSERT_EQ(::symlink("real.ini", dir.file("ZELPA.INI").c_str()), 0);
    files::writeAll(dir.file("ZELPA.INI"), "a=2\r\n", {.durable = true, .followLink = true});
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("ZELPA.INI")));
    EXPECT_EQ(test::readFile(dir.file("real.ini")), "a=2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("real.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The hook outlives the test body, so it is cleared here even when a test stops early; otherwise
// later tests would run into its faults.
class FaultSeamTest : public ::testing::Test {
protected:
    void TearDown() override { files::testing::clearFaultHook(); }
};

TEST_F(FaultSeamTest, AFailedWriteSyncOrRenameLeavesTheOldFileAndNoTemporary) {
    for (const files::FileOp failing :
         {files::FileOp::Open, files::FileOp::Write, files::FileOp::Sync, files::FileOp::Rename}) {
        test::TempDir dir;
        const std::string path = dir.file("ZELPA.DAT");
        test::writeFile(path, "old\r\n");
        files::testing::setFaultHook(
            [failing](files::FileOp op, std::string_view) { return op == failing ? ENOSPC : 0; });
        try {
            // No options are passed, so the Sync round also requires that writeAll() syncs by
            // default; without a sync no error would come.
            files::writeAll(path, "new\r\n");
            ADD_FAILURE() << "no error for op " << static_cast<int>(failing);
        } catch (const InOutError& e) {
            EXPECT_EQ(e.errorNumber(), ENOSPC);
            EXPECT_NE(e.message().find(sj("ディスクの空き容量が不足しています")),
                      std::string::npos);
        }
        files::testing::clearFaultHook();
        EXPECT_EQ(test::readFile(path), "old\r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

TEST_F(FaultSeamTest, AFailedReadAndAFailedDeleteAreReported) {
    test::TempDir dir;
    test::writeFile(dir.file("a"), "x");
    // The || binds tighter than the ?:, so both reads and deletes fail with EIO and everything
    // else goes on.
    files::testing::setFaultHook([](files::FileOp op, std::string_view) {
        return op == files::FileOp::Read || op == files::FileOp::Delete ? EIO : 0;
    });
    EXPECT_THROW(files::readAll(dir.file("a")), InOutError);
    EXPECT_THROW(files::remove(dir.file("a")), InOutError);
    files::testing::clearFaultHook();
    EXPECT_TRUE(files::exists(dir.file("a")));
}

TEST(Files, ExistenceSizeTimeDeletionAndFreeSpace) {
    test::TempDir dir;
    const std::string path = dir.file(sj("メモ.TXT"));
    EXPECT_FALSE(files::exists(path));
    files::writeAll(path, "12345", {.durable = false});
    // The code page 932 name reaches the file system as UTF-8.
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "メモ.TXT"));
    EXPECT_TRUE(files::exists(path));
    EXPECT_FALSE(files::exists(dir.path()));  // a directory is not a file
    EXPECT_TRUE(files::directoryExists(dir.path()));
    EXPECT_EQ(files::size(path), 5);
    EXPECT_NEAR(static_cast<double>(files::modificationTime(path)),
                static_cast<double>(::time(nullptr)), 60.0);
    EXPECT_GT(files::freeBytes(dir.path()), 0u);
    files::remove(path);
    EXPECT_FALSE(files::exists(path));
    EXPECT_NO_THROW(files::remove(path));  // already gone
    EXPECT_THROW(files::size(path), InOutError);
    // A directory that does not exist is an error, not 0 bytes free.
    EXPECT_THROW(files::freeBytes(dir.file("none/")), InOutError);
}

TEST(Files, DirectoriesAreCreatedWithTheirParents) {
    test::TempDir dir;
    files::createDirectories(dir.file("a/b/c/"));
    EXPECT_TRUE(files::directoryExists(dir.file("a/b/c/")));
    // Creating a tree that is already there must succeed quietly.
    EXPECT_NO_THROW(files::createDirectories(dir.file("a/b/c/")));
}

TEST(Files, PathsThatAreNotCp932AreRefused) {
    // The explicit length of 6 is the five characters of "/tmp/" plus the byte 0x80, which is no
    // code page 932 character. Such a path raises EncodingError, not InOutError.
    EXPECT_THROW(files::nativePath(std::string("/tmp/\x80", 6)), EncodingError);
    EXPECT_EQ(files::nativePath(sj("/tmp/付箋/")), "/tmp/付箋/");
}

}  // namespace
}  // namespace zelpa
