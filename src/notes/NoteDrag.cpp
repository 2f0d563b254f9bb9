#include "notes/NoteDrag.h"

#include "platform/ui/Toolkit.h"

namespace zelpa {

namespace nl = notelayout;

void NoteDrag::pressOnPanel(int x, int y) {
    if (Dragging) return;
    Drag.rightGap = window_.width() - x;
    Drag.bottomGap = window_.height() - y;
    press(x, y);
}

void NoteDrag::pressInStrip(int x, int y) {
    if (Dragging) return;
    press(x, y);
}

void NoteDrag::press(int downX, int downY) {
    Drag.downX = downX;
    Drag.downY = downY;
    Drag.panelWidth = panel_.width();
    Drag.panelHeight = panel_.height();
    Dragging = true;
}

std::optional<nl::DragStep> NoteDrag::follow() {
    if (!Dragging) return std::nullopt;
    const nl::DragAction action =
        nl::dragActionAt(Drag.downX, Drag.downY, Drag.panelWidth, Drag.panelHeight);
    // The pointer is over the window where the window system shows it, which a
    // compositor that places windows itself may keep from the note's own place: the step
    // is worked out there, and an edge that the step leaves alone keeps the note's own
    // place, so that resizing on such a desktop does not store the compositor's place.
    const ui::Rect shown = window_.shownBounds();
    const nl::DragStep step = nl::dragStep(action, Drag, shown, window_.toolkit().cursorPos());
    ui::Rect next = step.window;
    if (next.left == shown.left) next.left = window_.left();
    if (next.top == shown.top) next.top = window_.top();
    window_.setBounds(next);
    // The panel follows every move, so what the drag uncovers shows the note and not an
    // empty window.
    panel_.setBounds({0, 0, window_.width(), window_.height()});
    return step;
}

}  // namespace zelpa
