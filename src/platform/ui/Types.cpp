/*
 * Builds fonts from a UTF-8 face name, converted to code page 932, with either a pixel height or a
 * point size.
 */
#include "platform/ui/Types.h"

#include "platform/text/Cp932.h"

namespace zelpa::ui {

Font pixelFont(std::string_view faceUtf8, int heightPx, FontStyle style) {
    Font f;
    f.name = cp932::fromUtf8(faceUtf8);
    f.height = heightPx;
    f.style = style;
    return f;
}

Font pointFont(std::string_view faceUtf8, int points, FontStyle style) {
    Font f;
    f.name = cp932::fromUtf8(faceUtf8);
    // height stays 0, which marks size as the one to use.
    f.size = points;
    f.style = style;
    return f;
}

}  // namespace zelpa::ui
