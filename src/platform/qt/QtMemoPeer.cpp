#include "platform/qt/QtMemoPeer.h"

#include <QTextBlock>
#include <QTextCursor>

#include "platform/qt/QtInputMethod.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"

namespace zelpa::qt {

MemoPeer::MemoPeer(QtToolkit& toolkit, ui::Memo& memo, QWidget* parent)
    : WidgetPeer(toolkit, memo, new QPlainTextEdit(parent)), memo_(memo) {
    QPlainTextEdit* e = edit();
    watch(e->viewport());
    e->setUndoRedoEnabled(true);
    // The right button belongs to the program's own menus, not to the widget's.
    e->setContextMenuPolicy(Qt::NoContextMenu);
    followInputMethodMode(memo, e);
    QObject::connect(e, &QPlainTextEdit::textChanged, this, [this] { userChangedText(); });
    QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, this,
                     [this] { userMovedSelection(); });
    QObject::connect(e, &QPlainTextEdit::selectionChanged, this,
                     [this] { userMovedSelection(); });
}

QPlainTextEdit* MemoPeer::edit() const { return static_cast<QPlainTextEdit*>(widget_.data()); }

void MemoPeer::mirror(ui::Aspect aspect) {
    QPlainTextEdit* e = edit();
    switch (aspect) {
        case ui::Aspect::Content: showText(); return;
        case ui::Aspect::Selection: showSelection(); return;
        case ui::Aspect::Options:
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
        default: WidgetPeer::mirror(aspect);
    }
}

void MemoPeer::showText() {
    QPlainTextEdit* e = edit();
    const QString wanted = textFromCp932(memo_.text());
    // The text on the screen already is the model's after the user's own edit.
    if (e->toPlainText() != wanted) {
        const bool wasMirroring = mirroring_;
        mirroring_ = true;
        e->setPlainText(wanted);
        mirroring_ = wasMirroring;
        showSelection();
    }
}

void MemoPeer::showSelection() {
    QPlainTextEdit* e = edit();
    const int start = positionOf(memo_.selStart());
    const int end = positionOf(memo_.selStart() + memo_.selLength());
    QTextCursor c = e->textCursor();
    if (c.selectionStart() == start && c.selectionEnd() == end) return;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    mirroring_ = wasMirroring;
}

std::size_t MemoPeer::bytesBefore(int position) const {
    const QString before = edit()->toPlainText().left(position);
    if (std::optional<std::string> bytes = textToCp932(before)) return bytes->size();
    return static_cast<std::size_t>(before.size());
}

int MemoPeer::positionOf(std::size_t bytes) const {
    const std::string& text = memo_.text();
    return static_cast<int>(textFromCp932(std::string_view(text).substr(0, bytes)).size());
}

void MemoPeer::userChangedText() {
    if (mirroring_ || detached_) return;
    QPlainTextEdit* e = edit();
    const std::size_t caret = bytesBefore(e->textCursor().position());
    QtToolkit::Dispatch d(toolkit_);
    memo_.userInput(textToCp932(e->toPlainText()), caret);
}

void MemoPeer::userMovedSelection() {
    if (mirroring_ || detached_) return;
    const QTextCursor c = edit()->textCursor();
    const std::size_t start = bytesBefore(c.selectionStart());
    const std::size_t end = bytesBefore(c.selectionEnd());
    if (start == memo_.selStart() && end - start == memo_.selLength()) return;
    // The model's text may still lag behind the screen while an edit is being made.
    if (edit()->toPlainText() != textFromCp932(memo_.text())) return;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    QtToolkit::Dispatch d(toolkit_);
    memo_.setSelection(start, end - start);
    mirroring_ = wasMirroring;
}

}  // namespace zelpa::qt
