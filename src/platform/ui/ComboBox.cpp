/*
 * Keeps the entry list and notifies the peer after each change; choosing an entry edits the text
 * and leaves the list alone.
 */
#include "platform/ui/ComboBox.h"

#include <algorithm>

namespace zelpa::ui {

void ComboBox::setItem(std::size_t i, std::string cp932) {
    if (i < items_.size()) {
        items_[i] = std::move(cp932);
    } else {
        items_.push_back(std::move(cp932));
    }
    notify(Aspect::Options);
}

void ComboBox::insertItem(std::size_t i, std::string cp932) {
    // An index past the end is clamped: with three entries, inserting at 9 appends.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(i, items_.size())),
                  std::move(cp932));
    notify(Aspect::Options);
}

void ComboBox::clearItems() {
    items_.clear();
    notify(Aspect::Options);
}

void ComboBox::chooseItem(std::size_t i) {
    if (i >= items_.size()) return;
    userEdit(items_[i]);
}

}  // namespace zelpa::ui
