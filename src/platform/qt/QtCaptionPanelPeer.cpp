#include "platform/qt/QtCaptionPanelPeer.h"

#include <QPainter>

#include "platform/qt/QtText.h"

namespace zelpa::qt {

void CaptionPanelWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(contentsRect(), Qt::AlignCenter, text);
}

CaptionPanelPeer::CaptionPanelPeer(QtToolkit& toolkit, ui::CaptionPanel& panel, QWidget* parent)
    : WidgetPeer(toolkit, panel, new CaptionPanelWidget(parent)), panel_(panel) {}

void CaptionPanelPeer::mirror(ui::Aspect aspect) {
    auto* w = static_cast<CaptionPanelWidget*>(widget_.data());
    switch (aspect) {
        case ui::Aspect::Caption:
            w->text = fromCp932(panel_.caption());
            w->update();
            return;
        case ui::Aspect::Options:
            if (panel_.bevelOuter() == ui::BevelStyle::None) {
                w->setFrameStyle(QFrame::NoFrame);
            } else {
                w->setFrameStyle(QFrame::Panel |
                                 (panel_.bevelOuter() == ui::BevelStyle::Raised ? QFrame::Raised
                                                                                : QFrame::Sunken));
                w->setLineWidth(panel_.bevelWidth());
            }
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

}  // namespace zelpa::qt
