#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Control.h"

namespace zelpa::ui {

// What the one-line field and the text area share. The text is held as code page 932
// bytes exactly as it was set or loaded; only the user's editing (reported by the peer)
// replaces it.
class TextControl : public Control {
public:
    using Control::Control;

    const std::string& text() const { return text_; }
    // Counts the changes of the text, so that a peer knows a text it has shown already.
    std::uint64_t textRevision() const { return textRevision_; }
    void setText(std::string cp932);
    void clear() { setText({}); }

    bool modified() const { return modified_; }
    void setModified(bool v) { modified_ = v; }

    // The most bytes the user may enter (0: no limit). Text the program sets is not cut.
    std::size_t maxLength() const { return maxLength_; }
    void setMaxLength(std::size_t n) {
        maxLength_ = n;
        notify(Aspect::Options);
    }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v) {
        readOnly_ = v;
        notify(Aspect::Options);
    }
    // Whether the input method is open while the control has the focus.
    bool imeOpen() const { return imeOpen_; }
    void setImeOpen(bool v) {
        imeOpen_ = v;
        notify(Aspect::Options);
    }

    // The selection, in bytes of the text; with length 0 it is the caret.
    std::size_t selStart() const { return selStart_; }
    std::size_t selLength() const { return selLength_; }
    void setSelection(std::size_t start, std::size_t length);
    std::string selText() const { return text_.substr(selStart_, selLength_); }
    // Replaces the selection by `cp932` as if the user typed it; the caret follows.
    void replaceSelection(const std::string& cp932);

    void setFocus();

    // The user changed the text (the peer reports it), leaving the caret at `caret`
    // (npos: after the text): the control is modified. Refused (false) when the text is
    // longer than the maximum or the control is read-only.
    bool userEdit(std::string cp932, std::size_t caret = std::string::npos);
    // The user's text as a backend has it in code page 932, or nothing when it holds a
    // character code page 932 cannot hold: that is refused with a beep and the control
    // shows its own text again, so what it shows is what it stores.
    bool userInput(std::optional<std::string> cp932, std::size_t caret = std::string::npos);

    std::function<void()> OnChange;

private:
    std::string text_;
    std::uint64_t textRevision_ = 0;
    bool modified_ = false;
    std::size_t maxLength_ = 0;
    bool readOnly_ = false;
    bool imeOpen_ = false;
    std::size_t selStart_ = 0;
    std::size_t selLength_ = 0;
};

}  // namespace zelpa::ui
