/*
 * Works out the desk's small decisions from the arguments alone, keeping no state between calls.
 * What depends on the notes comes in as a predicate: nextFreeNote asks which numbers are pasted,
 * cascadePosition which places are taken. Cases without a usable answer come back as an empty
 * optional or as a kind beside the number, so the caller has to look before using the value.
 */
#include "desk/DeskRules.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "colours/NoteColours.h"
#include "store/NoteTable.h"

namespace zelpa::deskrules {

ui::Colour titleColour(std::int32_t desktopColour) {
    return notecolours::isDark(desktopColour) ? ui::colours::White : ui::colours::Black;
}

std::optional<ui::Colour> resourceColour(int percent) {
    if (percent >= 40 && percent <= 100) return 0xFF0000;
    if (percent >= 20 && percent <= 39) return 0x800080;
    if (percent >= 0 && percent <= 19) return 0x0000FF;
    return std::nullopt;
}

std::string resourceText(int percent) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3d%%", percent);
    return buffer;
}

int lowestResource(int system, int user, int graphics) {
    return std::min({system, user, graphics});
}

std::string clockText(const std::tm& time) {
    char buffer[16];
    // The clamps hold each part to two digits, so the text is five characters long.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", std::clamp(time.tm_hour, 0, 99),
                  std::clamp(time.tm_min, 0, 99));
    return buffer;
}

TopHoldStep topHoldStep(std::int16_t hold) {
    if (hold == 0) return {0, true};
    // A hold of 9000 becomes 10000, the next tick returns it to 0, and the one after that sets the
    // z-order. The largest sum is 9999 + 1000 = 10999, which fits 16 bits.
    if (hold < 0 || hold >= 10000) return {0, false};
    return {static_cast<std::int16_t>(hold + kTimerInterval), false};
}

NextNoteResult nextFreeNote(int current, const std::function<bool(int)>& pasted) {
    int n = current;
    do {
        ++n;
        // The range is checked before pasted is called, so the predicate is not asked about a
        // number outside it.
        if (n < kFirstNote || n > kLastNote) return {NextNote::OutOfRange, n};
    } while (n < kLastNote && pasted(n));
    // The loop also ends on reaching the last number, whether free or not, so it is asked about
    // here. From 4 with 5 and 6 pasted, the search ends at 7.
    if (pasted(n)) return {NextNote::NoneFree, n};
    return {NextNote::Found, n};
}

std::optional<std::string> dataDirectory(std::string_view text, std::string_view currentDirectory) {
    if (text.empty() || text.find('\\') != std::string_view::npos) return std::nullopt;
    const bool driveLetter =
        text.size() >= 2 && text[1] == ':' &&
        ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    if (driveLetter) return std::nullopt;
    std::string joined;
    if (text.front() != '/') {
        joined = std::string(currentDirectory);
        // An empty current directory makes the text relative to the root.
        if (joined.empty() || joined.back() != '/') joined += '/';
    }
    joined += text;
    // Resolved by name: "a/../b" is "b", "./" and repeated "/" go.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped. "../x" taken from "/home/u"
            // gives "/home/x/".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = "/";
    for (const std::string& part : parts) out += part + "/";
    return out;
}

bool neverPlaced(int left, int top, int width, int height) {
    // A note put by hand at (0, 0) with the default size counts as never placed too.
    return left == 0 && top == 0 && width == kDefaultNoteWidth && height == kDefaultNoteHeight;
}

ui::Point cascadePosition(const ui::Rect& desk, int noteWidth, int noteHeight, int screenWidth,
                          int screenHeight, const std::function<bool(ui::Point)>& taken) {
    ui::Point first{desk.left + desk.width + kCascadeGap, desk.top};
    if (first.x + noteWidth > screenWidth) first.x = desk.left - kCascadeGap - noteWidth;
    first.x = std::max(first.x, 0);
    // The inner max keeps the upper bound from falling below 0 when the note is taller than the
    // screen, as std::clamp needs ordered bounds.
    first.y = std::clamp(first.y, 0, std::max(screenHeight - noteHeight, 0));
    // As many steps as fit below and to the right of the first position (at least one).
    const int roomX = (screenWidth - noteWidth - first.x) / kCascadeStep;
    const int roomY = (screenHeight - noteHeight - first.y) / kCascadeStep;
    // On a 1920 x 1080 screen, a 180 x 60 note starting at (100, 0) has room for 82 steps across
    // and 51 down, so a round has 52 positions.
    const int steps = std::max(std::min(roomX, roomY) + 1, 1);
    for (int i = 0; i < kLastNote; ++i) {
        const int k = i % steps;
        // Each round past the screen's edge starts one step further right, so that its
        // notes do not lie exactly on those of the round before.
        const int round = i / steps;
        const ui::Point p{first.x + k * kCascadeStep + round * kCascadeGap * 2,
                          first.y + k * kCascadeStep};
        if (!taken(p)) return p;
    }
    // With every tried position taken, the note shares the first one.
    return first;
}

}  // namespace zelpa::deskrules
