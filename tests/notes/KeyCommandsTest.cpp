// The note's key-up commands: which key and modifiers carry out which command, and the
// texts Ctrl+D and Ctrl+T insert.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "notes/KeyCommands.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

constexpr ui::Shift kNone{};
constexpr ui::Shift kShift{.shift = true};
constexpr ui::Shift kCtrl{.ctrl = true};
constexpr ui::Shift kAlt{.alt = true};
constexpr ui::Shift kCtrlShift{.shift = true, .ctrl = true};
constexpr ui::Shift kCtrlAlt{.ctrl = true, .alt = true};
constexpr ui::Shift kShiftAlt{.shift = true, .alt = true};
constexpr ui::Shift kAll{.shift = true, .ctrl = true, .alt = true};

struct KeyRow {
    std::string name;
    std::uint16_t key;
    ui::Shift shift;
    std::vector<KeyCommand> commands;
};

void PrintTo(const KeyRow& row, std::ostream* os) {
    *os << row.name;
}

class KeyUpTable : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeyUpTable, CarriesOutTheCommandsOfTheMatchingRows) {
    EXPECT_EQ(keyUpCommands(GetParam().key, GetParam().shift), GetParam().commands);
}

using C = KeyCommand;

INSTANTIATE_TEST_SUITE_P(
    Matches, KeyUpTable,
    ::testing::Values(
        KeyRow{"ShiftE", 'E', kShift, {C::ImageEditor2}},
        KeyRow{"AltE", 'E', kAlt, {C::Editor2OrImageEditor3}},
        KeyRow{"CtrlX", 'X', kCtrl, {C::Cut}}, KeyRow{"CtrlV", 'V', kCtrl, {C::PastePicture}},
        KeyRow{"AltZ", 'Z', kAlt, {C::OpenMenu}}, KeyRow{"AltQ", 'Q', kAlt, {C::Quit}},
        KeyRow{"CtrlQ", 'Q', kCtrl, {C::PeelAll}}, KeyRow{"CtrlD", 'D', kCtrl, {C::InsertDate}},
        KeyRow{"CtrlT", 'T', kCtrl, {C::InsertTime}}, KeyRow{"AltI", 'I', kAlt, {C::About}},
        KeyRow{"AltH", 'H', kAlt, {C::Help}}, KeyRow{"CtrlA", 'A', kCtrl, {C::AllSize}},
        KeyRow{"Ctrl1", '1', kCtrl, {C::Colour1}}, KeyRow{"Ctrl2", '2', kCtrl, {C::Colour2}},
        KeyRow{"Ctrl3", '3', kCtrl, {C::Colour3}}, KeyRow{"Ctrl4", '4', kCtrl, {C::Colour4}}),
    test::CaseName());

INSTANTIATE_TEST_SUITE_P(
    NoMatch, KeyUpTable,
    ::testing::Values(
        // Exactly one modifier, and the one of the row.
        KeyRow{"CtrlShiftD", 'D', kCtrlShift, {}}, KeyRow{"CtrlAltD", 'D', kCtrlAlt, {}},
        KeyRow{"ShiftAltE", 'E', kShiftAlt, {}}, KeyRow{"AllModifiersE", 'E', kAll, {}},
        KeyRow{"CtrlShift1", '1', kCtrlShift, {}}, KeyRow{"PlainE", 'E', kNone, {}},
        KeyRow{"PlainD", 'D', kNone, {}}, KeyRow{"CtrlE", 'E', kCtrl, {}},
        KeyRow{"ShiftD", 'D', kShift, {}}, KeyRow{"AltD", 'D', kAlt, {}},
        KeyRow{"AltX", 'X', kAlt, {}}, KeyRow{"ShiftQ", 'Q', kShift, {}},
        KeyRow{"Alt1", '1', kAlt, {}}, KeyRow{"CtrlC", 'C', kCtrl, {}},
        KeyRow{"CtrlW", 'W', kCtrl, {}}, KeyRow{"Ctrl5", '5', kCtrl, {}},
        KeyRow{"Ctrl0", '0', kCtrl, {}},
        // The keypad's digits are 0x60 to 0x69; 1 to 4 must not choose a colour, and
        // they are the codes of lower-case letters, which no key sends for a letter.
        KeyRow{"CtrlNumpad1", 0x61, kCtrl, {}}, KeyRow{"CtrlNumpad2", 0x62, kCtrl, {}},
        KeyRow{"CtrlNumpad3", 0x63, kCtrl, {}}, KeyRow{"CtrlNumpad4", 0x64, kCtrl, {}},
        KeyRow{"AltNumpad5", 0x65, kAlt, {}},
        // Function keys: F5 is 0x74 ('t'), F8 0x77, F9 0x78, F10 0x79, F11 0x7A.
        KeyRow{"CtrlF5", 0x74, kCtrl, {}}, KeyRow{"CtrlF1", 0x70, kCtrl, {}},
        KeyRow{"AltF9", 0x78, kAlt, {}}, KeyRow{"AltF11", 0x7A, kAlt, {}},
        KeyRow{"ShiftF5", 0x74, kShift, {}}, KeyRow{"CtrlF4", 0x73, kCtrl, {}}),
    test::CaseName());

TEST(KeyUpTable, LettersAreTheirUpperCaseKeyCodesWhateverCapsLockSays) {
    // A letter key is released with its upper-case code whether Caps Lock is on or not,
    // and Caps Lock adds no modifier, so Ctrl+D is Ctrl+D either way. The lower-case
    // codes belong to the keypad (0x61 to 0x69 are its digits) and the function keys
    // (0x70 to 0x7B), and none of them may pass for a letter or a digit of the table.
    for (std::uint16_t code = 'a'; code <= 'z'; ++code) {
        for (const ui::Shift s : {kShift, kCtrl, kAlt}) {
            EXPECT_TRUE(keyUpCommands(code, s).empty()) << "code " << code;
        }
    }
    int matched = 0;
    for (std::uint16_t code = 'A'; code <= 'Z'; ++code) {
        for (const ui::Shift s : {kShift, kCtrl, kAlt}) {
            matched += static_cast<int>(keyUpCommands(code, s).size());
        }
    }
    EXPECT_EQ(matched, 12);  // the twelve letter rows of the table
}

// ---- the inserted texts

std::tm december20() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 20;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 0;
    t.tm_wday = 0;
    return t;
}

TEST(DateTimeInsertion, SpaceShortDateSpaceInTheCLocale) {
    EXPECT_EQ(dateInsertion(december20(), "C"), " 12/20/26 ");
}

TEST(DateTimeInsertion, SpaceLongTimeSpaceInTheCLocale) {
    EXPECT_EQ(timeInsertion(december20(), "C"), " 09:05:00 ");
}

TEST(DateTimeInsertion, TheEnvironmentsLocaleIsUsedWithoutTheProgramSettingOne) {
    // The tests run with LC_ALL=C.UTF-8, whose formats are those of C; the program's
    // global locale is never consulted.
    EXPECT_EQ(dateInsertion(december20()), " 12/20/26 ");
    EXPECT_EQ(timeInsertion(december20()), " 09:05:00 ");
}

TEST(DateTimeInsertion, AnUnknownLocaleFallsBackToTheCFormats) {
    EXPECT_EQ(dateInsertion(december20(), "xx_NOWHERE.UTF-8"), " 12/20/26 ");
    EXPECT_EQ(timeInsertion(december20(), "xx_NOWHERE.UTF-8"), " 09:05:00 ");
}

}  // namespace
}  // namespace zelpa
