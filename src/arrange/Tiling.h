#pragma once

#include <cstdint>
#include <optional>

#include "arrange/Sorting.h"
#include "platform/ui/Types.h"
#include "store/NoteTable.h"

// Laying the pasted notes out in rows below the arrange toolbar, or in columns to its
// right, and the sizes the toolbar takes around them.
namespace zelpa::arrange {

enum class Direction { Rows, Columns };

// The note windows the tiling moves.
class TileWindows {
public:
    virtual ~TileWindows() = default;
    // The bounds of note n's window when it has one and it is shown.
    virtual std::optional<ui::Rect> shownBounds(int note) = 0;
    // Moves note n's window to (left, top), gives it the focus and sets its arrangement
    // check marks; gives the window's bounds afterwards.
    virtual ui::Rect place(int note, int left, int top) = 0;
};

// Where the lines go. For rows a line is a row: it starts at `lineStart` (the toolbar's
// bottom), its notes run to the right from `across` (the toolbar's left) up to
// `lineLength` (the toolbar's width), and the rows go down by `step` while they start at
// most at `screenEnd` (the screen height). Columns are the same turned: they start at the
// toolbar's right, run down from its top up to its height, and go right while they start
// at most at the screen width.
struct TileFrame {
    Direction direction = Direction::Rows;
    int across = 0;
    int lineStart = 0;
    int lineLength = 0;
    int screenEnd = 0;
    int step = 0;
    int start = 1;  // the first position of the order to place
};

struct Tiled {
    int firstLineCount = 0;  // pasted notes placed in the first row (column)
    int firstNote = 0;       // the first note placed, 0 for none
    int longest = 0;         // the widest row (tallest column)
};

// Places the notes of `order` from the frame's start position: a note that does not fit
// in the rest of a line starts the next one; a note that does not fit even in an empty
// line, the end of the order, or the screen's end stop the tiling. Notes without a shown
// window are passed over. Whether a note fits is judged by its window's size (the row's
// stored size may still be the one from before an equalizing), and the placed notes'
// rows take the windows' actual sizes.
Tiled tile(const TileFrame& frame, const SortOrder& order, NoteRows& rows, TileWindows& windows);

// The toolbar's length along the lines (its width for rows, height for columns) for the
// longest line: at least `small`; up to `medium` it is `medium` while the scroll bar is
// shown, else the line's; beyond `medium` the line's.
int toolbarLength(int longest, bool scrollBarShown, int small, int medium);
inline constexpr int kRowBarSmall = 255, kRowBarMedium = 484;
inline constexpr int kColumnBarSmall = 241, kColumnBarMedium = 450;

// The scroll bar's maximum: the pasted notes less those of the first line, plus 1, but
// not below the minimum; computed without overflow for any stored count.
int scrollMaximum(int notesOnScreen, int firstLineCount, int minimum);

// A stored toolbar coordinate that lies off the screens (below 1, or beyond the extent
// less 10) becomes 0.
int onScreenOrZero(int v, int extent);

// The row height (column width) a tiling goes by: the stored one, or, while none was ever
// stored (0 or less), the height (width) of the note the command works on (`current`),
// else of the first pasted note; 0 when no note is pasted. Without it a first tiling in
// the other direction would stack every note in one place and equalize them to nothing.
int tilingStep(int stored, Direction direction, const NoteRows& rows, int current);

// Where the toolbar starts along the tiling's direction (its top for rows, its left for
// columns) so that the toolbar and a first line `step` deep still end on the screen: its
// stored start, or as far back as needed, but not before 0.
int roomForFirstLine(int barStart, int barThickness, int step, int screenEnd);

}  // namespace zelpa::arrange
