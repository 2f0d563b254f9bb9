// The colour-set dialog, shown modally as the desk menu shows it: the twelve colours
// from the settings file with their defaults, the tabs and the arrow keys, the colour
// dialog, and what OK, Cancel and the close box store.
#include "colours/ColourSetDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessToolkit.h"
#include "platform/profile/Profile.h"
#include "store/DeskCore.h"
#include "store/Settings.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::crlf;
using test::sj;

// Runs the dialog on a headless toolkit, with the settings file in a temporary directory. A test
// writes the file if it needs one, then hands show() a script that acts on the controls from
// inside the modal loop. What the script does not check on the controls is checked afterwards, in
// the desk's values through colourSet() and in the file through stored(). Answers for the colour
// dialog and expected error messages are queued before the step that uses them, and TearDown fails
// the test if one is left over.
class ColourSetTest : public ::testing::Test {
protected:
    // The members, dlg included, are already built when this body runs, so the dialog sees the
    // directory and the desk's settings only when it is shown. No settings file exists yet at this
    // point.
    ColourSetTest() {
        toolkit.sys.screen = {1024, 768};
        desk.WinDir = settingsDir.path();
        desk.readSettings();
    }

    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }

    void writeSettings(std::initializer_list<std::string_view> lines) {
        test::writeFile(desk.settingsPath(), crlf(lines));
    }
    std::string section() const { return "[" + sj("付箋") + "]"; }
    // Loads the file anew on each call, so it sees what reached the disk and not what the desk
    // holds. A missing key comes back as the "(none)" default and becomes nullopt, which lets a
    // test tell a key that was not written from one with a value.
    std::optional<std::string> stored(const std::string& key) const {
        const profile::IniFile ini = profile::IniFile::load(desk.settingsPath());
        const std::string none = "(none)";
        std::string v = ini.readString(kSettingsSection, key, none, 128);
        if (v == none) return std::nullopt;
        return v;
    }

    // Shows the dialog modally and runs `script` in it; the script must end it.
    ui::ModalResult show(std::function<void()> script) {
        // The script has to be queued first, because showModal() runs it and returns only after
        // the script has ended the dialog.
        toolkit.expectModal([script](ui::Form&) { script(); });
        return dlg.showModal();
    }
    // Sends the key to the OK button and not to the form, so an arrow changes the set only if the
    // form gets it ahead of the control.
    void press(std::uint16_t key) {
        dlg.okButton.keyDown(key, {});
        dlg.okButton.keyUp(key, {});
    }
    std::vector<ui::Colour> samples() {
        std::vector<ui::Colour> out;
        for (int c = 1; c <= 4; ++c) out.push_back(dlg.shape(c).colour());
        return out;
    }

    // The order matters: desk is built on toolkit.sys and dlg on both, and they are destroyed in
    // reverse.
    test::TempDir settingsDir;
    headless::HeadlessToolkit toolkit;
    DeskCore desk{toolkit.sys};
    ColourSetDialog dlg{toolkit, desk};
};

TEST_F(ColourSetTest, WithNoColourKeysTheFirstSetIsTheDefaultsWithBlackLabels) {
    show([&] {
        EXPECT_EQ(dlg.ShownSet, 0);
        EXPECT_EQ(dlg.colourSetTabs.tabIndex(), 0);
        // Colours are written blue, green, red from the high byte down, so 0x00FFFF is yellow. The
        // lowest text score among these four is 3 (0xFF00FF: red 2, blue 1), which is enough for
        // black labels.
        EXPECT_EQ(samples(), (std::vector<ui::Colour>{0xFFFF00, 0x00FFFF, 0xFF00FF, 0x00FF00}));
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(dlg.label(c).colour(), dlg.shape(c).colour()) << c;
            EXPECT_EQ(dlg.label(c).font().colour, ui::colours::Black) << c;
            EXPECT_EQ(dlg.label(c).text(), sj("色No.") + std::to_string(c));
        }
        EXPECT_EQ(dlg.colourSetTabs.tabs(),
                  (std::vector<std::string>{sj(" ｾｯﾄ１ "), sj(" ｾｯﾄ２ "), sj(" ｾｯﾄ３ ")}));
        EXPECT_EQ(dlg.bounds(), (ui::Rect{(1024 - dlg.width()) / 2, (768 - dlg.height()) / 2,
                                          dlg.width(), dlg.height()}));
        dlg.cancelButton.press();
    });
}

TEST_F(ColourSetTest, OpensOnTheDesksCurrentSetAndLabelsOnDarkColoursAreWhite) {
    // In a key the first digit is the set counted from 0 and the second the colour counted from 1,
    // so "Color Ex 13" is colour 3 of the second tab. Colours 2 and 4 have no key here and show
    // that set's defaults.
    writeSettings({section(), "Color Ex 11=&H400000&", "Color Ex 13=&H00A0A0&"});
    // The fifth value, 1, is the set to open on. The first four differ from the file on purpose:
    // the samples must come from the file, not from these.
    desk.setColourSet({1, 2, 3, 4, 1});
    show([&] {
        EXPECT_EQ(dlg.colourSetTabs.tabIndex(), 1);
        EXPECT_EQ(samples(), (std::vector<ui::Colour>{0x400000, 0x80FFFF, 0x00A0A0, 0x80FF80}));
        EXPECT_EQ(dlg.label(1).font().colour, ui::colours::White);  // score 0
        EXPECT_EQ(dlg.label(3).font().colour, ui::colours::Black);  // red and green: 5
        dlg.cancelButton.press();
    });
}

