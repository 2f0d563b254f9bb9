// Moving and resizing the note window with the mouse, and the menu on the right button.
#include "notes/NoteWindow.h"

namespace zelpa {

namespace nl = notelayout;

void NoteWindow::notePanelMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Dragging) return;
    Drag.rightGap = width() - x;
    Drag.bottomGap = height() - y;
    pressed(x, y);
}

// The number label and the view indicator lie in the strip: a press on them moves the
// note, whatever gaps the last press on the panel left.
void NoteWindow::numberLabelMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Dragging) return;
    pressed(x + numberLabel.left(), y + numberLabel.top());
}

void NoteWindow::viewIndicatorMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Dragging) return;
    pressed(x + viewIndicator.left(), y + viewIndicator.top());
}

void NoteWindow::pressed(int downX, int downY) {
    Drag.downX = downX;
    Drag.downY = downY;
    Drag.panelWidth = notePanel.width();
    Drag.panelHeight = notePanel.height();
    Dragging = true;
}

void NoteWindow::notePanelMouseMove(ui::Shift, int x, int y) {
    HintPopup = desk_.noPopUp();
    notePanel.setShowHint(HintPopup == 1);
    notePanel.setCursor(nl::cursorAt(x, y, notePanel.width(), notePanel.height()));
    if (!Dragging) return;
    const nl::DragAction action =
        nl::dragActionAt(Drag.downX, Drag.downY, Drag.panelWidth, Drag.panelHeight);
    // The pointer is over the window where the window system shows it, which a
    // compositor that places windows itself may keep from the note's own place: the step
    // is worked out there, and an edge that the step leaves alone keeps the note's own
    // place, so that resizing on such a desktop does not store the compositor's place.
    const ui::Rect shown = shownBounds();
    const nl::DragStep step = nl::dragStep(action, Drag, shown, toolkit().cursorPos());
    ui::Rect next = step.window;
    if (next.left == shown.left) next.left = left();
    if (next.top == shown.top) next.top = top();
    setBounds(next);
    // The rest of the layout waits for the release; the panel follows every move, so
    // what the drag uncovers shows the note and not an empty window.
    notePanel.setBounds({0, 0, width(), height()});
    if (step.widthSet) TextViewWidth = static_cast<std::int16_t>(width());
    if (step.heightSet) TextViewHeight = static_cast<std::int16_t>(height());
}

void NoteWindow::notePanelMouseUp(ui::MouseButton button, ui::Shift, int, int) {
    Dragging = false;
    windowResize();
    buttonUp(button);
}

void NoteWindow::textAreaMouseUp(ui::MouseButton button, ui::Shift, int, int) {
    Dragging = false;
    windowResize();
    buttonUp(button);
}

void NoteWindow::buttonUp(ui::MouseButton button) {
    if (button != ui::MouseButton::Right) return;
    const ui::Point p = toolkit().cursorPos();
    menu_.noteMenu.popup(p.x, p.y);
}

}  // namespace zelpa
