#include "platform/ui/Memo.h"

#include <algorithm>

#include "platform/files/Files.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa::ui {

void Memo::setText(std::string cp932) {
    text_ = std::move(cp932);
    selStart_ = std::min(selStart_, text_.size());
    selLength_ = 0;
    notify(Aspect::Content);
    if (OnChange) OnChange();
}

std::vector<std::string> Memo::lines() const {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text_.size()) {
        std::size_t lf = text_.find('\n', pos);
        std::size_t next = lf == std::string::npos ? text_.size() : lf + 1;
        std::size_t end = lf == std::string::npos ? text_.size() : lf;
        if (end > pos && text_[end - 1] == '\r' && lf != std::string::npos) --end;
        out.push_back(text_.substr(pos, end - pos));
        pos = next;
    }
    return out;
}

void Memo::setLines(const std::vector<std::string>& lines) {
    std::string t;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) t += "\r\n";
        t += lines[i];
    }
    setText(std::move(t));
}

void Memo::setSelection(std::size_t start, std::size_t length) {
    selStart_ = std::min(start, text_.size());
    selLength_ = std::min(length, text_.size() - selStart_);
    notify(Aspect::Selection);
}

void Memo::replaceSelection(const std::string& cp932) {
    std::string t = text_;
    t.replace(selStart_, selLength_, cp932);
    userEdit(std::move(t), selStart_ + cp932.size());
}

void Memo::cutToClipboard() {
    if (selLength_ == 0 || readOnly_) return;
    form()->toolkit().clipboard().setText(selText());
    replaceSelection({});
}

void Memo::copyToClipboard() {
    if (selLength_ == 0) return;
    form()->toolkit().clipboard().setText(selText());
}

void Memo::pasteFromClipboard() {
    Clipboard& c = form()->toolkit().clipboard();
    if (readOnly_ || !c.hasText()) return;
    replaceSelection(c.text());
}

void Memo::loadFromFile(std::string_view path) { setText(files::readAll(path)); }

void Memo::saveToFile(std::string_view path) const {
    files::TextWriter out(path, {.durable = true, .followLink = false});
    for (const auto& line : lines()) out.writeLine(line);
    out.commit();
}

bool Memo::userEdit(std::string cp932, std::size_t caret) {
    if (readOnly_ || (maxLength_ > 0 && cp932.size() > maxLength_)) {
        notify(Aspect::Content);  // the peer shows the model's text again
        return false;
    }
    text_ = std::move(cp932);
    modified_ = true;
    selStart_ = std::min(caret, text_.size());
    selLength_ = 0;
    notify(Aspect::Content);
    if (OnChange) OnChange();
    return true;
}

void Memo::setFocus() {
    if (Form* f = form()) f->setActiveControl(this);
}

}  // namespace zelpa::ui
