// A note's menu on its own: the states it shows for where the note stands, the same whether
// its items were made before the states were set or only when they are looked at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notes/NoteMenu.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Form.h"

namespace zelpa {
namespace {

// Whether the items are made before the states are set (else when first looked at).
class NoteMenuTest : public ::testing::TestWithParam<bool> {
protected:
    // With the parameter true the items exist before the test body, and later state changes must
    // reach them in place. With false they are made at their first use and must take over the
    // states set until then.
    void SetUp() override {
        if (GetParam()) menu.items();
    }

    // Collects the captions of all checked items, so a comparison with a list of one also proves
    // that nothing else is checked. The captions are in code page 932 and are converted to match
    // the UTF-8 literals.
    std::vector<std::string> checked(const ui::MenuItem& submenu) {
        std::vector<std::string> out;
        for (const ui::MenuItem* i : submenu.items()) {
            if (i->checked()) out.push_back(cp932::toUtf8(i->caption()));
        }
        return out;
    }

    headless::HeadlessToolkit toolkit;
    ui::Form window{toolkit};
    // Declared after its window, so it is destroyed first, while the window it belongs to still
    // exists.
    NoteMenu menu{window};
};

using V = std::vector<std::string>;

TEST_P(NoteMenuTest, ANewMenuHasSAndColourNo2CheckedAndSendingOff) {
    EXPECT_EQ(checked(menu.items().sizeMenu), (V{"Ｓサイズ(&S)"}));
    EXPECT_EQ(checked(menu.items().colourMenu), (V{"付箋色\u3000No.2"}));
    EXPECT_FALSE(menu.items().sendItem.enabled());
}

// The new marks must also take away the defaults, S and colour 2, or the lists would hold two
// captions.
TEST_P(NoteMenuTest, OneSizeAndOneColourAreCheckedAtATime) {
    menu.checkSize(notesizes::SizeMark::AllWidths);
    menu.checkColour(4);
    EXPECT_EQ(checked(menu.items().sizeMenu), (V{"全ての幅を合わせる(&O)"}));
    EXPECT_EQ(checked(menu.items().colourMenu), (V{"付箋色\u3000No.4"}));
}

TEST_P(NoteMenuTest, FittingThePictureTurnsTheStandardSizesOffAndBack) {
    menu.showFitPicture(true);
    EXPECT_TRUE(menu.items().fitPictureItem.checked());
    EXPECT_FALSE(menu.items().smallSizeItem.enabled());
    EXPECT_FALSE(menu.items().largeSizeItem.enabled());
    menu.showFitPicture(false);
    EXPECT_FALSE(menu.items().fitPictureItem.checked());
    // Medium stands for the standard sizes here, as small and large did while they were off.
    EXPECT_TRUE(menu.items().mediumSizeItem.enabled());
}

TEST_P(NoteMenuTest, TheArrangementFollowsTheSizeItemAndTheDirection) {
    menu.checkSize(notesizes::SizeMark::AllSame);
    // The argument is the direction: true packs the notes sideways, false downwards. The size mark
    // set before it chooses which arrangement of that direction is meant.
    menu.checkArrangement(true);
    EXPECT_EQ(checked(menu.items().arrangeMenu), (V{"サイズを揃えて横詰め(&A)"}));
    menu.checkSize(notesizes::SizeMark::AllWidths);
    menu.checkArrangement(false);
    EXPECT_EQ(checked(menu.items().arrangeMenu), (V{"横幅だけ揃えて縦詰め(&W)"}));
    // A standard size matches no arrangement: the last mark stays.
    menu.checkSize(notesizes::SizeMark::Large);
    menu.checkArrangement(true);
    // The direction is now sideways, yet the downward mark of the widths arrangement is still the
    // one checked.
    EXPECT_EQ(checked(menu.items().arrangeMenu), (V{"横幅だけ揃えて縦詰め(&W)"}));
}

TEST_P(NoteMenuTest, TheEditorItemNamesTheViewsEditorAndNeedsOne) {
    OptionValues options;
    // Only the picture editor is named. The text editor stays unset, so the same options give a
    // disabled item in text view and an enabled one in picture view.
    options.ImageEditor = "paint";
    NoteTemplates templates;
    menu.showStates(false, options, templates);
    EXPECT_EQ(cp932::toUtf8(menu.items().editorItem.caption()), "テキストエディタ起動(&E)");
    EXPECT_FALSE(menu.items().editorItem.enabled());
    EXPECT_FALSE(menu.items().screenCaptureItem.enabled());
    menu.showStates(true, options, templates);
    EXPECT_EQ(cp932::toUtf8(menu.items().editorItem.caption()), "イメージ編集ソフト起動(&E)");
    EXPECT_TRUE(menu.items().editorItem.enabled());
}

TEST_P(NoteMenuTest, TheJapaneseInputItemOffersTheOtherState) {
    // The argument is the present state, and the caption shows the change a click would make: with
    // input on it reads ON→OFF.
    menu.showIme(true);
    EXPECT_EQ(cp932::toUtf8(menu.items().imeItem.caption()), "日本語 ON→OFF(&W)");
    menu.showIme(false);
    EXPECT_EQ(cp932::toUtf8(menu.items().imeItem.caption()), "日本語 OFF→ON(&W)");
}

TEST_P(NoteMenuTest, AKeyOfferedToTheShortcutsMakesTheItemsAndTheirKeysWork) {
    int small = 0;
    // The handler has to be attached in both runs: at once when the items already exist, otherwise
    // when the key below makes them.
    menu.whenMade([&](NoteMenuItems& items) { items.smallSizeItem.OnClick = [&] { ++small; }; });
    EXPECT_TRUE(window.handleShortCut('S', {.ctrl = true}));
    EXPECT_TRUE(menu.itemsMade());
    EXPECT_EQ(small, 1);
    // Fitting the picture turns S off, made or not.
    menu.showFitPicture(true);
    // A disabled item does not take its key, so the window reports it as unhandled and the count
    // stays at 1.
    EXPECT_FALSE(window.handleShortCut('S', {.ctrl = true}));
    EXPECT_EQ(small, 1);
}

TEST(NoteMenuMaking, ANewNoteMenuMakesNoItemsAndAMenuGoneIsNotMadeByAKey) {
    headless::HeadlessToolkit toolkit;
    ui::Form window{toolkit};
    {
        NoteMenu menu{window};
        // Setting states only records them. A note whose menu is never opened does not pay for its
        // items.
        menu.checkSize(notesizes::SizeMark::Large);
        menu.enableSend(true);
        EXPECT_FALSE(menu.itemsMade());
    }
    // The menu's maker went with it.
    EXPECT_FALSE(window.handleShortCut('S', {.ctrl = true}));
}

// Names the two runs after the parameter, in place of a bare number or true and false.
INSTANTIATE_TEST_SUITE_P(Items, NoteMenuTest, ::testing::Bool(), [](const auto& row) {
    return row.param ? "MadeFirst" : "MadeWhenLookedAt";
});

}  // namespace
}  // namespace zelpa
