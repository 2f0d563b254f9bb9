// A note's layout and views on their own, over a bare window and the note's controls:
// the layout pass, the switch between text and picture view and the size the text view
// keeps meanwhile.
#include <gtest/gtest.h>

#include <cstdint>

#include "notes/NoteDrag.h"
#include "notes/NoteFixture.h"
#include "notes/NoteMenu.h"
#include "notes/NoteTemplates.h"
#include "notes/NoteView.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "store/NoteTable.h"

namespace zelpa {
namespace {

namespace nl = notelayout;

class NoteViewTest : public ::testing::Test {
protected:
    NoteViewTest() {
        // Wired as the note window wires them: every size change runs the pass again.
        window.OnResize = [this] { view.layOut(); };
        panel.OnResize = [this] { view.layOut(); };
        window.setBounds({100, 100, 200, 90});
        window.show();
        view.setTextViewSize(200, 90);
        picture.setPicture(ui::Picture::fromBitmapFile(notetest::bitmap(40, 20, 'B')));
        picture.hide();  // a note starts in text view
    }

    headless::HeadlessToolkit toolkit;
    ui::Form window{toolkit};
    ui::Panel panel{&window};
    ui::Bevel strip{&panel};
    ui::Label number{&panel};
    ui::Label templateLabel{&panel};
    ui::Image indicator{&panel};
    ui::Image picture{&panel};
    ui::Memo text{&panel};
    ui::Memo column{&panel};
    NoteMenu menu{window};
    NoteTemplates templates;
    NoteDrag drag{window, panel};
    NoteIcons icons;
    NoteRow row{};
    std::int32_t colour2 = 0x80FFFF;
    std::int16_t noteNumber = 7;
    NoteView view{
        window,    {panel, strip, number, templateLabel, indicator, picture, text, column},
        menu,      templates,
        drag,      icons,
        row,       colour2,
        noteNumber};
};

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
    EXPECT_TRUE(menu.fitPictureItem.enabled());
    EXPECT_EQ(cp932::toUtf8(panel.hint()), "付箋番号：7番　イメージ");
    // The picture takes the text area's place, the text area none.
    EXPECT_EQ(picture.bounds(), (ui::Rect{nl::kColumnLeft, nl::kColumnTop, 200 - 27, 90 - 8}));
    EXPECT_EQ(text.width(), 0);
    window.setBounds({100, 100, 300, 150});  // resized in picture view
    view.switchView();
    EXPECT_FALSE(picture.visible());
    EXPECT_EQ(row.NoteShowImage, 0);
    EXPECT_FALSE(menu.fitPictureItem.enabled());
    EXPECT_EQ(cp932::toUtf8(panel.hint()), "付箋番号：7番　テキスト");
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 200, 90}));
}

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
    EXPECT_TRUE(menu.fitPictureItem.checked());
    EXPECT_FALSE(strip.visible());
    const nl::Size fitted = nl::fittedWindow(40, 20);
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, fitted.width, fitted.height}));
    view.toggleFitPicture();
    EXPECT_FALSE(menu.fitPictureItem.checked());
    EXPECT_TRUE(strip.visible());
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 200, 90}));
}

TEST_F(NoteViewTest, ADragInPictureViewGivesTheTextViewOnlyTheSideItSet) {
    view.switchView();
    window.setBounds({100, 100, 250, 120});
    view.followDrag({.window = window.bounds(), .widthSet = true, .heightSet = false});
    view.switchView();
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 250, 90}));
}

}  // namespace
}  // namespace zelpa
