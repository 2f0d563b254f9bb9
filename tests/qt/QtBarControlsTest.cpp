/*
 * Simulated input goes into the Qt widgets behind a small toolbar-like form, and the tests check
 * that the model's state and handlers follow; changes made on the model are checked the other way,
 * on the widget. The fixture shows a new window for each test. A test then fetches its widget
 * through QtToolkit::widgetOf and stops at an assertion if the widget is missing. Refused input is
 * seen in the unchanged text and in the beep that the recording toolkit notes.
 */
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestForms.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/CaptionPanel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SpeedButton.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

// A toolbar-like window: two grouped speed buttons, a scroll bar, a number field and a
// drop-down combo box.
struct BarWindow : ui::Form {
    explicit BarWindow(ui::Toolkit& t) : ui::Form(t) {
        setBounds({50, 50, 400, 80});
        for (ui::SpeedButton* b : {&Up, &Down}) {
            // Sharing a group makes the two buttons exclude each other, which the click test
            // relies on when pressing Down lets Up go.
            b->setGroupIndex(1);
            b->setGlyphCount(3);
            // With three glyphs the 48 pixels split into parts of 16: x from 0 to 15 is the first
            // part, and everything from 16 on is green. A green pixel on the screen thus proves
            // that a part other than the first was drawn.
            b->setGlyph(
                ui::drawnPicture(48, 16, [](int x, int) { return x < 16 ? 0xFF0000 : 0x00FF00; }));
        }
        Up.setBounds({2, 2, 25, 25});
        Down.setBounds({30, 2, 25, 25});
        // Up starts pressed so that a click on Down has something to release.
        Up.setDown(true);
        ScrollBar1.setBounds({60, 8, 163, 16});
        ScrollBar1.setMin(1);
        ScrollBar1.setMax(8);
        Count.setBounds({230, 6, 25, 19});
        Count.setCaption("12");
        Combo.setBounds({10, 40, 200, 24});
        Combo.setMaxLength(8);
        Combo.setItem(0, "alpha");
        Combo.setItem(1, "beta");
    }
    ui::SpeedButton Up{this};
    ui::SpeedButton Down{this};
    ui::ScrollBar ScrollBar1{this};
    ui::CaptionPanel Count{this};
    ui::ComboBox Combo{this};
};

class QtBarControlsTest : public ::testing::Test {
protected:
    void SetUp() override { window.show(); }
    // Declared before the window, which is built from it and has to be destroyed first.
    RecordingQtToolkit toolkit;
    BarWindow window{toolkit};
};

TEST_F(QtBarControlsTest, AClickPressesTheSpeedButtonAndLetsTheOtherUp) {
    int clicks = 0;
    window.Down.OnClick = [&clicks] { ++clicks; };
    QWidget* down = QtToolkit::widgetOf(window.Down);
    ASSERT_NE(down, nullptr);
    QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_TRUE(window.Down.down());
    EXPECT_FALSE(window.Up.down());
    EXPECT_EQ(clicks, 1);
    // The down state's glyph (the right-hand part, green) is drawn.
    const QImage shot = down->grab().toImage();
    EXPECT_EQ(shot.pixelColor(12, 12), QColor(0, 255, 0));
}

TEST_F(QtBarControlsTest, TheUsersScrollReachesTheModelsChangeHandler) {
    std::vector<int> changes;
    window.ScrollBar1.OnChange = [&] { changes.push_back(window.ScrollBar1.position()); };
    auto* bar = qobject_cast<QScrollBar*>(QtToolkit::widgetOf(window.ScrollBar1));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 8);
    // triggerAction moves the slider the way a user's step does. From the minimum of 1, two single
    // steps give 2 and then 3, and the handler must run once for each.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
    // The position is 3 here, so lowering the maximum to 2 also has to pull the value down to 2.
    window.ScrollBar1.setMax(2);  // the program's change shows
    EXPECT_EQ(bar->value(), 2);
    window.ScrollBar1.setKind(ui::ScrollBarKind::Vertical);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    // The bar was 163 wide and 16 high, so a width of 16 shows that turning it changed its bounds
    // and not only its orientation.
    EXPECT_EQ(bar->width(), 16);
}

TEST_F(QtBarControlsTest, TheComboBoxShowsItsListAndRefusesWhatCodePage932CannotHold) {
    auto* combo = qobject_cast<QComboBox*>(QtToolkit::widgetOf(window.Combo));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("beta"));
    QTest::keyClicks(combo->lineEdit(), "ab");
    EXPECT_EQ(window.Combo.text(), "ab");
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("\u00E9"));  // é: not in code page 932
    // A commit from an input method bypasses the key events. The refusal has to leave both the
    // model and the line edit at "ab", and it is announced by exactly one beep.
    QApplication::sendEvent(combo->lineEdit(), &event);
    EXPECT_EQ(window.Combo.text(), "ab");
    EXPECT_EQ(combo->lineEdit()->text(), QStringLiteral("ab"));
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Default}));
    // Emitting the signal stands for a choice from the drop-down list. The signal alone does not
    // move the combo box's own index, so "beta" can only appear through what is connected to it.
    combo->activated(1);
    EXPECT_EQ(window.Combo.text(), "beta");
    EXPECT_EQ(combo->lineEdit()->text(), QStringLiteral("beta"));
}

TEST_F(QtBarControlsTest, EnterAndEscapeInTheComboBoxReachTheModel) {
    std::vector<std::uint16_t> keys;
    window.Combo.OnKeyDown = [&keys](std::uint16_t& key, ui::Shift) { keys.push_back(key); };
    auto* combo = qobject_cast<QComboBox*>(QtToolkit::widgetOf(window.Combo));
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{ui::keys::Return, ui::keys::Escape}));
}

TEST_F(QtBarControlsTest, TheNumberFieldDrawsItsCaption) {
    QWidget* w = QtToolkit::widgetOf(window.Count);
    ASSERT_NE(w, nullptr);
    // Both pictures are taken of the same widget and only the caption differs, so equal images
    // would mean that the caption is never painted.
    const QImage before = w->grab().toImage();
    window.Count.setCaption("");
    const QImage after = w->grab().toImage();
    EXPECT_NE(before, after);
}

}  // namespace
}  // namespace zelpa::test
