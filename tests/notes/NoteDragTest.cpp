// Moving and resizing a note with the mouse on its own, over a bare window and panel:
// the press decides what the drag does, the window and the panel follow the pointer, and
// nothing moves without a press or after the release.
#include <gtest/gtest.h>

#include <optional>

#include "notes/NoteDrag.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace zelpa {
namespace {

class NoteDragTest : public ::testing::Test {
protected:
    NoteDragTest() {
        window.setBounds(kPlace);
        panel.setBounds({0, 0, kPlace.width, kPlace.height});
    }

    static constexpr ui::Rect kPlace{100, 100, 180, 60};
    headless::HeadlessToolkit toolkit;
    ui::Form window{toolkit};
    ui::Panel panel{&window};
    NoteDrag drag{window, panel};
};

TEST_F(NoteDragTest, NothingMovesWithoutAPress) {
    toolkit.cursor = {300, 300};
    EXPECT_FALSE(drag.follow().has_value());
    EXPECT_EQ(window.bounds(), kPlace);
}

TEST_F(NoteDragTest, TheRightEdgeKeepsItsGapToThePointerAndThePanelFollows) {
    drag.pressOnPanel(178, 30);  // two pixels inside the right edge
    EXPECT_TRUE(drag.dragging());
    toolkit.cursor = {100 + 250, 140};
    const std::optional<notelayout::DragStep> step = drag.follow();
    ASSERT_TRUE(step.has_value());
    EXPECT_TRUE(step->widthSet);
    EXPECT_FALSE(step->heightSet);
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 250 + 2, 60}));
    EXPECT_EQ(panel.bounds(), (ui::Rect{0, 0, 250 + 2, 60}));
}

TEST_F(NoteDragTest, APressInTheStripMovesTheNoteWithoutResizingIt) {
    drag.pressInStrip(5, 30);
    toolkit.cursor = {155, 170};
    const std::optional<notelayout::DragStep> step = drag.follow();
    ASSERT_TRUE(step.has_value());
    EXPECT_FALSE(step->widthSet);
    EXPECT_FALSE(step->heightSet);
    EXPECT_EQ(window.bounds(), (ui::Rect{150, 140, 180, 60}));
}

TEST_F(NoteDragTest, APressDuringADragKeepsTheFirstPress) {
    drag.pressInStrip(5, 30);
    drag.pressOnPanel(178, 30);  // would drag the right edge
    toolkit.cursor = {155, 170};
    drag.follow();
    EXPECT_EQ(window.bounds(), (ui::Rect{150, 140, 180, 60}));
}

TEST_F(NoteDragTest, AfterTheReleaseThePointerMovesNothingUntilTheNextPress) {
    drag.pressInStrip(5, 30);
    drag.release();
    EXPECT_FALSE(drag.dragging());
    toolkit.cursor = {155, 170};
    EXPECT_FALSE(drag.follow().has_value());
    EXPECT_EQ(window.bounds(), kPlace);
    // The next press starts afresh: the panel grew meanwhile, and the press two pixels
    // inside its new right edge drags that edge.
    window.setBounds({100, 100, 200, 60});
    panel.setBounds({0, 0, 200, 60});
    drag.pressOnPanel(198, 30);
    toolkit.cursor = {330, 140};
    ASSERT_TRUE(drag.follow().has_value());
    EXPECT_EQ(window.width(), 230 + 2);
}

}  // namespace
}  // namespace zelpa
