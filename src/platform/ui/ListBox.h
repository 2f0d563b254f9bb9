#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace zelpa::ui {

// A list of text entries (code page 932) with at most one selected entry.
class ListBox : public Control {
public:
    using Control::Control;

    const std::vector<std::string>& items() const { return items_; }
    void add(std::string item);
    // Removes entry i (nothing when there is none); the selection goes.
    void remove(int i);
    void clear();
    // The selected entry, -1 for none.
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int i);
    // The user selected entry i (the peer reports it): the selection moves, then OnClick.
    void userSelect(int i);

protected:
    // The peer reports the widget's own choice; a press and release is no click here.
    bool clicksOnRelease() const override { return false; }

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

}  // namespace zelpa::ui
