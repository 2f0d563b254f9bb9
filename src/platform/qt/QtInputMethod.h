#pragma once

// The input method's open or closed mode for a text control with the focus.
// Implements: fcitx5 over the session bus.
// Not yet: IBus (it has no call for this).

class QWidget;

namespace zelpa::ui {
class TextControl;
}

namespace zelpa::qt {

// Opens or closes the desktop's input method: fcitx5 over the session bus where it runs.
// IBus has no such call, and without an input method framework nothing happens.
void setInputMethodOpen(bool open);

// Applies the control's input-method mode each time `widget` receives the focus.
void followInputMethodMode(ui::TextControl& control, QWidget* widget);

}  // namespace zelpa::qt
