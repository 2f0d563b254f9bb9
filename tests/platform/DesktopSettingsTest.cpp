// The desktop's settings as the settings manager's property holds them.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/system/DesktopSettings.h"

namespace zelpa {
namespace {

using namespace std::string_literals;

// clang-format off
// A property as a settings manager on a little-endian machine writes it:
// a string, a colour and then the event-sound switch, off.
const std::string kLittleEndian =
    "\x00\x00\x00\x00"  "\x07\x00\x00\x00"  "\x03\x00\x00\x00"
    // "Net/ThemeName" = "Adwaita"
    "\x01\x00\x0d\x00"  "Net/ThemeName\x00\x00\x00"  "\x00\x00\x00\x00"
    "\x07\x00\x00\x00"  "Adwaita\x00"
    // "Gtk/Colour" = four 16-bit parts
    "\x02\x00\x0a\x00"  "Gtk/Colour\x00\x00"  "\x00\x00\x00\x00"
    "\xff\xff\x00\x00\x00\x00\xff\xff"
    // "Net/EnableEventSounds" = 0
    "\x00\x00\x15\x00"  "Net/EnableEventSounds\x00\x00\x00"  "\x05\x00\x00\x00"
    "\x00\x00\x00\x00"s;

// The same settings from a big-endian manager, the switch on, and a negative integer.
const std::string kBigEndian =
    "\x01\x00\x00\x00"  "\x00\x00\x00\x07"  "\x00\x00\x00\x02"
    "\x00\x00\x00\x0e"  "Gtk/CursorSize\x00\x00"  "\x00\x00\x00\x00"
    "\xff\xff\xff\xfe"
    "\x00\x00\x00\x15"  "Net/EnableEventSounds\x00\x00\x00"  "\x00\x00\x00\x01"
    "\x00\x00\x00\x01"s;
// clang-format on

TEST(DesktopSettingsTest, ReadsIntegersPastStringsAndColoursInEitherByteOrder) {
    EXPECT_EQ(desktopsettings::integerSetting(kLittleEndian, "Net/EnableEventSounds"), 0);
    EXPECT_EQ(desktopsettings::integerSetting(kBigEndian, "Net/EnableEventSounds"), 1);
    EXPECT_EQ(desktopsettings::integerSetting(kBigEndian, "Gtk/CursorSize"), -2);
    // A string or a colour is no integer; a setting not there is nothing.
    EXPECT_EQ(desktopsettings::integerSetting(kLittleEndian, "Net/ThemeName"), std::nullopt);
    EXPECT_EQ(desktopsettings::integerSetting(kLittleEndian, "Gtk/Colour"), std::nullopt);
    EXPECT_EQ(desktopsettings::integerSetting(kLittleEndian, "Net/EnableInputFeedbackSounds"),
              std::nullopt);
}

TEST(DesktopSettingsTest, EventSoundsAreOffOnlyWhenTheManagerSaysSo) {
    EXPECT_FALSE(desktopsettings::eventSoundsAllowed(kLittleEndian));
    EXPECT_TRUE(desktopsettings::eventSoundsAllowed(kBigEndian));
    EXPECT_TRUE(desktopsettings::eventSoundsAllowed(""));  // no settings manager
}

TEST(DesktopSettingsTest, APropertyCutShortAnywhereReadsNothingPastTheCut) {
    // Every prefix of the property that ends before the switch's value is complete.
    for (std::size_t size = 0; size < kLittleEndian.size(); ++size) {
        EXPECT_EQ(
            desktopsettings::integerSetting(kLittleEndian.substr(0, size), "Net/EnableEventSounds"),
            std::nullopt)
            << "cut at " << size;
    }
    // A count larger than the settings there, a string length past the end, an unknown type.
    std::string tooMany = kBigEndian;
    tooMany[11] = '\x7f';
    EXPECT_EQ(desktopsettings::integerSetting(tooMany, "Missing"), std::nullopt);
    std::string longString = kLittleEndian;
    longString[36] = '\xff';
    longString[37] = '\xff';
    longString[38] = '\xff';
    longString[39] = '\xff';
    EXPECT_EQ(desktopsettings::integerSetting(longString, "Net/EnableEventSounds"), std::nullopt);
    std::string unknownType = kLittleEndian;
    unknownType[12] = '\x09';
    EXPECT_EQ(desktopsettings::integerSetting(unknownType, "Net/EnableEventSounds"), std::nullopt);
}

}  // namespace
}  // namespace zelpa
