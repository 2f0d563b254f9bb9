// The check box, the list box and the directory chooser of the toolkit model.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DirectoryChooser.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/TabSet.h"

namespace zelpa {
namespace {

// The form holds on to the toolkit, so the toolkit is declared first and is destroyed last.
struct Fixture : ::testing::Test {
    headless::HeadlessToolkit toolkit;
    ui::Form form{toolkit, ui::BorderStyle::Dialog};
};

using UiChoiceTest = Fixture;

TEST_F(UiChoiceTest, ACheckBoxClickFlipsTheMarkBeforeItsHandlerRuns) {
    ui::CheckBox box(&form);
    std::vector<bool> seen;
    // The handler reads the box itself, so the recorded values true, false show the state after
    // each flip, not before it.
    box.OnClick = [&] { seen.push_back(box.checked()); };
    box.click();
    box.click();
    box.setChecked(true);  // set by the program: no handler
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The box is still checked from the program's call above; a click on a disabled box neither
    // flips it nor runs the handler.
    box.setEnabled(false);
    box.click();
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiChoiceTest, AListBoxRemovesOnlyAnEntryThatIsThere) {
    ui::ListBox list(&form);
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    list.add("/a/");
    list.add("/b/");
    list.add("/a/");
    list.userSelect(1);
    EXPECT_EQ(list.itemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // Removal goes by index, so the two equal "/a/" entries both stay. Removing the selected entry
    // clears the selection to -1 instead of passing it to a neighbour.
    list.remove(list.itemIndex());
    EXPECT_EQ(list.items(), (std::vector<std::string>{"/a/", "/a/"}));
    EXPECT_EQ(list.itemIndex(), -1);
    list.remove(list.itemIndex());  // nothing selected: nothing happens
    list.remove(5);
    EXPECT_EQ(list.items().size(), 2u);
    list.setItemIndex(7);
    EXPECT_EQ(list.itemIndex(), -1);
}

TEST_F(UiChoiceTest, ChoosingAPlaceShowsItsTreeAndChoosingADirectoryAppendsTheSlash) {
    ui::DirectoryChooser chooser(&form);
    chooser.setPlaces({{"/home/u/", "/home/u/"}, {"/", "/"}, {"/media/u/USB/", "USB"}});
    std::vector<std::string> changes;
    chooser.OnChange = [&] { changes.push_back(chooser.directory()); };

    EXPECT_EQ(chooser.directory(), "");
    // The path also lies under "/", place 1, but the closer place "/media/u/USB/" is picked, and
    // the missing final slash is added.
    chooser.setDirectory("/media/u/USB/notes");  // by the program: no change event
    EXPECT_EQ(chooser.directory(), "/media/u/USB/notes/");
    EXPECT_EQ(chooser.placeIndex(), 2u);
    EXPECT_TRUE(changes.empty());

    chooser.userChoosePlace(1);
    // This directory lies under place 0, yet place 1 stays chosen: only setDirectory looks for a
    // matching place, not the user's choice within a tree.
    chooser.userChooseDirectory("/home/u/shared");
    EXPECT_EQ(chooser.placeIndex(), 1u);  // the tree stays where the user is
    chooser.userChoosePlace(0);
    // Neither the unknown place nor the empty directory below is reported, so three changes remain
    // from five user actions.
    chooser.userChoosePlace(9);  // no such place
    chooser.userChooseDirectory("");
    EXPECT_EQ(changes, (std::vector<std::string>{"/", "/home/u/shared/", "/home/u/"}));
}

TEST_F(UiChoiceTest, RadioButtonsOfOneParentAreExclusive) {
    ui::Panel group(&form);
    // The parent given to the constructor decides the group: a and b share the form, while the
    // third button belongs to the panel.
    ui::RadioButton a(&form), b(&form), other(&group);
    other.setChecked(true);
    a.setChecked(true);
    int clicks = 0;
    b.OnClick = [&] { ++clicks; };
    b.click();
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(b.checked());
    EXPECT_TRUE(other.checked());  // another parent, another group
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiChoiceTest, ATabSetRunsItsHandlerOnlyWhenTheUserChangesTheTab) {
    ui::TabSet tabs(&form);
    tabs.setTabs({"out", "in"});
    int clicks = 0;
    tabs.OnChange = [&] { ++clicks; };
    // Setting the index from the program is silent. Of the three choices below only the first
    // counts: the second names the current tab, and index 2 is past the end of two tabs.
    tabs.setTabIndex(0);
    tabs.choose(1);
    tabs.choose(1);
    tabs.choose(2);
    EXPECT_EQ(tabs.tabIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zelpa
