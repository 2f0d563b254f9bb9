// The input routing of every peer: the widget's mouse, key and focus events are
// translated into the control's entry points. The model decides what they mean (click
// order, shortcuts, which keys the widget may still act on); this only translates.
// Not yet: mouse wheel and drag-and-drop reach no control.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/Form.h"

namespace zelpa::qt {
namespace {

std::optional<ui::MouseButton> toButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return ui::MouseButton::Left;
        case Qt::RightButton:
            return ui::MouseButton::Right;
        case Qt::MiddleButton:
            return ui::MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

// Whether `ancestor` holds `w` somewhere below it.
bool holds(const QObject* ancestor, const QWidget* w) {
    for (const QObject* o = w ? w->parent() : nullptr; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

}  // namespace

bool WidgetPeer::eventFilter(QObject* watched, QEvent* event) {
    if (detached_ || !widget_ || !watched->isWidgetType()) return false;
    auto* source = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return mouseEvent(source, event);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return keyEvent(source, event);
        case QEvent::FocusIn:
            if (ui::Form* f = control_.form(); f && f->activeControl() != &control_) {
                QtToolkit::Dispatch d(toolkit_);
                f->setActiveControl(&control_);
            }
            return false;
        default:
            return false;
    }
}

bool WidgetPeer::mouseEvent(QWidget* source, QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint at = source == widget_ ? me->position().toPoint()
                                        : source->mapTo(widget_, me->position().toPoint());
    const ui::Shift s = toShift(me->modifiers());
    const bool consumed = !widgetUsesMouse();
    QtToolkit::Dispatch d(toolkit_);
    if (event->type() == QEvent::MouseMove) {
        control_.mouseMove(s, at.x(), at.y());
        return consumed;
    }
    const std::optional<ui::MouseButton> b = toButton(me->button());
    if (!b) return consumed;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            control_.userPress(*b, s, at.x(), at.y());
            break;
        case QEvent::MouseButtonDblClick:
            control_.userDoublePress(*b, s, at.x(), at.y());
            break;
        case QEvent::MouseButtonRelease:
            control_.userRelease(*b, s, at.x(), at.y());
            break;
        default:
            break;
    }
    return consumed;
}

bool WidgetPeer::keyEvent(QWidget* source, QEvent* event) {
    // A key a child did not take travels up to its parents: only the first widget that
    // gets it reports it.
    if (holds(source, QApplication::focusWidget())) return false;
    if (source != widget_) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    const std::uint16_t key = virtualKey(ke->key(), ke->modifiers());
    if (key == 0) return false;
    // A key held down repeats its presses only, as on the desktop the program knows.
    const bool release = event->type() == QEvent::KeyRelease;
    if (release && ke->isAutoRepeat()) return false;
    const ui::Shift s = toShift(ke->modifiers());
    QtToolkit::Dispatch d(toolkit_);
    // The model decides; a key it takes never reaches the widget.
    const bool taken = release ? control_.keyUp(key, s) : control_.keyDown(key, s);
    return taken || detached_;
}

}  // namespace zelpa::qt
