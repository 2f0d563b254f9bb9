// Moving and resizing the note window with the mouse, and the menu on the right button.
#include "notes/Husen.h"

namespace zelpa {

namespace nl = notelayout;

void TForm1::Panel1MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Dragging) return;
    Drag.rightGap = width() - x;
    Drag.bottomGap = height() - y;
    pressed(x, y);
}

// The number label and the view indicator lie in the strip: a press on them moves the
// note, whatever gaps the last press on the panel left.
void TForm1::Label1MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Dragging) return;
    pressed(x + Label1.left(), y + Label1.top());
}

void TForm1::Image2MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (Dragging) return;
    pressed(x + Image2.left(), y + Image2.top());
}

void TForm1::pressed(int downX, int downY) {
    Drag.downX = downX;
    Drag.downY = downY;
    Drag.panelWidth = Panel1.width();
    Drag.panelHeight = Panel1.height();
    Dragging = true;
}

void TForm1::Panel1MouseMove(ui::Shift, int x, int y) {
    HintPopup = desk_.GET_POP();
    Panel1.setShowHint(HintPopup == 1);
    Panel1.setCursor(nl::cursorAt(x, y, Panel1.width(), Panel1.height()));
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
    Panel1.setBounds({0, 0, width(), height()});
    if (step.widthSet) TextViewWidth = static_cast<std::int16_t>(width());
    if (step.heightSet) TextViewHeight = static_cast<std::int16_t>(height());
}

void TForm1::Panel1MouseUp(ui::MouseButton button, ui::Shift, int, int) {
    Dragging = false;
    FormResize();
    buttonUp(button);
}

void TForm1::Memo1MouseUp(ui::MouseButton button, ui::Shift, int, int) {
    Dragging = false;
    FormResize();
    buttonUp(button);
}

void TForm1::buttonUp(ui::MouseButton button) {
    if (button != ui::MouseButton::Right) return;
    const ui::Point p = toolkit().cursorPos();
    PopupMenu1.popup(p.x, p.y);
}

}  // namespace zelpa
