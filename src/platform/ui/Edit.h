#pragma once

#include "platform/ui/TextControl.h"

namespace zelpa::ui {

// A one-line text field. Enter and Escape reach the handlers as key downs like any
// other key.
class Edit : public TextControl {
public:
    using TextControl::TextControl;

    // Whether the field draws its sunken frame.
    bool bordered() const { return bordered_; }
    void setBordered(bool v) {
        bordered_ = v;
        notify(Aspect::Options);
    }
    void selectAll() { setSelection(0, text().size()); }

private:
    bool bordered_ = true;
};

}  // namespace zelpa::ui
