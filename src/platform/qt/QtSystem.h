#pragma once

#include "platform/system/System.h"

namespace zelpa::qt {

// The system services of the real program on a Qt desktop.
class QtSystem : public SystemServices {
public:
    std::string settingsDirectory() override;
    std::string programFile() override;
    ScreenSize screenSize() override;
    ScreenSize desktopExtent() override;
    void beep(Beep kind) override;
    MessageResult messageBox(const MessageBox& box) override;
    void reportError(const std::string& messageCp932) override;
    [[noreturn]] void exitProgram(int code) override;
};

}  // namespace zelpa::qt
