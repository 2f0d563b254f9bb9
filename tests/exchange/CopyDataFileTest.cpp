/*
 * Checks that CopyDataFile copies byte for byte and that a failed copy leaves the destination as
 * it was. Each test works in its own temporary directory; fixtures derived from CopyDataFileTest
 * add a current directory to enter, a second directory for a private file or an armed fault.
 * Counting and failing go through one hook on the file operations, set before the copy and cleared
 * again in TearDown. Afterwards the tests compare contents, sorted directory listings and, for
 * errors, the exception type and message, so that a leftover temporary file or a shortened name
 * shows up.
 */
#include "exchange/CopyDataFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/PlantedFiles.h"
#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "platform/text/Cp932.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

namespace fs = std::filesystem;
using files::FileOp;
using test::sj;

// Binary content that a text-mode copy would damage: it starts with an end-of-file mark,
// CR, LF and NUL, and has a CR LF pair across the first chunk boundary.
std::string binaryContent(std::size_t size, unsigned seed = 7) {
    // The generator's sequence is fixed by the C++ standard, so the same size and seed give the
    // same bytes. Tests can therefore call this again for the expected content and need not keep a
    // copy.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    const char marks[] = {'\x1A', '\r', '\n', '\0'};
    // The smaller of the two sizes is copied, so a string of one byte gets only the end-of-file
    // mark and an empty one gets nothing.
    std::copy_n(marks, std::min(size, sizeof marks), bytes.begin());
    if (size > 8192) {
        // The first round holds bytes 0 to 8191, so the CR is its last byte and the LF is the
        // first byte of the second round.
        bytes[8191] = '\r';
        bytes[8192] = '\n';
    }
    return bytes;
}

// The names in a directory, sorted; a leftover temporary file shows up here.
std::vector<std::string> entries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(directory)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The source stands in the message exactly as it was passed, in code page 932, so only the fixed
// text around it is converted.
std::string openErrorText(const std::string& source) {
    return sj("ファイル ") + source + sj(" は開けません");
}

std::string createErrorText(const std::string& destination) {
    return sj("ファイル ") + destination + sj(" を作成できません");
}

std::int64_t modificationTime(const std::string& nativePath) {
    struct stat st {};
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so need
    // a void function. On failure the zeroed struct gives time 0.
    EXPECT_EQ(::stat(nativePath.c_str(), &st), 0) << nativePath;
    return st.st_mtime;
}

void setModificationTime(const std::string& nativePath, std::int64_t seconds) {
    // The first entry is the access time and the second the modification time; both get the same
    // value.
    const struct timespec times[2] = {{static_cast<time_t>(seconds), 0},
                                      {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, nativePath.c_str(), times, 0), 0) << nativePath;
}

class CopyDataFileTest : public ::testing::Test {
protected:
    // The hook outlives the test body, while the functions installed here capture the fixture or
    // local variables. It has to be cleared before those are used again by a later test's file
    // operations.
    void TearDown() override { files::testing::clearFaultHook(); }

    // Counts the file operations of one kind, and fails the `failAt`-th one (1-based)
    // with `error` when `failAt` is not 0.
    void watch(FileOp op, int failAt = 0, int error = 0) {
        count_ = 0;
        // The parameters are captured by value, since the hook runs after watch has returned; the
        // count lives in the fixture so that counted() can read it later. Returning 0 lets the
        // operation go on, another value makes it fail with that error number.
        files::testing::setFaultHook([=, this](FileOp seen, std::string_view) {
            if (seen != op) return 0;
            ++count_;
            // The count is at least 1 here, so a failAt of 0 matches no operation and the hook
            // only counts. With failAt 2 the second operation fails and the ones around it pass.
            return count_ == failAt ? error : 0;
        });
    }
    int counted() const { return count_; }

    test::TempDir dir;

private:
    int count_ = 0;
};

// ---- byte-exact copies in rounds of 8192 bytes

