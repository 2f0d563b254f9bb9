#include "platform/qt/QtSpeedButtonPeer.h"

#include <QButtonGroup>
#include <QPainter>

#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"

namespace zelpa::qt {

SpeedButtonWidget::SpeedButtonWidget(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // A grouped button is read as a radio button, checked while it is down: auto-exclusive
    // for the accessibility interface, in a group of its own that is not exclusive so
    // that the model alone says which button of the group is down.
    setAutoExclusive(true);
    auto* own = new QButtonGroup(this);
    own->setExclusive(false);
    own->addButton(this);
}

void SpeedButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    const bool sunken = shownDown || isDown();
    const QColor topLeft = sunken ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
    const QColor bottomRight = sunken ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
    const int r = width() - 1, b = height() - 1;
    p.setPen(topLeft);
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, b);
    p.setPen(bottomRight);
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
    if (glyph.isNull()) return;
    // The parts: up, disabled, down; a missing part shows the up one.
    const int partWidth = glyph.width() / std::max(glyphCount, 1);
    int part = 0;
    if (!isEnabled() && glyphCount > 1) part = 1;
    if (sunken && glyphCount > 2) part = 2;
    const QRect source(part * partWidth, 0, partWidth, glyph.height());
    p.drawImage(QPoint((width() - partWidth) / 2, (height() - glyph.height()) / 2), glyph, source);
}

SpeedButtonPeer::SpeedButtonPeer(QtToolkit& toolkit, ui::SpeedButton& button, QWidget* parent)
    : WidgetPeer(toolkit, button, new SpeedButtonWidget(parent)), button_(button) {
    QObject::connect(buttonWidget(), &QAbstractButton::clicked, this, [this] {
        if (detached_) return;
        toolkit_.deliver([&] { button_.press(); });
        // A grouped button stays as the model has it, whatever the click toggled.
        if (!detached_) changed(ui::Aspect::Options);
    });
}

SpeedButtonWidget* SpeedButtonPeer::buttonWidget() const {
    return static_cast<SpeedButtonWidget*>(widget_.data());
}

void SpeedButtonPeer::mirror(ui::Aspect aspect) {
    SpeedButtonWidget* w = buttonWidget();
    switch (aspect) {
        case ui::Aspect::Content:
            w->glyph = toQImage(button_.glyph());
            w->glyphCount = button_.glyphCount();
            w->update();
            return;
        case ui::Aspect::Options:
            w->shownDown = button_.down();
            w->setCheckable(button_.groupIndex() != 0);
            w->setChecked(button_.groupIndex() != 0 && button_.down());
            w->update();
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

}  // namespace zelpa::qt