struct KeyCase {
    const char* name;
    std::vector<std::uint16_t> keys;
    int shown;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ColourSetKeys : public ColourSetTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ColourSetKeys, TheFormSeesTheArrowsBeforeTheFocusedButton) {
    show([&] {
        for (std::uint16_t k : GetParam().keys) press(k);
        EXPECT_EQ(dlg.ShownSet, GetParam().shown);
        EXPECT_EQ(dlg.colourSetTabs.tabIndex(), GetParam().shown);
        EXPECT_EQ(dlg.sample1.colour(), colourTextToValue(defaultColourText(GetParam().shown, 1)));
        dlg.cancelButton.press();
    });
}

// The three sets form a ring: Right goes 0, 1, 2 and back to 0, and Left from 0 goes to 2.
INSTANTIATE_TEST_SUITE_P(
    Arrows, ColourSetKeys,
    ::testing::Values(
        KeyCase{"RightOnce", {ui::keys::Right}, 1},
        KeyCase{"RightThreeTimesComesBack", {ui::keys::Right, ui::keys::Right, ui::keys::Right}, 0},
        KeyCase{"LeftFromTheFirstIsTheThird", {ui::keys::Left}, 2},
        KeyCase{"LeftThenRight", {ui::keys::Left, ui::keys::Right}, 0},
        KeyCase{"OtherKeysLeaveTheSet", {ui::keys::Up, ui::keys::Down}, 0}),
    test::CaseName());

// The sets not shown at OK get no keys, so they go on following the defaults. The set shown is
// written in full, including the three colours the user never touched.
TEST_F(ColourSetTest, OkOnTheThirdTabMakesItCurrentAndWritesOnlyItsKeys) {
    show([&] {
        dlg.colourSetTabs.choose(2);
        EXPECT_EQ(dlg.ShownSet, 2);
        toolkit.expectColour(0x123456);
        dlg.sample2.mouseUp(ui::MouseButton::Left, {}, 5, 5);
        // Accepting the colour dialog must not end the dialog beneath it.
        EXPECT_TRUE(dlg.visible());
        EXPECT_EQ(dlg.sample2.colour(), 0x123456);
        dlg.okButton.press();
    });
    EXPECT_EQ(desk.colourSet(), (ColourSetValues{0xFFFFC0, 0x123456, 0xFFC0FF, 0xC0FFC0, 2}));
    EXPECT_EQ(stored("Color Set"), "2");
    EXPECT_EQ(stored("Color Ex 21"), "&HFFFFC0&");
    EXPECT_EQ(stored("Color Ex 22"), "&H123456&");
    EXPECT_EQ(stored("Color Ex 23"), "&HFFC0FF&");
    EXPECT_EQ(stored("Color Ex 24"), "&HC0FFC0&");
    EXPECT_EQ(stored("Color Ex 01"), std::nullopt);
}

// A changed sample lives only as long as its tab is shown. Choosing tab 0 drops 0x123456, and OK
// then stores the four colours of set 0 alone.
TEST_F(ColourSetTest, AColourChangedOnAnotherTabIsNotStored) {
    show([&] {
        dlg.colourSetTabs.choose(2);
        toolkit.expectColour(0x123456);
        dlg.changeButton2.press();
        dlg.colourSetTabs.choose(0);
        dlg.okButton.press();
    });
    EXPECT_EQ(stored("Color Set"), "0");
    EXPECT_EQ(stored("Color Ex 01"), "&HFFFF00&");
    EXPECT_EQ(stored("Color Ex 22"), std::nullopt);
    show([&] {
        dlg.colourSetTabs.choose(2);
        EXPECT_EQ(dlg.sample2.colour(), 0xC0FFFF);  // read back from the file: the default
        dlg.cancelButton.press();
    });
}

// Black does not survive the round trip: "&H000000&" is written, but on reading a value of 0 gives
// way to the default, here 0xFF80FF for colour 3 of set 1. The second opening needs no tab choice
// because OK made set 1 current.
TEST_F(ColourSetTest, BlackIsStoredAsSixZerosAndReadBackAsTheKeysDefault) {
    show([&] {
        dlg.colourSetTabs.choose(1);
        toolkit.expectColour(ui::colours::Black);
        dlg.colourText3.mouseUp(ui::MouseButton::Left, {}, 5, 5);
        EXPECT_EQ(dlg.sample3.colour(), ui::colours::Black);
        EXPECT_EQ(dlg.colourText3.font().colour, ui::colours::White);
        dlg.okButton.press();
    });
    EXPECT_EQ(stored("Color Ex 13"), "&H000000&");
    show([&] {
        EXPECT_EQ(dlg.sample3.colour(), 0xFF80FF);
        dlg.cancelButton.press();
    });
}