struct SizeCase {
    const char* name;
    std::size_t size;
    int reads;   // rounds: the last read is the first that returns fewer than 8192 bytes
    int writes;  // only rounds that brought bytes write
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class CopySizes : public CopyDataFileTest, public ::testing::WithParamInterface<SizeCase> {};

// A round that comes back full does not show that the file has ended, so a size that is a multiple
// of 8192 needs one more read, which brings nothing and writes nothing.
TEST_P(CopySizes, CopiesByteForByteInTheExpectedRounds) {
    const std::string source = dir.file("IMA_7.BMP");
    const std::string destination = dir.file("COPY.BMP");
    const std::string content = binaryContent(GetParam().size);
    test::writeFile(source, content);

    int reads = 0, writes = 0;
    files::testing::setFaultHook([&](FileOp op, std::string_view path) {
        if (op == FileOp::Read) {
            EXPECT_EQ(path, source);  // only the source is read
            ++reads;
        }
        if (op == FileOp::Write) ++writes;
        return 0;
    });
    CopyDataFile(source, destination);

    // The counts are compared before the files are read back below, so the test's own reading
    // cannot disturb them while the hook is still set.
    EXPECT_EQ(reads, GetParam().reads);
    EXPECT_EQ(writes, GetParam().writes);
    EXPECT_EQ(test::readFile(destination), content);
    EXPECT_EQ(test::readFile(source), content);
    // Only the two named files may remain; a temporary file used on the way to the destination
    // would make the list longer.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"COPY.BMP", "IMA_7.BMP"}));
}

// For example 3 * 8192 + 5 = 24581 bytes take three full rounds and one of 5 bytes, which is short
// and so the last: 4 reads and 4 writes. 8192 bytes take 2 reads but 1 write.
INSTANTIATE_TEST_SUITE_P(Sizes, CopySizes,
                         ::testing::Values(SizeCase{"Empty", 0, 1, 0}, SizeCase{"OneByte", 1, 1, 1},
                                           SizeCase{"OneShortOfAChunk", 8191, 1, 1},
                                           SizeCase{"ExactlyOneChunk", 8192, 2, 1},
                                           SizeCase{"OneChunkAndOneByte", 8193, 2, 2},
                                           SizeCase{"ThreeChunksAndFive", 3 * 8192 + 5, 4, 4}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CopyDataFileTest, ALongerExistingDestinationKeepsOnlyTheNewContent) {
    const std::string source = dir.file("ZEL_3.TMP");
    const std::string destination = dir.file("OTHER.TMP");
    test::writeFile(source, binaryContent(100));
    // 24576 bytes against 100: overwriting in place without cutting the file would leave a tail of
    // x behind the new content.
    test::writeFile(destination, std::string(3 * 8192, 'x'));
    CopyDataFile(source, destination);
    EXPECT_EQ(test::readFile(destination), binaryContent(100));
}

TEST_F(CopyDataFileTest, TheCopyGetsTheTimeOfTheCopyNotTheSourceTime) {
    const std::string source = dir.file("ZEL_3.TMP");
    const std::string destination = dir.file("OTHER.TMP");
    test::writeFile(source, "text\r\n");
    test::writeFile(destination, "old\r\n");
    // Source and destination get different old times, so a copy that took over the source's time
    // and one that kept the destination's would both fall before the marker.
    setModificationTime(source, 946684800);       // 2000-01-01
    setModificationTime(destination, 978307200);  // 2001-01-01
    const std::string marker = dir.file("MARKER");
    test::writeFile(marker, "");  // stamped by the same clock, just before the copy

    CopyDataFile(source, destination);

    // Times are compared in whole seconds, so a copy made within the marker's second is equal to
    // it and not later.
    EXPECT_GE(modificationTime(destination), modificationTime(marker));
    EXPECT_EQ(modificationTime(source), 946684800);
}

TEST_F(CopyDataFileTest, CopyingAFileOntoItselfLeavesItWhole) {
    const std::string path = dir.file("ZELPA.DAT");
    // 20000 bytes need three rounds. Emptying the destination before the source has been read
    // would lose the content, as both are the same file.
    test::writeFile(path, binaryContent(20000));
    CopyDataFile(path, path);
    EXPECT_EQ(test::readFile(path), binaryContent(20000));
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"ZELPA.DAT"});
}

TEST_F(CopyDataFileTest, ACodePage932NameIsCopiedUnderItsFileSystemName) {
    // The file system name is UTF-8, while CopyDataFile is given the same name in code page 932.
    // Content of more than one round makes sure that the name works beyond the first read.
    test::writeFile(dir.path() + "メモ.BMP", binaryContent(9000));
    CopyDataFile(dir.path() + sj("メモ.BMP"), dir.path() + sj("写し・メモ.BMP"));
    EXPECT_EQ(test::readFile(dir.path() + "写し・メモ.BMP"), binaryContent(9000));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"メモ.BMP", "写し・メモ.BMP"}));
}

