// The speed button's groups, the scroll bar's range and kind, and the combo box's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SpeedButton.h"

namespace zelpa::ui {
namespace {

class BarControls : public ::testing::Test {
protected:
    BarControls() { form.show(); }
    headless::HeadlessToolkit toolkit;
    Form form{toolkit};
    Panel panel{&form};
};

TEST_F(BarControls, AGroupOfSpeedButtonsHasOneDown) {
    SpeedButton a{&panel}, b{&panel}, c{&panel}, loose{&panel};
    std::vector<std::string> clicks;
    for (auto [button, name] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}, {&loose, "loose"}}) {
        button->OnClick = [&clicks, n = std::string(name)] { clicks.push_back(n); };
    }
    for (SpeedButton* s : {&a, &b, &c}) s->setGroupIndex(1);
    a.setDown(true);
    b.press();
    EXPECT_FALSE(a.down());
    EXPECT_TRUE(b.down());
    b.press();  // pressed again it stays down
    EXPECT_TRUE(b.down());
    b.setDown(false);  // the group keeps one down
    EXPECT_TRUE(b.down());
    c.setDown(true);
    EXPECT_FALSE(b.down());
    loose.press();  // a button of group 0 springs back
    EXPECT_FALSE(loose.down());
    EXPECT_TRUE(c.down());
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "b", "loose"}));
}

TEST_F(BarControls, GroupsOnOtherParentsAreApart) {
    Panel other{&form};
    SpeedButton a{&panel}, b{&other};
    a.setGroupIndex(1);
    b.setGroupIndex(1);
    a.setDown(true);
    b.setDown(true);
    EXPECT_TRUE(a.down());
}

TEST_F(BarControls, ADisabledSpeedButtonTakesNoPress) {
    SpeedButton a{&panel};
    a.setGroupIndex(1);
    int clicks = 0;
    a.OnClick = [&clicks] { ++clicks; };
    a.setEnabled(false);
    a.press();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(a.down());
}

TEST_F(BarControls, TheScrollBarKeepsItsPositionInTheRangeAndReportsMoves) {
    ScrollBar s{&panel};
    std::vector<int> changes;
    s.OnChange = [&] { changes.push_back(s.position()); };
    s.setMin(1);  // the position follows the minimum
    s.setMax(8);
    s.userScroll(3);
    s.setPosition(3);  // no move, no change
    s.setMax(2);       // the position follows the maximum
    s.setMax(0);       // below the minimum: the minimum goes with it
    EXPECT_EQ(changes, (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(s.min(), 0);
    s.userScroll(50);
    EXPECT_EQ(s.position(), 0);
}

TEST_F(BarControls, TurningTheScrollBarExchangesItsWidthAndHeight) {
    ScrollBar s{&panel};
    s.setBounds({255, 10, 163, 16});
    s.setKind(ScrollBarKind::Vertical);
    EXPECT_EQ(s.bounds(), (Rect{255, 10, 16, 163}));
    s.setKind(ScrollBarKind::Vertical);
    EXPECT_EQ(s.bounds(), (Rect{255, 10, 16, 163}));
}

TEST_F(BarControls, TheComboBoxListReplacesOrAppendsAndAChoiceIsAnEdit) {
    ComboBox c{&panel};
    c.setMaxLength(4);
    c.setItem(0, "one");
    c.setItem(5, "two");  // past the end: appended
    c.setItem(0, "uno");
    c.insertItem(1, "toolong");
    EXPECT_EQ(c.items(), (std::vector<std::string>{"uno", "toolong", "two"}));
    c.chooseItem(2);
    EXPECT_EQ(c.text(), "two");
    EXPECT_TRUE(c.modified());
    c.chooseItem(1);  // longer than the field takes: refused
    EXPECT_EQ(c.text(), "two");
    c.chooseItem(9);
    EXPECT_EQ(c.text(), "two");
}

TEST(Bitmap, DrawnPicturesHaveTheirSizeAndPixels) {
    const Picture p =
        drawnPicture(3, 2, [](int x, int y) { return x == 2 && y == 0 ? 0x0000FF : 0; });
    EXPECT_EQ(p.width(), 3);
    EXPECT_EQ(p.height(), 2);
    // Bottom-up rows of 12 bytes (9 padded to 4): the top row's last pixel is red.
    const std::string& b = p.bytes();
    ASSERT_EQ(b.size(), 54u + 24u);
    EXPECT_EQ(static_cast<unsigned char>(b[54 + 12 + 6 + 2]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(b[54 + 12 + 6]), 0x00);
}

}  // namespace
}  // namespace zelpa::ui
