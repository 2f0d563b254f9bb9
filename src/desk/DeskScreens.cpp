#include "desk/DeskScreens.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "desk/DeskWindow.h"
#include "platform/text/Numbers.h"
#include "store/ScreenPlaces.h"

namespace zelpa {

void keepOnScreens(DeskWindow& desk) {
    const std::vector<ui::Rect> areas = desk.toolkit().system().screenAreas();
    // The desk first (as note 0), then the pasted notes by number.
    std::vector<int> shown{0};
    std::vector<ui::Rect> places{desk.bounds()};
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (const NoteWindow* note = desk.pastedNote(n)) {
            shown.push_back(n);
            places.push_back(note->bounds());
        }
    }
    const std::vector<std::optional<ui::Rect>> moved =
        screenplaces::bringOntoScreens(places, areas);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (!moved[i]) continue;
        const ui::Rect& r = *moved[i];
        if (shown[i] == 0) {
            desk.setBounds(r);
            desk.core().desk.IconX = numbers::clamp16(r.left);
            desk.core().desk.IconY = numbers::clamp16(r.top);
            continue;
        }
        NoteWindow* note = desk.pastedNote(shown[i]);
        if (!note) continue;
        // The desk's row and the note's own copy hold the new place: an index written
        // while the note is open (a data transfer) has it, and so has the note's close.
        note->moveTo(r);
        NoteRow& row = desk.core().NoteTable[static_cast<std::size_t>(shown[i])];
        row.NoteX = numbers::clamp16(note->left());
        row.NoteY = numbers::clamp16(note->top());
        row.NoteW = numbers::clamp16(note->width());
        row.NoteH = numbers::clamp16(note->height());
    }
}

void keepStoredDeskPlaceOnScreens(DeskState& d, int width, int height,
                                  const std::vector<ui::Rect>& areas) {
    // The size the desk takes at its stored place (laid out before the settings are read).
    const ui::Rect stored{d.IconX, d.IconY, width, height};
    if (const auto on = screenplaces::broughtOnto(stored, areas)) {
        d.IconX = numbers::clamp16(on->left);
        d.IconY = numbers::clamp16(on->top);
    }
}

ScreenWatch::ScreenWatch(DeskWindow& desk) : desk_(desk) {
    desk_.toolkit().OnScreensChanged = [this] { keepOnScreens(desk_); };
}

ScreenWatch::~ScreenWatch() {
    desk_.toolkit().OnScreensChanged = nullptr;
}

}  // namespace zelpa
