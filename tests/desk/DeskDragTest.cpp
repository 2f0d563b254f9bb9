// Dragging the desk (DeskDrag) on the real desk window: by the title, by the clock and
// the percentage over the icon, after a place the window system imposed, and the menu on
// the right button.
#include "DeskFixture.h"

namespace zelpa {
namespace {

class DeskDragTest : public DeskWindowTest {};

TEST_F(DeskDragTest, DraggingMovesTheWindowAndStoresItsPlace) {
    DeskWindow& d = ready();
    test::probe(d).titleLabel.mouseDown(ui::MouseButton::Left, {}, 10,
                                        5);  // 5 below the label's top
    toolkit.cursor = {300, 200};
    test::probe(d).titleLabel.mouseMove({}, 10, 5);
    EXPECT_EQ(d.bounds(), (ui::Rect{290, 158, 35, 57}));
    test::probe(d).titleLabel.mouseUp(ui::MouseButton::Left, {}, 10, 5);
    EXPECT_EQ(d.core().desk.IconX, 290);
    EXPECT_EQ(d.core().desk.IconY, 158);
    EXPECT_EQ(test::probe(d).DeskDragging, 0);
    toolkit.cursor = {0, 0};
    test::probe(d).iconArea.mouseMove({}, 0, 0);  // no button down: no move
    EXPECT_EQ(d.left(), 290);
}

TEST_F(DeskDragTest, TheClockAndThePercentageAnswerTheMouse) {
    DeskWindow& d = ready({"Icon Form=1", "Icon X=100", "Icon Y=100"});
    ASSERT_TRUE(test::probe(d).resourceLabel.visible());
    test::probe(d).resourceLabel.dblClick();
    EXPECT_NE(d.pastedNote(1), nullptr);
    test::probe(d).clockLabel.mouseUp(ui::MouseButton::Right, {}, 4, 4);
    EXPECT_EQ(toolkit.popups.size(), 1u);
    // A drag from the percentage moves the desk as one from the icon does.
    test::probe(d).resourceLabel.mouseDown(ui::MouseButton::Left, {}, 5, 3);
    EXPECT_EQ(test::probe(d).GrabX, 6);
    EXPECT_EQ(test::probe(d).GrabY, 20);
    toolkit.cursor = {300, 200};
    test::probe(d).resourceLabel.mouseMove({}, 0, 0);
    test::probe(d).resourceLabel.mouseUp(ui::MouseButton::Left, {}, 0, 0);
    EXPECT_EQ(d.left(), 294);
    EXPECT_EQ(d.top(), 180);
    EXPECT_EQ(d.core().desk.IconX, 294);
}

TEST_F(DeskDragTest, TheDeskDraggedAfterAnImposedPlaceStoresWhereTheUserPutIt) {
    DeskWindow& d = ready({"Icon X=600", "Icon Y=400"});
    d.windowSystemMoved({32, 32, d.width(), d.height()}, ui::WindowMove::Placement);
    EXPECT_EQ((ui::Point{d.left(), d.top()}), (ui::Point{600, 400}));
    toolkit.cursor = {42, 42};
    test::probe(d).iconArea.mouseDown(ui::MouseButton::Left, {}, 10, 10);
    toolkit.cursor = {142, 92};
    test::probe(d).iconArea.mouseMove({}, 10, 10);
    test::probe(d).iconArea.mouseUp(ui::MouseButton::Left, {}, 10, 10);
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    const std::string ini = test::readFile(settingsDir.file("ZELPA.INI"));
    EXPECT_NE(ini.find("Icon X=132\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Icon Y=82\r\n"), std::string::npos) << ini;
}

}  // namespace
}  // namespace zelpa
