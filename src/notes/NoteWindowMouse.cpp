// Moving and resizing the note window with the mouse, and the menu on the right button.
#include "notes/NoteWindow.h"

#include <cstdint>
#include <optional>

namespace zelpa {

namespace nl = notelayout;

void NoteWindow::notePanelMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    drag_.pressOnPanel(x, y);
}

// The number label and the view indicator lie in the strip: a press on them moves the
// note.
void NoteWindow::numberLabelMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    drag_.pressInStrip(x + numberLabel.left(), y + numberLabel.top());
}

void NoteWindow::viewIndicatorMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    drag_.pressInStrip(x + viewIndicator.left(), y + viewIndicator.top());
}

void NoteWindow::notePanelMouseMove(ui::Shift, int x, int y) {
    HintPopup = desk_.noPopUp();
    notePanel.setShowHint(HintPopup == 1);
    notePanel.setCursor(nl::cursorAt(x, y, notePanel.width(), notePanel.height()));
    const std::optional<nl::DragStep> step = drag_.follow();
    if (!step) return;
    view_.followDrag(*step);
}

void NoteWindow::notePanelMouseUp(ui::MouseButton button, ui::Shift, int, int) {
    drag_.release();
    windowResize();
    buttonUp(button);
}

void NoteWindow::textAreaMouseUp(ui::MouseButton button, ui::Shift, int, int) {
    drag_.release();
    windowResize();
    buttonUp(button);
}

void NoteWindow::buttonUp(ui::MouseButton button) {
    if (button != ui::MouseButton::Right) return;
    const ui::Point p = toolkit().cursorPos();
    menu_.noteMenu.popup(p.x, p.y);
}

}  // namespace zelpa
