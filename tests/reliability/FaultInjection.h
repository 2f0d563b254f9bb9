#pragma once

// Runs an operation that writes files once for every file operation it does, making
// that operation fail (or ending the process there), and hands each outcome to a check.
#include <functional>
#include <string>
#include <vector>

#include "platform/files/FaultSeam.h"
#include "platform/system/System.h"

namespace zelpa::test {

// System services that answer every prompt with OK and keep what was shown.
class RecordingSystem : public SystemServices {
public:
    struct Exit {
        int code;
    };
    std::vector<std::string> messages;  // message boxes and error reports, code page 932
    std::string settingsDirectory() override { return "/"; }
    std::string programFile() override { return "/zelpa"; }
    ScreenSize screenSize() override { return {640, 480}; }
    void beep(Beep) override {}
    MessageResult messageBox(const MessageBox& box) override {
        messages.push_back(box.text);
        return MessageResult::Ok;
    }
    void reportError(const std::string& text) override { messages.push_back(text); }
    [[noreturn]] void exitProgram(int code) override { throw Exit{code}; }
};

enum class FaultKind { Fail, FailFromThenOn, EndProcess };

struct Fault {
    FaultKind kind = FaultKind::Fail;
    int error = 0;  // the errno for the failing kinds
    int at = 0;     // the 1-based number of the file operation
    std::string describe() const;
};

struct Outcome {
    bool ended = false;     // the process ended at the fault
    bool reported = false;  // the operation threw an error or ended the program
    std::string error;      // what it threw, code page 932
    std::vector<std::string> messages;
    int exitCode = -1;  // when the program was ended through the system services
};

// The operation gets the system services to use and a function that starts the fault
// plan: file operations before it do not count.
using Operation = std::function<void(SystemServices& system, const std::function<void()>& arm)>;

// How many file operations the operation does after arming, run once without faults.
int countFileOperations(const Operation& operation);

// Runs the operation with the fault; with EndProcess in a child process.
Outcome runWithFault(const Operation& operation, const Fault& fault);

// Every fault worth trying for an operation of `count` file operations.
std::vector<Fault> allFaults(int count);

}  // namespace zelpa::test
