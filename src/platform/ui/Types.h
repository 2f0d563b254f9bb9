#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Plain values of the windowing-toolkit layer.
namespace zelpa::ui {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A colour value 0x00BBGGRR (red in the lowest byte); negative values name the
// desktop's system colours.
using Colour = std::int32_t;

namespace colours {
inline constexpr Colour Black = 0x000000;
inline constexpr Colour White = 0xFFFFFF;
inline constexpr Colour Grey = 0x808080;
inline constexpr Colour Silver = 0xC0C0C0;
// System colours: the button face and its shadow, the window background, the window text.
inline constexpr Colour BtnFace = -15;
inline constexpr Colour BtnShadow = -16;
inline constexpr Colour Window = -5;
inline constexpr Colour WindowText = -8;
}  // namespace colours

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontStyle&) const = default;
};

struct Font {
    std::string name;  // code page 932
    int height = 0;    // in pixels, when given that way (0: use size)
    int size = 0;      // in points
    FontStyle style;
    Colour colour = colours::Black;
    bool operator==(const Font&) const = default;
};

// A font given by its height in pixels, black unless set otherwise; the face is written
// in the source as UTF-8.
Font pixelFont(std::string_view faceUtf8, int heightPx, FontStyle style = {});
// A font given by its size in points.
Font pointFont(std::string_view faceUtf8, int points, FontStyle style = {});

enum class Cursor { Default, Arrow, SizeNS, SizeWE, SizeNESW, SizeNWSE, HourGlass };

enum class MouseButton { Left, Right, Middle };

// The modifier keys and mouse buttons held during an event.
struct Shift {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const Shift&) const = default;
};

// Virtual key codes as the desktop numbers them: letters and digits are their upper-case
// ASCII codes.
namespace keys {
inline constexpr std::uint16_t Back = 0x08, Tab = 0x09, Return = 0x0D, Escape = 0x1B, Space = 0x20,
                               Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E,
                               F1 = 0x70, Numpad0 = 0x60;
}

// A menu shortcut: a key with the modifiers that must be held, exactly.
struct ShortCut {
    std::uint16_t key = 0;
    Shift shift;
    bool empty() const { return key == 0; }
    bool operator==(const ShortCut&) const = default;
};

enum class ModalResult { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore };

}  // namespace zelpa::ui
