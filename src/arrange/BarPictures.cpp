#include "arrange/BarPictures.h"

#include <cstdlib>

#include "platform/ui/Bitmap.h"

namespace zelpa::barpictures {
namespace {

constexpr ui::Colour kFace = 0xC0C0C0, kLight = 0xFFFFFF, kShadow = 0x808080, kDark = 0x000000,
                     kBlue = 0x800000, kRed = 0x0000FF, kGreen = 0x00A000, kYellow = 0x00E0FF;

// The fold mark of the grips, in a 27 x 28 cell: a raised square with two small
// triangles pointing at each other (the bar folds to a strip and back).
ui::Colour foldMark(int x, int y) {
    if (x < 2 || x > 24 || y < 2 || y > 25) return kFace;
    if (x == 2 || y == 2) return kLight;
    if (x == 24 || y == 25) return kShadow;
    const int cx = 13;
    // An upward triangle in the lower half and a downward one in the upper half.
    if (y >= 6 && y <= 11 && std::abs(x - cx) <= 11 - y) return kBlue;
    if (y >= 16 && y <= 21 && std::abs(x - cx) <= y - 16) return kBlue;
    return kFace;
}

// Two raised ridges along the grip, as a handle to take the bar by.
ui::Colour ridge(int along, int across, int span) {
    const int a = across - (span / 2 - 3);
    if (a == 0 || a == 4) return kLight;
    if (a == 1 || a == 5) return kShadow;
    (void)along;
    return kFace;
}

// One glyph state at (x, y) of a 16 x 16 cell; `pressed` shifts the drawing by a pixel.
ui::Colour glyphPixel(Glyph g, int x, int y) {
    switch (g) {
        case Glyph::Ascending:
        case Glyph::Descending: {
            // Four bars growing to the right (or to the left), above a base line.
            if (y == 14 && x >= 1 && x <= 14) return kDark;
            const int bar = (x - 1) / 4;
            if (x < 1 || x > 14 || (x - 1) % 4 == 3) return kFace;
            const int rank = g == Glyph::Ascending ? bar : 3 - bar;
            const int heightPx = 3 + rank * 3;
            return y < 14 && y >= 14 - heightPx ? kBlue : kFace;
        }
        case Glyph::Colour: {
            // Three colour squares, edged in black.
            const int cell = (x - 1) / 5;
            if (x < 1 || x > 15 || y < 5 || y > 11 || cell > 2) return kFace;
            const int cx = (x - 1) % 5;
            if (cx == 4) return kFace;
            if (y == 5 || y == 11 || cx == 0 || cx == 3) return kDark;
            return cell == 0 ? kRed : cell == 1 ? kYellow : kGreen;
        }
        case Glyph::Keyword: {
            // A magnifying glass over a line of text.
            const int dx = x - 6, dy = y - 6;
            const int d2 = dx * dx + dy * dy;
            if (d2 >= 12 && d2 <= 24) return kDark;
            if (d2 < 12) return kLight;
            if (x >= 9 && x <= 14 && y >= 9 && y <= 14 && std::abs((x - 9) - (y - 9)) <= 1) {
                return kDark;
            }
            if (y == 14 && x >= 1 && x <= 7) return kShadow;
            return kFace;
        }
        case Glyph::Remove: {
            // A red cross.
            if (x < 3 || x > 12 || y < 3 || y > 12) return kFace;
            return std::abs(x - y) <= 1 || std::abs(x + y - 15) <= 1 ? kRed : kFace;
        }
    }
    return kFace;
}

}  // namespace

ui::Picture horizontalGrip() {
    return ui::drawnPicture(114, 28, [](int x, int y) {
        if (x < 27) return foldMark(x, y);
        if (x < 30 || x > 110) return kFace;
        return ridge(x, y, 28);
    });
}

ui::Picture verticalGrip() {
    return ui::drawnPicture(35, 105, [](int x, int y) {
        if (y < 28) return foldMark(y, x);
        if (y < 31 || y > 101) return kFace;
        return ridge(y, x, 27);
    });
}

ui::Picture glyph(Glyph g) {
    return ui::drawnPicture(3 * kGlyphSize, kGlyphSize, [g](int x, int y) {
        const int state = x / kGlyphSize;
        int gx = x % kGlyphSize, gy = y;
        if (state == 2) {  // down: the picture one pixel to the right and down
            --gx;
            --gy;
        }
        const ui::Colour c = gx < 0 || gy < 0 ? kFace : glyphPixel(g, gx, gy);
        if (state == 1 && c != kFace) {  // disabled: grey
            return c == kLight ? kLight : kShadow;
        }
        return c;
    });
}

}  // namespace zelpa::barpictures
