// The edit field's limits and the gauge's range, as the program's dialogs use them.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Menu.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;
using ui::Aspect;

// Stands in for a backend's peer: records what the control asked it to show.
struct RecordingPeer : ui::ControlPeer {
    // Kept in call order with repeats, so a comparison catches superfluous notifications as well
    // as missing ones.
    std::vector<Aspect> aspects;
    void changed(Aspect a) override { aspects.push_back(a); }
};

// 0xED 0x40 is a duplicate code: converted through UTF-8 it would come back as 0xFA 0x5C.
const std::string kDuplicateCode("\xED\x40", 2);

// One user edit and its outcome. maxLength counts bytes, and 0 means no limit.
struct EditCase {
    std::string name;
    std::size_t maxLength;
    bool readOnly;
    std::string typed;  // the whole text the user leaves in the field
    bool taken;
};

// GoogleTest finds this overload by argument type and prints the case's name in messages instead
// of dumping the whole struct.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class EditUserEdit : public ::testing::TestWithParam<EditCase> {
protected:
    headless::HeadlessToolkit toolkit;
    RecordingPeer peer;
    ui::Form form{toolkit};
    ui::Edit edit{&form};
};

TEST_P(EditUserEdit, TakesTheBytesOrKeepsTheOldText) {
    const EditCase& c = GetParam();
    // Three bytes that include the duplicate code, so a refused edit also shows that the old text
    // was not converted on its way back.
    const std::string before = "1" + kDuplicateCode;
    edit.setText(before);
    edit.setMaxLength(c.maxLength);
    edit.setReadOnly(c.readOnly);
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    // Attached only after the setup, so the recorded aspects come from userEdit alone.
    edit.setPeer(&peer);

    EXPECT_EQ(edit.userEdit(c.typed), c.taken);
    EXPECT_EQ(edit.text(), c.taken ? c.typed : before);
    EXPECT_EQ(edit.modified(), c.taken);
    EXPECT_EQ(changes, c.taken ? 1 : 0);
    // Either way the peer is told to show the model's text (again).
    EXPECT_EQ(peer.aspects, std::vector<Aspect>{Aspect::Content});
    edit.setPeer(nullptr);
}

// Under a limit of 3, two kanji need 4 bytes and are refused, a digit and a kanji need exactly 3
// and are taken, and so are three half-width kana of one byte each. A refused text is dropped
// whole, never shortened. The last case is within its limit, so only the read-only flag can refuse
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditUserEdit,
    ::testing::Values(EditCase{"FourDigitsBeyondThreeBytes", 3, false, "1234", false},
                      EditCase{"ThreeDigitsAtThreeBytes", 3, false, "123", true},
                      EditCase{"TwoKanjiAreFourBytes", 3, false, sj("一二"), false},
                      EditCase{"DigitAndKanjiAreThreeBytes", 3, false, "1" + sj("二"), true},
                      EditCase{"HalfWidthKanaAreOneByteEach", 3, false, sj("ｱｲｳ"), true},
                      EditCase{"DuplicateCodeKeptAsTyped", 3, false, "2" + kDuplicateCode, true},
                      EditCase{"NoLimit", 0, false, std::string(300, 'x'), true},
                      EditCase{"ReadOnly", 0, true, "1", false},
                      EditCase{"ReadOnlyWithinTheLimit", 3, true, "12", false}),
    test::CaseName());

TEST(Edit, TheProgramsTextIsNeitherCutNorModified) {
    headless::HeadlessToolkit toolkit;
    ui::Form form(toolkit);
    ui::Edit edit(&form);
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    edit.setMaxLength(3);
    // Six bytes against a limit of 3: the limit binds the user's typing, not setText. OnChange
    // still runs once, but the modified mark stays off.
    edit.setText(kDuplicateCode + sj("番号"));
    EXPECT_EQ(edit.text(), kDuplicateCode + sj("番号"));
    EXPECT_FALSE(edit.modified());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(edit.bordered());
}

TEST(Edit, SelectAllFocusAndKeys) {
    headless::HeadlessToolkit toolkit;
    ui::Form form(toolkit);
    ui::Edit edit(&form);
    ui::PopupMenu menu(form);
    // Gives the form a shortcut on F1, which the key test below relies on.
    ui::MenuItem help(menu, sj("ヘルプ"), {ui::keys::F1, {}});
    RecordingPeer peer;
    std::vector<std::uint16_t> keys;
    edit.OnKeyDown = [&](std::uint16_t& key, ui::Shift) { keys.push_back(key); };
    edit.setText(sj("12番"));
    edit.setPeer(&peer);

    edit.selectAll();
    EXPECT_EQ(edit.selStart(), 0u);
    // Selection positions and lengths are in bytes: two digits and one two-byte character make 4.
    EXPECT_EQ(edit.selLength(), 4u);
    EXPECT_EQ(edit.selText(), sj("12番"));
    edit.setFocus();
    EXPECT_EQ(form.activeControl(), &edit);
    EXPECT_EQ(peer.aspects, (std::vector<Aspect>{Aspect::Selection, Aspect::Focus}));

    edit.keyDown(ui::keys::Return, {});
    edit.keyDown(ui::keys::Escape, {});
    edit.keyDown(ui::keys::F1, {});  // the menu's shortcut
    // F1 is missing because the menu's shortcut took it before the edit's own key handler could
    // see it.
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{ui::keys::Return, ui::keys::Escape}));

    // The user's edit leaves the caret where the peer says.
    ASSERT_TRUE(edit.userEdit("123", 2));
    EXPECT_EQ(edit.selStart(), 2u);
    EXPECT_EQ(edit.selLength(), 0u);
    ASSERT_TRUE(edit.userEdit("12"));
    EXPECT_EQ(edit.selStart(), 2u);
    // The peer is declared after the edit and so is destroyed before it; detaching keeps the edit
    // from holding a pointer to a dead object.
    edit.setPeer(nullptr);
}

