// The desk's one-second timer: the placement message (PlacementNotice), the desk's colours
// and its picture or clock (DeskIconDisplay), the z-order hold, and the receiver's part
// (SentNoteReceiver).
#include "desk/DeskRules.h"
#include "desk/DeskWindow.h"

namespace zelpa {

void DeskWindow::deskTimerTick() {
    placementNotice_.tick();
    display_.followDesktop();

    if (!receiver_.tick()) return;

    const deskrules::TopHoldStep hold = deskrules::topHoldStep(Core.TopHold);
    Core.TopHold = hold.next;
    if (hold.setZOrder) setStayOnTop(Core.settings.TopPosition == 1);

    display_.show(Core.settings.IconForm);
}

}  // namespace zelpa
