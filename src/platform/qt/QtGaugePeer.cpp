/*
 * Draws a gauge from values copied out of the control. The peer's mirror() stores fraction,
 * direction, text and bar colour in the widget's fields and asks for a repaint. paintEvent() then
 * works from those fields, the palette and the font, without reading the control.
 */
#include "platform/qt/QtGaugePeer.h"

#include <cmath>

#include <QPainter>
#include <QRegion>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtText.h"

namespace zelpa::qt {

GaugeWidget::GaugeWidget(QWidget* parent) : QWidget(parent) {
    // Qt erases nothing beneath an opaque widget, so paintEvent must fill the whole rectangle each
    // time.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GaugeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor back = palette().color(QPalette::Window);
    p.fillRect(rect(), back);
    QRect covered;
    if (horizontal) {
        covered = QRect(0, 0, static_cast<int>(std::lround(width() * fraction)), height());
    } else {
        const int h = static_cast<int>(std::lround(height() * fraction));
        // A vertical bar grows from the bottom: height 50 at fraction 0.3 gives h = 15, starting
        // at y = 35.
        covered = QRect(0, height() - h, width(), h);
    }
    p.fillRect(covered, fore);
    if (!text.isEmpty()) {
        // The text in the text colour over the empty part and in the background colour over
        // the bar, so that it reads on a dark bar as on the empty part.
        p.setFont(font());
        const QRegion rest = QRegion(rect()).subtracted(covered);
        p.setClipRegion(rest);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, text);
        // This replaces the earlier clip, so the second drawing touches only the bar.
        p.setClipRect(covered);
        p.setPen(back);
        p.drawText(rect(), Qt::AlignCenter, text);
    }
}

GaugePeer::GaugePeer(QtToolkit& toolkit, ui::Gauge& gauge, QWidget* parent)
    : WidgetPeer(toolkit, gauge, new GaugeWidget(parent)), gauge_(gauge) {
    giveAccessibleRole(widget_, QAccessible::ProgressBar);
}

GaugeWidget* GaugePeer::gaugeWidget() const {
    return static_cast<GaugeWidget*>(widget_.data());
}

void GaugePeer::mirror(ui::Aspect aspect) {
    GaugeWidget* w = gaugeWidget();
    switch (aspect) {
        case ui::Aspect::Content:
        case ui::Aspect::Options: {
            const double span = static_cast<double>(gauge_.maxValue()) - gauge_.minValue();
            // With limits 20 and 120, progress 45 gives 25 / 100 = 0.25; equal limits give 0
            // instead of a division by zero.
            w->fraction = span > 0 ? (gauge_.progress() - gauge_.minValue()) / span : 0;
            w->horizontal = gauge_.horizontal();
            w->text =
                gauge_.showText() ? QStringLiteral("%1%").arg(gauge_.percentDone()) : QString();
            showAccessibleValue(w, gauge_.progress(), gauge_.minValue(), gauge_.maxValue());
            w->update();
            return;
        }
        case ui::Aspect::Colours:
            w->fore = toQColor(gauge_.foreColour());
            WidgetPeer::mirror(aspect);
            // The bar colour is a plain field outside the palette, so changing it triggers no
            // repaint by itself.
            w->update();
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

}  // namespace zelpa::qt
