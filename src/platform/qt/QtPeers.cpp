/*
 * Connects model controls to Qt widgets in both directions. Towards the widget, changed raises
 * mirroring_ and hands one aspect to the virtual mirror, where derived peers treat some aspects
 * themselves and pass others to the base. Towards the model, eventFilter turns mouse, key and
 * focus events of watched widgets into control calls made within a toolkit Dispatch. FormPeer adds
 * window geometry, activation and closing, and reads mirroring_ so that its own updates do not
 * come back as user moves. Once detached_ is set, changes and events are ignored.
 */
#include "platform/qt/QtPeers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/qt/QtChoicePeers.h"
#include "platform/qt/QtChooserPeer.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtEditPeer.h"
#include "platform/qt/QtGaugePeer.h"
#include "platform/qt/QtMemoPeer.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"

namespace zelpa::qt {
namespace {

// Other buttons, such as back and forward, have no counterpart in the model and give an empty
// result, which mouseEvent does not report.
std::optional<ui::MouseButton> toButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return ui::MouseButton::Left;
        case Qt::RightButton: return ui::MouseButton::Right;
        case Qt::MiddleButton: return ui::MouseButton::Middle;
        default: return std::nullopt;
    }
}

// Whether `ancestor` holds `w` somewhere below it.
bool holds(const QObject* ancestor, const QWidget* w) {
    // The walk starts at the parent, so a widget does not hold itself, and a null `w` gives false.
    for (const QObject* o = w ? w->parent() : nullptr; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// A label's caption: "&" marks the accelerator letter and "&&" is an ampersand.
QString labelText(const std::string& caption) {
    const QString c = fromCp932(caption);
    QString out;
    for (qsizetype i = 0; i < c.size(); ++i) {
        if (c[i] == QLatin1Char('&')) {
            // "A && B" becomes "A & B" and "&Name" becomes "Name". The length test comes first, so
            // a lone "&" at the end is dropped without reading past the string.
            if (i + 1 < c.size() && c[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += c[i];
    }
    return out;
}

// The part of a hint shown as the tooltip: before a "|".
QString hintText(const std::string& hint) {
    const QString h = fromCp932(hint);
    const qsizetype bar = h.indexOf(QLatin1Char('|'));
    // "Save|Writes the file" gives "Save"; a hint without a bar is shown whole.
    return bar < 0 ? h : h.left(bar);
}

class PanelPeer : public WidgetPeer {
public:
    PanelPeer(QtToolkit& t, ui::Panel& panel, QWidget* parent)
        : WidgetPeer(t, panel, new QFrame(parent)), panel_(panel) {}

protected:
    void mirror(ui::Aspect a) override {
        if (a == ui::Aspect::Options) {
            auto* f = static_cast<QFrame*>(widget_.data());
            // Just the outer bevel decides the frame: none, raised or sunken. The line width is
            // set for the latter two, as a panel without a frame has no line.
            if (panel_.bevelOuter() == ui::BevelStyle::None) {
                f->setFrameStyle(QFrame::NoFrame);
            } else {
                f->setFrameStyle(QFrame::Panel | (panel_.bevelOuter() == ui::BevelStyle::Raised
                                                      ? QFrame::Raised
                                                      : QFrame::Sunken));
                f->setLineWidth(panel_.bevelWidth());
            }
            return;
        }
        // A panel's caption is not drawn yet.
        if (a == ui::Aspect::Caption) return;
        WidgetPeer::mirror(a);
    }

private:
    ui::Panel& panel_;
};

class GroupBoxPeer : public WidgetPeer {
public:
    GroupBoxPeer(QtToolkit& t, ui::GroupBox& box, QWidget* parent)
        : WidgetPeer(t, box, new QGroupBox(parent)), box_(box) {}

protected:
    void mirror(ui::Aspect a) override {
        if (a == ui::Aspect::Caption) {
            // The caption goes in with its "&" marks, since QGroupBox reads them as mnemonics
            // itself. A label needs labelText because QLabel without a buddy would show them.
            static_cast<QGroupBox*>(widget_.data())->setTitle(fromCp932(box_.caption()));
            return;
        }
        WidgetPeer::mirror(a);
    }

private:
    ui::GroupBox& box_;
};

// The lines of a bevel: a lowered box, a frame, or one edge line.
class BevelWidget : public QWidget {
public:
    explicit BevelWidget(QWidget* parent) : QWidget(parent) {}
    ui::BevelShape shape = ui::BevelShape::Box;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        // Lines are drawn up to and including their end points, so the far edges are at size minus
        // one.
        const int r = width() - 1, b = height() - 1;
        switch (shape) {
            case ui::BevelShape::Box:
                p.setPen(dark);
                p.drawLine(0, 0, r, 0);
                p.drawLine(0, 0, 0, b);
                p.setPen(light);
                p.drawLine(0, b, r, b);
                p.drawLine(r, 0, r, b);
                break;
            case ui::BevelShape::Frame:
                p.setPen(dark);
                // The light outline is the dark one shifted by one pixel right and down, which
                // makes the frame look engraved. Both are two pixels smaller than the widget in
                // drawRect's terms, leaving room for that shift and for the pen's own pixel.
                p.drawRect(0, 0, r - 1, b - 1);
                p.setPen(light);
                p.drawRect(1, 1, r - 1, b - 1);
                break;
            case ui::BevelShape::TopLine:
                p.setPen(dark);
                p.drawLine(0, 0, r, 0);
                p.setPen(light);
                p.drawLine(0, 1, r, 1);
                break;
            case ui::BevelShape::BottomLine:
                p.setPen(dark);
                p.drawLine(0, b - 1, r, b - 1);
                p.setPen(light);
                p.drawLine(0, b, r, b);
                break;
            case ui::BevelShape::LeftLine:
                p.setPen(dark);
                p.drawLine(0, 0, 0, b);
                p.setPen(light);
                p.drawLine(1, 0, 1, b);
                break;
            case ui::BevelShape::RightLine:
                p.setPen(dark);
                p.drawLine(r - 1, 0, r - 1, b);
                p.setPen(light);
                p.drawLine(r, 0, r, b);
                break;
        }
    }
};

class BevelPeer : public WidgetPeer {
public:
    BevelPeer(QtToolkit& t, ui::Bevel& bevel, QWidget* parent)
        : WidgetPeer(t, bevel, new BevelWidget(parent)), bevel_(bevel) {}

protected:
    // A bevel is only lines: what lies below shows through.
    bool fillsBackground() const override { return false; }
    void mirror(ui::Aspect a) override {
        if (a == ui::Aspect::Options) {
            // The cast holds because the constructor made this widget as a BevelWidget; the other
            // peers here rely on the same pairing.
            static_cast<BevelWidget*>(widget_.data())->shape = bevel_.shape();
            widget_->update();
            return;
        }
        WidgetPeer::mirror(a);
    }

private:
    ui::Bevel& bevel_;
};

class LabelPeer : public WidgetPeer {
public:
    LabelPeer(QtToolkit& t, ui::Label& label, QWidget* parent)
        : WidgetPeer(t, label, new QLabel(parent)), label_(label) {
        // Otherwise QLabel guesses the format, and a caption that looks like markup, such as
        // "<b>x</b>", would be shown as rich text.
        static_cast<QLabel*>(widget_.data())->setTextFormat(Qt::PlainText);
    }

protected:
    bool fillsBackground() const override { return !label_.transparent(); }
    void mirror(ui::Aspect a) override {
        auto* l = static_cast<QLabel*>(widget_.data());
        switch (a) {
            case ui::Aspect::Caption:
                l->setText(labelText(label_.caption()));
                return;
            case ui::Aspect::Options: {
                Qt::Alignment h = Qt::AlignLeft;
                if (label_.alignment() == ui::Alignment::Right) h = Qt::AlignRight;
                if (label_.alignment() == ui::Alignment::Center) h = Qt::AlignHCenter;
                // QLabel centres text vertically by default, so the top has to be asked for along
                // with the horizontal side.
                l->setAlignment(h | Qt::AlignTop);
                // Transparency arrives as an option, while the base sets the fill just for colours
                // and fonts. Without this line a change of transparency would wait for the next
                // colour or font change.
                l->setAutoFillBackground(fillsBackground());
                return;
            }
            default: WidgetPeer::mirror(a);
        }
    }

private:
    ui::Label& label_;
};

// Draws a picture stretched over the widget or at its own size.
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* parent) : QWidget(parent) {}
    QImage image;
    bool stretch = false;
    bool center = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (image.isNull()) return;
        QPainter p(this);
        // Stretching takes precedence over centring when both are set, and it does not keep the
        // picture's proportions.
        if (stretch) {
            p.drawImage(rect(), image);
        } else if (center) {
            // An 80 pixel picture in a width of 100 starts at 10; one of 120 starts at -10 and
            // loses 10 pixels on each side.
            p.drawImage(QPoint((width() - image.width()) / 2, (height() - image.height()) / 2),
                        image);
        } else {
            p.drawImage(QPoint(0, 0), image);
        }
    }
};

class ImagePeer : public WidgetPeer {
public:
    ImagePeer(QtToolkit& t, ui::Image& image, QWidget* parent)
        : WidgetPeer(t, image, new ImageWidget(parent)), image_(image) {}

protected:
    bool fillsBackground() const override { return false; }
    void mirror(ui::Aspect a) override {
        auto* w = static_cast<ImageWidget*>(widget_.data());
        switch (a) {
            case ui::Aspect::Content:
                // The widget keeps the converted picture, so paintEvent does not go back to the
                // model.
                w->image = toQImage(image_.picture());
                w->update();
                return;
            case ui::Aspect::Options:
                w->stretch = image_.stretch();
                w->center = image_.center();
                w->update();
                return;
            default: WidgetPeer::mirror(a);
        }
    }

private:
    ui::Image& image_;
};

class ButtonPeer : public WidgetPeer {
public:
    ButtonPeer(QtToolkit& t, ui::Button& button, QWidget* parent)
        : WidgetPeer(t, button, new QPushButton(parent)), button_(button) {
        auto* b = static_cast<QPushButton*>(widget_.data());
        // QPushButton emits clicked for the mouse and the keyboard alike, so this one connection
        // covers both ways of pressing. The signal does not pass through eventFilter, hence the
        // separate test of detached_.
        QObject::connect(b, &QPushButton::clicked, this, [this] {
            if (detached_) return;
            QtToolkit::Dispatch d(toolkit_);
            button_.press();
        });
    }

protected:
    QPalette::ColorRole backgroundRole() const override { return QPalette::Button; }
    QPalette::ColorRole textRole() const override { return QPalette::ButtonText; }
    bool fillsBackground() const override { return false; }
    // The button's own click (mouse or keyboard) presses it.
    bool reportsClicks() const override { return false; }
    // This makes mouseEvent return false after it has told the model, so QPushButton still
    // receives the press and release from which it builds its clicked signal.
    bool widgetUsesMouse() const override { return true; }
    void mirror(ui::Aspect a) override {
        auto* b = static_cast<QPushButton*>(widget_.data());
        switch (a) {
            case ui::Aspect::Caption:
                b->setText(fromCp932(button_.caption()));
                return;
            case ui::Aspect::Options:
                b->setDefault(button_.isDefault);
                return;
            default: WidgetPeer::mirror(a);
        }
    }

private:
    ui::Button& button_;
};

}  // namespace

