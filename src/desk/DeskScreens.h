#pragma once

// The desk and its notes kept on the monitors, at the start and while the program runs.

#include <vector>

#include "platform/ui/Types.h"
#include "store/NoteTable.h"

namespace zelpa {

class DeskWindow;

// After a change of the monitors: the desk and each pasted note that lies wholly outside
// the area every monitor leaves to windows (its monitor unplugged or made smaller) moves
// onto the nearest monitor (screenplaces::broughtOnto), and its stored place follows (the
// note's row, the desk's position). The others, and the peeled notes, stay as they are.
void keepOnScreens(DeskWindow& desk);

// The desk's stored place (its position in the settings) that lies wholly outside every
// monitor's area for windows moves onto the nearest monitor, as a note's does at start.
// `width` and `height` are the desk's size.
void keepStoredDeskPlaceOnScreens(DeskState& desk, int width, int height,
                                  const std::vector<ui::Rect>& areas);

// Runs keepOnScreens on the desk whenever its toolkit tells of a change of the monitors,
// for as long as it lives.
class ScreenWatch {
public:
    explicit ScreenWatch(DeskWindow& desk);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

private:
    DeskWindow& desk_;
};

}  // namespace zelpa
