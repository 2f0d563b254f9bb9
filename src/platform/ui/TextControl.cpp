/*
 * Stores text and selection in bytes, with one path for the program and one for the user. setText
 * takes any length and leaves the modified flag alone; userInput and replaceSelection pass through
 * userEdit, which can refuse.
 */
#include "platform/ui/TextControl.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa::ui {

void TextControl::setText(std::string cp932) {
    text_ = std::move(cp932);
    // A shorter text pulls the start back to its end; substr in selText would throw for a start
    // beyond it.
    selStart_ = std::min(selStart_, text_.size());
    selLength_ = 0;
    notify(Aspect::Content);
    if (OnChange) OnChange();
}

void TextControl::setSelection(std::size_t start, std::size_t length) {
    selStart_ = std::min(start, text_.size());
    // Measured from the clamped start: in a 10-byte text, (8, 5) selects 2 bytes.
    selLength_ = std::min(length, text_.size() - selStart_);
    notify(Aspect::Selection);
}

void TextControl::replaceSelection(const std::string& cp932) {
    // Works on a copy, so a refused edit leaves the stored text and selection untouched.
    std::string t = text_;
    t.replace(selStart_, selLength_, cp932);
    userEdit(std::move(t), selStart_ + cp932.size());
}

void TextControl::setFocus() {
    if (Form* f = form()) f->setActiveControl(this);
}

bool TextControl::userInput(std::optional<std::string> cp932, std::size_t caret) {
    if (cp932) return userEdit(std::move(*cp932), caret);
    if (Form* f = form()) f->toolkit().system().beep(Beep::Default);
    notify(Aspect::Content);
    return false;
}

bool TextControl::userEdit(std::string cp932, std::size_t caret) {
    if (readOnly_ || (maxLength_ > 0 && cp932.size() > maxLength_)) {
        notify(Aspect::Content);  // the peer shows the model's text again
        return false;
    }
    text_ = std::move(cp932);
    modified_ = true;
    // npos is the largest size_t, so the minimum puts the caret after the text.
    selStart_ = std::min(caret, text_.size());
    selLength_ = 0;
    notify(Aspect::Content);
    if (OnChange) OnChange();
    return true;
}

}  // namespace zelpa::ui
