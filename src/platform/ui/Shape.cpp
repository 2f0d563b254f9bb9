/*
 * Stores the figure's kind and outline colour, notifying Aspect::Options only when a value
 * changes.
 */
#include "platform/ui/Shape.h"

namespace zelpa::ui {

void Shape::setKind(ShapeKind k) {
    if (k == kind_) return;
    kind_ = k;
    notify(Aspect::Options);
}

void Shape::setOutline(Colour c) {
    if (c == outline_) return;
    outline_ = c;
    notify(Aspect::Options);
}

}  // namespace zelpa::ui
