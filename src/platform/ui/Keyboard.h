#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/Types.h"

namespace zelpa::ui {

// What the keyboard holds: the modifiers that were held when each key went down. A
// command that runs when a key comes up sees the chord as it was pressed, so a quick
// chord whose modifier comes up first (Ctrl down, 3 down, Ctrl up, 3 up) still is Ctrl+3.
class Keyboard {
public:
    void down(std::uint16_t key, Shift held);
    // The modifiers held when `key` went down, and the key is up again; `now` when the
    // key went down where the program did not see it.
    Shift up(std::uint16_t key, Shift now);

private:
    std::vector<std::pair<std::uint16_t, Shift>> down_;
};

// Whether a key pressed with these modifiers is the program's alone: the backend's
// widget neither types it nor runs a binding of its own for it.
// - A key held with Alt types nothing (Ctrl+Alt is how AltGr arrives and may type).
// - With Ctrl, a text area answers only its editing keys: select all, cut, copy, paste
//   and undo (Ctrl+A, X, C, V, Z), the arrows, Home, End, the page keys, Insert, Delete and
//   Backspace, Tab and Enter. Every other Ctrl key (Ctrl+D, Ctrl+K, Ctrl+H, a keypad
//   digit, ...) does nothing in the widget; the program's handlers still see it.
bool keptFromWidget(std::uint16_t key, Shift held);

}  // namespace zelpa::ui
