#pragma once

#include <functional>
#include <string>

#include "platform/ui/Picture.h"
#include "platform/ui/Types.h"

namespace zelpa::ui {

// A 24-bit Windows bitmap file of the given size; `pixel` gives the colour (0x00BBGGRR)
// of each pixel, (0, 0) being the top-left one. For pictures the program draws in code.
std::string bitmapFile(int width, int height, const std::function<Colour(int x, int y)>& pixel);
Picture drawnPicture(int width, int height, const std::function<Colour(int x, int y)>& pixel);

}  // namespace zelpa::ui