// Nothing is mirrored yet: mirror is virtual, and a derived peer's part does not exist while this
// constructor runs. mirrorAll therefore has to be called after construction.
WidgetPeer::WidgetPeer(QtToolkit& toolkit, ui::Control& control, QWidget* widget)
    : toolkit_(toolkit), control_(control), widget_(widget) {
    watch(widget);
}

WidgetPeer::~WidgetPeer() = default;

// A peer may watch child widgets as well as its main one; mouseEvent and keyEvent tell them apart
// by their source.
void WidgetPeer::watch(QWidget* w) {
    w->installEventFilter(this);
    // Without tracking, Qt reports moves just while a button is held down.
    w->setMouseTracking(true);
}

void WidgetPeer::changed(ui::Aspect aspect) {
    if (detached_ || !widget_) return;
    // The old value is put back instead of false, because mirroring one aspect can lead to another
    // call of changed. The inner call must not clear the flag while the outer one is still at
    // work.
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    mirror(aspect);
    mirroring_ = wasMirroring;
}

void WidgetPeer::mirrorAll() {
    using ui::Aspect;
    // Visible comes last so that the widget appears with its place, colours and content already
    // set. Focus is left out: it is a request to take the focus, not a state to copy.
    for (Aspect a : {Aspect::Bounds, Aspect::Enabled, Aspect::Colours, Aspect::Fonts,
                     Aspect::Caption, Aspect::Hint, Aspect::Cursors, Aspect::Options,
                     Aspect::Content, Aspect::Selection, Aspect::Visible}) {
        changed(a);
    }
}

