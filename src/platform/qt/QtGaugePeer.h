#pragma once

// A gauge's peer: a widget painting the bar, its background and the percentage.
// Implements: horizontal and vertical bars in the fore and back colours, the percentage
// text in the control's font.
// Not yet: the bar is drawn flat, without the desktop style's bevel.

#include <QColor>
#include <QString>
#include <QWidget>

#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/Gauge.h"

namespace zelpa::qt {

// Paints a gauge: the background in the control's colour, the covered part in the fore
// colour, and the percentage centred in the control's font.
class GaugeWidget : public QWidget {
public:
    explicit GaugeWidget(QWidget* parent);
    QColor fore;
    double fraction = 0;  // 0 .. 1
    bool horizontal = true;
    QString text;  // empty: none

protected:
    void paintEvent(QPaintEvent*) override;
};

class GaugePeer : public WidgetPeer {
public:
    GaugePeer(QtToolkit& toolkit, ui::Gauge& gauge, QWidget* parent);
    GaugeWidget* gaugeWidget() const;

protected:
    // The widget paints every pixel itself.
    bool fillsBackground() const override { return false; }
    void mirror(ui::Aspect aspect) override;

private:
    ui::Gauge& gauge_;
};

}  // namespace zelpa::qt
