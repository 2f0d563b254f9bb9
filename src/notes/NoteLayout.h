#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/Types.h"

// The rules of the note window that stand on their own: its fixed geometry and how a
// mouse drag on the note moves or resizes it (its colours are in colours/NoteColours.h).
namespace zelpa::notelayout {

// The smallest window a layout pass leaves.
inline constexpr int kMinWidth = 73;
inline constexpr int kMinHeight = 42;
// The smallest picture area in fit-to-picture mode (73 x 42 with the strip and margins).
inline constexpr int kMinPictureWidth = 46;
inline constexpr int kMinPictureHeight = 34;
// Left of the template column and of the text area without a template.
inline constexpr int kColumnLeft = 23;
inline constexpr int kColumnTop = 4;
// Left of the separator of the number strip; presses left of it move the note.
inline constexpr int kStripRight = 18;
// Width of the edges that resize the note.
inline constexpr int kEdge = 4;
struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The size raised to the minimum window size.
Size atLeastMinimum(Size s);

// The picture area in fit-to-picture mode: the picture's own size, at least the minimum
// area. The window is this plus 27 by 8.
Size fittedPictureArea(int pictureWidth, int pictureHeight);
Size fittedWindow(int pictureWidth, int pictureHeight);

// The cursor over a point of the panel (width w, height h).
ui::Cursor cursorAt(int x, int y, int w, int h);

// What a drag does, chosen by where the button went down (panel coordinates) on a panel
// of w x h.
enum class DragAction { None, Move, TopEdge, BottomEdge, RightEdge, TopRight, BottomRight };
DragAction dragActionAt(int downX, int downY, int w, int h);

// Where the button went down and how far it was from the right and bottom edges.
struct DragStart {
    int downX = 0;
    int downY = 0;
    int rightGap = 0;
    int bottomGap = 0;
    // The panel's size at the press: which edge the press took stays so while the panel
    // follows the window.
    int panelWidth = 0;
    int panelHeight = 0;
};

// The window after one mouse move of a drag, from the window as it stands and the cursor
// on the screen. widthSet and heightSet tell which of the two the drag gave the note, so
// that the text view keeps that size.
struct DragStep {
    ui::Rect window;
    bool widthSet = false;
    bool heightSet = false;
};
DragStep dragStep(DragAction action, const DragStart& start, ui::Rect window, ui::Point cursor);

}  // namespace zelpa::notelayout
