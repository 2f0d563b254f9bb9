// A note's layout and views on their own, over a bare window and the note's controls:
// the layout pass, the switch between text and picture view and the size the text view
// keeps meanwhile.
#include <gtest/gtest.h>

#include <cstdint>

#include "notes/NoteFixture.h"
#include "notes/NoteView.h"
#include "notes/NoteViewFixture.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Memo.h"

namespace zelpa {
namespace {

namespace nl = notelayout;

// Drives the view of a note directly: the layout pass, the switch to the picture and back, and the
// fit to the picture. The window's size and the size remembered for the text view are kept apart,
// and most tests change one and check which of them comes back. The fixture runs the layout pass
// on each size change, so a test sees its result without asking.
class NoteViewTest : public ::testing::Test, protected notetest::ViewedNote {
protected:
    NoteViewTest() : ViewedNote(7) {
        window.setBounds({100, 100, 200, 90});
        window.show();
        // Sets the size that a return to text view gives the window; several tests below expect
        // these 200x90 back.
        view.setTextViewSize(200, 90);
        picture.setPicture(ui::Picture::fromBitmapFile(notetest::bitmap(40, 20, 'B')));
        picture.hide();  // a note starts in text view
    }
};

// The text area starts at 23,4 and leaves 4 pixels at the right and at the bottom, which makes the
// 27 and the 8 taken off the window's size.
TEST_F(NoteViewTest, TheLayoutPassGivesTheTextAreaTheRestOfThePanel) {
    window.setBounds({100, 100, 10, 10});  // below the smallest note
    view.layOut();
    const nl::Size minimum = nl::atLeastMinimum({10, 10});
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, minimum.width, minimum.height}));
    EXPECT_EQ(panel.bounds(), (ui::Rect{0, 0, minimum.width, minimum.height}));
    EXPECT_EQ(text.bounds(),
              (ui::Rect{nl::kColumnLeft, nl::kColumnTop, minimum.width - 27, minimum.height - 8}));
    EXPECT_EQ(column.width(), 0);
}

// A press in the strip starts the drag. Without that state the pass would raise 10x10 to the
// minimum.
TEST_F(NoteViewTest, NoLayoutPassRunsDuringADrag) {
    drag.pressInStrip(5, 30);
    window.setBounds({100, 100, 10, 10});
    view.layOut();
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 10, 10}));
}

TEST_F(NoteViewTest, ADoubleClickShowsThePictureAndTheTextViewGetsItsSizeBack) {
    view.switchView();
    EXPECT_TRUE(picture.visible());
    EXPECT_EQ(row.NoteShowImage, 1);
    EXPECT_TRUE(menu.items().fitPictureItem.enabled());
    EXPECT_EQ(cp932::toUtf8(panel.hint()), "付箋番号：7番　イメージ");
    // The picture takes the text area's place, the text area none.
    EXPECT_EQ(picture.bounds(), (ui::Rect{nl::kColumnLeft, nl::kColumnTop, 200 - 27, 90 - 8}));
    EXPECT_EQ(text.width(), 0);
    // This size belongs to the picture view here, so the switch back gives 200x90 and not 300x150.
    window.setBounds({100, 100, 300, 150});  // resized in picture view
    view.switchView();
    EXPECT_FALSE(picture.visible());
    EXPECT_EQ(row.NoteShowImage, 0);
    EXPECT_FALSE(menu.items().fitPictureItem.enabled());
    EXPECT_EQ(cp932::toUtf8(panel.hint()), "付箋番号：7番　テキスト");
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 200, 90}));
}

// The label decides, not the row: the row's request for the picture is reset to 0, and a later
// switch is refused as well.
TEST_F(NoteViewTest, ANoteWithATemplateStaysInTextViewWhateverItsRowSays) {
    templateLabel.setCaption("2");
    row.NoteShowImage = 1;
    view.restoreView();
    EXPECT_FALSE(picture.visible());
    EXPECT_EQ(row.NoteShowImage, 0);
    view.switchView();
    EXPECT_FALSE(picture.visible());
}

TEST_F(NoteViewTest, FittingThePictureSizesTheWindowToItAndReleasingRestoresTheTextView) {
    view.switchView();
    view.toggleFitPicture();
    EXPECT_TRUE(menu.items().fitPictureItem.checked());
    EXPECT_FALSE(strip.visible());
    const nl::Size fitted = nl::fittedWindow(40, 20);
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, fitted.width, fitted.height}));
    // The picture is still in view at this point; ending the fit alone brings the strip and the
    // 200x90 back.
    view.toggleFitPicture();
    EXPECT_FALSE(menu.items().fitPictureItem.checked());
    EXPECT_TRUE(strip.visible());
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 200, 90}));
}

TEST_F(NoteViewTest, ADragInPictureViewGivesTheTextViewOnlyTheSideItSet) {
    view.switchView();
    window.setBounds({100, 100, 250, 120});
    // Only the width was dragged, so 250 replaces the remembered 200 while the window's 120 is
    // ignored and 90 stays.
    view.followDrag({.window = window.bounds(), .widthSet = true, .heightSet = false});
    view.switchView();
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 250, 90}));
}

}  // namespace
}  // namespace zelpa
