#pragma once

#include <cstdint>

#include "notes/NoteControlSet.h"
#include "notes/NoteDrag.h"
#include "notes/NoteMenu.h"
#include "notes/NoteView.h"
#include "platform/ui/Form.h"
#include "store/DeskCore.h"

namespace zelpa {

// The mouse on a note: a press on the panel or in the strip starts a drag (NoteDrag),
// a move follows it and sets the cursor for the edge under the pointer, a release ends
// it and lays the note out, the right button opens the menu anywhere on the note, and a
// double click on the panel switches the view. The panel's hint shows as the desk's
// setting says.
class NoteMouse {
public:
    // Connects the mouse handlers of the note's controls.
    NoteMouse(ui::Form& window, const DeskCore& desk, const NoteControls& controls, NoteDrag& drag,
              NoteView& view, NoteMenu& menu);

    // The panel's hint on or off, as the desk's setting is now.
    void refreshHint();

private:
    friend class NoteWindowProbe;

    // A press on a control in the strip at (x, y) of the control.
    void pressInStrip(const ui::Control& control, int x, int y);
    void move(int x, int y);
    // The end of a drag, and the menu on the right button.
    void release(ui::MouseButton button);
    void buttonUp(ui::MouseButton button);

    ui::Form& window_;
    const DeskCore& desk_;
    NoteControls c_;
    NoteDrag& drag_;
    NoteView& view_;
    NoteMenu& menu_;
    std::int16_t HintPopup = 0;
};

}  // namespace zelpa
