/*
 * Declares the framed widget that paints a panel's caption and the peer that keeps it in step with
 * its model.
 */
#pragma once

#include <QFrame>
#include <QString>

#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/CaptionPanel.h"

namespace zelpa::qt {

// Paints a panel's bevel and its caption centred.
class CaptionPanelWidget : public QFrame {
public:
    explicit CaptionPanelWidget(QWidget* parent) : QFrame(parent) {}
    // The caption already converted from code page 932; whoever changes it must also call
    // update().
    QString text;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CaptionPanelPeer : public WidgetPeer {
public:
    CaptionPanelPeer(QtToolkit& toolkit, ui::CaptionPanel& panel, QWidget* parent);

protected:
    void mirror(ui::Aspect aspect) override;
    void showReadableName() override;

private:
    ui::CaptionPanel& panel_;
};

}  // namespace zelpa::qt
