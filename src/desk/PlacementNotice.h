#pragma once

#include "platform/ui/Toolkit.h"

namespace zelpa {

// The one message that tells, when the window system turns out not to put windows where
// asked, that the notes cannot be placed where they were. A window system that places
// windows itself shows this only once it has put a window elsewhere, some time after the
// window was shown; the notes and the desk keep their stored places all the same (the
// forms do not take such a place), so the message only says why they do not appear there.
class PlacementNotice {
public:
    explicit PlacementNotice(ui::Toolkit& toolkit) : toolkit_(toolkit) {}

    // Asked at every tick of the desk's timer; tells once at most.
    void tick();

private:
    ui::Toolkit& toolkit_;
    bool told_ = false;
    int placedElsewhereTicks_ = 0;
};

}  // namespace zelpa