// The first two characters are skipped as if they were "&H", so "FFFF00" is read as "FF00", which
// is 0x00FF00. The default here is 0xFFFF00, so the sample shows that the value was really used.
TEST_F(ColourSetTest, AValueWithoutThePrefixIsReadFromItsThirdCharacter) {
    writeSettings({section(), "Color Ex 01=FFFF00"});
    show([&] {
        EXPECT_EQ(dlg.sample1.colour(), 0x00FF00);
        dlg.cancelButton.press();
    });
}

TEST_F(ColourSetTest, ATextThatIsNoColourIsReportedByKeyAndTheDialogStillShowsEveryColour) {
    writeSettings({section(), "Color Ex 02=&H12345&", "Color Ex 03=&H000080&",
                   "Color Ex 21=&HZZ0000&", "Color Ex 22=&H0000FF&"});
    // One message names both bad keys, though they belong to different sets: "&H12345&" has five
    // digits and "&HZZ0000&" has letters outside the hexadecimal range. The valid keys beside
    // them, 03 and 22, still count.
    toolkit.sys.expectError(
        "設定ファイル " + settingsDir.path() + "ZELPA.INI" +
        " の色の指定が正しくありません。\r\n"
        "Color Ex 02 の値 \"&H12345&\" は &H と 6 桁の 16 進数ではありません\r\n"
        "Color Ex 21 の値 \"&HZZ0000&\" は &H と 6 桁の 16 進数ではありません\r\n"
        "これらの色には既定の色を使います。");
    show([&] {
        EXPECT_EQ(samples(), (std::vector<ui::Colour>{0xFFFF00, 0x00FFFF, 0x000080, 0x00FF00}));
        EXPECT_EQ(dlg.colourSetTabs.tabIndex(), 0);
        dlg.colourSetTabs.choose(2);
        EXPECT_EQ(dlg.sample1.colour(), 0xFFFFC0);
        EXPECT_EQ(dlg.sample2.colour(), 0x0000FF);
        dlg.cancelButton.press();
    });
}

// The missing settings file at the end is the proof: no file was there at the start, so any store
// would have created one.
TEST_F(ColourSetTest, CancelAndTheCloseBoxStoreNothing) {
    const ColourSetValues before = desk.colourSet();
    show([&] {
        toolkit.expectColour(0x010203);
        dlg.sample1.mouseUp(ui::MouseButton::Left, {}, 1, 1);
        dlg.colourSetTabs.choose(1);
        dlg.cancelButton.press();
    });
    show([&] {
        dlg.colourSetTabs.choose(2);
        dlg.close();
    });
    EXPECT_EQ(desk.colourSet(), before);
    EXPECT_FALSE(test::fileExists(desk.settingsPath()));
}

TEST_F(ColourSetTest, TheColourDialogStartsWithTheLastChosenColourAndCancelKeepsTheSample) {
    show([&] {
        toolkit.expectColour(0x445566);
        dlg.sample4.mouseUp(ui::MouseButton::Right, {}, 1, 1);
        // An empty answer stands for Cancel in the colour dialog. Sample 1 must then keep its
        // default, and the colour remembered from sample 4 must stay as the next starting colour.
        toolkit.expectColour(std::nullopt);
        dlg.changeButton1.press();
        EXPECT_EQ(dlg.sample1.colour(), 0xFFFF00);
        EXPECT_TRUE(dlg.visible());
        EXPECT_TRUE(dlg.active());
        dlg.cancelButton.press();
    });
    show([&] {
        toolkit.expectColour(std::nullopt);
        dlg.colourText2.mouseUp(ui::MouseButton::Left, {}, 1, 1);
        dlg.cancelButton.press();
    });
    // Black the first time, then the colour chosen (not the one being changed), and it
    // lasts from one opening to the next.
    EXPECT_EQ(toolkit.colourDialogStarts,
              (std::vector<ui::Colour>{ui::colours::Black, 0x445566, 0x445566}));
}

TEST_F(ColourSetTest, PressingALabelPutsTheFocusOnTheHiddenField) {
    show([&] {
        dlg.colourText3.mouseDown(ui::MouseButton::Left, {}, 2, 2);
        EXPECT_EQ(dlg.activeControl(), &dlg.focusKeeper);
        EXPECT_TRUE(dlg.colourText3.readOnly());
        dlg.cancelButton.press();
    });
}

// Escape comes first because OK creates the settings file, and the check that Cancel wrote nothing
// relies on its absence. The keys go to the hidden field, so neither button needs the focus.
TEST_F(ColourSetTest, EnterIsOkAndEscapeIsCancel) {
    EXPECT_EQ(show([&] { dlg.focusKeeper.keyDown(ui::keys::Escape, {}); }),
              ui::ModalResult::Cancel);
    EXPECT_FALSE(test::fileExists(desk.settingsPath()));
    EXPECT_EQ(show([&] { dlg.focusKeeper.keyDown(ui::keys::Return, {}); }), ui::ModalResult::Ok);
    EXPECT_EQ(stored("Color Set"), "0");
}

}  // namespace
}  // namespace zelpa
