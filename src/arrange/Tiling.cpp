/*
 * Places note windows line after line and works out the toolbar and scroll bar figures that go
 * with such a layout. The tiling walks the sort order, asks the window interface for sizes, moves
 * the windows and writes their actual sizes back to the note rows. Its result carries the first
 * line's count and the longest line, the kind of values the length and maximum functions take.
 * Rows and columns share one path, with width and height exchanged.
 */
#include "arrange/Tiling.h"

#include <algorithm>
#include <limits>

#include "platform/text/Numbers.h"

namespace zelpa::arrange {

Tiled tile(const TileFrame& frame, const SortOrder& order, NoteRows& rows, TileWindows& windows) {
    const bool byRows = frame.direction == Direction::Rows;
    Tiled out;
    // A start below 1 finds the empty entry 0 (or nothing at all): no note is placed.
    if (frame.start < 1) return out;
    int r = frame.start;
    // Kept in 64 bits so that adding the step cannot overflow before the comparison with the
    // screen's end.
    long long line = frame.lineStart;
    int lineIndex = 0;
    while (r <= kLastNote && line <= frame.screenEnd) {
        int offset = 0;
        for (;;) {
            const std::int16_t n = order[static_cast<std::size_t>(r)];
            if (n == 0) return out;
            NoteRow& row = rows[static_cast<std::size_t>(n)];
            const std::optional<ui::Rect> shown = windows.shownBounds(n);
            const int size =
                shown ? (byRows ? shown->width : shown->height) : (byRows ? row.NoteW : row.NoteH);
            // With a line length of 300 and sizes 120, 150 and 100, the third note fails because
            // 100 + 270 is over 300. The position is not advanced, so the same note is tried again
            // at offset 0 of the next line. A note without a shown window is tested too, by its
            // stored size, and can therefore end a line.
            if (size + offset > frame.lineLength) {
                if (offset == 0) return out;  // not even an empty line holds it
                break;
            }
            if (shown) {
                if (out.firstNote == 0) out.firstNote = n;
                const int left = byRows ? frame.across + offset : static_cast<int>(line);
                const int top = byRows ? static_cast<int>(line) : frame.across + offset;
                const ui::Rect b = windows.place(n, left, top);
                row.NoteW = numbers::clamp16(b.width);
                row.NoteH = numbers::clamp16(b.height);
                if (row.NotePasted == 1 && lineIndex == 0) ++out.firstLineCount;
                // The offset grows by the size stored after the move, not by the one the fit was
                // judged by.
                offset += byRows ? row.NoteW : row.NoteH;
                out.longest = std::max(out.longest, offset);
            }
            // Leaving here after the last position also ends the outer loop, whose condition tests
            // the same counter.
            if (++r > kLastNote) break;
        }
        line += frame.step;
        ++lineIndex;
    }
    return out;
}

// With limits 255 and 484, a line of 300 gives 484 beside a scroll bar and 300 without one, and a
// line of 600 gives 600.
int toolbarLength(int longest, bool scrollBarShown, int small, int medium) {
    if (longest <= small) return small;
    if (longest <= medium) return scrollBarShown ? medium : longest;
    return longest;
}

// Twelve notes with five in the first line give 8.
int scrollMaximum(int notesOnScreen, int firstLineCount, int minimum) {
    const long long v = static_cast<long long>(notesOnScreen) - firstLineCount + 1;
    return static_cast<int>(std::clamp<long long>(v, minimum, std::numeric_limits<int>::max()));
}

// For an extent of 1080, 1070 is kept and 1071 becomes 0.
int onScreenOrZero(int v, int extent) {
    return v < 1 || v > extent - 10 ? 0 : v;
}

int tilingStep(int stored, Direction direction, const NoteRows& rows, int current) {
    if (stored > 0) return stored;
    // The range is tested before the row is read, so a current note number outside the table
    // simply counts as not pasted.
    const auto pasted = [&rows](int n) {
        return n >= 1 && n < static_cast<int>(rows.size()) &&
               rows[static_cast<std::size_t>(n)].NotePasted == 1;
    };
    int n = pasted(current) ? current : 0;
    for (int k = 1; n == 0 && k <= 100 && k < static_cast<int>(rows.size()); ++k) {
        if (pasted(k)) n = k;
    }
    // The stored value goes back unchanged here, be it 0 or negative.
    if (n == 0) return stored;
    const NoteRow& r = rows[static_cast<std::size_t>(n)];
    return direction == Direction::Rows ? r.NoteH : r.NoteW;
}

// A bar 60 thick, a step of 200 and a screen end of 1080 make 820 the latest start, so 900 is
// pulled back to 820 and 500 stays. A negative step counts as 0.
int roomForFirstLine(int barStart, int barThickness, int step, int screenEnd) {
    const long long latest = static_cast<long long>(screenEnd) - barThickness - std::max(step, 0);
    if (barStart <= latest) return barStart;
    return static_cast<int>(std::max<long long>(latest, 0));
}

}  // namespace zelpa::arrange
