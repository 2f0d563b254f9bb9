#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace zelpa::ui {

void Keyboard::down(std::uint16_t key, Shift held) {
    for (auto& [k, s] : down_) {
        if (k == key) {
            s = held;  // a key repeating while held keeps its latest chord
            return;
        }
    }
    down_.emplace_back(key, held);
}

Shift Keyboard::up(std::uint16_t key, Shift now) {
    const auto it =
        std::find_if(down_.begin(), down_.end(), [key](const auto& d) { return d.first == key; });
    if (it == down_.end()) return now;
    const Shift held = it->second;
    down_.erase(it);
    return held;
}

namespace {

constexpr std::uint16_t kShiftKey = 0x10, kCtrlKey = 0x11, kAltKey = 0x12;
constexpr std::uint16_t kPageUp = 0x21, kInsert = 0x2D;

// Ctrl+A selects all in a field; a note takes it first as its menu's command.
bool editingKeyWithCtrl(std::uint16_t key) {
    switch (key) {
        case 'A':
        case 'X':
        case 'C':
        case 'V':
        case 'Z':
        case keys::Back:
        case keys::Tab:
        case keys::Return:
        case keys::Delete:
        case kInsert:
            return true;
        default:
            // Page up, page down, End, Home and the four arrows lie together.
            return key >= kPageUp && key <= keys::Down;
    }
}

}  // namespace

bool keptFromWidget(std::uint16_t key, Shift held) {
    if (key == kShiftKey || key == kCtrlKey || key == kAltKey) return false;
    if (held.alt && !held.ctrl) return true;
    if (held.ctrl && !held.alt) return !editingKeyWithCtrl(key);
    return false;
}

}  // namespace zelpa::ui
