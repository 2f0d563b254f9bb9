#pragma once

#include <optional>

#include "notes/NoteLayout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace zelpa {

// Moving and resizing a note with the mouse: a press on the panel or on a control in its
// strip starts a drag, each move of the pointer moves the window or drags one or two of
// its edges (the press point decides which), and the release ends it. The panel follows
// the window at every move; the rest of the layout waits for the release.
class NoteDrag {
public:
    NoteDrag(ui::Form& window, ui::Panel& panel) : window_(window), panel_(panel) {}

    bool dragging() const { return Dragging; }
    // A press at (x, y) of the panel, which also records its gaps to the right and bottom
    // edges. A press while a drag is under way changes nothing.
    void pressOnPanel(int x, int y);
    // A press at (x, y) of the panel on a control in the strip: it moves the note,
    // whatever gaps the last press on the panel left.
    void pressInStrip(int x, int y);
    // The pointer moved: the step the drag takes, already applied to the window and the
    // panel; none without a press.
    std::optional<notelayout::DragStep> follow();
    void release() { Dragging = false; }

private:
    friend class NoteWindowProbe;

    void press(int downX, int downY);

    ui::Form& window_;
    ui::Panel& panel_;
    bool Dragging = false;
    notelayout::DragStart Drag;
};

}  // namespace zelpa
