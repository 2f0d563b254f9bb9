#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/DirectoryWatch.h"
#include "platform/system/ProgramStart.h"
#include "platform/ui/Types.h"

namespace zelpa {

enum class Beep { Default, Asterisk, Exclamation, Question, Hand };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageIcon { None, Exclamation, Information, Question, Stop };
enum class MessageResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// A message box: text and title are code page 932.
struct MessageBox {
    std::string text;
    std::string title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // The second button (No, Cancel) is the default, as for a question that deletes.
    bool secondButtonDefault = false;
    bool operator==(const MessageBox&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// What the desk's clock form and the About box show of the machine: three percentages
// (0 to 100) and two memory figures in bytes. On Linux: `system` is the memory still
// available, `user` the free process slots, `graphics` the free file descriptors of the
// program; `freeMemory` is the memory available, `largestBlock` the memory not even
// used for caches.
struct FreeResources {
    int system = 100;
    int user = 100;
    int graphics = 100;
    std::uint64_t freeMemory = 0;
    std::uint64_t largestBlock = 0;
    bool operator==(const FreeResources&) const = default;
};

// The system services the program uses. The real program has one implementation, the
// tests another that they script and inspect.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    // Whether files that need not hold up the caller (a note's work file while the user
    // types) are written on a thread of their own. A backend that drives the program step
    // by step (the tests') has them written at once.
    virtual bool writesInBackground() const { return true; }

    // Where the settings file lives, ending with "/" (code page 932).
    virtual std::string settingsDirectory() = 0;
    // The full path of the running program file (code page 932).
    virtual std::string programFile() = 0;
    // The program directory, ending with "/": where the template files and the help page
    // are and the template editor saves. By default the program file's directory.
    virtual std::string programDirectory();
    // The size of the primary screen in pixels.
    virtual ScreenSize screenSize() = 0;
    // The right and bottom edges of all monitors together: the largest size a note may
    // take, and how far a stored toolbar or dialog position may lie.
    virtual ScreenSize desktopExtent() { return screenSize(); }
    // The area each monitor leaves to windows (less the desktop's panels), in the
    // coordinates windows are placed in, the primary monitor's first. By default one
    // area from the origin to the desktop's extent.
    virtual std::vector<ui::Rect> screenAreas() {
        const ScreenSize extent = desktopExtent();
        return {ui::Rect{0, 0, extent.width, extent.height}};
    }
    virtual void beep(Beep kind) = 0;
    virtual MessageResult messageBox(const MessageBox& box) = 0;
    // The standard error report for an error no handler took: the message with the
    // program's title, an error icon and an OK button.
    virtual void reportError(const std::string& messageCp932) = 0;
    // Ends the program at once with the exit code, saving nothing.
    [[noreturn]] virtual void exitProgram(int code) = 0;

    // The desktop's background colour (0x00BBGGRR).
    virtual std::int32_t desktopColour() { return 0x808000; }
    virtual FreeResources freeResources();
    // The local date and time now.
    virtual std::tm localTime();
    // Opens the help file at its contents; tells the help viewer the program no longer
    // needs it.
    virtual void showHelp(const std::string& /*helpFileCp932*/) {}
    virtual void quitHelp(const std::string& /*helpFileCp932*/) {}
    // Starts the program a command-line setting names with `file` as its last argument,
    // without waiting for it (programstart::startProgram): a code of 32 or more when it
    // was started, else the reason (2 not found, 8 no memory, 11 not executable, 31 other).
    virtual int startProgram(const std::string& commandLine, const std::string& file) {
        return programstart::startProgram(commandLine, file);
    }
    // A watch on a directory's changes; nothing where the system has none (the program
    // then only looks for itself).
    virtual std::unique_ptr<DirectoryWatch> directoryWatch() { return nullptr; }

    // Another running copy of the program holds the data directory (code page 932): asks
    // it to show its desk. True when it did, so that this copy may end without a word.
    virtual bool showRunningCopy(const std::string& /*dataDirectoryCp932*/) { return false; }
    // This copy now uses the data directory: a backend through which other programs reach
    // the running copy names it after that directory.
    virtual void dataDirectoryTaken(const std::string& /*dataDirectoryCp932*/) {}
};

}  // namespace zelpa