TEST_F(CopyDataFileTest, APlantedSymbolicLinkIsReplacedAndItsTargetIsUntouched) {
    const std::string source = dir.file("ZEL_1.TMP");
    const std::string destination = dir.file("ZEL_1.COPY");
    const std::string victim = dir.file("VICTIM");
    test::writeFile(source, "note\r\n");
    test::writeFile(victim, "precious\r\n");
    // Opening the destination by name for writing would follow the link and overwrite the victim.
    // The link itself has to give way to a new regular file.
    fs::create_symlink(victim, destination);

    CopyDataFile(source, destination);

    EXPECT_FALSE(fs::is_symlink(destination));
    EXPECT_TRUE(fs::is_regular_file(destination));
    EXPECT_EQ(test::readFile(destination), "note\r\n");
    EXPECT_EQ(test::readFile(victim), "precious\r\n");
}

// ---- paths are used whole

class LongDestination : public CopyDataFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(LongDestination, IsNeitherCutWhenCreatedNorInItsErrorText) {
    const std::size_t length = static_cast<std::size_t>(GetParam());
    std::string directory = dir.path();
    // The subtractions below are unsigned: a directory name longer than the wanted length would
    // wrap round to a huge number and keep the loop going. The bound of 80 rules that out for both
    // lengths.
    ASSERT_LT(directory.size(), 80u) << "the temporary directory's name is too long here";
    // Directories of 101 bytes with their slash are added until at most 150 bytes are left, which
    // keeps each component under the usual limit of 255 bytes. From a directory of 30 bytes, a
    // length of 250 takes one step to 131 and leaves 119 for the file name.
    while (length - directory.size() > 150) {
        directory += std::string(100, 'd') + "/";
        fs::create_directory(directory);
    }
    // The 4 taken off are the length of ".DAT", so the full path comes out at exactly the wanted
    // length.
    const std::string name = std::string(length - directory.size() - 4, 'n') + ".DAT";
    const std::string destination = directory + name;
    ASSERT_EQ(destination.size(), length);
    const std::string source = dir.file("SRC.DAT");
    test::writeFile(source, binaryContent(500));

    CopyDataFile(source, destination);
    EXPECT_EQ(test::readFile(destination), binaryContent(500));
    // A path cut to 79 bytes would have put the file under this shorter name.
    EXPECT_FALSE(test::fileExists(destination.substr(0, 79)));

    // The directory NONE is not created, so the same long name now fails; its full text, 5 bytes
    // longer than the destination, must appear in the message.
    const std::string unreachable = directory + "NONE/" + name;
    try {
        CopyDataFile(source, unreachable);
        FAIL() << "no error";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(e.message(), createErrorText(unreachable));
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongDestination, ::testing::Values(100, 250),
                         [](const auto& row) { return std::to_string(row.param) + "Bytes"; });

// ---- the source cannot be opened

struct OpenCase {
    const char* name;
    std::string source;  // a name in the test directory
    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class UnopenableSource : public CopyDataFileTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(UnopenableSource, IsAnOpenErrorNamingItAsPassedAndCreatesNothing) {
    fs::create_directory(dir.path() + "SUB");
    const std::string source = dir.path() + GetParam().source;
    const std::string destination = dir.file("OUT.DAT");
    // An existing destination shows that the source is opened first: were the destination created
    // or emptied before that, "old" would be gone.
    test::writeFile(destination, "old");
    try {
        CopyDataFile(source, destination);
        FAIL() << "no error";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.message(), openErrorText(source));
    }
    EXPECT_EQ(test::readFile(destination), "old");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"OUT.DAT", "SUB"}));
}

