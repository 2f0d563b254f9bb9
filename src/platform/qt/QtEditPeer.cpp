/*
 * Binds a QLineEdit to the edit control. The line edit's signals feed the inherited handlers, and
 * the overrides give text-handling code shared with other peers its access to this widget. Options
 * are mirrored here, while other aspects go on to TextPeer.
 */
#include "platform/qt/QtEditPeer.h"

#include "platform/qt/QtText.h"

namespace zelpa::qt {

EditPeer::EditPeer(QtToolkit& toolkit, ui::Edit& edit, QWidget* parent)
    : TextPeer(toolkit, edit, new QLineEdit(parent)), edit_(edit) {
    QLineEdit* e = lineEdit();
    // textEdited comes only from the user's typing, pasting and undoing.
    QObject::connect(e, &QLineEdit::textEdited, this, [this] { userChangedText(); });
    QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this] { userMovedSelection(); });
    QObject::connect(e, &QLineEdit::selectionChanged, this, [this] { userMovedSelection(); });
}

QLineEdit* EditPeer::lineEdit() const {
    return static_cast<QLineEdit*>(widget_.data());
}

void EditPeer::mirror(ui::Aspect aspect) {
    if (aspect == ui::Aspect::Options) {
        lineEdit()->setReadOnly(edit_.readOnly());
        lineEdit()->setFrame(edit_.bordered());
        return;
    }
    TextPeer::mirror(aspect);
}

QString EditPeer::widgetText() const {
    return lineEdit()->text();
}

void EditPeer::setWidgetText(const QString& text) {
    // setText raises no textEdited, so text set here is not reported as the user's typing, though
    // the cursor signals can still fire.
    lineEdit()->setText(text);
}

std::pair<int, int> EditPeer::widgetSelection() const {
    const QLineEdit* e = lineEdit();
    // With nothing selected, selectionStart() is -1, so the caret stands for both ends.
    if (!e->hasSelectedText()) return {e->cursorPosition(), e->cursorPosition()};
    return {e->selectionStart(), e->selectionEnd()};
}

void EditPeer::setWidgetSelection(int start, int end) {
    if (start == end) {
        lineEdit()->setCursorPosition(start);
    } else {
        // QLineEdit takes a length, not an end: 2 to 5 becomes start 2, length 3.
        lineEdit()->setSelection(start, end - start);
    }
}

int EditPeer::widgetCaret() const {
    return lineEdit()->cursorPosition();
}

QString EditPeer::fromModel(std::string_view cp932) const {
    return fromCp932(cp932);
}

std::optional<std::string> EditPeer::toModel(const QString& text) const {
    return toCp932(text);
}

}  // namespace zelpa::qt