void WidgetPeer::mirror(ui::Aspect aspect) {
    QWidget* w = widget_;
    switch (aspect) {
        case ui::Aspect::Bounds: {
            const ui::Rect r = control_.bounds();
            w->setGeometry(r.left, r.top, r.width, r.height);
            break;
        }
        case ui::Aspect::Visible: w->setVisible(control_.visible()); break;
        case ui::Aspect::Enabled: w->setEnabled(control_.enabled()); break;
        case ui::Aspect::Colours:
        // Colours and fonts share this branch because the text colour belongs to the font in the
        // model but to the palette in Qt. The role functions are virtual, so a button colours its
        // Button and ButtonText roles.
        case ui::Aspect::Fonts: {
            QPalette p = w->palette();
            p.setColor(backgroundRole(), toQColor(control_.colour()));
            p.setColor(textRole(), toQColor(control_.font().colour));
            w->setPalette(p);
            w->setAutoFillBackground(fillsBackground());
            if (aspect == ui::Aspect::Fonts) w->setFont(toQFont(control_.font()));
            break;
        }
        case ui::Aspect::Hint:
            // An empty string removes a tooltip set earlier, so switching hints off takes effect.
            w->setToolTip(control_.showHint() ? hintText(control_.hint()) : QString());
            break;
        case ui::Aspect::Cursors:
            if (control_.cursor() == ui::Cursor::Default) {
                w->unsetCursor();
            } else {
                w->setCursor(toCursorShape(control_.cursor()));
            }
            break;
        case ui::Aspect::Focus: w->setFocus(Qt::OtherFocusReason); break;
        // A plain widget has nothing to show for these aspects; peers that do handle them in their
        // own mirror.
        case ui::Aspect::Caption:
        case ui::Aspect::Content:
        case ui::Aspect::Selection:
        case ui::Aspect::Options: break;
    }
}

