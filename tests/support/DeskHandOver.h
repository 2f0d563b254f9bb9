#pragma once

#include "desk/DeskDialogs.h"
#include "desk/DeskWindow.h"

namespace zelpa::test {

// Hands one window to the desk, keeping the ones it has: a test sets up only the dialogs
// it needs, one by one, where the program hands them all over at once.
template <class Slot, class Window>
void handOver(DeskWindow& desk, Slot DeskDialogs::*slot, Window* window) {
    DeskDialogs dialogs = desk.dialogs();
    dialogs.*slot = window;
    desk.setDialogs(dialogs);
}

}  // namespace zelpa::test
