// The desktop sounds: what a beep opens and prints, with event sounds on and off.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/QtSounds.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

// A sound theme of the test's own, found first by the sound library, with the sound file
// of an information beep watched for being opened.
class DesktopSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string stereo = dir.path() + "sounds/freedesktop/stereo/";
        std::filesystem::create_directories(stereo);
        test::writeFile(dir.path() + "sounds/freedesktop/index.theme",
                        "[Sound Theme]\nName=Test\nDirectories=stereo\n\n"
                        "[stereo]\nOutputProfile=stereo\n");
        soundFile = stereo + "dialog-information.oga";
        // A real sound, so that the library goes on to the sound card; where the
        // freedesktop theme is not installed, a file the library cannot decode.
        std::error_code copyFailed;
        std::filesystem::copy_file(kInstalledSound, soundFile, copyFailed);
        realSound = !copyFailed;
        if (!realSound) test::writeFile(soundFile, "OggS not really a sound");
        ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
        ::setenv("XDG_DATA_DIRS", dir.path().c_str(), 1);
        watch = ::inotify_init1(IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, soundFile.c_str(), IN_OPEN), 0);
    }
    void TearDown() override {
        if (watch >= 0) ::close(watch);
    }
    // Whether the sound file was opened, waiting for it up to `patience`.
    bool soundFileOpened(std::chrono::milliseconds patience) {
        pollfd p{watch, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(patience.count())) == 1;
    }
    static bool soundLibraryInstalled() {
        void* library = ::dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (library) ::dlclose(library);
        return library != nullptr;
    }
    static bool soundLibraryLoaded() {
        void* library = ::dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (library) ::dlclose(library);
        return library != nullptr;
    }

    static constexpr const char* kInstalledSound =
        "/usr/share/sounds/freedesktop/stereo/dialog-information.oga";
    test::TempDir dir;
    std::string soundFile;
    bool realSound = false;
    int watch = -1;
};

TEST_F(DesktopSoundsTest, WithEventSoundsOffABeepOpensNoSoundFileAndRingsNothing) {
    int rung = 0;
    {
        qt::DesktopSounds sounds([] { return false; }, [&rung] { ++rung; });
        sounds.play(Beep::Asterisk);
        sounds.play(Beep::Hand);
    }  // the sounds' thread, had there been one, has ended here
    EXPECT_FALSE(soundFileOpened(std::chrono::milliseconds(0)));
    EXPECT_FALSE(soundLibraryLoaded());
    EXPECT_EQ(rung, 0);
}

TEST_F(DesktopSoundsTest, WithEventSoundsOnTheThemesFileIsPlayedAndAFailurePrintsNothing) {
    if (!soundLibraryInstalled()) GTEST_SKIP() << "libcanberra is not installed";
    // Where a sound card plays the file, no bell rings and there is nothing to wait for;
    // without the freedesktop theme's file the library gives up before the sound card.
    struct stat card {};
    const bool noSoundCard = ::stat("/dev/snd", &card) != 0;

    // Standard error goes into a file while the beep is tried.
    const std::string errors = dir.path() + "stderr.txt";
    const int saved = ::dup(2);
    const int into = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(into, 0);
    ::dup2(into, 2);
    ::close(into);
    std::promise<void> bell;
    std::future<void> rung = bell.get_future();
    bool opened = false;
    {
        qt::DesktopSounds sounds([] { return true; }, [&bell] { bell.set_value(); });
        sounds.play(Beep::Asterisk);
        opened = soundFileOpened(std::chrono::seconds(30));
        if (noSoundCard) rung.wait_for(std::chrono::seconds(30));
    }
    ::dup2(saved, 2);
    ::close(saved);

    EXPECT_TRUE(opened) << "the information beep did not open " << soundFile;
    if (noSoundCard && realSound) {
        EXPECT_EQ(rung.wait_for(std::chrono::seconds(0)), std::future_status::ready)
            << "without a sound card the X bell did not ring";
        EXPECT_EQ(test::readFile(errors), "") << "the failed sound printed on standard error";
    }
}

}  // namespace
}  // namespace zelpa
