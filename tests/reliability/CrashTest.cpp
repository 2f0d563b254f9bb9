// A save of a full store killed at spread-out moments: the next start brings back every
// note's text byte for byte.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "reliability/FaultInjection.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/FullStore.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

constexpr int kTrials = 200;

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int n = 1; n <= 100; ++n) {
            oldTexts_.push_back(joinLines(test::fullNoteLines(n + 1000, 2000)));
            newTexts_.push_back(joinLines(test::fullNoteLines(n)));
        }
    }

    DeskCore& open(DeskCore& core, const std::string& dir) {
        core.WinDir = dir;
        core.readSettings();
        core.desk.DataDir = dir;
        return core;
    }

    void writeWorkFiles(const std::string& dir, const std::vector<std::string>& texts) {
        for (int n = 1; n <= 100; ++n) {
            files::writeAll(dir + noteindex::workFileName(n),
                            texts[static_cast<std::size_t>(n - 1)], {.durable = false});
        }
    }

    // The directory as a run leaves it just before its save: an index of older texts and
    // work files holding every note's new text.
    void prepare(const std::string& dir) {
        test::RecordingSystem system;
        DeskCore core(system);
        open(core, dir);
        writeWorkFiles(dir, oldTexts_);
        core.saveStore();
        writeWorkFiles(dir, newTexts_);
    }

    // Saves in a child process and kills it after `delay`; true when it was killed
    // before it finished.
    bool saveAndKill(const std::string& dir, std::chrono::microseconds delay) {
        const pid_t child = ::fork();
        if (child == 0) {
            test::RecordingSystem system;
            DeskCore core(system);
            open(core, dir);
            try {
                core.loadStore();
                core.saveStore();
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        // Wait for the child until the delay is over, then kill it.
        const auto deadline = std::chrono::steady_clock::now() + delay;
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(child, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            ::usleep(50);
        }
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the save failed";
        }
        return WIFSIGNALED(status);
    }

    std::vector<std::string> oldTexts_, newTexts_;
};

TEST_F(CrashTest, AKilledSaveLosesNoNote) {
    // How long a whole load and save takes here, to spread the kills over it.
    std::chrono::microseconds whole{};
    {
        test::TempDir dir;
        prepare(dir.path());
        const auto start = std::chrono::steady_clock::now();
        saveAndKill(dir.path(), std::chrono::seconds(30));
        whole = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
    }
    std::mt19937 random(20261220);
    std::uniform_int_distribution<long> spread(0, whole.count() * 11 / 10);
    int killed = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        test::TempDir dir;
        prepare(dir.path());
        const std::chrono::microseconds delay{spread(random)};
        if (saveAndKill(dir.path(), delay)) ++killed;

        // The index is never damaged: the only thing said is that newer work files were
        // kept.
        test::RecordingSystem system;
        DeskCore core(system);
        open(core, dir.path());
        ASSERT_NO_THROW(core.loadStore()) << "trial " << trial;
        for (const auto& m : system.messages) {
            EXPECT_TRUE(m.starts_with(test::sj("前回は正常に終了しなかったので")))
                << "trial " << trial;
        }
        for (int n = 1; n <= 100; ++n) {
            ASSERT_EQ(test::readFile(dir.file(noteindex::workFileName(n))),
                      newTexts_[static_cast<std::size_t>(n - 1)])
                << "trial " << trial << " (killed after " << delay.count() << " us), note " << n;
        }
    }
    // Enough kills must land inside the save for the test to mean anything; how many do
    // depends on how busy the machine is.
    EXPECT_GE(killed, kTrials / 10);
    std::printf("%d of %d saves were killed before they finished; no note was lost\n", killed,
                kTrials);
}

}  // namespace
}  // namespace zelpa
