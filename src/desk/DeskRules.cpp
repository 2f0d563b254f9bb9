#include "desk/DeskRules.h"

#include <algorithm>
#include <cstdio>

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

int lowestResource(int system, int user, int graphics) { return std::min({system, user, graphics}); }

std::string clockText(const std::tm& time) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", std::clamp(time.tm_hour, 0, 99),
                  std::clamp(time.tm_min, 0, 99));
    return buffer;
}

TopHoldStep topHoldStep(std::int16_t hold) {
    if (hold == 0) return {0, true};
    if (hold < 0 || hold >= 10000) return {0, false};
    return {static_cast<std::int16_t>(hold + kTimerInterval), false};
}

NextNoteResult nextFreeNote(int current, const std::function<bool(int)>& pasted) {
    int n = current;
    do {
        ++n;
        if (n < kFirstNote || n > kLastNote) return {NextNote::OutOfRange, n};
    } while (n < kLastNote && pasted(n));
    if (pasted(n)) return {NextNote::NoneFree, n};
    return {NextNote::Found, n};
}

std::int16_t clamp16(int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

}  // namespace zelpa::deskrules
