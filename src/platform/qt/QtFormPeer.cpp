#include "platform/qt/QtFormPeer.h"

#include <QCloseEvent>
#include <QWindow>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWorkspaces.h"
#include "platform/ui/Form.h"

namespace zelpa::qt {

FormPeer::FormPeer(QtToolkit& toolkit, ui::Form& form)
    : WidgetPeer(toolkit, form, new QWidget(nullptr)), form_(form) {
    widget_->setWindowFlags(flags());
    // Hints show over every window of the program, not only the active one.
    widget_->setAttribute(Qt::WA_AlwaysShowToolTips);
    giveAccessibleRole(widget_, form.borderStyle() == ui::BorderStyle::None ? QAccessible::Window
                                                                            : QAccessible::Dialog);
    if (form.modal()) widget_->setWindowModality(Qt::ApplicationModal);
}

Qt::WindowFlags FormPeer::flags() const {
    // Without CustomizeWindowHint the window system would add the buttons it likes.
    Qt::WindowFlags f =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (form_.borderStyle() == ui::BorderStyle::None) f = Qt::Tool | Qt::FramelessWindowHint;
    if (form_.stayOnTop()) f |= Qt::WindowStaysOnTopHint;
    return f;
}

void FormPeer::mirror(ui::Aspect aspect) {
    switch (aspect) {
        case ui::Aspect::Caption:
            widget_->setWindowTitle(fromCp932(form_.caption()));
            return;
        case ui::Aspect::Bounds: {
            // The program moving a shown window ends its wait for a placement.
            const ui::Rect r = form_.bounds();
            if (widget_->isVisible() && widget_->geometry().topLeft() != QPoint(r.left, r.top)) {
                awaitingPlacement_ = false;
            }
            WidgetPeer::mirror(aspect);
            // A dialog keeps the size the program gives it: a window manager offers no
            // maximise and no resizing frame for a window whose least and largest sizes
            // are one.
            if (form_.borderStyle() == ui::BorderStyle::Dialog) {
                widget_->setFixedSize(form_.width(), form_.height());
            }
            return;
        }
        case ui::Aspect::Options:
            if (widget_->windowFlags() != flags()) {
                const bool shown = widget_->isVisible();
                widget_->setWindowFlags(flags());
                if (shown) widget_->show();
            } else if (widget_->isVisible()) {
                mirrorWorkspaces(true);
            }
            return;
        case ui::Aspect::Visible:
            widget_->setVisible(form_.visible());
            if (!form_.visible()) toolkit_.formHidden(form_);
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

void FormPeer::mirrorWorkspaces(bool mapped) {
    const bool all = form_.onAllWorkspaces();
    // A mapped window is asked to change only when it does; one about to map gets its
    // hints when it is to be on every workspace, and loses them when it was before.
    if (mapped ? all == onAllWorkspaces_ : !all && !onAllWorkspaces_) return;
    showOnAllWorkspaces(*widget_, all, mapped);
    onAllWorkspaces_ = all;
}

bool FormPeer::eventFilter(QObject* watched, QEvent* event) {
    if (widget_ && watched == widget_->windowHandle()) {
        // Mapped: a window manager that put the window where asked reports nothing, and
        // whatever it reports from now on is a later move. (The window's input reaches
        // the widgets, which report it.)
        if (event->type() == QEvent::Expose) {
            awaitingPlacement_ = false;
            // A widget given new window flags (stay-on-top) gets its new native window
            // only after the show event, whose hints went to the old one: once mapped,
            // the window manager is asked as well.
            if (workspacesUnconfirmed_) {
                workspacesUnconfirmed_ = false;
                if (form_.onAllWorkspaces()) showOnAllWorkspaces(*widget_, true, true);
            }
        }
        return false;
    }
    if (watched != widget_ || detached_) return WidgetPeer::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Show:
            // Sent before the window maps, however it comes to be shown.
            if (!event->spontaneous()) {
                mirrorWorkspaces(false);
                workspacesUnconfirmed_ = form_.onAllWorkspaces();
            }
            awaitingPlacement_ = true;
            if (QWindow* window = widget_->windowHandle()) window->installEventFilter(this);
            return false;
        case QEvent::Move:
        case QEvent::Resize: {
            if (mirroring_ || !widget_->isVisible()) return false;
            const bool placing = awaitingPlacement_;
            if (event->type() == QEvent::Move) awaitingPlacement_ = false;
            const QRect g = widget_->geometry();
            const ui::Rect r{g.x(), g.y(), g.width(), g.height()};
            if (r != form_.shownBounds()) {
                const ui::WindowMove how =
                    placing ? ui::WindowMove::Placement : ui::WindowMove::Moved;
                toolkit_.deliver([&] { form_.windowSystemMoved(r, how); });
            }
            return false;
        }
        case QEvent::WindowActivate:
            if (!form_.active()) toolkit_.windowActivated(form_);
            return false;
        case QEvent::Close: {
            // The form decides whether it closes; the window only goes with it.
            event->ignore();
            toolkit_.deliver([&] { form_.close(); });
            return true;
        }
        default:
            return WidgetPeer::eventFilter(watched, event);
    }
}

}  // namespace zelpa::qt