bool WidgetPeer::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets Qt deliver the event as usual. The widget type test also guards the
    // cast below.
    if (detached_ || !widget_ || !watched->isWidgetType()) return false;
    auto* source = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: return mouseEvent(source, event);
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return keyEvent(source, event);
        case QEvent::FocusIn:
            // The focus may have come from the model through the Focus aspect. Comparing with the
            // active control keeps that from being sent back as a new activation.
            if (ui::Form* f = control_.form(); f && f->activeControl() != &control_) {
                QtToolkit::Dispatch d(toolkit_);
                f->setActiveControl(&control_);
            }
            return false;
        default: return false;
    }
}

bool WidgetPeer::mouseEvent(QWidget* source, QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    // The model expects positions relative to the main widget. An event at (3, 4) in a child
    // placed at (10, 5) is reported as (13, 9).
    const QPoint at = source == widget_ ? me->position().toPoint()
                                        : source->mapTo(widget_, me->position().toPoint());
    const ui::Shift s = toShift(me->modifiers());
    // A widget that does not use the mouse itself has the event stopped here, so Qt does not pass
    // it on to the parent, whose peer would report it again.
    const bool consumed = !widgetUsesMouse();
    QtToolkit::Dispatch d(toolkit_);
    if (event->type() == QEvent::MouseMove) {
        control_.mouseMove(s, at.x(), at.y());
        return consumed;
    }
    const std::optional<ui::MouseButton> b = toButton(me->button());
    // A release or press of an unmapped button is not reported, but it is still consumed like the
    // others.
    if (!b) return consumed;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A left press arms the click. A press of another button disarms it, so pressing the
            // right button while the left is held cancels the click.
            clickPending_ = *b == ui::MouseButton::Left;
            control_.mouseDown(*b, s, at.x(), at.y());
            break;
        case QEvent::MouseButtonDblClick:
            // The second press of a double-click is a double-click, then a press.
            clickPending_ = false;
            control_.dblClick();
            // The dblClick handler may have detached this peer, so the flag is read again before
            // the control is used.
            if (!detached_) control_.mouseDown(*b, s, at.x(), at.y());
            break;
        case QEvent::MouseButtonRelease: {
            // A click needs a left press that began on this widget and a release inside it.
            // Dragging out before letting go gives mouseUp alone.
            const bool click = *b == ui::MouseButton::Left && clickPending_ &&
                               reportsClicks() && widget_->rect().contains(at);
            // The flag is cleared before the model runs, so events handled during click do not
            // find a stale pending click.
            if (*b == ui::MouseButton::Left) clickPending_ = false;
            // The model sees click before mouseUp, and mouseUp is skipped if the click detached
            // the peer.
            if (click) control_.click();
            if (!detached_) control_.mouseUp(*b, s, at.x(), at.y());
            break;
        }
        default: break;
    }
    return consumed;
}

