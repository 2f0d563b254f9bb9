// Moving and resizing the note window with the mouse, and the menu on the right button.
#include <optional>

#include "notes/NoteWindow.h"

namespace zelpa {

namespace nl = notelayout;

void NoteWindow::notePanelMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    drag_.pressOnPanel(x, y);
}

// The control reports the point relative to itself; adding its position gives the parent's
// coordinates: (3, 4) on a control at (50, 2) becomes (53, 6).
void NoteWindow::stripControlMouseDown(const ui::Control& control, int x, int y) {
    drag_.pressInStrip(x + control.left(), y + control.top());
}

void NoteWindow::notePanelMouseMove(ui::Shift, int x, int y) {
    HintPopup = desk_.noPopUp();
    c_.notePanel.setShowHint(HintPopup == 1);
    c_.notePanel.setCursor(nl::cursorAt(x, y, c_.notePanel.width(), c_.notePanel.height()));
    const std::optional<nl::DragStep> step = drag_.follow();
    // Without a drag step only the hint and cursor change.
    if (!step) return;
    view_.followDrag(*step);
}

void NoteWindow::mouseUp(ui::MouseButton button) {
    // Released first, so neither the layout pass nor the menu runs with a drag still open.
    drag_.release();
    view_.layOut();
    buttonUp(button);
}

void NoteWindow::buttonUp(ui::MouseButton button) {
    if (button != ui::MouseButton::Right) return;
    const ui::Point p = toolkit().cursorPos();
    menu_.noteMenu.popup(p.x, p.y);
}

}  // namespace zelpa
