#pragma once

#include "platform/ui/Controls.h"

namespace zelpa::ui {

// A panel that shows its caption centred in its font: a small number field.
class CaptionPanel : public Panel {
public:
    using Panel::Panel;
};

}  // namespace zelpa::ui