bool WidgetPeer::keyEvent(QWidget* source, QEvent* event) {
    // A key a child did not take travels up to its parents: only the first widget that
    // gets it reports it.
    if (holds(source, QApplication::focusWidget())) return false;
    // Keys are reported for the main widget alone, even though watched children pass through this
    // filter too.
    if (source != widget_) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    const std::uint16_t key = virtualKey(ke->key(), ke->modifiers());
    // Zero means that the key has no virtual key code for the model.
    if (key == 0 || !control_.enabled()) return false;
    const ui::Shift s = toShift(ke->modifiers());
    QtToolkit::Dispatch d(toolkit_);
    // Releases are handled before the shortcut test, so the release of a shortcut key still
    // reaches keyUp although its press was taken by the menu.
    if (event->type() == QEvent::KeyRelease) {
        control_.keyUp(key, s);
        return detached_;
    }
    // A key one of the form's menus takes as its shortcut does not reach the widget.
    if (ui::Form* f = control_.form(); f && f->handleShortCut(key, s)) return true;
    control_.keyDown(key, s);
    // The widget normally handles the key after the model. If the handler detached the peer, the
    // event stops here instead of reaching a widget that no longer stands for the control.
    return detached_;
}

FormPeer::FormPeer(QtToolkit& toolkit, ui::Form& form)
    : WidgetPeer(toolkit, form, new QWidget(nullptr)), form_(form) {
    // form_ is already initialised here, which flags relies on.
    widget_->setWindowFlags(flags());
    // An application-modal window blocks input to the program's other windows while it is shown.
    if (form.modal()) widget_->setWindowModality(Qt::ApplicationModal);
}

// Works out the window flags from the form's current options. The constructor and mirror both use
// it, so a change of border or stay-on-top leads to the same result as creating the form with it.
Qt::WindowFlags FormPeer::flags() const {
    Qt::WindowFlags f = form_.borderStyle() == ui::BorderStyle::None
                            ? Qt::Tool | Qt::FramelessWindowHint
                            : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (form_.stayOnTop()) f |= Qt::WindowStaysOnTopHint;
    return f;
}

