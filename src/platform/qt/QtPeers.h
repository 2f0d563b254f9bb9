#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Control.h"

namespace zelpa::ui {
class Form;
}

namespace zelpa::qt {

class QtToolkit;

// The peer of a control: a Qt widget that mirrors the control and reports the user's
// mouse and keys back into it. A kind's peer adds its own content and options.
class WidgetPeer : public QObject, public ui::ControlPeer {
public:
    WidgetPeer(QtToolkit& toolkit, ui::Control& control, QWidget* widget);
    ~WidgetPeer() override;

    QWidget* widget() const { return widget_; }
    void changed(ui::Aspect aspect) override;
    // Shows every aspect of the control once, as it is when the peer is made.
    void mirrorAll();
    // The control is about to lose its peer: nothing is reported to it any more.
    void detach() { detached_ = true; }
    bool detached() const { return detached_; }

protected:
    virtual void mirror(ui::Aspect aspect);
    // The palette roles of the control's colour and its font's colour.
    virtual QPalette::ColorRole backgroundRole() const { return QPalette::Window; }
    virtual QPalette::ColorRole textRole() const { return QPalette::WindowText; }
    // Whether the widget fills its background with the control's colour.
    virtual bool fillsBackground() const { return true; }
    // Whether the widget itself also handles the mouse (a text area selects with it).
    virtual bool widgetUsesMouse() const { return false; }
    // Routes another widget's input (a text area's viewport) to this control as well.
    void watch(QWidget* w);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool mouseEvent(QWidget* source, QEvent* event);
    bool keyEvent(QWidget* source, QEvent* event);

    QtToolkit& toolkit_;
    ui::Control& control_;
    QPointer<QWidget> widget_;
    bool detached_ = false;
    bool mirroring_ = false;
};

// A form's peer: its top-level window. The window manager's moves and resizes, the
// window's activation and close requests go back into the form.
class FormPeer : public WidgetPeer {
public:
    FormPeer(QtToolkit& toolkit, ui::Form& form);

protected:
    void mirror(ui::Aspect aspect) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::WindowFlags flags() const;
    ui::Form& form_;
};

// Makes the peer of a control of any kind, its widget a child of `parent`.
WidgetPeer* makePeer(QtToolkit& toolkit, ui::Control& control, QWidget* parent);

}  // namespace zelpa::qt
