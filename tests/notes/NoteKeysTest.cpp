// The keys a note answers on their release in its text area, by what each does to the
// note, the desk and the programs it starts: a key and its modifiers, then what a user
// sees afterwards. A key no command owns changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "notes/NoteFixture.h"
#include "notes/NoteWindow.h"
#include "platform/headless/HeadlessToolkit.h"
#include "store/DeskCore.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using notetest::kColour1;
using notetest::kColour2;
using notetest::kColour3;
using notetest::kColour4;

// What a user can see of the note and the desk after a key.
struct Seen {
    std::string text = "abcd";
    std::string clipboard = "held";
    std::int32_t colour = kColour3;
    std::vector<std::string> deskCommands{};
    std::vector<std::string> programs{};  // the command lines started
    int menusOpened = 0;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "text \"" << s.text << "\", clipboard \"" << s.clipboard << "\", colour " << s.colour
        << ", " << s.deskCommands.size() << " desk commands, " << s.programs.size() << " programs, "
        << s.menusOpened << " menus";
}

struct KeyEffect {
    std::string name;
    std::uint16_t key;
    ui::Shift shift;
    Seen seen{};  // the default: nothing changed
};

void PrintTo(const KeyEffect& e, std::ostream* os) {
    *os << e.name;
}

class NoteKeysTest : public notetest::NoteFixture, public ::testing::WithParamInterface<KeyEffect> {
protected:
    NoteKeysTest() {
        desk.desk.DataDir = dataDir.path();
        desk.desk.ProgDir = dataDir.path();
        desk.settings.SetColor1 = kColour1;
        desk.settings.SetColor2 = kColour2;
        desk.settings.SetColor3 = kColour3;
        desk.settings.SetColor4 = kColour4;
        desk.settings.TemplateFileName = dataDir.file("NOTE.TPL");
        test::writeFile(dataDir.file("NOTE.TPL"), notetest::templateFile());
        desk.settings.EditorName2 = "second-editor";
        desk.settings.ImageEditor2 = "picture-editor-2";
        desk.settings.ImageEditor3 = "picture-editor-3";
        toolkit.sys.now.tm_year = 2026 - 1900;
        toolkit.sys.now.tm_mon = 11;
        toolkit.sys.now.tm_mday = 20;
        toolkit.sys.now.tm_hour = 9;
        toolkit.sys.now.tm_min = 5;
        toolkit.sys.now.tm_sec = 0;
        NoteRow& row = desk.NoteTable[4];
        row = {};
        row.NoteX = 100;
        row.NoteY = 120;
        row.NoteW = 180;
        row.NoteH = 60;
        row.NoteColor = kColour3;
        note = std::make_unique<NoteWindow>(toolkit, desk, commands, icons, 4, row);
        note->paintNote(kColour3);
        note->setBounds({100, 120, 180, 60});
        note->show();
        note->activate();
        text().userEdit("abcd", 0);
        text().setSelection(2, 2);  // "cd"
        toolkit.clipboard().setText("held");
    }

    ui::Memo& text() { return NoteWindowProbe(*note).textArea; }

    Seen seen() {
        Seen s;
        s.text = text().text();
        s.clipboard = toolkit.clipboard().text();
        s.colour = NoteWindowProbe(*note).NoteRow.NoteColor;
        s.deskCommands = commands.calls;
        for (const auto& p : toolkit.sys.programsStarted) s.programs.push_back(p.commandLine);
        s.menusOpened = static_cast<int>(toolkit.popups.size());
        return s;
    }

    DeskCore desk{toolkit.sys};
    notetest::RecordedCommands commands;
    NoteIcons icons;
    std::unique_ptr<NoteWindow> note;
};

TEST_P(NoteKeysTest, TheReleaseDoesWhatTheKeySays) {
    const KeyEffect& e = GetParam();
    text().keyUp(e.key, e.shift);
    EXPECT_EQ(seen(), e.seen);
}

constexpr ui::Shift kShift{.shift = true};
constexpr ui::Shift kCtrl{.ctrl = true};
constexpr ui::Shift kAlt{.alt = true};

