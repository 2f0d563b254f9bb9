// A note's menu on its own: the states it shows for where the note stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notes/NoteMenu.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Form.h"

namespace zelpa {
namespace {

class NoteMenuTest : public ::testing::Test {
protected:
    std::vector<std::string> checked(const ui::MenuItem& submenu) {
        std::vector<std::string> out;
        for (const ui::MenuItem* i : submenu.items()) {
            if (i->checked()) out.push_back(cp932::toUtf8(i->caption()));
        }
        return out;
    }

    headless::HeadlessToolkit toolkit;
    ui::Form window{toolkit};
    NoteMenu menu{window};
};

using V = std::vector<std::string>;

TEST_F(NoteMenuTest, ANewMenuHasSAndColourNo2CheckedAndSendingOff) {
    EXPECT_EQ(checked(menu.sizeMenu), (V{"Ｓサイズ(&S)"}));
    EXPECT_EQ(checked(menu.colourMenu), (V{"付箋色\u3000No.2"}));
    EXPECT_FALSE(menu.sendItem.enabled());
}

TEST_F(NoteMenuTest, OneSizeAndOneColourAreCheckedAtATime) {
    menu.checkSize(notesizes::SizeMark::AllWidths);
    menu.checkColour(4);
    EXPECT_EQ(checked(menu.sizeMenu), (V{"全ての幅を合わせる(&O)"}));
    EXPECT_EQ(checked(menu.colourMenu), (V{"付箋色\u3000No.4"}));
}

TEST_F(NoteMenuTest, FittingThePictureTurnsTheStandardSizesOffAndBack) {
    menu.showFitPicture(true);
    EXPECT_TRUE(menu.fitPictureItem.checked());
    EXPECT_FALSE(menu.smallSizeItem.enabled());
    EXPECT_FALSE(menu.largeSizeItem.enabled());
    menu.showFitPicture(false);
    EXPECT_FALSE(menu.fitPictureItem.checked());
    EXPECT_TRUE(menu.mediumSizeItem.enabled());
}

TEST_F(NoteMenuTest, TheArrangementFollowsTheSizeItemAndTheDirection) {
    menu.checkSize(notesizes::SizeMark::AllSame);
    menu.checkArrangement(true);
    EXPECT_EQ(checked(menu.arrangeMenu), (V{"サイズを揃えて横詰め(&A)"}));
    menu.checkSize(notesizes::SizeMark::AllWidths);
    menu.checkArrangement(false);
    EXPECT_EQ(checked(menu.arrangeMenu), (V{"横幅だけ揃えて縦詰め(&W)"}));
    // A standard size matches no arrangement: the last mark stays.
    menu.checkSize(notesizes::SizeMark::Large);
    menu.checkArrangement(true);
    EXPECT_EQ(checked(menu.arrangeMenu), (V{"横幅だけ揃えて縦詰め(&W)"}));
}

TEST_F(NoteMenuTest, TheEditorItemNamesTheViewsEditorAndNeedsOne) {
    OptionValues options;
    options.ImageEditor = "paint";
    NoteTemplates templates;
    menu.showStates(false, options, templates);
    EXPECT_EQ(cp932::toUtf8(menu.editorItem.caption()), "テキストエディタ起動(&E)");
    EXPECT_FALSE(menu.editorItem.enabled());
    EXPECT_FALSE(menu.screenCaptureItem.enabled());
    menu.showStates(true, options, templates);
    EXPECT_EQ(cp932::toUtf8(menu.editorItem.caption()), "イメージ編集ソフト起動(&E)");
    EXPECT_TRUE(menu.editorItem.enabled());
}

TEST_F(NoteMenuTest, TheJapaneseInputItemOffersTheOtherState) {
    menu.showIme(true);
    EXPECT_EQ(cp932::toUtf8(menu.imeItem.caption()), "日本語 ON→OFF(&W)");
    menu.showIme(false);
    EXPECT_EQ(cp932::toUtf8(menu.imeItem.caption()), "日本語 OFF→ON(&W)");
}

}  // namespace
}  // namespace zelpa
