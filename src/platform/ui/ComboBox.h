#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/TextControl.h"

namespace zelpa::ui {

// A drop-down combo box: a one-line text field with a list below it. Choosing an entry
// of the list puts it into the field as the user's edit. The entries are code page 932
// and kept in the order they were put in.
class ComboBox : public TextControl {
public:
    using TextControl::TextControl;

    const std::vector<std::string>& items() const { return items_; }
    // Replaces entry i when it exists, else appends (i may be at most the entry count).
    void setItem(std::size_t i, std::string cp932);
    void insertItem(std::size_t i, std::string cp932);
    void clearItems();
    // The user chose entry i of the list.
    void chooseItem(std::size_t i);

protected:
    // Its widget reports its own presses; a release is no click of the model's.
    bool clicksOnRelease() const override { return false; }

private:
    std::vector<std::string> items_;
};

}  // namespace zelpa::ui
