#pragma once

// The peer of a shape: a rectangle or rounded rectangle painted in the control's colour
// with a one-pixel outline.
// Not yet: pen widths and styles other than a solid one-pixel line.

class QWidget;

namespace zelpa::ui {
class Shape;
}

namespace zelpa::qt {

class QtToolkit;
class WidgetPeer;

WidgetPeer* makeShapePeer(QtToolkit& toolkit, ui::Shape& shape, QWidget* parent);

}  // namespace zelpa::qt
