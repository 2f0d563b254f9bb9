/*
 * Shows a caption panel as a framed widget with its text centred, and gives it a name for screen
 * readers. The peer copies caption and bevel from the model when told which aspect changed, and
 * painting uses only those copies.
 */
#include "platform/qt/QtCaptionPanelPeer.h"

#include <QPainter>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtText.h"

namespace zelpa::qt {

void CaptionPanelWidget::paintEvent(QPaintEvent* event) {
    // The frame is drawn first; the caption then goes into contentsRect, the area inside it.
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(contentsRect(), Qt::AlignCenter, text);
}

CaptionPanelPeer::CaptionPanelPeer(QtToolkit& toolkit, ui::CaptionPanel& panel, QWidget* parent)
    : WidgetPeer(toolkit, panel, new CaptionPanelWidget(parent)), panel_(panel) {
    // A line of text in a frame, not a window.
    giveAccessibleRole(widget_, QAccessible::StaticText);
}

void CaptionPanelPeer::showReadableName() {
    WidgetPeer::showReadableName();
    // A field named for what it counts is read with what it shows: "先頭の付箋番号 3".
    if (!panel_.accessibleName().empty() && !panel_.caption().empty()) {
        // Replaces the name the base call set. With either part empty, the base's name stands.
        widget_->setAccessibleName(fromCp932(panel_.accessibleName() + " " + panel_.caption()));
    }
}

void CaptionPanelPeer::mirror(ui::Aspect aspect) {
    // The cast holds because the constructor makes the widget as a CaptionPanelWidget.
    auto* w = static_cast<CaptionPanelWidget*>(widget_.data());
    switch (aspect) {
        case ui::Aspect::Caption:
            w->text = fromCp932(panel_.caption());
            // The text is a plain member, so Qt does not know it changed and must be asked to
            // repaint.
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
