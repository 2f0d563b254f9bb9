/*
 * Carries each change of a control over to its Qt widget and keeps the name a screen reader says
 * in step with it. A change enters through changed(), which drops it once the peer is detached or
 * the widget is gone, and otherwise hands it to the virtual mirror(). mirroring_ is set meanwhile,
 * so that a kind's peer can tell the widget's own signals from the user's edits. mirrorAll() sends
 * a fixed run of aspects down the same path.
 */
#include "platform/qt/QtWidgetPeer.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/ui/Accessible.h"

namespace zelpa::qt {
namespace {

// The part of a hint shown as the tooltip: before a "|".
QString hintText(const std::string& hint) {
    const QString h = fromCp932(hint);
    // "Save|Saves the note" gives "Save"; a hint that starts with the bar gives an empty tooltip.
    const qsizetype bar = h.indexOf(QLatin1Char('|'));
    return bar < 0 ? h : h.left(bar);
}

}  // namespace

WidgetPeer::WidgetPeer(QtToolkit& toolkit, ui::Control& control, QWidget* widget)
    : toolkit_(toolkit), control_(control), widget_(widget) {
    watch(widget);
}

WidgetPeer::~WidgetPeer() {
    if (namesWaiting_) forgetReadersLater(this);
}

void WidgetPeer::watch(QWidget* w) {
    w->installEventFilter(this);
    // Without tracking, Qt sends mouse moves only while a button is held.
    w->setMouseTracking(true);
}

void WidgetPeer::changed(ui::Aspect aspect) {
    if (detached_ || !widget_) return;
    // Restored rather than cleared at the end: the call may come while mirroring_ is already set,
    // as when TextPeer reports a selection, and the outer caller still relies on it.
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    mirror(aspect);
    if (aspect == ui::Aspect::Caption || aspect == ui::Aspect::Hint) {
        if (mayBeRead()) {
            showReadableName();
        } else if (!namesWaiting_) {
            // Further caption or hint changes add no second request; tellReaders() reads the
            // control as it is by then.
            namesWaiting_ = true;
            tellReadersLater(this);
        }
    }
    mirroring_ = wasMirroring;
}

void WidgetPeer::tellReaders() {
    namesWaiting_ = false;
    if (!detached_ && widget_) showReadableName();
}

void WidgetPeer::showReadableName() {
    widget_->setAccessibleName(fromCp932(ui::readableName(control_)));
    widget_->setAccessibleDescription(fromCp932(ui::readableDescription(control_)));
    // A text area's or a list's scroll bars are read with the name of what they scroll.
    QList<QAbstractScrollArea*> areas = widget_->findChildren<QAbstractScrollArea*>();
    // findChildren() returns descendants only, so a widget that is itself a scroll area is added
    // by hand.
    if (auto* own = qobject_cast<QAbstractScrollArea*>(widget_.data())) areas.prepend(own);
    for (QAbstractScrollArea* area : areas) {
        const QString name =
            area->accessibleName().isEmpty() ? widget_->accessibleName() : area->accessibleName();
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            bar->setAccessibleName(name + QStringLiteral(" のスクロールバー"));
        }
    }
}

void WidgetPeer::mirrorAll() {
    using ui::Aspect;
    mirroringAll_ = true;
    coloursShown_ = false;
    // Colours come before Fonts so that one palette serves both, Content before Selection because
    // positions refer to the shown text, and Visible last so that the widget appears complete.
    for (Aspect a : {Aspect::Bounds, Aspect::Enabled, Aspect::Colours, Aspect::Fonts,
                     Aspect::Caption, Aspect::Hint, Aspect::Cursors, Aspect::Options,
                     Aspect::Content, Aspect::Selection, Aspect::Visible}) {
        changed(a);
    }
    mirroringAll_ = false;
    coloursShown_ = false;
}

void WidgetPeer::mirror(ui::Aspect aspect) {
    QWidget* w = widget_;
    switch (aspect) {
        case ui::Aspect::Bounds: {
            const ui::Rect r = control_.bounds();
            w->setGeometry(r.left, r.top, r.width, r.height);
            break;
        }
        case ui::Aspect::Visible:
            w->setVisible(control_.visible());
            break;
        case ui::Aspect::Enabled:
            w->setEnabled(control_.enabled());
            break;
        case ui::Aspect::Colours:
        case ui::Aspect::Fonts: {
            // Both colours are shown with either aspect; showing them all at once, the
            // font needs no second palette (setting one is far from free).
            if (drawsInItsColours() && (aspect == ui::Aspect::Colours || !coloursShown_)) {
                QPalette p = w->palette();
                p.setColor(backgroundRole(), toQColor(control_.colour()));
                p.setColor(textRole(), toQColor(control_.font().colour));
                w->setPalette(p);
                w->setAutoFillBackground(fillsBackground());
                // Stays false outside mirrorAll(), so a later change of Fonts alone still brings
                // the font's new colour into the palette.
                coloursShown_ = mirroringAll_;
            }
            if (aspect == ui::Aspect::Fonts) w->setFont(toQFont(control_.font()));
            break;
        }
        case ui::Aspect::Hint:
            w->setToolTip(control_.showHint() ? hintText(control_.hint()) : QString());
            break;
        case ui::Aspect::Cursors:
            if (control_.cursor() == ui::Cursor::Default) {
                w->unsetCursor();
            } else {
                w->setCursor(toCursorShape(control_.cursor()));
            }
            break;
        case ui::Aspect::Focus:
            w->setFocus(Qt::OtherFocusReason);
            break;
        // Nothing common to show here; a kind overrides mirror() for these, as TextPeer does for
        // Content and Selection.
        case ui::Aspect::Caption:
        case ui::Aspect::Content:
        case ui::Aspect::Selection:
        case ui::Aspect::Options:
            break;
    }
}

}  // namespace zelpa::qt