// In the last row 0x81 is the first byte of a two-byte character, but the dot after it cannot be a
// second byte. The name therefore has no file system form, and this must end as an open error like
// the others.
INSTANTIATE_TEST_SUITE_P(Sources, UnopenableSource,
                         ::testing::Values(OpenCase{"Missing", "ZEL_9.TMP"},
                                           OpenCase{"MissingJapaneseName", sj("無いメモ.BMP")},
                                           OpenCase{"InAMissingDirectory", "NONE/ZEL_9.TMP"},
                                           OpenCase{"NotCodePage932", "ZEL_\x81.TMP"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Both paths are unusable here, so the type of the exception tells which one is tried first.
TEST_F(CopyDataFileTest, AMissingSourceIsReportedBeforeAnUncreatableDestination) {
    const std::string source = dir.file("NONE.DAT");
    EXPECT_THROW(CopyDataFile(source, dir.path() + "NODIR/OUT.DAT"), FileOpenError);
}

// ---- the destination cannot be created

TEST_F(CopyDataFileTest, ADestinationInAMissingDirectoryIsACreateErrorWithTheAbsolutePath) {
    const std::string source = dir.file("ZEL_1.TMP");
    test::writeFile(source, "note");
    const std::string destination = dir.path() + sj("送り先/ZEL_1.TMP");
    try {
        CopyDataFile(source, destination);
        FAIL() << "no error";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(e.message(), createErrorText(destination));
        EXPECT_EQ(e.errorNumber(), ENOENT);
    }
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"ZEL_1.TMP"});
}

TEST_F(CopyDataFileTest, ADestinationThatIsADirectoryIsACreateError) {
    const std::string source = dir.file("ZEL_1.TMP");
    test::writeFile(source, "note");
    fs::create_directory(dir.path() + "ZEL_1.BAK");
    // A file inside shows whether the directory was removed or replaced on the way to the error.
    test::writeFile(dir.path() + "ZEL_1.BAK/inside", "kept");
    try {
        CopyDataFile(source, dir.path() + "ZEL_1.BAK");
        FAIL() << "no error";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(e.message(), createErrorText(dir.path() + "ZEL_1.BAK"));
    }
    EXPECT_EQ(entries(dir.path() + "ZEL_1.BAK"), std::vector<std::string>{"inside"});
}

// ---- a relative destination is taken against the current directory

class RelativeDestination : public CopyDataFileTest {
protected:
    // The current directory belongs to the whole process, so it is saved here and put back for the
    // tests that follow. TearDown runs before the fixture's members are destroyed, so the
    // temporary directory is no longer the current one when it is removed.
    void SetUp() override { saved_ = fs::current_path(); }
    void TearDown() override {
        fs::current_path(saved_);
        CopyDataFileTest::TearDown();
    }
    // Enters a new directory under the test directory (a UTF-8 name) and returns the
    // directory's resolved name.
    std::string enter(const std::string& name) {
        const std::string path = dir.path() + name;
        fs::create_directory(path);
        fs::current_path(path);
        // The system reports the current directory with symbolic links resolved. If the temporary
        // directory is reached through a link, the unresolved path would not match the one in the
        // error text.
        return fs::canonical(path).string();
    }

private:
    fs::path saved_;
};

TEST_F(RelativeDestination, IsCopiedIntoTheCurrentDirectory) {
    const std::string source = dir.file("ZEL_2.TMP");
    test::writeFile(source, binaryContent(10000));
    const std::string here = enter("work");
    CopyDataFile(source, "COPY.TMP");
    EXPECT_EQ(test::readFile(here + "/COPY.TMP"), binaryContent(10000));
}

TEST_F(RelativeDestination, GetsTheAbsolutePathInItsCreateError) {
    const std::string source = dir.file("ZEL_2.TMP");
    test::writeFile(source, "note");
    const std::string here = enter("work");
    try {
        CopyDataFile(source, "NONE/ZEL_2.TMP");
        FAIL() << "no error";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(e.message(), createErrorText(here + "/NONE/ZEL_2.TMP"));
    }
}

TEST_F(RelativeDestination, UnderAJapaneseCurrentDirectoryIsNamedInCodePage932) {
    const std::string source = dir.file("ZEL_2.TMP");
    test::writeFile(source, "note");
    const std::string here = enter("付箋データ");
    CopyDataFile(source, sj("控え.TMP"));
    EXPECT_EQ(test::readFile(here + "/控え.TMP"), "note");
    try {
        CopyDataFile(source, "NONE/ZEL_2.TMP");
        FAIL() << "no error";
    } catch (const FileCreateError& e) {
        // The directory name comes from the system in UTF-8 and has to be converted before it is
        // joined with the passed name, as messages are in code page 932.
        EXPECT_EQ(e.message(), createErrorText(cp932::fromUtf8(here) + "/NONE/ZEL_2.TMP"));
    }
}

TEST_F(RelativeDestination, UnderARemovedCurrentDirectoryIsACreateError) {
    const std::string source = dir.file("ZEL_2.TMP");
    test::writeFile(source, "note");
    const std::string here = enter("gone");
    // The process stays in the removed directory, but its name can no longer be determined. The
    // absolute path cannot be built, so the message falls back to the relative name as it was
    // passed.
    fs::remove(here);
    try {
        CopyDataFile(source, "COPY.TMP");
        FAIL() << "no error";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(e.message(), createErrorText("COPY.TMP"));
        EXPECT_EQ(e.errorNumber(), ENOENT);
    }
}

TEST_F(RelativeDestination, UnderACurrentDirectoryCodePage932CannotNameIsNotCreated) {
    const std::string source = dir.file("ZEL_2.TMP");
    test::writeFile(source, "note");
    const std::string here = enter("\xF0\x9F\x98\x80");  // U+1F600, outside code page 932
    EXPECT_THROW(CopyDataFile(source, "COPY.TMP"), FileCreateError);
    // The file system itself would accept a file here; the copy is refused because the absolute
    // path has no code page 932 form, and nothing may be left behind.
    EXPECT_TRUE(entries(here).empty());
}

// ---- a failure part-way leaves no half-written destination

struct FaultCase {
    const char* name;
    FileOp op;
    // Counted from 1 among the operations of this kind only.
    int failAt;
    int error;
    const char* reason;  // the reason the message gives, UTF-8
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class FailurePartWay : public CopyDataFileTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Copies with the fault armed and checks the error; the destination must then be as
    // it was before.
    void copyAndExpectTheError(const std::string& source, const std::string& destination) {
        watch(GetParam().op, GetParam().failAt, GetParam().error);
        try {
            CopyDataFile(source, destination);
            ADD_FAILURE() << "no error";
        } catch (const FileOpenError& e) {
            ADD_FAILURE() << "open error: " << e.what();
        } catch (const FileCreateError& e) {
            ADD_FAILURE() << "create error: " << e.what();
        } catch (const InOutError& e) {
            EXPECT_EQ(e.errorNumber(), GetParam().error);
            EXPECT_EQ(e.message(), sj("ファイル ") + source + sj(" を ") + destination +
                                       sj(" にコピーできません（") + sj(GetParam().reason) +
                                       sj("）"));
        }
        // Equality also shows that the copy stops at the fault: a source of four rounds would go
        // on to more reads or writes if the error were ignored or the operation repeated.
        EXPECT_EQ(counted(), GetParam().failAt) << "the fault was not reached";
        files::testing::clearFaultHook();
    }
};

TEST_P(FailurePartWay, IsReportedAndLeavesTheDestinationAsItWas) {
    const std::string source = dir.file("IMA_5.BMP");
    const std::string destination = dir.file("SENT.BMP");
    // 24581 bytes give four reads and four writes, so a fault at the second falls in the middle of
    // the copy.
    test::writeFile(source, binaryContent(3 * 8192 + 5));

    // Run without a destination first, where no file may appear, and then with an older one, which
    // has to keep its content. In both cases the listing would show an abandoned temporary file.
    copyAndExpectTheError(source, destination);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"IMA_5.BMP"});

    test::writeFile(destination, "older picture");
    copyAndExpectTheError(source, destination);
    EXPECT_EQ(test::readFile(destination), "older picture");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"IMA_5.BMP", "SENT.BMP"}));
}

