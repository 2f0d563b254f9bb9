#include "platform/qt/QtMemoPeer.h"

#include <QTextCursor>

#include "platform/qt/QtInputMethod.h"
#include "platform/qt/QtText.h"

namespace zelpa::qt {

MemoPeer::MemoPeer(QtToolkit& toolkit, ui::Memo& memo, QWidget* parent)
    : TextPeer(toolkit, memo, new QPlainTextEdit(parent)), memo_(memo) {
    QPlainTextEdit* e = edit();
    watch(e->viewport());
    e->setUndoRedoEnabled(true);
    // The right button belongs to the program's own menus, not to the widget's.
    e->setContextMenuPolicy(Qt::NoContextMenu);
    followInputMethodMode(memo, e);
    QObject::connect(e, &QPlainTextEdit::textChanged, this, [this] { userChangedText(); });
    QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, this,
                     [this] { userMovedSelection(); });
    QObject::connect(e, &QPlainTextEdit::selectionChanged, this, [this] { userMovedSelection(); });
}

QPlainTextEdit* MemoPeer::edit() const {
    return static_cast<QPlainTextEdit*>(widget_.data());
}

void MemoPeer::mirror(ui::Aspect aspect) {
    QPlainTextEdit* e = edit();
    switch (aspect) {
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
        default:
            TextPeer::mirror(aspect);
    }
}

QString MemoPeer::widgetText() const {
    return edit()->toPlainText();
}

void MemoPeer::setWidgetText(const QString& text) {
    edit()->setPlainText(text);
}

std::pair<int, int> MemoPeer::widgetSelection() const {
    const QTextCursor c = edit()->textCursor();
    return {c.selectionStart(), c.selectionEnd()};
}

void MemoPeer::setWidgetSelection(int start, int end) {
    QTextCursor c = edit()->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    edit()->setTextCursor(c);
}

int MemoPeer::widgetCaret() const {
    return edit()->textCursor().position();
}

QString MemoPeer::fromModel(std::string_view cp932) const {
    return textFromCp932(cp932);
}

std::optional<std::string> MemoPeer::toModel(const QString& text) const {
    return textToCp932(text);
}

}  // namespace zelpa::qt
