#include "platform/ui/TabSet.h"

namespace zelpa::ui {

void TabSet::setTabs(std::vector<std::string> tabs) {
    tabs_ = std::move(tabs);
    if (tabIndex_ >= static_cast<int>(tabs_.size())) tabIndex_ = tabs_.empty() ? -1 : 0;
    notify(Aspect::Content);
}

void TabSet::setTabIndex(int i) {
    if (i < -1 || i >= static_cast<int>(tabs_.size())) return;
    if (i == tabIndex_) return;
    tabIndex_ = i;
    notify(Aspect::Selection);
}

void TabSet::userSelect(int i) {
    if (!enabled() || i < 0 || i >= static_cast<int>(tabs_.size()) || i == tabIndex_) return;
    setTabIndex(i);
    click();
}

}  // namespace zelpa::ui
