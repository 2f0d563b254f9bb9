/*
 * Turns mouse events on a note's controls into calls on the drag, the view and the menu. A press
 * starts the drag, each move asks it for a step and hands that to the view, and a release ends it
 * before the layout and a possible menu. The handlers capture this, so the object must live as
 * long as they can fire.
 */
#include "notes/NoteMouse.h"

#include <array>
#include <optional>

#include "notes/NoteLayout.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

namespace nl = notelayout;

NoteMouse::NoteMouse(ui::Form& window, const DeskCore& desk, const NoteControls& controls,
                     NoteDrag& drag, NoteView& view, NoteMenu& menu)
    : window_(window), desk_(desk), c_(controls), drag_(drag), view_(view), menu_(menu) {
    c_.notePanel.OnMouseDown = [this](ui::MouseButton, ui::Shift, int x, int y) {
        drag_.pressOnPanel(x, y);
    };
    // The number label and the view indicator lie in the strip: a press on them moves the
    // note.
    c_.numberLabel.OnMouseDown = [this](ui::MouseButton, ui::Shift, int x, int y) {
        pressInStrip(c_.numberLabel, x, y);
    };
    c_.viewIndicator.OnMouseDown = [this](ui::MouseButton, ui::Shift, int x, int y) {
        pressInStrip(c_.viewIndicator, x, y);
    };
    for (ui::Control* c :
         std::array<ui::Control*, 3>{&c_.notePanel, &c_.numberLabel, &c_.viewIndicator}) {
        c->OnMouseMove = [this](ui::Shift, int x, int y) { move(x, y); };
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift, int, int) { release(b); };
        c->OnDblClick = [this] { view_.switchView(); };
    }
    // A release over the text also ends the drag and lays the note out; the picture and the
    // template label below only open the menu.
    c_.textArea.OnMouseUp = [this](ui::MouseButton b, ui::Shift, int, int) { release(b); };
    // The menu opens on the right button anywhere on the note.
    for (ui::Control* c : std::array<ui::Control*, 2>{&c_.pictureImage, &c_.templateLabel}) {
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift, int, int) { buttonUp(b); };
    }
    c_.pictureImage.OnMouseMove = [this](ui::Shift, int, int) {
        c_.pictureImage.setCursor(ui::Cursor::Arrow);
    };
    // Clicking the picture keeps the keyboard commands working in picture view.
    c_.pictureImage.OnClick = [this] { c_.textArea.setFocus(); };
}

void NoteMouse::refreshHint() {
    // Read again on each move, so a changed setting takes effect without reopening the note.
    HintPopup = desk_.noPopUp();
    c_.notePanel.setShowHint(HintPopup == 1);
}

void NoteMouse::pressInStrip(const ui::Control& control, int x, int y) {
    // From the control's coordinates to its parent's: x 5 on a label whose left is 20 becomes 25.
    drag_.pressInStrip(x + control.left(), y + control.top());
}

void NoteMouse::move(int x, int y) {
    refreshHint();
    c_.notePanel.setCursor(nl::cursorAt(x, y, c_.notePanel.width(), c_.notePanel.height()));
    const std::optional<nl::DragStep> step = drag_.follow();
    // Without a step the view stays untouched.
    if (!step) return;
    view_.followDrag(*step);
}

void NoteMouse::release(ui::MouseButton button) {
    drag_.release();
    view_.layOut();
    buttonUp(button);
}

void NoteMouse::buttonUp(ui::MouseButton button) {
    if (button != ui::MouseButton::Right) return;
    // The handlers' x and y are relative to a control, but the menu opens at a screen position, so
    // the cursor is asked instead.
    const ui::Point p = window_.toolkit().cursorPos();
    menu_.popup(p.x, p.y);
}

}  // namespace zelpa