void FormPeer::mirror(ui::Aspect aspect) {
    switch (aspect) {
        case ui::Aspect::Caption: widget_->setWindowTitle(fromCp932(form_.caption())); return;
        case ui::Aspect::Options:
            // Qt hides a window when its flags are set, so they are set just when they differ, and
            // visibility is noted beforehand to show the window again.
            if (widget_->windowFlags() != flags()) {
                const bool shown = widget_->isVisible();
                widget_->setWindowFlags(flags());
                if (shown) widget_->show();
            }
            return;
        case ui::Aspect::Visible:
            widget_->setVisible(form_.visible());
            // The toolkit is told after the window is hidden, and also when a form that was
            // already hidden is mirrored.
            if (!form_.visible()) toolkit_.formHidden(form_);
            return;
        default: WidgetPeer::mirror(aspect);
    }
}

bool FormPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_ || detached_) return WidgetPeer::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize: {
            // Geometry events caused by mirror itself, or arriving while the window is hidden, are
            // not the user's moves and must not overwrite the form's bounds.
            if (mirroring_ || !widget_->isVisible()) return false;
            // geometry leaves out the window frame, which matches the setGeometry call that
            // mirrors the bounds. Using frameGeometry would make the form drift by the frame's
            // size.
            const QRect g = widget_->geometry();
            const ui::Rect r{g.x(), g.y(), g.width(), g.height()};
            if (r != form_.bounds()) {
                QtToolkit::Dispatch d(toolkit_);
                form_.setBounds(r);
            }
            return false;
        }
        case QEvent::WindowActivate:
            // A form the model already holds active is not activated a second time.
            if (!form_.active()) {
                QtToolkit::Dispatch d(toolkit_);
                form_.activate();
            }
            return false;
        case QEvent::Close: {
            // The form decides whether it closes; the window only goes with it.
            event->ignore();
            QtToolkit::Dispatch d(toolkit_);
            form_.close();
            // Returning true keeps the event from the widget, so Qt does not hide the window by
            // itself. The window goes when the form's Visible aspect is mirrored.
            return true;
        }
        // Mouse, key and focus events on the window are treated as for other controls.
        default: return WidgetPeer::eventFilter(watched, event);
    }
}

WidgetPeer* makePeer(QtToolkit& toolkit, ui::Control& control, QWidget* parent) {
    if (auto* m = dynamic_cast<ui::Memo*>(&control)) return new MemoPeer(toolkit, *m, parent);
    if (auto* e = dynamic_cast<ui::Edit*>(&control)) return new EditPeer(toolkit, *e, parent);
    if (auto* g = dynamic_cast<ui::Gauge*>(&control)) return new GaugePeer(toolkit, *g, parent);
    if (auto* p = dynamic_cast<ui::Panel*>(&control)) return new PanelPeer(toolkit, *p, parent);
    if (auto* c = dynamic_cast<ui::CheckBox*>(&control)) return new CheckBoxPeer(toolkit, *c, parent);
    if (auto* l = dynamic_cast<ui::ListBox*>(&control)) return new ListBoxPeer(toolkit, *l, parent);
    if (auto* d = dynamic_cast<ui::DirectoryChooser*>(&control)) return new ChooserPeer(toolkit, *d, parent);
    if (auto* r = dynamic_cast<ui::RadioButton*>(&control)) return new RadioButtonPeer(toolkit, *r, parent);
    if (auto* t = dynamic_cast<ui::TabSet*>(&control)) return new TabSetPeer(toolkit, *t, parent);
    if (auto* g = dynamic_cast<ui::GroupBox*>(&control)) {
        return new GroupBoxPeer(toolkit, *g, parent);
    }
    if (auto* b = dynamic_cast<ui::Bevel*>(&control)) return new BevelPeer(toolkit, *b, parent);
    if (auto* l = dynamic_cast<ui::Label*>(&control)) return new LabelPeer(toolkit, *l, parent);
    if (auto* i = dynamic_cast<ui::Image*>(&control)) return new ImagePeer(toolkit, *i, parent);
    if (auto* b = dynamic_cast<ui::Button*>(&control)) return new ButtonPeer(toolkit, *b, parent);
    // A kind without a widget of its own still holds and places its children.
    return new WidgetPeer(toolkit, control, new QWidget(parent));
}

}  // namespace zelpa::qt
