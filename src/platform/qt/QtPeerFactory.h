#pragma once

// Which peer shows a control: every kind of the model has one here. Kinds without a
// widget of their own (a shape, say) get a plain widget that holds their children.

class QWidget;

namespace zelpa::ui {
class Control;
}

namespace zelpa::qt {

class QtToolkit;
class WidgetPeer;

// Makes the peer of a control of any kind, its widget a child of `parent`.
WidgetPeer* makePeer(QtToolkit& toolkit, ui::Control& control, QWidget* parent);

}  // namespace zelpa::qt
