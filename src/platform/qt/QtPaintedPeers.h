#pragma once

// The peers of the kinds this backend paints itself: bevels (their lines in the
// desktop's dark and light shades) and images (a picture stretched, centred or at the
// top-left corner). The gauge, also painted, has its own QtGaugePeer.
// Not yet: an image's transparent colour is not honoured; metafile pictures are drawn
// as far as Qt reads them.

class QWidget;

namespace zelpa::ui {
class Control;
}

namespace zelpa::qt {

class QtToolkit;
class WidgetPeer;

// The peer of a bevel or an image; null for other kinds.
WidgetPeer* makePaintedPeer(QtToolkit& toolkit, ui::Control& control, QWidget* parent);

}  // namespace zelpa::qt
