#include "platform/qt/QtMemoPeer.h"

#include <algorithm>
#include <limits>
#include <string>

#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtInputMethod.h"
#include "platform/qt/QtText.h"

namespace zelpa::qt {
namespace {

int linesInSightAt(int height, int lineHeight) {
    return 2 * (std::max(0, height) / std::max(1, lineHeight) + 1) + 2;
}

}  // namespace

QWidget* MemoPeer::firstWidget(ui::Memo& memo, QWidget* parent) {
    // Every text that wraps at the area's width is shown by a light view until the first
    // touch (a long one in part, a short one whole); a screen reader that may read the
    // widgets reads a text widget holding the whole text.
    if (memo.wordWrap() && !mayBeRead()) return new MemoLightView(parent);
    return new QPlainTextEdit(parent);
}

MemoPeer::MemoPeer(QtToolkit& toolkit, ui::Memo& memo, QWidget* parent)
    : TextPeer(toolkit, memo, firstWidget(memo, parent)), memo_(memo) {
    if (auto* light = dynamic_cast<MemoLightView*>(widget_.data())) {
        light_ = light;
        // Drawn only while the peer and its memo are there.
        const auto dressing = [peer = QPointer<MemoPeer>(this)](auto step) {
            return [peer, step](QPlainTextEdit& s) {
                if (peer && !peer->detached()) (peer->*step)(s);
            };
        };
        light->setDress(
            {dressing(&MemoPeer::dressStandInOptions), dressing(&MemoPeer::dressStandInText)});
        markReadLater(light, true);
        followInputMethodMode(memo, light);
        return;
    }
    setUpEdit(edit());
}

void MemoPeer::setUpEdit(QPlainTextEdit* e) {
    watch(e->viewport());
    e->verticalScrollBar()->installEventFilter(this);
    e->setUndoRedoEnabled(true);
    // The right button belongs to the program's own menus, not to the widget's.
    e->setContextMenuPolicy(Qt::NoContextMenu);
    followInputMethodMode(memo_, e);
    QObject::connect(e, &QPlainTextEdit::textChanged, this, [this] { userChangedText(); });
    QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, this,
                     [this] { userMovedSelection(); });
    QObject::connect(e, &QPlainTextEdit::selectionChanged, this, [this] { userMovedSelection(); });
    QObject::connect(e->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                     [this] { rangeAsForWholeText(); });
}

QPlainTextEdit* MemoPeer::edit() const {
    if (light_) return nullptr;
    return static_cast<QPlainTextEdit*>(widget_.data());
}

