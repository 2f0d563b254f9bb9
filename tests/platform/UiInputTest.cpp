// The model's input rules: which keys it takes, the chord a key-up command sees, click
// ordering, the active form and text the code page cannot hold.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menu.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;
using ui::Shift;

constexpr Shift kNone{};
constexpr Shift kCtrl{.ctrl = true};
constexpr Shift kAlt{.alt = true};
// Codes of the modifier keys themselves, passed as the key when Ctrl or Alt goes down or up; kCtrl
// and kAlt above are the held state that accompanies a key.
constexpr std::uint16_t kCtrlKey = 0x11, kAltKey = 0x12;

// A note-like form: a memo, a menu with a Ctrl+L shortcut and a key-up table of its own.
class UiInput : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        // Leaves out the modifiers' own key-ups, so keyUps holds only the other keys, each with
        // the shift state the model hands to the handler.
        memo.OnKeyUp = [&](std::uint16_t& key, Shift s) {
            if (key != kCtrlKey && key != kAltKey) keyUps.push_back({key, s});
        };
        large.OnClick = [&] { ++larges; };
    }
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    // Members are built in this order and destroyed in reverse, so the toolkit outlives the form,
    // and the form outlives the memo and the menu built on it.
    headless::HeadlessToolkit toolkit;
    ui::Form form{toolkit};
    ui::Memo memo{&form};
    ui::PopupMenu menu{form};
    ui::MenuItem large{menu, sj("Ｌサイズ(&L)"), {'L', kCtrl}};
    std::vector<ui::ShortCut> keyUps;
    int larges = 0;
};

struct Chord {
    const char* name;
    std::uint16_t modifierKey;
    Shift modifier;
    std::uint16_t key;
    // When true, the key comes up with no modifier held, so its chord can only come from what was
    // remembered at key-down. Ctrl+3 with Ctrl released first sends keyUp('3', kNone), and the
    // handler must still get '3' with kCtrl.
    bool modifierUpFirst;
};

class UiChord : public UiInput, public ::testing::WithParamInterface<Chord> {};

// Down, down, and the two keys up in either order: the key-up handler sees the chord.
TEST_P(UiChord, AKeyUpCommandSeesTheModifiersHeldWhenItsKeyWentDown) {
    const Chord c = GetParam();
    EXPECT_FALSE(memo.keyDown(c.modifierKey, c.modifier));
    EXPECT_TRUE(memo.keyDown(c.key, c.modifier)) << "the widget must not act on it";
    if (c.modifierUpFirst) {
        memo.keyUp(c.modifierKey, kNone);
        memo.keyUp(c.key, kNone);
    } else {
        memo.keyUp(c.key, c.modifier);
        memo.keyUp(c.modifierKey, kNone);
    }
    EXPECT_EQ(keyUps, (std::vector<ui::ShortCut>{{c.key, c.modifier}}));
}

