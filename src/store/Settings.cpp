/*
 * Moves the desk's settings between the INI file and the DeskSettings and DeskState structures. At
 * reading, readDeskSettings fetches the colour texts and convertColourTexts then turns them into
 * numbers; at writing, writeDeskSettings goes the other way and rebuilds the texts from the
 * numbers. The conversion therefore has to come between a read and a write, or the numbers from
 * the file are lost. The remaining functions translate font styles and template file names between
 * their stored and their working form.
 */
#include "store/Settings.h"

#include <array>
#include <limits>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/text/Paths.h"

namespace zelpa {
namespace {

// Indexed by set, then by colour number less one. The first row must agree with kFallbackColours,
// which holds the same four colours as numbers.
constexpr std::array<std::array<const char*, 4>, 3> kDefaultColourTexts{{
    {"&HFFFF00&", "&H00FFFF&", "&HFF00FF&", "&H00FF00&"},
    {"&HFFFF80&", "&H80FFFF&", "&HFF80FF&", "&H80FF80&"},
    {"&HFFFFC0&", "&HC0FFFF&", "&HFFC0FF&", "&HC0FFC0&"},
}};
constexpr std::array<std::int32_t, 4> kFallbackColours{0xFFFF00, 0x00FFFF, 0xFF00FF, 0x00FF00};

constexpr std::size_t kTextBuffer = 128;
// The size counts one byte beyond the text, so 14 leaves room for 13; "&HFFFF00&" takes 9.
constexpr std::size_t kColourBuffer = 14;

std::string readText(const profile::IniFile& ini, const char* key, std::string_view def) {
    return ini.readString(kSettingsSection, key, def, kTextBuffer);
}

std::int16_t readInt(const profile::IniFile& ini, const char* key, std::int16_t def) {
    return ini.readInt(kSettingsSection, key, def);
}

// A path is read whole: a cut one names another file or directory.
std::string readPath(const profile::IniFile& ini, const char* key, std::string_view def) {
    return ini.readString(kSettingsSection, key, def, std::numeric_limits<std::size_t>::max());
}

void writeText(profile::IniFile& ini, const char* key, std::string_view value) {
    ini.writeString(kSettingsSection, key, value);
}

void writeInt(profile::IniFile& ini, const char* key, std::int16_t value) {
    ini.writeString(kSettingsSection, key, std::to_string(value));
}

}  // namespace

// Returns a reference into this object, so callers can assign through it. n must be 1 to 4, as it
// indexes the array directly.
std::string& DeskSettings::colorText(int n) {
    std::string* texts[] = {&ColorText1, &ColorText2, &ColorText3, &ColorText4};
    return *texts[n - 1];
}

std::int32_t& DeskSettings::setColor(int n) {
    std::int32_t* values[] = {&SetColor1, &SetColor2, &SetColor3, &SetColor4};
    return *values[n - 1];
}

std::string colourKey(int set, int n) {
    return "Color Ex " + std::to_string(set) + std::to_string(n);
}

// Indexes the table directly, so set must be 0 to 2 and n 1 to 4; readDeskSettings tests ColorSet
// before it gets here.
std::string defaultColourText(int set, int n) {
    return kDefaultColourTexts[static_cast<std::size_t>(set)][static_cast<std::size_t>(n - 1)];
}

std::int32_t fallbackColour(int n) {
    return kFallbackColours[static_cast<std::size_t>(n - 1)];
}

std::string colourValueToText(std::int32_t value) {
    return "&H" + numbers::toHex(value) + "&";
}

std::int32_t colourTextToValue(std::string_view text) {
    // "&HFFFF00&" gives "FFFF00". The first two characters and whatever follows the eighth are not
    // looked at, and a text of two characters or fewer gives an empty view.
    const std::string_view digits = text.size() > 2 ? text.substr(2, 6) : std::string_view{};
    return numbers::parseHex(digits);
}

std::string readColourText(const profile::IniFile& ini, int set, int n) {
    return ini.readString(kSettingsSection, colourKey(set, n), defaultColourText(set, n),
                          kColourBuffer);
}

ColourRead convertColourText(std::string_view key, std::string_view text, std::int32_t fallback) {
    ColourRead read;
    try {
        read.value = colourTextToValue(text);
    } catch (const ConversionError&) {
        read.problem = std::string(key) + jp(" の値 \"") + std::string(text) +
                       jp("\" は &H と 6 桁の 16 進数ではありません");
    }
    // A failed conversion leaves value at 0, so this one test serves both cases. "&H000000&"
    // converts to 0 and gets the fallback too, but with no problem text.
    if (read.value <= 0) read.value = fallback;
    return read;
}

std::string badColoursMessage(std::string_view settingsPath,
                              const std::vector<std::string>& problems) {
    std::string text =
        jp("設定ファイル ") + std::string(settingsPath) + jp(" の色の指定が正しくありません。");
    for (const auto& p : problems) text += "\r\n" + p;
    text += "\r\n" + jp("これらの色には既定の色を使います。");
    return text;
}

void readDeskSettings(const profile::IniFile& ini, DeskSettings& s, DeskState& desk) {
    s.ColorSet = readInt(ini, "Color Set", 0);
    // The range test comes first because the set indexes the table of defaults and forms part of
    // the key.
    if (s.ColorSet >= 0 && s.ColorSet <= 2) {
        for (int n = 1; n <= 4; ++n) {
            s.colorText(n) = readColourText(ini, s.ColorSet, n);
        }
    } else {
        // Other sets have no colour keys; clearing keeps texts of an earlier read from staying
        // behind.
        for (int n = 1; n <= 4; ++n) s.colorText(n).clear();
    }
    s.TemplateFileName = readPath(ini, "Template File Name", "DEFAULT.TPL");
    s.EditorName = readPath(ini, "Editor Name", "C:\\WINDOWS\\NOTEPAD.EXE");
    s.EditorName2 = readPath(ini, "Editor Name 2", "");
    s.ImageEditor = readPath(ini, "Image Editor", "C:\\WINDOWS\\PBRUSH.EXE");
    s.ImageEditor2 = readPath(ini, "Image Editor 2", "");
    s.ImageEditor3 = readPath(ini, "Image Editor 3", "");
    s.ScreenCapture = readPath(ini, "Screen Capture", "");
    s.FontName = readText(ini, "Font Name", jp("ＭＳ 明朝"));
    desk.DataDir = readPath(ini, "Zelpa Dir", "");
    s.FontSize = readInt(ini, "Font Size", 10);
    s.FontBold = readInt(ini, "Font Bold", 0);
    s.FontItalic = readInt(ini, "Font Italic", 0);
    desk.IconX = readInt(ini, "Icon X", 0);
    desk.IconY = readInt(ini, "Icon Y", 0);
    desk.QuestionX = readInt(ini, "Question X", 0);
    desk.QuestionY = readInt(ini, "Question Y", 0);
    s.TopPosition = readInt(ini, "Top Position", 0);
    s.IconForm = readInt(ini, "Icon Form", 0);
    s.NoPopUp = readInt(ini, "No. PopUp", 0);
    s.Resume = readInt(ini, "Resume", 0);
    // Only 0 turns it off; a key whose value reads the same with either default holds a number.
    s.AllDesktops = readInt(ini, "All Desktops", 1) == 0 ? 0 : 1;
    // Two reads with different defaults tell a missing key from a stored one: a missing key gives
    // 0 and 1, which differ, while a stored 0 gives 0 and 0.
    s.AllDesktopsStored = readInt(ini, "All Desktops", 0) == readInt(ini, "All Desktops", 1);
}

// Expects the texts readDeskSettings has left in `s`. Each colour gets a value whether or not its
// text converted, so the returned list is for display and need not stop the caller.
std::vector<std::string> convertColourTexts(DeskSettings& s) {
    std::vector<std::string> problems;
    for (int n = 1; n <= 4; ++n) {
        // The set-0 default replaces a black colour whatever the set.
        ColourRead read =
            convertColourText(colourKey(s.ColorSet, n), s.colorText(n), fallbackColour(n));
        if (!read.problem.empty()) problems.push_back(std::move(read.problem));
        s.setColor(n) = read.value;
    }
    return problems;
}

FontStyle noteFontStyle(std::int16_t fontBold, std::int16_t fontItalic) {
    FontStyle style;
    if (fontBold == 1) style.bold = true;
    // Assigns a whole new style, which clears the bold set on the line before; 1 and 1 thus give
    // italic alone.
    if (fontItalic == 1) style = FontStyle{.italic = true};
    return style;
}

void storeFontStyle(const FontStyle& style, std::int16_t& fontBold, std::int16_t& fontItalic) {
    fontBold = style == FontStyle{.bold = true} ? 1 : 0;
    fontItalic = style == FontStyle{.italic = true} ? 1 : 0;
}

std::string templateFileNamePart(std::string_view setting) {
    return paths::fileNamePart(setting, "/\\");
}

std::string templateFileSetting(std::string_view path, std::string_view progDir) {
    const std::string directory = paths::directoryPart(path);
    // The directories are compared as text, so another spelling of the program directory keeps the
    // whole path.
    if (directory.empty() || directory == progDir) return templateFileNamePart(path);
    return std::string(path);
}

std::string templateFilePath(std::string_view setting, std::string_view progDir) {
    // A regular file, never a link (files::exists).
    if (setting.starts_with('/') && files::exists(setting)) return std::string(setting);
    // A whole path whose file is gone ends here as well: "/a/B.TPL" is then looked for as "B.TPL"
    // in the program directory.
    return std::string(progDir) + templateFileNamePart(setting);
}

// Corrects `s` and `desk` themselves and not just what is written, so the caller's colours, colour
// texts and positions match the file afterwards.
void writeDeskSettings(profile::IniFile& ini, DeskSettings& s, DeskState& desk) {
    for (int n = 1; n <= 4; ++n) {
        // The value is settled before its text is made. A 0 in colour 1 becomes 0xFFFF00 and is
        // stored as "&HFFFF00&".
        if (s.setColor(n) <= 0) s.setColor(n) = fallbackColour(n);
        s.colorText(n) = colourValueToText(s.setColor(n));
    }
    for (std::int16_t* pos : {&desk.IconX, &desk.IconY, &desk.QuestionX, &desk.QuestionY}) {
        if (*pos < 0) *pos = 0;
    }
    writeInt(ini, "Color Set", s.ColorSet);
    // Only the four keys of the current set are written; those of the other two sets are not
    // touched here. A set outside 0 to 2 writes its number but no colours.
    if (s.ColorSet >= 0 && s.ColorSet <= 2) {
        for (int n = 1; n <= 4; ++n) {
            ini.writeString(kSettingsSection, colourKey(s.ColorSet, n), s.colorText(n));
        }
    }
    writeText(ini, "Template File Name", templateFileSetting(s.TemplateFileName, desk.ProgDir));
    writeText(ini, "Editor Name", s.EditorName);
    writeText(ini, "Editor Name 2", s.EditorName2);
    writeText(ini, "Image Editor", s.ImageEditor);
    writeText(ini, "Image Editor 2", s.ImageEditor2);
    writeText(ini, "Image Editor 3", s.ImageEditor3);
    writeText(ini, "Screen Capture", s.ScreenCapture);
    writeText(ini, "Font Name", s.FontName);
    writeText(ini, "Zelpa Dir", desk.DataDir);
    writeInt(ini, "Font Size", s.FontSize);
    writeInt(ini, "Font Bold", s.FontBold);
    writeInt(ini, "Font Italic", s.FontItalic);
    writeInt(ini, "Icon X", desk.IconX);
    writeInt(ini, "Icon Y", desk.IconY);
    writeInt(ini, "Question X", desk.QuestionX);
    writeInt(ini, "Question Y", desk.QuestionY);
    writeInt(ini, "Top Position", s.TopPosition);
    writeInt(ini, "Icon Form", s.IconForm);
    writeInt(ini, "No. PopUp", s.NoPopUp);
    writeInt(ini, "Resume", s.Resume);
    // A missing key reads as 1, so leaving it out when the option is 1 loses nothing.
    if (s.AllDesktopsStored || s.AllDesktops != 1) writeInt(ini, "All Desktops", s.AllDesktops);
}

}  // namespace zelpa
