// What the desk shows (DeskIconDisplay) on the real desk window: the desk's colour, the
// title's colour that reads on it, and the picture or the clock and the lowest free
// resource the timer keeps current.
#include "DeskFixture.h"

namespace zelpa {
namespace {

class DeskIconDisplayTest : public DeskWindowTest {};

TEST_F(DeskIconDisplayTest, TheIconLiesOnTheDesksColour) {
    toolkit.sys.desktopColourValue = 0x336699;
    DeskWindow& d = ready();
    EXPECT_EQ(d.colour(), 0x336699);
    EXPECT_EQ(test::probe(d).iconPicture.picture(), deskpictures::deskIcon(0x336699));
}

TEST_F(DeskIconDisplayTest, TitleColourFollowsTheDesktop) {
    DeskWindow& d = ready();
    toolkit.sys.desktopColourValue = 0x0000FF;
    toolkit.tickTimers();
    EXPECT_EQ(test::probe(d).titleLabel.font().colour, ui::colours::White);
    toolkit.sys.desktopColourValue = 0xFF00FF;
    toolkit.tickTimers();
    EXPECT_EQ(test::probe(d).titleLabel.font().colour, ui::colours::Black);
    EXPECT_EQ(d.colour(), 0xFF00FF);
}

TEST_F(DeskIconDisplayTest, ClockFormShowsTimeAndLowestResource) {
    DeskWindow& d = ready({"Icon Form=1"});
    toolkit.sys.resources = {.system = 80, .user = 39, .graphics = 60};
    toolkit.tickTimers();
    EXPECT_FALSE(test::probe(d).iconPicture.visible());
    EXPECT_TRUE(test::probe(d).clockLabel.visible());
    EXPECT_EQ(test::probe(d).clockLabel.caption(), "09:05");
    EXPECT_EQ(test::probe(d).resourceLabel.caption(), " 39%");
    EXPECT_EQ(test::probe(d).resourceLabel.font().colour, 0x800080);
    toolkit.sys.resources = {.system = 100, .user = 100, .graphics = 100};
    toolkit.tickTimers();
    EXPECT_EQ(test::probe(d).resourceLabel.caption(), "100%");
    EXPECT_EQ(test::probe(d).resourceLabel.font().colour, 0xFF0000);

    test::probe(d).iconFormItem.click();  // back to the picture at the next tick
    EXPECT_TRUE(test::probe(d).clockLabel.visible());
    toolkit.tickTimers();
    EXPECT_TRUE(test::probe(d).iconPicture.visible());
    EXPECT_FALSE(test::probe(d).clockLabel.visible());
    EXPECT_FALSE(test::probe(d).resourceLabel.visible());
}

}  // namespace
}  // namespace zelpa
