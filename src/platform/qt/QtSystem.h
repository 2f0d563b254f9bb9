#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/system/System.h"

class QTextBrowser;
class QWidget;

namespace zelpa::qt {

class DesktopSounds;

// The system services of the real program on a Qt desktop.
class QtSystem : public SystemServices {
public:
    QtSystem();
    ~QtSystem() override;
    std::string settingsDirectory() override;
    std::string programFile() override;
    std::string programDirectory() override;
    ScreenSize screenSize() override;
    ScreenSize desktopExtent() override;
    // Each screen's available geometry, the primary screen's first.
    std::vector<ui::Rect> screenAreas() override;
    void beep(Beep kind) override;
    MessageResult messageBox(const MessageBox& box) override;
    void reportError(const std::string& messageCp932) override;
    [[noreturn]] void exitProgram(int code) override;
    std::int32_t desktopColour() override;
    // The help file (an HTML page) in a window of its own, opened at its top.
    void showHelp(const std::string& helpFileCp932) override;
    void quitHelp(const std::string& helpFileCp932) override;
    std::unique_ptr<DirectoryWatch> directoryWatch() override;
    // Over the session bus (QtDeskBus.h).
    bool showRunningCopy(const std::string& dataDirectoryCp932) override;
    void dataDirectoryTaken(const std::string& dataDirectoryCp932) override;
    // Runs when this copy has taken a data directory (after the start-up: on a change of
    // the data directory), so that the desk's name on the bus follows it.
    std::function<void(const std::string& dataDirectoryCp932)> DataDirectoryTaken;

    // From now on there is no display to show anything on (the program is ending because
    // its X connection broke): beeps are silent, a message box or an error report is
    // written to the standard error (a message box then gives its cancelling answer), and
    // exitProgram ends the process at once, as an error.
    void displayGone();
    // Runs when the program ends through exitProgram, before it ends.
    std::function<void()> BeforeExitProgram;

private:
    std::atomic<bool> displayGone_{false};
    std::unique_ptr<QWidget> help_;     // the help window
    QTextBrowser* helpText_ = nullptr;  // the page in it
    std::unique_ptr<DesktopSounds> sounds_;
};

}  // namespace zelpa::qt
