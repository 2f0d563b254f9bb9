#pragma once

// The peers of the plain kinds, each one Qt widget that does its own drawing.
// Implements: panels (a QLabel's frame with its bevel, the caption centred), group
// boxes (a QGroupBox with its caption), labels (plain text, "&" accelerators removed,
// alignment, transparency) and buttons (a QPushButton; its own click presses the
// button, by mouse or keyboard).
// Not yet: a label's accelerator letter is neither underlined nor does it move the focus.

class QWidget;

namespace zelpa::ui {
class Control;
}

namespace zelpa::qt {

class QtToolkit;
class WidgetPeer;

// The peer of a panel, group box, label or button; null for other kinds.
WidgetPeer* makePlainPeer(QtToolkit& toolkit, ui::Control& control, QWidget* parent);

}  // namespace zelpa::qt
