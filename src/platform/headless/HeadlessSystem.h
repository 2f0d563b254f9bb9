#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/System.h"

namespace zelpa::headless {

// Thrown by exitProgram: the test sees the exit code where the program would have ended.
struct ProgramExit {
    int code;
};

// A prompt the test did not expect, or one with other text than expected.
class UnexpectedPrompt : public std::logic_error {
    using std::logic_error::logic_error;
};

class HeadlessSystem;

// A watch the test triggers: change() reports a change when a directory is watched.
class HeadlessDirectoryWatch : public DirectoryWatch {
public:
    explicit HeadlessDirectoryWatch(HeadlessSystem& system) : system_(system) {}
    ~HeadlessDirectoryWatch() override;
    void change() {
        if (!directory().empty()) changed();
    }

protected:
    void retarget() override {}

private:
    HeadlessSystem& system_;
};

// System services for tests: every message box and error report must be expected by the
// test (texts given in UTF-8), and every one shown and every beep is recorded.
class HeadlessSystem : public SystemServices {
public:
    std::string settingsDir = "/tmp/zelpa-settings/";
    std::string programPath = "/opt/zelpa/zelpa";
    ScreenSize screen{640, 480};
    ScreenSize desktop{0, 0};  // all monitors together; 0 x 0 means the screen alone
    // Each monitor's area for windows; none means one area of desktopExtent(). Set
    // through HeadlessToolkit::changeScreens to tell the program of a change.
    std::vector<ui::Rect> screens;
    std::int32_t desktopColourValue = 0x808000;
    FreeResources resources{};
    std::tm now = [] {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 20;
        t.tm_hour = 9;
        t.tm_min = 5;
        return t;
    }();
    std::vector<std::string> helpShown, helpQuit;
    // Every program start asked for, in order; each is answered with startResult.
    struct ProgramStart {
        std::string commandLine;  // code page 932
        std::string file;
        bool operator==(const ProgramStart&) const = default;
    };
    std::vector<ProgramStart> programsStarted;
    int startResult = 32;
    // The directory watches handed out and not yet destroyed, in order; a test that turns
    // `watchesDirectories` off sees a system without any.
    std::vector<HeadlessDirectoryWatch*> watches;
    bool watchesDirectories = true;
    // The data directories whose running copy was asked to show its desk, and whether
    // such a copy answers; the data directories this copy took, in order.
    std::vector<std::string> runningCopiesAsked;
    bool runningCopyAnswers = false;
    std::vector<std::string> directoriesTaken;

    // What a test does while a prompt is open, before it is answered: tick the timers,
    // report a directory change, deliver a signal, or face a second prompt.
    using WhileOpen = std::function<void()>;
    // The next message box must have this text; it is answered with `answer`, after
    // `whileOpen` has run.
    void expectMessage(const std::string& textUtf8, MessageResult answer = MessageResult::Ok,
                       WhileOpen whileOpen = {});
    // The next prompt must be an error report with this text; `whileOpen` runs before it
    // is closed.
    void expectError(const std::string& textUtf8, WhileOpen whileOpen = {});
    // Whether every expected prompt was shown.
    bool allPromptsShown() const noexcept { return expected_.empty(); }
    std::vector<std::string> pendingPrompts() const;

    std::vector<Beep> beeps;
    std::vector<MessageBox> messages;  // as shown, in order
    std::vector<std::string> errors;   // error reports, code page 932

    // The tests drive the program step by step: every file is on the disk when the step
    // that wrote it is done.
    bool writesInBackground() const override { return false; }
    std::string settingsDirectory() override { return settingsDir; }
    std::string programFile() override { return programPath; }
    ScreenSize screenSize() override { return screen; }
    ScreenSize desktopExtent() override;
    std::vector<ui::Rect> screenAreas() override;
    void beep(Beep kind) override { beeps.push_back(kind); }
    MessageResult messageBox(const MessageBox& box) override;
    void reportError(const std::string& messageCp932) override;
    [[noreturn]] void exitProgram(int code) override { throw ProgramExit{code}; }
    std::int32_t desktopColour() override { return desktopColourValue; }
    FreeResources freeResources() override { return resources; }
    std::tm localTime() override { return now; }
    void showHelp(const std::string& file) override { helpShown.push_back(file); }
    void quitHelp(const std::string& file) override { helpQuit.push_back(file); }
    int startProgram(const std::string& commandLine, const std::string& file) override;
    std::unique_ptr<DirectoryWatch> directoryWatch() override;
    bool showRunningCopy(const std::string& dataDirectory) override {
        runningCopiesAsked.push_back(dataDirectory);
        return runningCopyAnswers;
    }
    void dataDirectoryTaken(const std::string& dataDirectory) override {
        directoriesTaken.push_back(dataDirectory);
    }

private:
    struct Expected {
        bool isError;
        std::string text;  // code page 932
        MessageResult answer;
        WhileOpen whileOpen;
    };
    Expected takeExpected(bool isError, const std::string& shownCp932);
    std::deque<Expected> expected_;
};

}  // namespace zelpa::headless
