/*
 * Draws shape controls with a small custom widget. ShapePeer copies the kind and colours from the
 * model into the widget's public fields and requests a repaint; paintEvent works from those copies
 * alone.
 */
#include "platform/qt/QtShapePeer.h"

#include <QPainter>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/Shape.h"

namespace zelpa::qt {
namespace {

class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(QWidget* parent) : QWidget(parent) {}
    ui::ShapeKind kind = ui::ShapeKind::Rectangle;
    QColor fill;
    QColor outline;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Only the rounded corners need smoothing.
        p.setRenderHint(QPainter::Antialiasing, kind == ui::ShapeKind::RoundRect);
        p.setPen(QPen(outline, 1));
        p.setBrush(fill);
        // The pen is centred on the path, so half a pixel of inset keeps the outline inside the
        // widget: 10 by 6 gives a path from 0.5 to 9.5 and from 0.5 to 5.5.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (kind == ui::ShapeKind::RoundRect) {
            // The corners' radius follows the smaller side, as a desktop's rounded box does.
            const qreal radius = std::min(width(), height()) / 4.0;
            // A 40 by 20 widget gets a radius of 5.
            p.drawRoundedRect(r, radius, radius);
        } else {
            p.drawRect(r);
        }
    }
};

class ShapePeer : public WidgetPeer {
public:
    ShapePeer(QtToolkit& t, ui::Shape& shape, QWidget* parent)
        : WidgetPeer(t, shape, new ShapeWidget(parent)), shape_(shape) {
        giveAccessibleRole(widget_, QAccessible::Graphic);  // a drawn shape, not a filler
    }

protected:
    bool fillsBackground() const override { return false; }
    void mirror(ui::Aspect a) override {
        auto* w = static_cast<ShapeWidget*>(widget_.data());
        switch (a) {
            case ui::Aspect::Colours:
            case ui::Aspect::Options:
                // Either aspect refreshes all three fields, so their order of arrival does not
                // matter.
                w->kind = shape_.kind();
                w->fill = toQColor(shape_.colour());
                w->outline = toQColor(shape_.outline());
                w->update();
                return;
            case ui::Aspect::Hint:
                // A shape has no caption to be read out, so its hint also serves as its name; the
                // base class still handles the hint afterwards.
                w->setAccessibleName(fromCp932(shape_.hint()));
                WidgetPeer::mirror(a);
                return;
            default:
                WidgetPeer::mirror(a);
        }
    }

private:
    ui::Shape& shape_;
};

}  // namespace

WidgetPeer* makeShapePeer(QtToolkit& toolkit, ui::Shape& shape, QWidget* parent) {
    return new ShapePeer(toolkit, shape, parent);
}

}  // namespace zelpa::qt
