#pragma once

// The peer of a tab set: a QTabBar whose tabs stand at the bottom (or hang from the top),
// the selected one in the control's colour and the others in the unselected colour. A
// tab the user picks is reported to the model, which runs the change handler.
// Not yet: tabs scrolled out of a narrow bar are reached only with the bar's own arrows.

class QWidget;

namespace zelpa::ui {
class TabSet;
}

namespace zelpa::qt {

class QtToolkit;
class WidgetPeer;

WidgetPeer* makeTabSetPeer(QtToolkit& toolkit, ui::TabSet& tabs, QWidget* parent);

}  // namespace zelpa::qt
