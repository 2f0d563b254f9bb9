// The background writer: files written whole on its own thread, the newest bytes of a file
// taking the place of older ones still waiting, failures kept for whoever asks, and
// settle() waiting for everything asked for.
#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/BackgroundWriter.h"
#include "platform/files/FaultSeam.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

constexpr files::WriteOptions kDurable{.durable = true, .followLink = false};

// Holds the writer's thread at its first open of a file until released, and counts the
// temporary files it opens, one a write.
class HeldWrites {
public:
    HeldWrites() {
        files::testing::setFaultHook([this](files::FileOp op, std::string_view) {
            if (op != files::FileOp::Open) return 0;
            std::unique_lock lock(mutex_);
            ++opens_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            return 0;
        });
    }
    ~HeldWrites() { files::testing::clearFaultHook(); }
    void waitForFirstOpen() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return opens_ > 0; });
    }
    void release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int opens() {
        const std::lock_guard lock(mutex_);
        return opens_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int opens_ = 0;
    bool released_ = false;
};

TEST(BackgroundWriterTest, TheNewestBytesOfAFileTakeThePlaceOfThoseStillWaiting) {
    test::TempDir dir;
    const std::string path = dir.file("ZEL_1.TMP");
    {
        HeldWrites held;
        files::BackgroundWriter writer;
        writer.write(path, "first", kDurable);
        held.waitForFirstOpen();  // "first" is under way, held at its open
        writer.write(path, "second", kDurable);
        writer.write(path, "third", kDurable);
        writer.write(dir.file("ZEL_2.TMP"), "other", kDurable);
        EXPECT_TRUE(writer.busy(path));
        EXPECT_FALSE(test::fileExists(path));
        held.release();
        writer.settle();
        EXPECT_FALSE(writer.busy(path));
        // "second" never reached the disk: three writes in all, the last one "third".
        EXPECT_EQ(held.opens(), 3);
        EXPECT_EQ(test::readFile(path), "third");
        EXPECT_EQ(test::readFile(dir.file("ZEL_2.TMP")), "other");
    }
    // Nothing of the writer's temporary files is left.
    EXPECT_EQ(test::namesIn(dir.path()), (std::vector<std::string>{"ZEL_1.TMP", "ZEL_2.TMP"}));
}

TEST(BackgroundWriterTest, AFailureIsKeptForItsFileUntilAskedForAndALaterSuccessClearsIt) {
    test::TempDir dir;
    const std::string path = dir.file("ZEL_3.TMP");
    std::filesystem::create_directory(path);
    files::BackgroundWriter writer;
    writer.write(path, "text", kDurable);
    writer.settle();
    EXPECT_EQ(writer.takeFailure(dir.file("ZEL_4.TMP")), "");
    EXPECT_EQ(writer.takeFailure(path),
              test::sj("ファイル ") + path + test::sj(" を置き換えられません（ディレクトリです）"));
    EXPECT_EQ(writer.takeFailure(path), "");

    writer.write(path, "text", kDurable);
    writer.settle();
    std::filesystem::remove(path);
    writer.write(path, "text", kDurable);
    writer.settle();
    EXPECT_EQ(writer.takeFailure(path), "");
    EXPECT_EQ(test::readFile(path), "text");
}

TEST(BackgroundWriterTest, ALinkPlantedAtTheNameIsReplacedNotWrittenThrough) {
    test::TempDir dir, elsewhere;
    const std::string path = dir.file("ZEL_AUTO.DAT");
    test::writeFile(elsewhere.file("private"), "secret");
    std::filesystem::create_symlink(elsewhere.file("private"), path);
    files::BackgroundWriter writer;
    writer.write(path, "1\r\n", kDurable);
    writer.settle();
    EXPECT_EQ(test::readFile(elsewhere.file("private")), "secret");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(test::readFile(path), "1\r\n");
}

TEST(BackgroundWriterTest, TheDestructorFinishesEveryWriteAskedFor) {
    test::TempDir dir;
    {
        files::BackgroundWriter writer;
        for (int n = 1; n <= 20; ++n) {
            writer.write(dir.file("ZEL_" + std::to_string(n) + ".TMP"), std::to_string(n),
                         kDurable);
        }
    }
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(test::readFile(dir.file("ZEL_" + std::to_string(n) + ".TMP")), std::to_string(n));
    }
}

}  // namespace
}  // namespace zelpa
