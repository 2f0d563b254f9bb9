#pragma once

#include <cstdint>

#include "platform/system/System.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace zelpa {

// What the desk window shows and the one-second timer keeps current: the window in the
// desktop's colour with the title in a colour that reads on it, and in the icon's place
// either the picture or, with the icon-form option, the clock and the lowest free
// resource as a percentage.
class DeskIconDisplay {
public:
    DeskIconDisplay(SystemServices& system, ui::Form& desk, ui::Image& picture, ui::Label& title,
                    ui::Label& clock, ui::Label& resource);

    // The clock and the percentage over the icon's area, one above the other.
    void layOut(const ui::Control& iconArea);
    void setFonts();
    // The clock or the picture as the window starts.
    void showForm(bool clock);

    // At every tick: the desk's colour and the title's.
    void followDesktop();
    // At the ticks the receiver leaves to the desk: the picture, or the clock and the
    // percentage brought up to date.
    void show(std::int16_t iconForm);

private:
    SystemServices& system_;
    ui::Form& desk_;
    ui::Image& picture_;
    ui::Label& title_;
    ui::Label& clock_;
    ui::Label& resource_;
};

}  // namespace zelpa
