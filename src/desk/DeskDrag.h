#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Toolkit.h"
#include "store/NoteTable.h"

namespace zelpa {

namespace test {
struct DeskProbe;
}

// Dragging the desk window by its icon, its title, or the clock and the percentage that
// lie over the icon: the grab point taken when the button goes down, the window following
// the pointer, its place stored when the button comes up, and the desk menu opened there
// on the right button.
class DeskDrag {
public:
    DeskDrag(ui::Toolkit& toolkit, ui::Form& desk, DeskState& state, ui::PopupMenu& menu);

    // The mouse handlers given to the icon's controls and the title. The clock and the
    // percentage answer at the positions of the icon's area under them.
    void attach(ui::Control& iconArea, ui::Control& iconPicture, ui::Control& titleLabel,
                ui::Label& clockLabel, ui::Label& resourceLabel);
    // A paste ends a drag that was under way.
    void end() { DeskDragging = 0; }

private:
    friend struct test::DeskProbe;

    void iconAreaMouseDown(int x, int y);
    void titleLabelMouseDown(int x, int y);
    void mouseMove();
    void mouseUp(ui::MouseButton button);

    ui::Toolkit& toolkit_;
    ui::Form& desk_;
    DeskState& state_;
    ui::PopupMenu& menu_;
    const ui::Control* iconArea_ = nullptr;  // the title lies below it

    std::int16_t GrabX = 0, GrabY = 0;
    std::int16_t DeskDragging = 0;
};

}  // namespace zelpa
