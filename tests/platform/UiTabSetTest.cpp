// The tab set's selection and change rule, and a form that sees keys before its controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabSet.h"

namespace zelpa {
namespace {

class UiTabSet : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        tabs.setTabs({"a", "b", "c"});
        // Set after setTabs, so filling the set cannot add to seen. The handler reads tabIndex()
        // itself, which shows whether the selection is already in place when it runs.
        tabs.OnChange = [&] { seen.push_back(tabs.tabIndex()); };
    }
    headless::HeadlessToolkit toolkit;
    ui::Form form{toolkit};
    ui::TabSet tabs{&form};
    std::vector<int> seen;  // the index OnChange saw
};

TEST_F(UiTabSet, TheUsersChoiceSelectsFirstAndThenRunsTheHandler) {
    EXPECT_EQ(tabs.tabIndex(), 0);
    // The handler sees 2 and not 0 because choose() moves the selection before calling OnChange.
    // Valid indexes here are 0 to 2; 3 and -1 are ignored, not clamped.
    tabs.choose(2);
    tabs.choose(2);  // the selected tab again: no change
    tabs.choose(3);  // no such tab
    tabs.choose(-1);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(tabs.tabIndex(), 2);
}

TEST_F(UiTabSet, TheProgramsSelectionIsSilentAndADisabledSetTakesNoChoice) {
    tabs.setTabIndex(1);
    // Past the last tab, so the call is ignored and 1 stays selected.
    tabs.setTabIndex(7);
    EXPECT_EQ(tabs.tabIndex(), 1);
    tabs.setEnabled(false);
    tabs.choose(0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(tabs.tabIndex(), 1);
}

TEST_F(UiTabSet, FewerTabsKeepTheSelectionInsideThemAndNoneLeaveNoSelection) {
    tabs.setTabIndex(2);
    tabs.setTabs({"x", "y"});
    // Index 2 does not exist among two tabs; the selection goes to the first tab, not to the
    // nearest one left, which would be 1.
    EXPECT_EQ(tabs.tabIndex(), 0);
    tabs.setTab(1, "z");
    tabs.setTab(5, "w");
    EXPECT_EQ(tabs.tabs(), (std::vector<std::string>{"x", "z"}));
    tabs.setTabs({});
    EXPECT_EQ(tabs.tabIndex(), -1);
}

class UiKeyPreview : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        form.OnKeyDown = [&](std::uint16_t& key, ui::Shift) {
            order.push_back("form down " + std::to_string(key));
            if (key == swallowed) key = 0;
        };
        form.OnKeyUp = [&](std::uint16_t& key, ui::Shift) {
            order.push_back("form up " + std::to_string(key));
        };
        edit.OnKeyDown = [&](std::uint16_t& key, ui::Shift) {
            order.push_back("edit down " + std::to_string(key));
        };
        edit.OnKeyUp = [&](std::uint16_t& key, ui::Shift) {
            order.push_back("edit up " + std::to_string(key));
        };
        item.OnClick = [&] { order.push_back("shortcut"); };
    }
    headless::HeadlessToolkit toolkit;
    ui::Form form{toolkit, ui::BorderStyle::Dialog};
    ui::Edit edit{&form};
    ui::PopupMenu menu{form};
    ui::MenuItem item{menu, "F1", {ui::keys::F1, {}}};
    // Key code that the form's OnKeyDown clears to 0, which keeps it from the edit. With the
    // default 0 the handler changes no key.
    std::uint16_t swallowed = 0;
    std::vector<std::string> order;
};

// Key preview is off until a form turns it on, so Right (39) sent to the edit runs just the edit's
// handlers.
TEST_F(UiKeyPreview, WithoutItTheFormsHandlersSeeOnlyItsOwnKeys) {
    edit.keyDown(ui::keys::Right, {});
    edit.keyUp(ui::keys::Right, {});
    EXPECT_EQ(order, (std::vector<std::string>{"edit down 39", "edit up 39"}));
}

TEST_F(UiKeyPreview, TheFormSeesTheKeyFirstAndAKeyItSwallowsGoesNoFurther) {
    form.setKeyPreview(true);
    swallowed = ui::keys::Left;
    EXPECT_FALSE(edit.keyDown(ui::keys::Right, {}));
    edit.keyUp(ui::keys::Right, {});
    EXPECT_TRUE(edit.keyDown(ui::keys::Left, {}));
    // A menu's shortcut still comes before the form.
    EXPECT_TRUE(edit.keyDown(ui::keys::F1, {}));
    // The form's own keys reach its handler once.
    form.keyDown(ui::keys::Up, {});
    // Right (39) passes the form and then the edit, both down and up. Left (37) stops at the form,
    // F1 logs only the shortcut, and Up (38), sent to the form itself, is not logged a second time
    // for the preview.
    EXPECT_EQ(order,
              (std::vector<std::string>{"form down 39", "edit down 39", "form up 39", "edit up 39",
                                        "form down 37", "shortcut", "form down 38"}));
}

}  // namespace
}  // namespace zelpa
