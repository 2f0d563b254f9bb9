#pragma once

#include <QAbstractButton>
#include <QImage>

#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/SpeedButton.h"

namespace zelpa::qt {

// Paints a flat tool button: its face raised while up, sunken while down, and the glyph
// part of its state in the middle.
class SpeedButtonWidget : public QAbstractButton {
public:
    explicit SpeedButtonWidget(QWidget* parent);
    QImage glyph;
    int glyphCount = 1;
    bool shownDown = false;

protected:
    void paintEvent(QPaintEvent*) override;
};

class SpeedButtonPeer : public WidgetPeer {
public:
    SpeedButtonPeer(QtToolkit& toolkit, ui::SpeedButton& button, QWidget* parent);
    SpeedButtonWidget* buttonWidget() const;

protected:
    bool fillsBackground() const override { return false; }
    bool widgetUsesMouse() const override { return true; }
    void mirror(ui::Aspect aspect) override;

private:
    ui::SpeedButton& button_;
};

}  // namespace zelpa::qt