void MemoPeer::applyOptions(QPlainTextEdit& e) const {
    e.setReadOnly(memo_.readOnly());
    e.setLineWrapMode(memo_.wordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    e.setTabChangesFocus(!memo_.wantTabs());
    e.setFrameStyle(memo_.borderless() ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

void MemoPeer::mirror(ui::Aspect aspect) {
    if (light_) {
        switch (aspect) {
            case ui::Aspect::Options:
                // A part is shown only where the lines wrap at the widget's width.
                if (!memo_.wordWrap()) {
                    handOver();
                    return;
                }
                // Keys reach the input method first, as they would on the text widget.
                light_->setAttribute(Qt::WA_InputMethodEnabled, !memo_.readOnly());
                if (light_->hasFocus()) setInputMethodOpen(memo_.imeOpen());
                // Drawn anew only for options that show: every note is told its options
                // again as it takes the focus while the notes come up.
                if (const LightOptions shown{memo_.readOnly(), memo_.borderless()};
                    shown != lightOptions_) {
                    lightOptions_ = shown;
                    light_->update();
                }
                return;
            case ui::Aspect::Content:
            case ui::Aspect::Selection:
                // A new text, or a selection it shows, draws the view anew.
                TextPeer::mirror(aspect);
                return;
            case ui::Aspect::Cursors:
                TextPeer::mirror(aspect);
                // The text cursor, as over the text widget's viewport.
                if (memo_.cursor() == ui::Cursor::Default) light_->setCursor(Qt::IBeamCursor);
                return;
            default:
                // The light view takes the cursor the text widget and its viewport would.
                TextPeer::mirror(aspect);
                return;
        }
    }
    QPlainTextEdit* e = edit();
    switch (aspect) {
        case ui::Aspect::Options:
            // A part is shown only where the lines wrap at the widget's width.
            if (showsPart_ && !memo_.wordWrap()) showWhole();
            applyOptions(*e);
            if (e->hasFocus()) setInputMethodOpen(memo_.imeOpen());
            return;
        case ui::Aspect::Cursors:
            WidgetPeer::mirror(aspect);
            if (memo_.cursor() == ui::Cursor::Default) {
                e->viewport()->unsetCursor();
            } else {
                e->viewport()->setCursor(toCursorShape(memo_.cursor()));
            }
            return;
        default:
            TextPeer::mirror(aspect);
    }
}

bool MemoPeer::isTouch(QObject* watched, const QEvent* event) const {
    if (event->type() == beforeReadingEvent()) return true;
    if (edit() && watched == edit()->verticalScrollBar()) {
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::DragEnter:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

bool MemoPeer::eventFilter(QObject* watched, QEvent* event) {
    if (retired_ && watched == retired_) {
        // The rest of the input that handed over (the press after its shortcut check, the
        // release after its press), from a view no longer shown.
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
                forwardMouse(event);
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::InputMethod:
                if (edit()) QCoreApplication::sendEvent(edit(), event);
                return true;
            default:
                return false;
        }
    }
    if (light_ && watched == light_) {
        if (detached_) return false;
        if (isTouch(watched, event)) return handOverWith(event);
        if (event->type() == QEvent::FocusIn) {
            // The text widget is made for a focus that stays (the first key goes to it), not
            // for each note the focus passes through as the notes come up.
            QTimer::singleShot(0, this, [this] {
                if (light_ && !detached_ && light_->hasFocus()) handOver();
            });
        } else if ((event->type() == QEvent::Resize || event->type() == QEvent::FontChange) &&
                   linesInSight() > partLines_ && !showInLight()) {
            handOver();
            return false;
        }
        return TextPeer::eventFilter(watched, event);
    }
    const bool touch = isTouch(watched, event);
    if (showsPart_) {
        if (touch) {
            showWhole();
        } else if ((event->type() == QEvent::Resize || event->type() == QEvent::FontChange) &&
                   linesInSight() > partLines_ && !showPart()) {
            // More lines can be in sight now than the part holds, and the text has no more.
            showWhole();
        }
    }
    // Once touched, the text stays whole.
    if (touch) touched_ = true;
    // The scroll bar's own input is its own, not the memo's.
    if (edit() && watched == edit()->verticalScrollBar()) return false;
    return TextPeer::eventFilter(watched, event);
}

QString MemoPeer::widgetText() const {
    // A part is always of the model's text as it is now (a change of it is shown anew).
    return showsPart_ || light_ ? fromModel(memo_.text()) : edit()->toPlainText();
}

int MemoPeer::linesInSight() const {
    // The control's height, not the widget's: a widget not yet shown has a size of its own.
    return linesInSightAt(memo_.height(), widget_->fontMetrics().height());
}

std::optional<MemoPeer::PartCut> MemoPeer::cutPart() const {
    // Once the user has touched the text it stays whole, and where a screen reader may
    // read the widget it holds all of it.
    if (touched_ || !memo_.wordWrap() || mayBeRead()) return std::nullopt;
    const std::string& text = memo_.text();
    PartCut part;
    part.lines = linesInSight();
    // A line feed byte is never part of a two-byte character.
    std::size_t cut = std::string::npos;
    for (int n = 0; n < part.lines; ++n) {
        cut = text.find('\n', n == 0 ? 0 : cut + 1);
        if (cut == std::string::npos) return std::nullopt;
    }
    part.end = cut;
    if (part.end > 0 && text[part.end - 1] == '\r') --part.end;
    part.linesLeftOut = 0;
    for (std::size_t at = text.find('\n', cut); at != std::string::npos;
         at = text.find('\n', at + 1)) {
        ++part.linesLeftOut;
    }
    return part;
}

bool MemoPeer::showsPartOfModelText() {
    if (light_) {
        if (lightShown_ && partRevision_ == memo_.textRevision()) return true;
        partSelection_ = {0, 0};
        if (showInLight()) return true;
        handOver();
        return false;
    }
    if (showsPart_ && partRevision_ == memo_.textRevision()) return true;
    partSelection_ = {0, 0};
    if (showPart()) return true;
    if (showsPart_) {
        // The text that was shown in part is to be shown whole: the widget holds a part,
        // which the usual comparison would not tell.
        showsPart_ = false;
        markReadLater(edit(), false);
        edit()->clear();
    }
    return false;
}

bool MemoPeer::showInLight() {
    if (!memo_.wordWrap() || mayBeRead()) return false;
    const std::optional<PartCut> part = cutPart();
    partRevision_ = memo_.textRevision();
    lightShown_ = true;
    if (part) {
        partLines_ = part->lines;
        linesLeftOut_ = part->linesLeftOut;
        lightPartEnd_ = part->end;
    } else {
        // The whole text: no size needs more lines than it has.
        partLines_ = std::numeric_limits<int>::max();
        linesLeftOut_ = 0;
        lightPartEnd_ = std::string::npos;
    }
    light_->setLinesLeftOut(linesLeftOut_);
    light_->setShowsWhole(!part);
    light_->update();
    return true;
}

std::string_view MemoPeer::lightPart() const {
    return std::string_view(memo_.text()).substr(0, lightPartEnd_);
}

void MemoPeer::dressStandInOptions(QPlainTextEdit& s) const {
    applyOptions(s);
    // The bar first, so that the lines are laid out at the width beside it.
    s.verticalScrollBar()->setRange(0, linesLeftOut_);
}

void MemoPeer::dressStandInText(QPlainTextEdit& s) const {
    // The part is made from the model each time it is drawn: a note drawn again seldom
    // needs it, and a hundred notes would each hold their lines in sight twice.
    const QString part = fromModel(lightPart());
    // Into the document itself: the widget's own way would also place its caret, laying
    // out the first and last paragraphs once more, for a caret that is never shown.
    s.document()->setPlainText(part);
    const auto [start, end] = partSelection_;
    // Only a selection shows: the stand-in draws no caret, and a caret in the light view
    // lies in its first line, in sight without scrolling.
    if (start == end) return;
    QTextCursor c = s.textCursor();
    c.setPosition(std::min(start, static_cast<int>(part.size())));
    c.setPosition(std::min(end, static_cast<int>(part.size())), QTextCursor::KeepAnchor);
    s.setTextCursor(c);
}

void MemoPeer::handOver() {
    if (!light_) return;
    MemoLightView* light = light_;
    auto* e = new QPlainTextEdit(light->parentWidget());
    light_ = nullptr;
    lightShown_ = false;
    touched_ = true;
    markReadLater(light, false);
    const bool hadFocus = light->window()->focusWidget() == light;
    widget_ = e;
    watch(e);
    setUpEdit(e);
    e->stackUnder(light);
    QWidget::setTabOrder(light, e);
    // In its place and shown before the text goes in, as when a part is made whole: the
    // text is laid out once, at the size it is shown at.
    changed(ui::Aspect::Bounds);
    changed(ui::Aspect::Visible);
    // A long text's scroll bar shown first (the text is longer than the area holds), not on
    // a later turn of the event loop: the text is laid out at the width beside it, and the
    // touch that made the widget may be on the bar. A whole text's bar is shown only when
    // its lines do not fit, as the light view drew it.
    const bool whole = light->showsWhole();
    e->verticalScrollBar()->setRange(0, whole ? 0 : std::max(1, linesLeftOut_));
    QResizeEvent resize(e->size(), e->size());
    QCoreApplication::sendEvent(e, &resize);
    mirrorAll();
    if (whole) {
        // The bar shown now if the text needs it, the lines laid out again beside it.
        QCoreApplication::sendEvent(e, &resize);
    }
    layOutLinesInSight(*e);
    if (hadFocus) e->setFocus(Qt::OtherFocusReason);
    light->hide();
    retired_ = light;
    light->deleteLater();
}

bool MemoPeer::handOverWith(QEvent* event) {
    const bool beforeReading = event->type() == beforeReadingEvent();
    handOver();
    QPlainTextEdit* e = edit();
    if (beforeReading || !e) return true;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            QCoreApplication::sendEvent(e, event);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            forwardMouse(event);
            return true;
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(event);
            const QPoint at = we->position().toPoint();
            QWidget* target = e->childAt(at);
            if (!target) target = e;
            QWheelEvent copy(target->mapFrom(e, at), we->globalPosition(), we->pixelDelta(),
                             we->angleDelta(), we->buttons(), we->modifiers(), we->phase(),
                             we->inverted(), we->source(), we->pointingDevice());
            QCoreApplication::sendEvent(target, &copy);
            event->setAccepted(copy.isAccepted());
            return true;
        }
        default:
            // A drag goes on to the text widget now under it with its next move.
            event->ignore();
            return true;
    }
}

void MemoPeer::forwardMouse(QEvent* event) {
    QPlainTextEdit* e = edit();
    if (!e) return;
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint at = me->position().toPoint();
    QWidget* target = e->childAt(at);
    if (!target) target = e;
    QMouseEvent copy(me->type(), target->mapFrom(e, at), me->scenePosition(), me->globalPosition(),
                     me->button(), me->buttons(), me->modifiers(), me->pointingDevice());
    copy.setTimestamp(me->timestamp());
    QCoreApplication::sendEvent(target, &copy);
    event->setAccepted(copy.isAccepted());
}

bool MemoPeer::showPart() {
    QPlainTextEdit* e = edit();
    if (e->lineWrapMode() != QPlainTextEdit::WidgetWidth) return false;
    const std::optional<PartCut> part = cutPart();
    if (!part) return false;
    const std::string& text = memo_.text();
    partRevision_ = memo_.textRevision();
    partLines_ = part->lines;
    linesLeftOut_ = part->linesLeftOut;
    showsPart_ = true;
    markReadLater(e, true);
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    e->setPlainText(fromModel(std::string_view(text).substr(0, part->end)));
    const auto [start, end] = partSelection_;
    if (start != 0 || end != 0) {
        QTextCursor c = e->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
    mirroring_ = wasMirroring;
    rangeAsForWholeText();
    return true;
}

void MemoPeer::showWhole() {
    if (!showsPart_) return;
    QPlainTextEdit* e = edit();
    const QString text = fromModel(memo_.text());
    showsPart_ = false;
    touched_ = true;
    markReadLater(e, false);
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    e->setPlainText(text);
    const auto [start, end] = partSelection_;
    QTextCursor c = e->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    layOutLinesInSight(*e);
    mirroring_ = wasMirroring;
}

void MemoPeer::rangeAsForWholeText() {
    if (!showsPart_ || rangeAdjusting_ || !edit()) return;
    // The widget counts the lines of the part; the paragraphs left out are at least one
    // line each, and the bar's handle stays at the top until the first touch.
    QScrollBar* bar = edit()->verticalScrollBar();
    rangeAdjusting_ = true;
    bar->setRange(bar->minimum(), bar->maximum() + linesLeftOut_);
    rangeAdjusting_ = false;
}

void MemoPeer::setWidgetText(const QString& text) {
    if (light_) handOver();
    edit()->setPlainText(text);
}

std::pair<int, int> MemoPeer::widgetSelection() const {
    if (showsPart_ || light_) return partSelection_;
    const QTextCursor c = edit()->textCursor();
    return {c.selectionStart(), c.selectionEnd()};
}

void MemoPeer::setWidgetSelection(int start, int end) {
    if (light_) {
        // A selection within the first line is drawn in the light view; any other makes
        // the text widget, to scroll to it as the widget would.
        // A line feed byte is never part of a two-byte character.
        const std::string_view part = lightPart();
        const qsizetype firstLineEnd = fromModel(part.substr(0, part.find('\n'))).size();
        if (std::max(start, end) <= firstLineEnd) {
            // Drawn anew when the selection it shows changes (the caret it does not draw).
            const auto shown = [](std::pair<int, int> s) {
                return s.first == s.second
                           ? std::pair(0, 0)
                           : std::pair(std::min(s.first, s.second), std::max(s.first, s.second));
            };
            if (shown(partSelection_) != shown({start, end})) light_->update();
            partSelection_ = {start, end};
            return;
        }
        handOver();
        return;
    }
    if (showsPart_) {
        partSelection_ = {start, end};
        // A selection within the first line is shown in the part as it is; any other
        // brings in the whole text, to scroll to it as the widget would.
        const qsizetype firstLineEnd = edit()->document()->firstBlock().length() - 1;
        if (std::max(start, end) <= firstLineEnd) {
            QTextCursor c = edit()->textCursor();
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            edit()->setTextCursor(c);
            return;
        }
        showWhole();
        return;
    }
    QTextCursor c = edit()->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    edit()->setTextCursor(c);
}

int MemoPeer::widgetCaret() const {
    if (showsPart_ || light_) return partSelection_.second;
    return edit()->textCursor().position();
}

QString MemoPeer::fromModel(std::string_view cp932) const {
    return textFromCp932(cp932);
}

std::optional<std::string> MemoPeer::toModel(const QString& text) const {
    return textToCp932(text);
}

}  // namespace zelpa::qt
