#pragma once

#include <cstdint>

#include "desk/DeskMenu.h"
#include "store/Settings.h"

namespace zelpa {

class DeskWindow;

// The option items of the desk's options menu: the window on top, the icon's form, the
// note number's pop-up and the resume, each a flag of the settings flipped between 0 and
// 1 with the captions set again to say what a click does next, and the notes on every
// workspace (allworkspaces).
class DeskOptions {
public:
    // Wires the option items' clicks.
    DeskOptions(DeskWindow& desk, DeskMenu& menu);

    // The captions as the settings stand.
    void setCaptions();
    // The desk, the notes and the item follow the all-workspaces setting.
    void applyAllWorkspaces();

private:
    void flip(std::int16_t DeskSettings::*option);
    DeskSettings& settings();

    DeskWindow& desk_;
    DeskMenu& menu_;
};

}  // namespace zelpa
