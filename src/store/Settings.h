#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/Profile.h"
#include "platform/ui/Types.h"
#include "store/NoteTable.h"

// The settings file "ZELPA.INI": the desk's keys of section "付箋", read at start-up and
// written when the program ends.
namespace zelpa {

inline constexpr std::string_view kSettingsFileName = "ZELPA.INI";
// "付箋" in code page 932.
inline constexpr std::string_view kSettingsSection = "\x95\x74\xE2\xB3";

// The settings the desk window holds (the positions and the data directory are part of
// DeskState).
struct DeskSettings {
    std::int16_t ColorSet = 0;
    std::string ColorText1, ColorText2, ColorText3, ColorText4;
    std::int32_t SetColor1 = 0, SetColor2 = 0, SetColor3 = 0, SetColor4 = 0;
    std::string TemplateFileName;
    std::string EditorName, EditorName2;
    std::string ImageEditor, ImageEditor2, ImageEditor3;
    std::string ScreenCapture;
    std::string FontName;
    std::int16_t FontSize = 10;
    std::int16_t FontBold = 0;
    std::int16_t FontItalic = 0;
    std::int16_t TopPosition = 0;
    std::int16_t IconForm = 0;
    std::int16_t NoPopUp = 0;
    std::int16_t Resume = 0;
    // The notes and the desk on every workspace: 1 (the default) or 0, under a key of its
    // own, "All Desktops". The key is written once the settings file holds it or the
    // option is off, so a file whose user never turned it off keeps the keys it had.
    std::int16_t AllDesktops = 1;
    bool AllDesktopsStored = false;

    std::string& colorText(int n);  // n = 1 to 4
    std::int32_t& setColor(int n);  // n = 1 to 4
};

// "Color Ex " + set + colour number, for set 0 to 2 and colour 1 to 4.
std::string colourKey(int set, int n);
// The default colour text of a set's colour ("&HFFFF00&" for set 0, colour 1).
std::string defaultColourText(int set, int n);
// The set-0 default value of colour n, which replaces a black or negative colour.
std::int32_t fallbackColour(int n);

// "&H" + at least six upper-case hexadecimal digits + "&".
std::string colourValueToText(std::int32_t value);
// The six characters from the third on, read as hexadecimal. Throws ConversionError.
std::int32_t colourTextToValue(std::string_view text);

// The text of colour key Color Ex sn (set 0 to 2, colour 1 to 4) as the settings file
// holds it, with the key's default, into the colour texts' buffer (at most 13 bytes).
// The desk's settings pass and the colour-set dialog both read the keys through it.
std::string readColourText(const profile::IniFile& ini, int set, int n);

// A colour text turned into a value: a value of 0 or below, and a text that is not "&H"
// and six hexadecimal digits, give `fallback`; the latter also a description naming the
// key and the text (code page 932), for the caller to show.
struct ColourRead {
    std::int32_t value = 0;
    std::string problem;  // empty when the text was a colour
};
ColourRead convertColourText(std::string_view key, std::string_view text, std::int32_t fallback);
// The message shown for colour texts that were not colours, one description a line.
std::string badColoursMessage(std::string_view settingsPath,
                              const std::vector<std::string>& problems);

// Reads the desk's keys in their order into `settings` and `desk` (IconX, IconY,
// QuestionX, QuestionY, DataDir). TemplateFileName keeps the value as stored.
void readDeskSettings(const profile::IniFile& ini, DeskSettings& settings, DeskState& desk);

// Turns the four colour texts into values: black or negative values become the set-0
// defaults; a text that is not hexadecimal falls back to the set-0 default too, and
// is described in the returned list (code page 932) so that the caller can show it.
std::vector<std::string> convertColourTexts(DeskSettings& settings);

// Writes the desk's keys in their order, after the colour texts follow the values, the
// template file keeps only its name, and negative positions become 0.
void writeDeskSettings(profile::IniFile& ini, DeskSettings& settings, DeskState& desk);

// The note font's style from "Font Bold" and "Font Italic": bold when Font Bold is 1,
// then italic, replacing bold, when Font Italic is 1; never both.
using FontStyle = ui::FontStyle;
FontStyle noteFontStyle(std::int16_t fontBold, std::int16_t fontItalic);
// What the font dialog stores: Font Bold 1 only for exactly bold, Font Italic 1 only for
// exactly italic, 0 and 0 for every other style.
void storeFontStyle(const FontStyle& style, std::int16_t& fontBold, std::int16_t& fontItalic);

// Only the name of a template file setting; a setting carried over from a Windows
// installation may still hold "\" delimiters, which count as well.
std::string templateFileNamePart(std::string_view setting);

// The "Template File Name" setting for the template file at `path`: only its name when it
// lies in the program directory `progDir`, as every setting names it, and the whole path
// when it lies elsewhere (a set the editor saved into another directory), so that the
// next start finds it.
std::string templateFileSetting(std::string_view path, std::string_view progDir);

// The template file a "Template File Name" setting names: a whole path (one starting with
// "/") where a regular file is there; otherwise the setting's name in the program
// directory.
std::string templateFilePath(std::string_view setting, std::string_view progDir);

}  // namespace zelpa