INSTANTIATE_TEST_SUITE_P(
    Commands, NoteKeysTest,
    ::testing::Values(
        // The date and the time go in front of the selection, which stays.
        KeyEffect{"CtrlDInsertsTheDate", 'D', kCtrl, {.text = "ab 12/20/26 cd"}},
        KeyEffect{"CtrlTInsertsTheTime", 'T', kCtrl, {.text = "ab 09:05:00 cd"}},
        KeyEffect{"CtrlXCutsTheSelection", 'X', kCtrl, {.text = "ab", .clipboard = "cd"}},
        KeyEffect{"Ctrl1PaintsColour1", '1', kCtrl, {.colour = kColour1}},
        KeyEffect{"Ctrl2PaintsColour2", '2', kCtrl, {.colour = kColour2}},
        KeyEffect{"Ctrl4PaintsColour4", '4', kCtrl, {.colour = kColour4}},
        KeyEffect{"AltZOpensTheMenu", 'Z', kAlt, {.menusOpened = 1}},
        KeyEffect{"AltQEndsTheProgram", 'Q', kAlt, {.deskCommands = {"exit"}}},
        KeyEffect{"CtrlQPeelsAll", 'Q', kCtrl, {.deskCommands = {"peelAll"}}},
        KeyEffect{"AltIShowsAbout", 'I', kAlt, {.deskCommands = {"about"}}},
        KeyEffect{"AltHShowsHelp", 'H', kAlt, {.deskCommands = {"help"}}},
        KeyEffect{"CtrlAGivesEveryNoteThisSize", 'A', kCtrl, {.deskCommands = {"allSize 180x60"}}},
        KeyEffect{"AltEStartsTheSecondEditor", 'E', kAlt, {.programs = {"second-editor"}}},
        // In text view Shift+E has no picture to edit; Ctrl+V pastes on the key's press
        // (the menu's shortcut), its release only a picture.
        KeyEffect{"ShiftEInTextView", 'E', kShift}, KeyEffect{"CtrlVWithoutAPicture", 'V', kCtrl}),
    test::CaseName());

INSTANTIATE_TEST_SUITE_P(
    NoCommand, NoteKeysTest,
    ::testing::Values(
        // Exactly one modifier, and the one the command needs.
        KeyEffect{"CtrlShiftD", 'D', {.shift = true, .ctrl = true}},
        KeyEffect{"CtrlAltD", 'D', {.ctrl = true, .alt = true}},
        KeyEffect{"AllModifiersE", 'E', {.shift = true, .ctrl = true, .alt = true}},
        KeyEffect{"PlainD", 'D', {}}, KeyEffect{"ShiftD", 'D', kShift},
        KeyEffect{"AltD", 'D', kAlt}, KeyEffect{"AltX", 'X', kAlt}, KeyEffect{"Alt1", '1', kAlt},
        KeyEffect{"Ctrl0", '0', kCtrl}, KeyEffect{"Ctrl5", '5', kCtrl},
        KeyEffect{"CtrlE", 'E', kCtrl},
        // The keypad's digits are 0x60 to 0x69 and the function keys 0x70 to 0x7B, the
        // codes of lower-case letters: none of them passes for a digit or a letter.
        KeyEffect{"CtrlKeypad1", ui::keys::Numpad0 + 1, kCtrl},
        KeyEffect{"CtrlKeypad4", ui::keys::Numpad0 + 4, kCtrl},
        KeyEffect{"CtrlF5", ui::keys::F1 + 4, kCtrl}, KeyEffect{"AltF10", ui::keys::F1 + 9, kAlt},
        KeyEffect{"CtrlLowerD", 'd', kCtrl}, KeyEffect{"AltLowerQ", 'q', kAlt},
        KeyEffect{"CtrlLowerT", 't', kCtrl}),
    test::CaseName());

// In picture view the keys act on the picture: Shift+E and Alt+E start the picture
// editors, and Ctrl+X only beeps.
class NoteKeysInPictureView : public NoteKeysTest {
protected:
    void SetUp() override {
        toolkit.clipboard().setPicture(ui::Picture::fromBitmapFile(notetest::bitmap(40, 30, 'p')));
        text().keyDown('V', kCtrl);  // the menu's paste: picture view
        ASSERT_TRUE(note->pictureView());
        toolkit.sys.beeps.clear();
    }
};

TEST_F(NoteKeysInPictureView, ShiftEAndAltEStartThePictureEditors) {
    text().keyUp('E', kShift);
    text().keyUp('E', kAlt);
    EXPECT_EQ(seen().programs, (std::vector<std::string>{"picture-editor-2", "picture-editor-3"}));
}

TEST_F(NoteKeysInPictureView, CtrlXBeepsAndCutsNothing) {
    text().keyUp('X', kCtrl);
    EXPECT_EQ(seen().text, "abcd");
    EXPECT_EQ(toolkit.sys.beeps, std::vector<Beep>{Beep::Asterisk});
}

}  // namespace
}  // namespace zelpa
