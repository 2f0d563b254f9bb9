#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextControl.h"

namespace zelpa::ui {

// Text as it goes in from the clipboard: every line end (a lone CR, a lone LF or CR LF)
// is CR LF, and NUL bytes are left out.
std::string pastedText(std::string_view text);
// A text file's bytes as a text area's text: the last line's line end ends that line and
// starts no empty line below it.
std::string textOfFile(std::string bytes);

// A multi-line text area.
class Memo : public TextControl {
public:
    using TextControl::TextControl;

    // The lines: the text split at CR LF (or a lone LF); a line end at the very end
    // starts no further line.
    std::vector<std::string> lines() const;
    void setLines(const std::vector<std::string>& lines);
    std::size_t lineCount() const { return lines().size(); }

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v) {
        wordWrap_ = v;
        notify(Aspect::Options);
    }
    bool wantTabs() const { return wantTabs_; }
    void setWantTabs(bool v) {
        wantTabs_ = v;
        notify(Aspect::Options);
    }
    bool borderless() const { return borderless_; }
    void setBorderless(bool v) {
        borderless_ = v;
        notify(Aspect::Options);
    }

    void cutToClipboard();
    void copyToClipboard();
    // Inserts the clipboard's text in place of the selection, its line ends made CR LF
    // and NUL bytes left out; past the maximum only what fits goes in, with a beep.
    void pasteFromClipboard();

    // Reads the whole file as the text, less the last line's line end; writes the lines,
    // each with CR LF (atomically), an empty last line included.
    void loadFromFile(std::string_view path);
    void saveToFile(std::string_view path) const;
    // The bytes saveToFile writes.
    std::string fileBytes() const;

private:
    bool wordWrap_ = true;
    bool wantTabs_ = false;
    bool borderless_ = false;
};

}  // namespace zelpa::ui
