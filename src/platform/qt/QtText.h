#pragma once

// Conversions between the model's values and Qt's: code page 932 text, colours, fonts,
// cursors, modifiers and virtual key codes.
// Not yet: virtual key codes of punctuation follow the US layout only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <Qt>

#include "platform/ui/Types.h"

// Conversions between the model's values and Qt's, used where a peer meets the screen.
namespace zelpa::qt {

// Code page 932 bytes as a QString; bytes that are not code page 932 show as U+FFFD.
QString fromCp932(std::string_view cp932);
// A QString as code page 932 bytes; nullopt when it holds a character code page 932
// cannot hold.
std::optional<std::string> toCp932(const QString& text);

// A multi-line text: the model's CR LF line ends become Qt's LF, and back.
QString textFromCp932(std::string_view cp932);
std::optional<std::string> textToCp932(const QString& text);

// The model's 0x00BBGGRR colours; negative values are the desktop's system colours.
QColor toQColor(ui::Colour c);
ui::Colour fromQColor(const QColor& c);

// The model's font: a face the desktop lacks falls back to an installed face of the
// same kind (mincho or gothic for the Japanese faces).
// A fixed-pitch face asked for by pixel size is followed only by a face whose digit
// "0" fits the cell (see digitFits).
QFont toQFont(const ui::Font& f);

// Whether the digit "0" of `family` at `pixelSize` fits a box as wide as the size and one
// pixel shorter (the note's template number), drawn from the box's top.
bool digitFits(const QString& family, int pixelSize);
// The first of `candidates` whose digit fits, or the first when none does.
QString fittingFamily(const QStringList& candidates, int pixelSize);

Qt::CursorShape toCursorShape(ui::Cursor c);
ui::Shift toShift(Qt::KeyboardModifiers m);
Qt::KeyboardModifiers toModifiers(ui::Shift s);

// A Qt key as the desktop's virtual key code (0 for keys without one).
std::uint16_t virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a virtual key code (0 for codes without one).
int qtKey(std::uint16_t virtualKey);
// How a menu shows a shortcut, "Ctrl+C".
QString shortCutText(const ui::ShortCut& s);

}  // namespace zelpa::qt