// The rows follow the course of a copy: reading, writing, flushing to disk and the rename that
// puts the result in place. A fault at the rename comes when the content is complete, and still
// the old destination must remain.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailurePartWay,
    ::testing::Values(
        FaultCase{"DiskFullAtSecondWrite", FileOp::Write, 2, ENOSPC,
                  "ディスクの空き容量が不足しています"},
        FaultCase{"IoErrorAtSecondRead", FileOp::Read, 2, EIO, "入出力エラーが起きました"},
        FaultCase{"IoErrorAtFirstRead", FileOp::Read, 1, EIO, "入出力エラーが起きました"},
        FaultCase{"IoErrorFlushingToDisk", FileOp::Sync, 1, EIO, "入出力エラーが起きました"},
        FaultCase{"ReplacingRefused", FileOp::Rename, 1, EACCES, "アクセスが許可されていません"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- every kind of file at the source and at the destination

struct KindCase {
    test::Planted kind;
    bool atSource;  // else at the destination
    std::string name() const {
        return std::string(atSource ? "Source" : "Destination") + test::plantedName(kind);
    }
};

class EveryKindOfFile : public CopyDataFileTest, public ::testing::WithParamInterface<KindCase> {
protected:
    mode_t modeOf(const std::string& path) {
        struct stat st {};
        // lstat and not stat, so that a symbolic link is reported as a link and not as the file it
        // points to.
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode;
    }
    // Kept apart from the copy's directory, so that the listings compared in the test do not
    // contain the private file.
    test::TempDir elsewhere;  // the user's private file lives here
};

TEST_P(EveryKindOfFile, IsCopiedOnlyFromAndOntoWhatIsSafe) {
    using test::Planted;
    const auto [kind, atSource] = GetParam();
    // A user who may read everything, such as root, cannot be given an unreadable file, so that
    // case is skipped.
    if (test::cannotPlant(kind)) GTEST_SKIP() << "every file is readable to this user";
    const std::string source = dir.file("ZEL_AUTO.DAT");
    const std::string destination = dir.file("COPY.DAT");
    const std::string secret = elsewhere.file("secret");
    // The umask can only be read by setting it, so the lambda sets a value and puts the old one
    // back at once. With a umask of 022 the usual mode is 0644.
    const mode_t usual = 0666 & ~[] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    if (atSource) {
        test::plant(kind, source, secret, "resume\r\n");
        test::writeFile(destination, "old");
    } else {
        test::writeFile(source, "resume\r\n");
        test::plant(kind, destination, secret, "old");
    }
    // Taken after planting, so the planted file is part of the list and a refused copy must give
    // exactly the same one.
    const std::vector<std::string> before = entries(dir.path());

    // Stays empty when the copy succeeds, so one variable tells both outcomes apart.
    std::string error;
    try {
        CopyDataFile(source, destination);
    } catch (const Error& e) {
        error = e.message();
    }

    // As a source only a regular readable file is accepted. A FIFO has to be refused without
    // waiting on it, since opening one to read normally blocks until a writer comes.
    const bool refusedSource = atSource && kind != Planted::Regular;
    if (refusedSource) {
        // Stays empty for an unreadable file, whose message is then the plain open error without a
        // reason in brackets.
        std::string reason;
        if (kind == Planted::Directory) reason = sj("（ディレクトリです）");
        if (kind == Planted::Fifo) reason = sj("（特殊ファイルです）");
        if (kind == Planted::LinkToPrivateFile || kind == Planted::DanglingLink) {
            reason = sj("（シンボリックリンクです）");
        }
        EXPECT_EQ(error, openErrorText(source) + reason);
        EXPECT_EQ(test::readFile(destination), "old");
        EXPECT_EQ(entries(dir.path()), before) << "nothing was created beside them";
    } else if (!atSource && kind == Planted::Directory) {
        // A directory is the one kind at the destination that a copy does not replace; it stays
        // with its content.
        EXPECT_EQ(error, createErrorText(destination));
        EXPECT_EQ(entries(destination), std::vector<std::string>{"inside"});
        EXPECT_EQ(entries(dir.path()), before);
    } else {
        // A FIFO, a link or a file at the destination is replaced by the copy, never
        // written through.
        EXPECT_EQ(error, "");
        // By lstat, a link left in place would fail this even if it pointed to a regular file.
        EXPECT_TRUE(S_ISREG(modeOf(destination)));
        if (kind != Planted::Unreadable) {
            EXPECT_EQ(test::readFile(destination), "resume\r\n");
            // The copy has the mode the program gives its own files, not the private one.
            EXPECT_EQ(modeOf(destination) & 07777, usual);
        }
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"COPY.DAT", "ZEL_AUTO.DAT"}));
    }
    // Holds for both sides: neither the refusal of a linked source nor the replacement of a linked
    // destination may change the private file's content or its mode of 0600.
    if (kind == Planted::LinkToPrivateFile) {
        EXPECT_EQ(test::readFile(secret), test::kPrivateText);
        EXPECT_EQ(modeOf(secret) & 07777, 0600u);
    }
    if (kind == Planted::DanglingLink) {
        // Creating a file through a dangling link would make the file it points to, so that name
        // must still not exist.
        EXPECT_FALSE(fs::exists((atSource ? source : destination) + ".gone"));
    }
}

// Pairs both positions with the whole list of kinds, source rows first. A kind added to
// kEveryPlanted is thus tested on both sides without a change here, but the expectations in the
// test have to cover it.
std::vector<KindCase> everyKindCase() {
    std::vector<KindCase> rows;
    for (const bool atSource : {true, false}) {
        for (const test::Planted kind : test::kEveryPlanted) rows.push_back({kind, atSource});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindOfFile, ::testing::ValuesIn(everyKindCase()),
                         [](const auto& row) { return row.param.name(); });

}  // namespace
}  // namespace zelpa
