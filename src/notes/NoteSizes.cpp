/*
 * Turns a size mark into fixed window dimensions, and packs a shared width, height or both into a
 * CommonSize, whose unset side leaves a note's own measure alone.
 */
#include "notes/NoteSizes.h"

namespace zelpa::notesizes {

notelayout::Size standardSize(SizeMark mark) {
    switch (mark) {
        case SizeMark::Small:
            return {120, 40};
        case SizeMark::Large:
            return {200, 100};
        default:
            return {180, 60};
    }
}

CommonSize allSame(int width, int height) {
    return {width, height, SizeMark::AllSame};
}
CommonSize allWidths(int width) {
    return {width, std::nullopt, SizeMark::AllWidths};
}
CommonSize allHeights(int height) {
    return {std::nullopt, height, SizeMark::AllHeights};
}

}  // namespace zelpa::notesizes
