#include "platform/qt/QtGaugePeer.h"

#include <cmath>

#include <QPainter>

#include "platform/qt/QtText.h"

namespace zelpa::qt {

GaugeWidget::GaugeWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GaugeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (horizontal) {
        const int covered = static_cast<int>(std::lround(width() * fraction));
        p.fillRect(0, 0, covered, height(), fore);
    } else {
        const int covered = static_cast<int>(std::lround(height() * fraction));
        p.fillRect(0, height() - covered, width(), covered, fore);
    }
    if (!text.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text);
    }
}

GaugePeer::GaugePeer(QtToolkit& toolkit, ui::Gauge& gauge, QWidget* parent)
    : WidgetPeer(toolkit, gauge, new GaugeWidget(parent)), gauge_(gauge) {}

GaugeWidget* GaugePeer::gaugeWidget() const {
    return static_cast<GaugeWidget*>(widget_.data());
}

void GaugePeer::mirror(ui::Aspect aspect) {
    GaugeWidget* w = gaugeWidget();
    switch (aspect) {
        case ui::Aspect::Content:
        case ui::Aspect::Options: {
            const double span = static_cast<double>(gauge_.maxValue()) - gauge_.minValue();
            w->fraction = span > 0 ? (gauge_.progress() - gauge_.minValue()) / span : 0;
            w->horizontal = gauge_.horizontal();
            w->text =
                gauge_.showText() ? QStringLiteral("%1%").arg(gauge_.percentDone()) : QString();
            w->update();
            return;
        }
        case ui::Aspect::Colours:
            w->fore = toQColor(gauge_.foreColour());
            WidgetPeer::mirror(aspect);
            w->update();
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

}  // namespace zelpa::qt
