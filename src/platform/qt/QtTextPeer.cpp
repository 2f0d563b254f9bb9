#include "platform/qt/QtTextPeer.h"

#include "platform/qt/QtToolkit.h"

namespace zelpa::qt {

TextPeer::TextPeer(QtToolkit& toolkit, ui::TextControl& control, QWidget* widget)
    : WidgetPeer(toolkit, control, widget), text_(control) {}

void TextPeer::mirror(ui::Aspect aspect) {
    switch (aspect) {
        case ui::Aspect::Content:
            showText();
            return;
        case ui::Aspect::Selection:
            showSelection();
            return;
        default:
            inStep_ = false;
            WidgetPeer::mirror(aspect);
    }
}

bool TextPeer::showsModelText() const {
    return inStep_ && shownRevision_ == text_.textRevision();
}

void TextPeer::showText() {
    // Told again of a text it shows already: nothing to convert or compare.
    if (showsModelText()) return;
    if (showsPartOfModelText()) {
        shownRevision_ = text_.textRevision();
        inStep_ = true;
        showSelection();
        return;
    }
    const QString wanted = fromModel(text_.text());
    shownRevision_ = text_.textRevision();
    inStep_ = true;
    // The text on the screen already is the model's after the user's own edit.
    if (widgetText() == wanted) return;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    setWidgetText(wanted);
    mirroring_ = wasMirroring;
    inStep_ = true;  // the widget's own change signal is the model's text arriving
    showSelection();
}

void TextPeer::showSelection() {
    const int start = positionOf(text_.selStart());
    const int end = positionOf(text_.selStart() + text_.selLength());
    if (widgetSelection() == std::pair{start, end}) return;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    setWidgetSelection(start, end);
    mirroring_ = wasMirroring;
}

std::size_t TextPeer::bytesBefore(int position) const {
    const QString before = widgetText().left(position);
    if (std::optional<std::string> bytes = toModel(before)) return bytes->size();
    return static_cast<std::size_t>(before.size());
}

int TextPeer::positionOf(std::size_t bytes) const {
    return static_cast<int>(fromModel(std::string_view(text_.text()).substr(0, bytes)).size());
}

void TextPeer::userChangedText() {
    inStep_ = false;
    if (mirroring_ || detached_) return;
    const std::size_t caret = bytesBefore(widgetCaret());
    // The control decides: it takes the text, or refuses it and shows its own again.
    toolkit_.deliver([&] { text_.userInput(toModel(widgetText()), caret); });
}

void TextPeer::userMovedSelection() {
    if (mirroring_ || detached_) return;
    // The model's text may still lag behind the screen while an edit is being made.
    // (The widget tells of the caret's move before it tells of the edit that moved it.)
    if (widgetText() != fromModel(text_.text())) return;
    const auto [from, to] = widgetSelection();
    const std::size_t start = bytesBefore(from);
    const std::size_t end = bytesBefore(to);
    if (start == text_.selStart() && end - start == text_.selLength()) return;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    toolkit_.deliver([&] { text_.setSelection(start, end - start); });
    mirroring_ = wasMirroring;
}

}  // namespace zelpa::qt
