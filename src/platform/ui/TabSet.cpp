/*
 * Holds the captions and the selected index, which is -1 exactly while there are no tabs. User
 * choices go through choose, which reuses the silent setter and adds OnChange.
 */
#include "platform/ui/TabSet.h"

#include <utility>

namespace zelpa::ui {

void TabSet::setTabs(std::vector<std::string> captions) {
    tabs_ = std::move(captions);
    // An index still in range is kept whatever the new captions are: index 2 survives three new
    // tabs but becomes 0 with two.
    if (tabs_.empty()) {
        tabIndex_ = -1;
    } else if (tabIndex_ < 0 || tabIndex_ >= count()) {
        tabIndex_ = 0;
    }
    notify(Aspect::Content);
    notify(Aspect::Selection);
}

void TabSet::setTab(int index, std::string caption) {
    if (index < 0 || index >= count()) return;
    tabs_[static_cast<std::size_t>(index)] = std::move(caption);
    notify(Aspect::Content);
}

void TabSet::setTabIndex(int index) {
    if (index < 0 || index >= count() || index == tabIndex_) return;
    tabIndex_ = index;
    notify(Aspect::Selection);
}

void TabSet::setUnselectedColour(Colour c) {
    unselectedColour_ = c;
    notify(Aspect::Options);
}

void TabSet::setAtTop(bool v) {
    atTop_ = v;
    notify(Aspect::Options);
}

void TabSet::choose(int index) {
    // setTabIndex does not report whether it changed anything, so its conditions are tested here
    // before OnChange may run.
    if (!enabled() || index < 0 || index >= count() || index == tabIndex_) return;
    setTabIndex(index);
    if (OnChange) OnChange();
}

}  // namespace zelpa::ui