INSTANTIATE_TEST_SUITE_P(Orders, UiChord,
                         ::testing::Values(Chord{"Ctrl3KeyFirst", kCtrlKey, kCtrl, '3', false},
                                           Chord{"Ctrl3CtrlFirst", kCtrlKey, kCtrl, '3', true},
                                           Chord{"CtrlDCtrlFirst", kCtrlKey, kCtrl, 'D', true},
                                           Chord{"AltQKeyFirst", kAltKey, kAlt, 'Q', false},
                                           Chord{"AltQAltFirst", kAltKey, kAlt, 'Q', true},
                                           Chord{"AltIAltFirst", kAltKey, kAlt, 'I', true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The chord is fixed at key-down: '3' goes down alone, so it is reported with kNone although Ctrl
// is held by the time it comes up.
TEST_F(UiInput, AModifierPressedAfterTheKeyIsNotPartOfItsChord) {
    memo.keyDown('3', kNone);
    memo.keyDown(kCtrlKey, kCtrl);
    memo.keyUp('3', kCtrl);
    memo.keyUp(kCtrlKey, kNone);
    EXPECT_EQ(keyUps, (std::vector<ui::ShortCut>{{'3', kNone}}));
    // A key the program never saw go down reports what is held as it comes up.
    memo.keyUp('4', kCtrl);
    // Only the last entry is compared, because keyUps still holds the '3' from above.
    EXPECT_EQ(keyUps.back(), (ui::ShortCut{'4', kCtrl}));
}

TEST_F(UiInput, AMenuShortcutRunsOnTheKeyDownOnceAndTheWidgetNeverGetsTheKey) {
    // Each round presses Ctrl+L once and releases it in one of the two orders; two clicks in total
    // show that no key-up runs the item again.
    for (const bool ctrlUpFirst : {false, true}) {
        EXPECT_TRUE(memo.keyDown('L', kCtrl));
        if (ctrlUpFirst) memo.keyUp(kCtrlKey, kNone);
        memo.keyUp('L', ctrlUpFirst ? kNone : kCtrl);
    }
    EXPECT_EQ(larges, 2);
    // A disabled item leaves the key to the control, which still keeps Ctrl+L from its
    // widget: the text area has no binding of its own for it.
    large.setEnabled(false);
    EXPECT_TRUE(memo.keyDown('L', kCtrl));
    EXPECT_EQ(larges, 2);
}

struct Kept {
    const char* name;
    std::uint16_t key;
    Shift shift;
    // Expected return of keyDown: true means the widget must not act on the key, false that it
    // may. Alt+Q is kept, yet Q with Ctrl and Alt together is let through, since AltGr arrives as
    // that pair.
    bool kept;
};

class UiKept : public UiInput, public ::testing::WithParamInterface<Kept> {};

TEST_P(UiKept, TheModelDecidesWhichKeysTheWidgetMayActOn) {
    const Kept k = GetParam();
    EXPECT_EQ(memo.keyDown(k.key, k.shift), k.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UiKept,
    ::testing::Values(Kept{"PlainLetterTypes", 'A', kNone, false},
                      Kept{"ShiftLetterTypes", 'A', {.shift = true}, false},
                      Kept{"AltLetterTypesNothing", 'Q', kAlt, true},
                      Kept{"AltShiftLetterTypesNothing", 'Z', {.shift = true, .alt = true}, true},
                      Kept{"CtrlAltIsAltGrAndMayType", 'Q', {.ctrl = true, .alt = true}, false},
                      Kept{"CtrlDHasNoWidgetBinding", 'D', kCtrl, true},
                      Kept{"CtrlKHasNoWidgetBinding", 'K', kCtrl, true},
                      Kept{"CtrlHHasNoWidgetBinding", 'H', kCtrl, true},
                      Kept{"CtrlKeypadDigitTypesNothing", ui::keys::Numpad0 + 1, kCtrl, true},
                      Kept{"CtrlDigitTypesNothing", '3', kCtrl, true},
                      Kept{"CtrlXCutsInTheWidget", 'X', kCtrl, false},
                      Kept{"CtrlASelectsAllInTheWidget", 'A', kCtrl, false},
                      Kept{"CtrlZUndoesInTheWidget", 'Z', kCtrl, false},
                      Kept{"CtrlLeftMovesByWord", ui::keys::Left, kCtrl, false},
                      Kept{"CtrlBackspaceEdits", ui::keys::Back, kCtrl, false},
                      Kept{"TheCtrlKeyItself", kCtrlKey, kCtrl, false},
                      Kept{"TheAltKeyItself", kAltKey, kAlt, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(UiInput, AKeyAHandlerSwallowsOrADialogButtonTakesIsTaken) {
    // Handlers get the key by reference; setting it to 0 marks it as taken, and keyDown then
    // returns true.
    memo.OnKeyDown = [](std::uint16_t& key, Shift) {
        if (key == 'S') key = 0;
    };
    EXPECT_TRUE(memo.keyDown('S', kNone));
    EXPECT_FALSE(memo.keyDown('T', kNone));
    ui::Edit edit(&form);
    ui::Button cancel(&form);
    cancel.isCancel = true;
    int cancelled = 0;
    cancel.OnClick = [&] { ++cancelled; };
    // The edit has no handler for Escape, so the cancel button on its form takes it: OnClick runs
    // once and keyDown returns true.
    EXPECT_TRUE(edit.keyDown(ui::keys::Escape, kNone));
    EXPECT_EQ(cancelled, 1);
}

// On release the model runs OnClick before OnMouseUp. The second press of a double click runs
// OnDblClick before OnMouseDown, and its release gives only "up", not another click.
TEST_F(UiInput, ALeftPressReleasedOverTheControlIsAClickBeforeTheRelease) {
    ui::Panel panel(&form);
    panel.setBounds({0, 0, 50, 20});
    std::vector<std::string> events;
    panel.OnMouseDown = [&](ui::MouseButton, Shift, int, int) { events.push_back("down"); };
    panel.OnMouseUp = [&](ui::MouseButton, Shift, int, int) { events.push_back("up"); };
    panel.OnClick = [&] { events.push_back("click"); };
    panel.OnDblClick = [&] { events.push_back("dblclick"); };

    panel.userPress(ui::MouseButton::Left, kNone, 5, 5);
    panel.userRelease(ui::MouseButton::Left, kNone, 6, 5);
    panel.userDoublePress(ui::MouseButton::Left, kNone, 6, 5);
    panel.userRelease(ui::MouseButton::Left, kNone, 6, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up", "dblclick", "down", "up"}));

    // The panel is 50 wide, so a release at x 80 lies outside it, while the earlier one at x 6 was
    // inside; a click needs both ends over the panel.
    events.clear();
    panel.userPress(ui::MouseButton::Left, kNone, 5, 5);
    panel.userRelease(ui::MouseButton::Left, kNone, 80, 5);  // dragged off: no click
    panel.userPress(ui::MouseButton::Right, kNone, 5, 5);
    panel.userRelease(ui::MouseButton::Right, kNone, 5, 5);  // the right button clicks not
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(UiInput, AClickThatClosesTheFormReportsNoRelease) {
    ui::Panel panel(&form);
    panel.setBounds({0, 0, 50, 20});
    int ups = 0;
    // OnClick runs inside userRelease, ahead of the release handler. Once it has closed the form,
    // the OnMouseUp that would have followed is dropped.
    panel.OnClick = [&] { form.close(); };
    panel.OnMouseUp = [&](ui::MouseButton, Shift, int, int) { ++ups; };
    panel.userPress(ui::MouseButton::Left, kNone, 5, 5);
    panel.userRelease(ui::MouseButton::Left, kNone, 5, 5);
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(ups, 0);
}

// A panel makes a click out of press and release, a button does not: its click comes through
// press(). If both counted, one press by the user could run OnClick twice.
TEST_F(UiInput, AButtonsPressComesFromItsOwnWidgetNotFromTheRelease) {
    ui::Button button(&form);
    button.setBounds({0, 0, 50, 20});
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.userPress(ui::MouseButton::Left, kNone, 5, 5);
    button.userRelease(ui::MouseButton::Left, kNone, 5, 5);
    EXPECT_EQ(clicks, 0);
    button.press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, OneFormIsActiveAtATime) {
    ui::Form other(toolkit);
    std::vector<std::string> events;
    form.OnDeactivate = [&] { events.push_back("form off"); };
    // The old form loses its active state and runs OnDeactivate before the new one's OnActivate,
    // so this handler already finds it inactive.
    other.OnActivate = [&] {
        events.push_back(std::string("other on, form ") + (form.active() ? "active" : "not"));
    };
    form.activate();
    EXPECT_EQ(toolkit.activeForm(), &form);
    other.show();
    other.activate();
    EXPECT_EQ(events, (std::vector<std::string>{"form off", "other on, form not"}));
    EXPECT_EQ(toolkit.activeForm(), &other);
    other.hide();
    // Hiding the active form leaves none active; the toolkit does not fall back to the first form,
    // although that one is still shown.
    EXPECT_EQ(toolkit.activeForm(), nullptr);
    {
        // Destroyed at the end of this block while still active and never hidden; the toolkit must
        // forget it, or activeForm() would point to a dead object.
        ui::Form gone(toolkit);
        gone.show();
        gone.activate();
        EXPECT_EQ(toolkit.activeForm(), &gone);
    }
    EXPECT_EQ(toolkit.activeForm(), nullptr);
}

TEST_F(UiInput, TextTheCodePageCannotHoldIsRefusedWithABeep) {
    memo.setText("abc");
    // The nullopt stands for input that could not be converted. It changes neither the text nor
    // the modified flag and beeps once; the accepted "abcd" adds no beep, so the count stays 1.
    EXPECT_FALSE(memo.userInput(std::nullopt, 1));
    EXPECT_EQ(memo.text(), "abc");
    EXPECT_FALSE(memo.modified());
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Default}));
    EXPECT_TRUE(memo.userInput(std::string("abcd"), 4));
    EXPECT_EQ(memo.text(), "abcd");
    EXPECT_EQ(toolkit.sys.beeps.size(), 1u);
}

}  // namespace
}  // namespace zelpa
