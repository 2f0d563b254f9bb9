#include "platform/qt/QtEditPeer.h"

#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"

namespace zelpa::qt {

EditPeer::EditPeer(QtToolkit& toolkit, ui::Edit& edit, QWidget* parent)
    : WidgetPeer(toolkit, edit, new QLineEdit(parent)), edit_(edit) {
    QLineEdit* e = lineEdit();
    // textEdited comes only from the user's typing, pasting and undoing.
    QObject::connect(e, &QLineEdit::textEdited, this,
                     [this](const QString& text) { userChangedText(text); });
    QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this] { userMovedSelection(); });
    QObject::connect(e, &QLineEdit::selectionChanged, this, [this] { userMovedSelection(); });
}

QLineEdit* EditPeer::lineEdit() const {
    return static_cast<QLineEdit*>(widget_.data());
}

void EditPeer::mirror(ui::Aspect aspect) {
    QLineEdit* e = lineEdit();
    switch (aspect) {
        case ui::Aspect::Content:
            showText();
            return;
        case ui::Aspect::Selection:
            showSelection();
            return;
        case ui::Aspect::Options:
            e->setReadOnly(edit_.readOnly());
            e->setFrame(edit_.bordered());
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

void EditPeer::showText() {
    QLineEdit* e = lineEdit();
    const QString wanted = fromCp932(edit_.text());
    // The text on the screen already is the model's after the user's own edit.
    if (e->text() != wanted) {
        const bool wasMirroring = mirroring_;
        mirroring_ = true;
        e->setText(wanted);
        mirroring_ = wasMirroring;
        showSelection();
    }
}

void EditPeer::showSelection() {
    QLineEdit* e = lineEdit();
    const int start = positionOf(edit_.selStart());
    const int end = positionOf(edit_.selStart() + edit_.selLength());
    const int shownStart = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    const int shownEnd = e->hasSelectedText() ? e->selectionEnd() : e->cursorPosition();
    if (shownStart == start && shownEnd == end) return;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    if (start == end) {
        e->setCursorPosition(start);
    } else {
        e->setSelection(start, end - start);
    }
    mirroring_ = wasMirroring;
}

std::size_t EditPeer::bytesBefore(int position) const {
    const QString before = lineEdit()->text().left(position);
    if (std::optional<std::string> bytes = toCp932(before)) return bytes->size();
    return static_cast<std::size_t>(before.size());
}

int EditPeer::positionOf(std::size_t bytes) const {
    const std::string& text = edit_.text();
    return static_cast<int>(fromCp932(std::string_view(text).substr(0, bytes)).size());
}

void EditPeer::userChangedText(const QString& text) {
    if (mirroring_ || detached_) return;
    const std::size_t caret = bytesBefore(lineEdit()->cursorPosition());
    QtToolkit::Dispatch d(toolkit_);
    edit_.userInput(toCp932(text), caret);
}

void EditPeer::userMovedSelection() {
    if (mirroring_ || detached_) return;
    QLineEdit* e = lineEdit();
    // The model's text may still lag behind the screen while an edit is being made.
    if (e->text() != fromCp932(edit_.text())) return;
    const int from = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    const int to = e->hasSelectedText() ? e->selectionEnd() : e->cursorPosition();
    const std::size_t start = bytesBefore(from);
    const std::size_t end = bytesBefore(to);
    if (start == edit_.selStart() && end - start == edit_.selLength()) return;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    QtToolkit::Dispatch d(toolkit_);
    edit_.setSelection(start, end - start);
    mirroring_ = wasMirroring;
}

}  // namespace zelpa::qt
