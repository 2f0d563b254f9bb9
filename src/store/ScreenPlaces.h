#pragma once

#include <optional>
#include <vector>

#include "platform/ui/Types.h"

// Keeping windows on the monitors: where a window goes that lies wholly outside the area
// every monitor leaves to windows (its monitor unplugged, or stored on one that is gone).
namespace zelpa::screenplaces {

// Whether no part of `window` lies in any of `areas`. A window without width or height
// counts as one pixel across or down; an area without width or height holds nothing.
bool offEveryArea(const ui::Rect& window, const std::vector<ui::Rect>& areas);

// The place of a window that lies wholly outside every area: on the area nearest to it
// (the one with the shortest way from the window's edges to its edges; of areas equally
// near, the first), as near to where it was as that area lets it, with its size as far as
// the area holds it. Nothing for a window of which some part lies in an area, and
// nothing when no area holds anything (no monitor is known).
std::optional<ui::Rect> broughtOnto(const ui::Rect& window, const std::vector<ui::Rect>& areas);

// broughtOnto for each window: the new place of each window wholly outside every area, at
// the window's index; nothing for the others.
std::vector<std::optional<ui::Rect>> bringOntoScreens(const std::vector<ui::Rect>& windows,
                                                      const std::vector<ui::Rect>& areas);

}  // namespace zelpa::screenplaces
