// The option items (DeskOptions) on the real desk window: each flips its setting between
// 0 and 1 and its caption says what the next click does, and the setting read at the
// start shows in the caption.
#include "DeskFixture.h"

namespace zelpa {
namespace {

// Each test starts a desk from a few settings lines, clicks menu items through the probe, then
// compares the setting held in the core with the item's caption. One test clicks two items on the
// same desk; the parameterised suite runs a double flip over a table of items. A table row names
// its setting by key, member pointer and item picker, so one test body serves them all.
class DeskOptionsTest : public DeskWindowTest {};

TEST_F(DeskOptionsTest, TheIconFormAndTopPositionItemsFlipTheirSettings) {
    // Icon Form is not among the lines and must start at 0, since one click takes it to 1; Top
    // Position starts at 1 and goes to 0.
    DeskWindow& d = ready({"Icon X=30", "Icon Y=40", "Top Position=1", "Resume=1"});
    test::probe(d).iconFormItem.click();
    test::probe(d).topPositionItem.click();
    EXPECT_EQ(utf8(test::probe(d).iconFormItem.caption()), "ｱｲｺﾝ：  ﾘｿｰｽ→普通(&G)");
    EXPECT_EQ(utf8(test::probe(d).topPositionItem.caption()), "ｳｲﾝﾄﾞｳ： 普通→ﾄｯﾌﾟ(&T)");
    EXPECT_EQ(d.core().settings.IconForm, 1);
    EXPECT_EQ(d.core().settings.TopPosition, 0);
}

struct OptionCase {
    const char* name;
    const char* key;  // the setting's key in the settings file
    std::int16_t DeskSettings::*flag;
    // A function rather than a reference, because the menu item exists only once the test has
    // started its desk.
    ui::MenuItem& (*item)(test::DeskProbe& probe);
    const char* captionWhenOff;  // what a click does when the flag is 0
    const char* captionWhenOn;
};

class OptionItem : public DeskWindowTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionItem, FlipsItsSettingBothWaysAndItsCaptionFollows) {
    const OptionCase& c = GetParam();
    // Starting from both values checks the caption built at the start as well as the one set by a
    // click.
    for (const int stored : {0, 1}) {
        DeskWindow& d = ready({std::string(c.key) + "=" + std::to_string(stored)});
        test::DeskProbe probe = test::probe(d);
        ui::MenuItem& item = c.item(probe);
        const auto captionFor = [&](int flag) {
            return std::string(flag == 1 ? c.captionWhenOn : c.captionWhenOff);
        };
        EXPECT_EQ(d.core().settings.*c.flag, stored) << c.key;
        EXPECT_EQ(utf8(item.caption()), captionFor(stored));
        item.click();
        EXPECT_EQ(d.core().settings.*c.flag, 1 - stored);
        EXPECT_EQ(utf8(item.caption()), captionFor(1 - stored));
        item.click();
        EXPECT_EQ(d.core().settings.*c.flag, stored);
        EXPECT_EQ(utf8(item.caption()), captionFor(stored));
        // Ends this pass's desk before the next one starts; d, probe and item must not be used
        // after it.
        desk.reset();
    }
}

// The test name is kept apart from the key because GoogleTest allows no spaces or dots in it, as
// in "No. PopUp".
INSTANTIATE_TEST_SUITE_P(
    DeskOptionsTest, OptionItem,
    ::testing::Values(
        OptionCase{"TopPosition", "Top Position", &DeskSettings::TopPosition,
                   [](test::DeskProbe& p) -> ui::MenuItem& { return p.topPositionItem; },
                   "ｳｲﾝﾄﾞｳ： 普通→ﾄｯﾌﾟ(&T)", "ｳｲﾝﾄﾞｳ： ﾄｯﾌﾟ→普通(&W)"},
        OptionCase{"IconForm", "Icon Form", &DeskSettings::IconForm,
                   [](test::DeskProbe& p) -> ui::MenuItem& { return p.iconFormItem; },
                   "ｱｲｺﾝ：  普通→ﾘｿｰｽ(&R)", "ｱｲｺﾝ：  ﾘｿｰｽ→普通(&G)"},
        OptionCase{"NumberPopUp", "No. PopUp", &DeskSettings::NoPopUp,
                   [](test::DeskProbe& p) -> ui::MenuItem& { return p.numberPopUpItem; },
                   "付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟOFF→ON(&P)", "付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟON→OFF(&P)"},
        OptionCase{"Resume", "Resume", &DeskSettings::Resume,
                   [](test::DeskProbe& p) -> ui::MenuItem& { return p.resumeItem; },
                   "レジューム OFF→ON(&A)", "レジューム ON→OFF(&A)"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zelpa
