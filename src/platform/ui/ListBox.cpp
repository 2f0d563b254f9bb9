/*
 * Holds the entries and the selected index, which stays at -1 or on an existing entry.
 */
#include "platform/ui/ListBox.h"

namespace zelpa::ui {

void ListBox::add(std::string item) {
    items_.push_back(std::move(item));
    notify(Aspect::Content);
}

void ListBox::remove(int i) {
    if (i < 0 || i >= static_cast<int>(items_.size())) return;
    items_.erase(items_.begin() + i);
    // Goes even when another entry was removed, since later indices shift down.
    itemIndex_ = -1;
    notify(Aspect::Content);
}

void ListBox::clear() {
    items_.clear();
    itemIndex_ = -1;
    notify(Aspect::Content);
}

void ListBox::setItemIndex(int i) {
    if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
    if (i == itemIndex_) return;
    itemIndex_ = i;
    notify(Aspect::Selection);
}

void ListBox::userSelect(int i) {
    if (!enabled()) return;
    // Picking the selected entry again changes nothing here, yet click() still runs.
    setItemIndex(i);
    click();
}

}  // namespace zelpa::ui
