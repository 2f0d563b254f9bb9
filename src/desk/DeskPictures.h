#pragma once

#include <functional>
#include <string>

#include "platform/ui/Picture.h"
#include "platform/ui/Types.h"

// The desk window's own pictures, drawn in code as Windows bitmaps: the icon of a pad of
// sticky notes, and the two 13 x 13 view indicators the notes show in picture view.
namespace zelpa::deskpictures {

// A 24-bit Windows bitmap file of the given size; `pixel` gives the colour (0x00BBGGRR)
// of each pixel, (0, 0) being the top-left one.
std::string bitmapFile(int width, int height, const std::function<ui::Colour(int x, int y)>& pixel);

ui::Picture linedPage();  // a page with lines: the note has text behind its picture
ui::Picture blankPage();  // a blank page: the note has no text
// 32 x 32: a pad of yellow notes with a blue mark, on `background` (the desk draws it
// on its own colour, so that the icon and its title make one piece of the desktop).
ui::Picture deskIcon(ui::Colour background = 0xC0C0C0);

}  // namespace zelpa::deskpictures
