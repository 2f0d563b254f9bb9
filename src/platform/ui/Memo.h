#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextControl.h"

namespace zelpa::ui {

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
    void setWordWrap(bool v) { wordWrap_ = v; notify(Aspect::Options); }
    bool wantTabs() const { return wantTabs_; }
    void setWantTabs(bool v) { wantTabs_ = v; notify(Aspect::Options); }
    bool borderless() const { return borderless_; }
    void setBorderless(bool v) { borderless_ = v; notify(Aspect::Options); }

    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();

    // Reads the whole file as the text; writes the lines, each with CR LF (atomically).
    void loadFromFile(std::string_view path);
    void saveToFile(std::string_view path) const;

private:
    bool wordWrap_ = true;
    bool wantTabs_ = false;
    bool borderless_ = false;
};

}  // namespace zelpa::ui
