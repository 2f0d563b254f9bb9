#include "platform/qt/QtMemoPeer.h"

#include <algorithm>

#include <QAccessible>
#include <QEvent>
#include <QScrollBar>
#include <QTextCursor>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtInputMethod.h"
#include "platform/qt/QtText.h"

namespace zelpa::qt {

MemoPeer::MemoPeer(QtToolkit& toolkit, ui::Memo& memo, QWidget* parent)
    : TextPeer(toolkit, memo, new QPlainTextEdit(parent)), memo_(memo) {
    QPlainTextEdit* e = edit();
    watch(e->viewport());
    e->verticalScrollBar()->installEventFilter(this);
    e->setUndoRedoEnabled(true);
    // The right button belongs to the program's own menus, not to the widget's.
    e->setContextMenuPolicy(Qt::NoContextMenu);
    followInputMethodMode(memo, e);
    QObject::connect(e, &QPlainTextEdit::textChanged, this, [this] { userChangedText(); });
    QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, this,
                     [this] { userMovedSelection(); });
    QObject::connect(e, &QPlainTextEdit::selectionChanged, this, [this] { userMovedSelection(); });
    QObject::connect(e->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                     [this] { rangeAsForWholeText(); });
}

QPlainTextEdit* MemoPeer::edit() const {
    return static_cast<QPlainTextEdit*>(widget_.data());
}

void MemoPeer::mirror(ui::Aspect aspect) {
    QPlainTextEdit* e = edit();
    switch (aspect) {
        case ui::Aspect::Options:
            // A part is shown only where the lines wrap at the widget's width.
            if (showsPart_ && !memo_.wordWrap()) showWhole();
            e->setReadOnly(memo_.readOnly());
            e->setLineWrapMode(memo_.wordWrap() ? QPlainTextEdit::WidgetWidth
                                                : QPlainTextEdit::NoWrap);
            e->setTabChangesFocus(!memo_.wantTabs());
            e->setFrameStyle(memo_.borderless() ? QFrame::NoFrame
                                                : QFrame::StyledPanel | QFrame::Sunken);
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
    if (watched == edit()->verticalScrollBar()) {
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
    if (showsPart_) {
        if (isTouch(watched, event)) {
            showWhole();
        } else if ((event->type() == QEvent::Resize || event->type() == QEvent::FontChange) &&
                   linesInSight() > partLines_) {
            // More lines can be in sight now: a longer part.
            const bool wasMirroring = mirroring_;
            mirroring_ = true;
            showPartOf(QString(wholeText_));
            mirroring_ = wasMirroring;
        }
    }
    // The scroll bar's own input is its own, not the memo's.
    if (watched == edit()->verticalScrollBar()) return false;
    return TextPeer::eventFilter(watched, event);
}

QString MemoPeer::widgetText() const {
    return showsPart_ ? wholeText_ : edit()->toPlainText();
}

int MemoPeer::linesInSight() const {
    const QPlainTextEdit* e = edit();
    const int height = std::max(e->height(), e->viewport()->height());
    const int lineHeight = std::max(1, e->fontMetrics().height());
    return 2 * (height / lineHeight + 1) + 2;
}

void MemoPeer::showPartOf(const QString& text) {
    QPlainTextEdit* e = edit();
    // Once the user has touched the text it stays whole, and a screen reader already
    // reading the widget reads all of it.
    const bool mayShowPart = !touched_ && e->lineWrapMode() == QPlainTextEdit::WidgetWidth &&
                             !QAccessible::isActive();
    const int lines = linesInSight();
    qsizetype cut = -1;
    if (mayShowPart) {
        cut = 0;
        for (int n = 0; n < lines && cut >= 0; ++n) {
            cut = text.indexOf(QLatin1Char('\n'), n == 0 ? 0 : cut + 1);
        }
    }
    if (cut < 0) {
        showsPart_ = false;
        wholeText_ = QString();
        e->setPlainText(text);
        return;
    }
    wholeText_ = text;
    partLines_ = lines;
    linesLeftOut_ = static_cast<int>(text.count(QLatin1Char('\n')) - (lines - 1));
    showsPart_ = true;
    markReadLater(e, true);
    e->setPlainText(text.left(cut));
    const auto [start, end] = partSelection_;
    if (std::max(start, end) <= cut && (start != 0 || end != 0)) {
        QTextCursor c = e->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
    rangeAsForWholeText();
}

void MemoPeer::showWhole() {
    if (!showsPart_) return;
    QPlainTextEdit* e = edit();
    showsPart_ = false;
    touched_ = true;
    markReadLater(e, false);
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    const QString text = wholeText_;
    wholeText_ = QString();
    e->setPlainText(text);
    const auto [start, end] = partSelection_;
    QTextCursor c = e->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    mirroring_ = wasMirroring;
}

void MemoPeer::rangeAsForWholeText() {
    if (!showsPart_ || rangeAdjusting_) return;
    // The widget counts the lines of the part; the paragraphs left out are at least one
    // line each, and the bar's handle stays at the top until the first touch.
    QScrollBar* bar = edit()->verticalScrollBar();
    rangeAdjusting_ = true;
    bar->setRange(bar->minimum(), bar->maximum() + linesLeftOut_);
    rangeAdjusting_ = false;
}

void MemoPeer::setWidgetText(const QString& text) {
    partSelection_ = {0, 0};
    showPartOf(text);
}

std::pair<int, int> MemoPeer::widgetSelection() const {
    if (showsPart_) return partSelection_;
    const QTextCursor c = edit()->textCursor();
    return {c.selectionStart(), c.selectionEnd()};
}

void MemoPeer::setWidgetSelection(int start, int end) {
    if (showsPart_) {
        partSelection_ = {start, end};
        // A selection within the first line is shown in the part as it is; any other
        // brings in the whole text, to scroll to it as the widget would.
        const qsizetype firstLineEnd = wholeText_.indexOf(QLatin1Char('\n'));
        if (firstLineEnd >= 0 && std::max(start, end) <= firstLineEnd) {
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
    if (showsPart_) return partSelection_.second;
    return edit()->textCursor().position();
}

QString MemoPeer::fromModel(std::string_view cp932) const {
    return textFromCp932(cp932);
}

std::optional<std::string> MemoPeer::toModel(const QString& text) const {
    return textToCp932(text);
}

}  // namespace zelpa::qt