// set is the value handed to setProgress; progress and percent are what the gauge must report
// afterwards.
struct GaugeCase {
    std::string name;
    int minValue, maxValue;
    int set;
    int progress;
    int percent;
};

void PrintTo(const GaugeCase& c, std::ostream* os) {
    *os << c.name;
}

class GaugeRange : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(GaugeRange, KeepsTheProgressInsideTheRange) {
    const GaugeCase& c = GetParam();
    headless::HeadlessToolkit toolkit;
    ui::Form form(toolkit);
    ui::Gauge gauge(&form);
    // The gauge starts at 0 to 100, so a limit may cross the other one on the way. In the negative
    // case a maximum of -10 first drags the minimum from 0 to -10, and the next call then moves it
    // to -50.
    gauge.setMaxValue(c.maxValue);
    gauge.setMinValue(c.minValue);
    gauge.setProgress(c.set);
    EXPECT_EQ(gauge.progress(), c.progress);
    EXPECT_EQ(gauge.percentDone(), c.percent);
}

// The percentage is the share of the range, rounded down: 20 in 10 to 40 is 10 of 30, so 33, and
// -40 in -50 to -10 is 10 of 40, so 25. An empty range gives 0, as there is nothing to divide by.
// The full int range spans more than an int can hold, so its 50 requires wider arithmetic.
INSTANTIATE_TEST_SUITE_P(Cases, GaugeRange,
                         ::testing::Values(GaugeCase{"Inside", 0, 100, 25, 25, 25},
                                           GaugeCase{"BelowTheMinimum", 0, 100, -5, 0, 0},
                                           GaugeCase{"AboveTheMaximum", 0, 100, 150, 100, 100},
                                           GaugeCase{"OtherRangeRoundsDown", 10, 40, 20, 20, 33},
                                           GaugeCase{"NegativeRange", -50, -10, -40, -40, 25},
                                           GaugeCase{"EmptyRange", 7, 7, 9, 7, 0},
                                           GaugeCase{"WholeIntRange", INT_MIN, INT_MAX, 0, 0, 50}),
                         test::CaseName());

TEST(Gauge, TellsThePeerOnlyWhatChanged) {
    headless::HeadlessToolkit toolkit;
    ui::Form form(toolkit);
    ui::Gauge gauge(&form);
    EXPECT_EQ(gauge.minValue(), 0);
    EXPECT_EQ(gauge.maxValue(), 100);
    EXPECT_TRUE(gauge.showText());
    EXPECT_TRUE(gauge.horizontal());
    RecordingPeer peer;
    gauge.setPeer(&peer);

    gauge.setProgress(25);
    gauge.setProgress(25);  // no change
    gauge.setProgress(100);
    gauge.setProgress(150);  // clamped to where it already is
    EXPECT_EQ(peer.aspects, (std::vector<Aspect>{Aspect::Content, Aspect::Content}));

    peer.aspects.clear();
    gauge.setMaxValue(60);  // pulls the progress down with it: one change
    EXPECT_EQ(gauge.progress(), 60);
    // 80 lies above the current maximum of 60. The limit set last wins and pushes the other one,
    // so minimum never exceeds maximum, and the progress follows into the new range.
    gauge.setMinValue(80);  // takes the maximum and the progress along
    EXPECT_EQ(gauge.maxValue(), 80);
    EXPECT_EQ(gauge.progress(), 80);
    gauge.setMaxValue(20);  // and the other way round
    EXPECT_EQ(gauge.minValue(), 20);
    EXPECT_EQ(gauge.progress(), 20);
    // Each of the three calls moved two or three values, yet the peer heard of it once per call.
    EXPECT_EQ(peer.aspects, (std::vector<Aspect>(3, Aspect::Content)));

    peer.aspects.clear();
    gauge.setForeColour(0x800080);
    gauge.setForeColour(0x800080);
    gauge.setColour(ui::colours::White);
    gauge.setShowText(false);
    gauge.setHorizontal(false);
    // Five calls give four notices, because repeating the same fore colour changes nothing.
    EXPECT_EQ(peer.aspects, (std::vector<Aspect>{Aspect::Colours, Aspect::Colours, Aspect::Options,
                                                 Aspect::Options}));
    gauge.setPeer(nullptr);
}

}  // namespace
}  // namespace zelpa
