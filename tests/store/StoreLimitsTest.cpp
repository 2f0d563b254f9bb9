// The size limits of the readers: a note's text, pictures and sent notes.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "exchange/CommandFile.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/ui/Picture.h"
#include "store/NoteIndex.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::crlf;
using test::sj;

// ---- a note's text

TEST(WorkFileText, ALongTextIsCutToTheTextAreasLimitAndSaysSo) {
    test::TempDir dir;
    // One long line without line ends, as a sender may deliver: 64 KiB.
    test::writeFile(dir.file("ZEL_1.TMP"), std::string(64 * 1024, 'a'));
    const noteindex::WorkFileText t = noteindex::readWorkFile(dir.file("ZEL_1.TMP"));
    EXPECT_EQ(t.text, std::string(noteindex::kTextMax, 'a'));
    EXPECT_TRUE(t.cut);
}

TEST(WorkFileText, TheCutNeverSplitsADoubleByteCharacterOrALineEnd) {
    test::TempDir dir;
    // 31999 bytes, then a double-byte character across the limit.
    test::writeFile(dir.file("A.TMP"), std::string(31999, 'a') + sj("付箋"));
    EXPECT_EQ(noteindex::readWorkFile(dir.file("A.TMP")).text, std::string(31999, 'a'));
    // A CR LF across the limit.
    test::writeFile(dir.file("B.TMP"), std::string(31999, 'b') + "\r\nmore");
    EXPECT_EQ(noteindex::readWorkFile(dir.file("B.TMP")).text, std::string(31999, 'b'));
}

TEST(WorkFileText, AShortTextIsTakenWholeAndAHugeOneIsDamaged) {
    test::TempDir dir;
    test::writeFile(dir.file("ZEL_2.TMP"), crlf({sj("会議のメモ"), "x"}));
    const noteindex::WorkFileText t = noteindex::readWorkFile(dir.file("ZEL_2.TMP"));
    EXPECT_EQ(t.text, crlf({sj("会議のメモ"), "x"}));
    EXPECT_FALSE(t.cut);
    // A sparse 2 GiB work file is never read into memory.
    test::writeFile(dir.file("ZEL_3.TMP"), "x");
    std::filesystem::resize_file(dir.file("ZEL_3.TMP"), 2ull << 30);
    EXPECT_THROW(noteindex::readWorkFile(dir.file("ZEL_3.TMP")), InOutError);
}

// ---- pictures

struct PictureCase {
    const char* name;
    std::string bytes;
};

class RefusedPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(RefusedPictures, AreNotPictures) {
    EXPECT_THROW(ui::Picture::fromBitmapFile(GetParam().bytes), Error);
}

// A header that claims a size and bits per pixel, with `rows` bytes of pixel data.
std::string claimed(int w, int h, int bits, std::size_t rows) {
    std::string b = test::bitmapHeader(w, h).substr(0, 54);
    b[28] = static_cast<char>(bits);
    return b + std::string(rows, '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPictures,
    ::testing::Values(
        // Fit to picture must never take 16000 x 16000 from a header alone.
        PictureCase{"HeaderClaimsMoreRowsThanTheFileHolds", claimed(16000, 16000, 24, 100)},
        PictureCase{"WiderThanTheLimit", claimed(16385, 1, 1, 2052)},
        PictureCase{"HigherThanTheLimit", claimed(1, 16385, 1, 16385 * 4)},
        PictureCase{"NoBitsPerPixel", claimed(4, 4, 0, 64)},
        // Run-length compressed data may be short; the drawn size (1 GiB) refuses it.
        PictureCase{"CompressedAtTheLargestSides",
                    [] {
                        std::string b = claimed(16384, 16384, 8, 64);
                        b[30] = 1;
                        return b;
                    }()},
        PictureCase{"PixelOffsetPastTheEnd",
                    [] {
                        std::string b = claimed(1, 1, 24, 4);
                        b[12] = 1;  // offset 65536 + 54
                        return b;
                    }()}),
    test::CaseName());

TEST(Pictures, APictureWithAllItsRowsHasItsSizeAndOneAtTheLimitIsTaken) {
    const ui::Picture p = ui::Picture::fromBitmapFile(claimed(5, 3, 24, 16 * 3));
    EXPECT_EQ(p.width(), 5);
    EXPECT_EQ(p.height(), 3);
    const ui::Picture big = ui::Picture::fromBitmapFile(claimed(16384, 2, 1, 2048 * 2));
    EXPECT_EQ(big.width(), 16384);
}

TEST(Pictures, APictureFileOverTheLimitIsRefusedWithoutBeingReadAndALinkIsNotFollowed) {
    test::TempDir dir;
    test::writeFile(dir.file("IMA_1.BMP"), claimed(1, 1, 24, 4));
    std::filesystem::resize_file(dir.file("IMA_1.BMP"), files::limits::kPicture + 1);
    EXPECT_THROW(ui::Picture::load(dir.file("IMA_1.BMP")), InOutError);
    test::writeFile(dir.file("real.bmp"), claimed(1, 1, 24, 4));
    ASSERT_EQ(::symlink("real.bmp", dir.file("IMA_2.BMP").c_str()), 0);
    EXPECT_THROW(ui::Picture::load(dir.file("IMA_2.BMP")), InOutError);
    EXPECT_EQ(ui::Picture::load(dir.file("real.bmp")).width(), 1);
}

// ---- sent notes

TEST(CommandFileRead, AFileOverItsLimitAFifoAndALinkAreDamagedAtOnce) {
    test::TempDir dir;
    const std::string good = crlf({"7", "10", "20", "180", "60", "0", "0", "1", "1"});
    test::writeFile(dir.file("COM_EXEC.DAT"), good);
    EXPECT_EQ(commandfile::readFile(dir.file("COM_EXEC.DAT")).status, commandfile::Status::Ready);

    test::writeFile(dir.file("BIG.DAT"), good + std::string(commandfile::kFileLimit, ' '));
    ASSERT_EQ(::mkfifo(dir.file("FIFO.DAT").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("COM_EXEC.DAT", dir.file("LINK.DAT").c_str()), 0);
    for (const char* name : {"BIG.DAT", "FIFO.DAT", "LINK.DAT"}) {
        const commandfile::Parsed p = commandfile::readFile(dir.file(name));
        EXPECT_EQ(p.status, commandfile::Status::Damaged) << name;
        EXPECT_NE(p.problem.find(dir.file(name)), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace zelpa
