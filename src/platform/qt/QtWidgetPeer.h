#pragma once

// The base of every peer: a Qt widget mirroring one control.
// Implements: bounds, visibility, enabled state, colours, fonts, hints (the part before
// "|" as the tooltip), cursors and the focus; the input routing is in QtInput.cpp. The
// name and description a screen reader says follow the caption, the hint and the
// control's accessible name, for every kind.
// Not yet: the hint's second part (a status line) is shown nowhere.

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include "platform/qt/QtAccessible.h"
#include "platform/ui/Control.h"

namespace zelpa::qt {

class QtToolkit;

// The peer of a control: a Qt widget that mirrors the control and reports the user's
// mouse and keys back into it. A kind's peer adds its own content and options.
class WidgetPeer : public QObject, public ui::ControlPeer, private ToldReadersLater {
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
    // Whether the widget draws with the control's colours at all (a palette set costs
    // memory and time in every widget).
    virtual bool drawsInItsColours() const { return true; }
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
    // Showing every aspect at once, and the colours shown in it already.
    bool mirroringAll_ = false;
    bool coloursShown_ = false;

    // Tells the accessibility interface the control's name and description; a peer made
    // of several widgets gives its inner ones (a combo box's field) the name too.
    virtual void showReadableName();

private:
    // The names are given once a screen reader may read them.
    void tellReaders() override;
    bool namesWaiting_ = false;
};

}  // namespace zelpa::qt
