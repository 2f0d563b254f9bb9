/*
 * Moves the desk window with the mouse. The press handlers turn a position within a control into a
 * grab point relative to the window and set DeskDragging, mouseMove places the window from that
 * point, and mouseUp stores the place and ends the drag. attach must run first, since it wires the
 * handlers and sets iconArea_.
 */
#include "desk/DeskDrag.h"

#include <array>

#include "platform/text/Numbers.h"

namespace zelpa {

DeskDrag::DeskDrag(ui::Toolkit& toolkit, ui::Form& desk, DeskState& state, ui::PopupMenu& menu)
    : toolkit_(toolkit), desk_(desk), state_(state), menu_(menu) {}

void DeskDrag::attach(ui::Control& iconArea, ui::Control& iconPicture, ui::Control& titleLabel,
                      ui::Label& clockLabel, ui::Label& resourceLabel) {
    iconArea_ = &iconArea;
    for (ui::Control* c : std::array<ui::Control*, 2>{&iconArea, &iconPicture}) {
        c->OnMouseDown = [this](ui::MouseButton, ui::Shift, int x, int y) {
            iconAreaMouseDown(x, y);
        };
    }
    titleLabel.OnMouseDown = [this](ui::MouseButton, ui::Shift, int x, int y) {
        titleLabelMouseDown(x, y);
    };
    for (ui::Label* l : {&clockLabel, &resourceLabel}) {
        l->OnMouseDown = [this, l](ui::MouseButton, ui::Shift, int x, int y) {
            iconAreaMouseDown(x + l->left(), y + l->top());
        };
    }
    for (ui::Control* c : std::array<ui::Control*, 5>{&clockLabel, &resourceLabel, &iconArea,
                                                      &iconPicture, &titleLabel}) {
        c->OnMouseMove = [this](ui::Shift, int, int) { mouseMove(); };
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift, int, int) { mouseUp(b); };
    }
}

void DeskDrag::iconAreaMouseDown(int x, int y) {
    // A second button pressed during a drag leaves the grab point alone, so the window does not
    // jump.
    if (DeskDragging != 0) return;
    GrabX = numbers::clamp16(x);
    GrabY = numbers::clamp16(y);
    DeskDragging = 1;
}

void DeskDrag::titleLabelMouseDown(int x, int y) {
    if (DeskDragging != 0) return;
    GrabX = numbers::clamp16(x);
    // With an icon area 40 high, a press at y 5 in the title is kept as 45.
    GrabY = numbers::clamp16(y + iconArea_->height());
    DeskDragging = 1;
}

void DeskDrag::mouseMove() {
    if (DeskDragging != 1) return;
    // The screen position is used because positions within a control shift as the window moves.
    const ui::Point p = toolkit_.cursorPos();
    desk_.setBounds({p.x - GrabX, p.y - GrabY, desk_.width(), desk_.height()});
}

void DeskDrag::mouseUp(ui::MouseButton button) {
    state_.IconX = numbers::clamp16(desk_.left());
    state_.IconY = numbers::clamp16(desk_.top());
    DeskDragging = 0;
    // The menu opens on the right button, as it does on every window of the program.
    if (button == ui::MouseButton::Right) {
        const ui::Point p = toolkit_.cursorPos();
        menu_.popup(p.x, p.y);
    }
}

}  // namespace zelpa
