/*
 * Finds new places for windows that no longer show on any monitor area. Rectangles become Edges,
 * whose right and bottom lie one past the last pixel, and the overlap and distance tests work on
 * those. broughtOnto asks offEveryArea first and moves a window only if that holds, and
 * bringOntoScreens repeats this for a list.
 */
#include "store/ScreenPlaces.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zelpa::screenplaces {
namespace {

struct Edges {
    std::int64_t left, top, right, bottom;
};

Edges edgesOf(const ui::Rect& r) {
    // The sums are made in 64 bits, so a left edge near the int limit plus a width does not
    // overflow.
    const std::int64_t w = std::max(r.width, 1), h = std::max(r.height, 1);
    return {r.left, r.top, r.left + w, r.top + h};
}

bool holdsSomething(const ui::Rect& area) {
    return area.width > 0 && area.height > 0;
}

bool overlaps(const Edges& a, const Edges& b) {
    // Strict comparisons: a window starting at 1920 does not overlap an area that ends at 1920,
    // though their distance is 0.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// How far the window is from the area, squared: 0 when they touch or overlap.
std::int64_t squaredDistance(const Edges& window, const Edges& area) {
    const std::int64_t dx =
        std::max<std::int64_t>({0, area.left - window.right, window.left - area.right});
    const std::int64_t dy =
        std::max<std::int64_t>({0, area.top - window.bottom, window.top - area.bottom});
    return dx * dx + dy * dy;
}

}  // namespace

bool offEveryArea(const ui::Rect& window, const std::vector<ui::Rect>& areas) {
    const Edges w = edgesOf(window);
    return std::none_of(areas.begin(), areas.end(), [&w](const ui::Rect& area) {
        return holdsSomething(area) && overlaps(w, edgesOf(area));
    });
}

std::optional<ui::Rect> broughtOnto(const ui::Rect& window, const std::vector<ui::Rect>& areas) {
    if (!offEveryArea(window, areas)) return std::nullopt;
    const Edges w = edgesOf(window);
    const ui::Rect* nearest = nullptr;
    std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
    for (const ui::Rect& area : areas) {
        if (!holdsSomething(area)) continue;
        const std::int64_t d = squaredDistance(w, edgesOf(area));
        // Strictly less, so the first of equally near areas stays chosen.
        if (d < shortest) {
            shortest = d;
            nearest = &area;
        }
    }
    if (!nearest) return std::nullopt;
    const ui::Rect& a = *nearest;
    // The size is cut before the position, since std::clamp needs its upper bound at or above the
    // lower one. A window 400 wide at 2500 goes to 1520 on an area from 0 to 1920.
    const int width = std::min(std::max(window.width, 1), a.width);
    const int height = std::min(std::max(window.height, 1), a.height);
    return ui::Rect{std::clamp(window.left, a.left, a.left + a.width - width),
                    std::clamp(window.top, a.top, a.top + a.height - height), width, height};
}

std::vector<std::optional<ui::Rect>> bringOntoScreens(const std::vector<ui::Rect>& windows,
                                                      const std::vector<ui::Rect>& areas) {
    std::vector<std::optional<ui::Rect>> places;
    places.reserve(windows.size());
    for (const ui::Rect& w : windows) places.push_back(broughtOnto(w, areas));
    return places;
}

}  // namespace zelpa::screenplaces
