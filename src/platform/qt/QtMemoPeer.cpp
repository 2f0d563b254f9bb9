#include "platform/qt/QtMemoPeer.h"

#include <algorithm>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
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
    if (watched == edit()->verticalScrollBar()) return false;
    return TextPeer::eventFilter(watched, event);
}

QString MemoPeer::widgetText() const {
    // A part is always of the model's text as it is now (a change of it is shown anew).
    return showsPart_ ? fromModel(memo_.text()) : edit()->toPlainText();
}

int MemoPeer::linesInSight() const {
    // The control's height, not the widget's: a widget not yet shown has a size of its own.
    const int height = std::max(0, memo_.height());
    const int lineHeight = std::max(1, edit()->fontMetrics().height());
    return 2 * (height / lineHeight + 1) + 2;
}

bool MemoPeer::showsPartOfModelText() {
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

bool MemoPeer::showPart() {
    QPlainTextEdit* e = edit();
    // Once the user has touched the text it stays whole, and where a screen reader may
    // read the widget it holds all of it.
    if (touched_ || e->lineWrapMode() != QPlainTextEdit::WidgetWidth || mayBeRead()) {
        return false;
    }
    const std::string& text = memo_.text();
    const int lines = linesInSight();
    // A line feed byte is never part of a two-byte character.
    std::size_t cut = std::string::npos;
    for (int n = 0; n < lines; ++n) {
        cut = text.find('\n', n == 0 ? 0 : cut + 1);
        if (cut == std::string::npos) return false;
    }
    std::size_t partEnd = cut;
    if (partEnd > 0 && text[partEnd - 1] == '\r') --partEnd;
    partRevision_ = memo_.textRevision();
    partLines_ = lines;
    linesLeftOut_ = static_cast<int>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(cut), text.end(), '\n'));
    showsPart_ = true;
    markReadLater(e, true);
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    e->setPlainText(fromModel(std::string_view(text).substr(0, partEnd)));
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
    // The lines in sight laid out, as the part had them, so that a first scroll counts
    // the same lines as on a text shown whole from the start.
    if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(e->document()->documentLayout())) {
        qreal y = 0;
        const int height = e->viewport()->height();
        for (QTextBlock b = e->document()->firstBlock(); b.isValid() && y <= height; b = b.next()) {
            layout->ensureBlockLayout(b);
            y += layout->blockBoundingRect(b).height();
        }
    }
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
    edit()->setPlainText(text);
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
