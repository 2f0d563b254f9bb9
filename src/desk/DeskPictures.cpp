/*
 * Draws the desk's pictures by asking a function for the colour of each pixel. The two indicators
 * share page and differ just in its lines flag, while the icon has a pixel function of its own.
 * Both ways lead through bitmapFile to bytes in bitmap format, which ui::Picture then loads.
 */
#include "desk/DeskPictures.h"

#include <cstdint>

#include "platform/ui/Bitmap.h"

namespace zelpa::deskpictures {
namespace {

constexpr ui::Colour kPaper = 0xFFFFFF;
constexpr ui::Colour kEdge = 0x000000;
constexpr ui::Colour kRule = 0x808080;

// The page of the indicators: a white sheet with a black edge and a folded top-right
// corner; `lines` rules it.
ui::Colour page(int x, int y, bool lines) {
    // The sheet fills columns 1 to 11 of 13, which leaves a white column on each side.
    constexpr int left = 1, right = 11, top = 0, bottom = 12, fold = 3;
    if (x < left || x > right || y < top || y > bottom) return kPaper;
    const bool inFold = x > right - fold && y < top + fold;
    // The fold covers x 9 to 11 and y 0 to 2, with its slanted edge at (9, 0), (10, 1) and (11,
    // 2). It is decided before the border test, which would draw a square corner there.
    if (inFold) return (x - (right - fold)) == (y - top) + 1 ? kEdge : kPaper;
    if (x == left || x == right || y == top || y == bottom) return kEdge;
    if (x == right - fold && y < top + fold) return kEdge;
    // Rules fall on rows 4, 6, 8 and 10, from x 3 to 9, clear of the edge.
    if (lines && x > left + 1 && x < right - 1 && y >= 4 && y <= 10 && y % 2 == 0) return kRule;
    return kPaper;
}

}  // namespace

std::string bitmapFile(int width, int height, const std::function<ui::Colour(int, int)>& pixel) {
    return ui::bitmapFile(width, height, pixel);
}

ui::Picture linedPage() {
    return ui::Picture::fromBitmapFile(
        bitmapFile(13, 13, [](int x, int y) { return page(x, y, true); }));
}

ui::Picture blankPage() {
    return ui::Picture::fromBitmapFile(
        bitmapFile(13, 13, [](int x, int y) { return page(x, y, false); }));
}

ui::Picture deskIcon(ui::Colour background) {
    constexpr ui::Colour yellow = 0x00FFFF, shade = 0x00C0C0, blue = 0xFF0000, edge = 0x404040;
    const ui::Colour clear = background & 0xFFFFFF;
    return ui::Picture::fromBitmapFile(bitmapFile(32, 32, [&](int x, int y) -> ui::Colour {
        // Three sheets, each shifted by three pixels, the front one with the blue mark.
        if (x >= 21 && x <= 25 && y >= 22 && y <= 25) return blue;
        // Goes from front to back, so the first sheet holding the pixel hides those behind: sheet
        // 2 spans 9 to 28 both ways, sheet 1 spans 6 to 25, sheet 0 spans 3 to 22.
        for (int sheet = 2; sheet >= 0; --sheet) {
            const int l = 3 + 3 * sheet, t = 3 + 3 * sheet, r = l + 19, btm = t + 19;
            if (x < l || x > r || y < t || y > btm) continue;
            if (x == l || x == r || y == t || y == btm) return edge;
            return sheet == 2 ? yellow : shade;
        }
        return clear;
    }));
}

}  // namespace zelpa::deskpictures
