#pragma once

#include <initializer_list>

#include "platform/ui/Controls.h"
#include "platform/ui/Types.h"

namespace zelpa::dialogkeys {

// Escape on one of the dialog's buttons presses its cancelling button, as it does
// anywhere else in the dialog: a focused button takes Enter and Space itself, but
// Escape always means "leave". The key is used up, so nothing presses the button twice.
inline void escapeCancels(std::initializer_list<ui::Button*> buttons, ui::Button& cancel) {
    for (ui::Button* b : buttons) {
        b->OnKeyDown = [&cancel](std::uint16_t& key, ui::Shift shift) {
            if (key != ui::keys::Escape || shift != ui::Shift{}) return;
            key = 0;
            cancel.press();
        };
    }
}

}  // namespace zelpa::dialogkeys
