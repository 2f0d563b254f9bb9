#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Types.h"

// The desk window's rules that stand on their own: the title colour on the desktop, the
// clock form's texts and colours, the z-order hold, and the search for the next note
// number to paste.
namespace zelpa::deskrules {

// The title under the icon: white on a dark desktop (score 2 or less), black otherwise.
ui::Colour titleColour(std::int32_t desktopColour);

// The colour of the free-resource percentage: blue for 40 to 100, purple for 20 to 39,
// red for 0 to 19; nothing (the colour stays) for any other value.
std::optional<ui::Colour> resourceColour(int percent);
// The percentage right-aligned in three characters, then "%": " 39%", "100%", "  0%".
std::string resourceText(int percent);
// The lowest of the three free-resource percentages.
int lowestResource(int system, int user, int graphics);
// The time of day as "hh:nn" (24-hour, two digits each).
std::string clockText(const std::tm& time);

inline constexpr int kTimerInterval = 1000;

// One timer tick of the z-order hold. A hold of 0 lets the tick set the z-order; a
// running hold counts up by the interval and ends at the tick that finds it between
// 10000 and 20000. A value no hold can reach (negative, or above 20000) ends it too, so
// that the count can never run past the 16-bit range.
struct TopHoldStep {
    std::int16_t next = 0;
    bool setZOrder = false;
    bool operator==(const TopHoldStep&) const = default;
};
TopHoldStep topHoldStep(std::int16_t hold);

// Where the paste operation's search ends: the first note after `current` that is not
// pasted.
enum class NextNote {
    Found,       // `note` is free
    OutOfRange,  // the search started outside 0 to 99: `note` is the number it reached
    NoneFree,    // every number from the start up to 100 is pasted (`note` is 100)
};
struct NextNoteResult {
    NextNote kind = NextNote::Found;
    int note = 0;
    bool operator==(const NextNoteResult&) const = default;
};
NextNoteResult nextFreeNote(int current, const std::function<bool(int)>& pasted);

// A data directory as the program keeps it, from the settings, the command line or the
// user's typing: an absolute path ending in "/" (a relative one is taken from
// `currentDirectory`, ".." and "." steps are resolved by name; nothing is cut).
// Nothing when the text names no Linux directory: empty, or a path carried over from
// Windows (a drive letter such as "C:" in front, or any "\\"), which would otherwise make
// files named "C:\ZELPA\ZELPA.DAT" in whatever directory the program started from.
std::optional<std::string> dataDirectory(std::string_view text, std::string_view currentDirectory);

// The size the store gives a note whose stored size is 0, and discard all gives every note.
inline constexpr int kDefaultNoteWidth = 180;
inline constexpr int kDefaultNoteHeight = 60;
// A note that has never been placed: its row still holds the position (0, 0) and the
// default size that a new or discarded store gives every note.
bool neverPlaced(int left, int top, int width, int height);
inline constexpr int kCascadeStep = 20;
inline constexpr int kCascadeGap = 4;
// Where such a note opens: beside the desk window (right of it, or left when there is
// no room on the right), each further one a step down and to the right, starting over
// beside the desk when the next would leave the screen. `taken` says whether a pasted
// note already sits at a position; the first free position of the cascade is used.
ui::Point cascadePosition(const ui::Rect& desk, int noteWidth, int noteHeight, int screenWidth,
                          int screenHeight, const std::function<bool(ui::Point)>& taken);

}  // namespace zelpa::deskrules
