#include "platform/ui/Memo.h"

#include "platform/files/Files.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa::ui {

std::vector<std::string> Memo::lines() const {
    const std::string& t = text();
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < t.size()) {
        const std::size_t lf = t.find('\n', pos);
        const std::size_t next = lf == std::string::npos ? t.size() : lf + 1;
        std::size_t end = lf == std::string::npos ? t.size() : lf;
        if (end > pos && t[end - 1] == '\r' && lf != std::string::npos) --end;
        out.push_back(t.substr(pos, end - pos));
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

void Memo::cutToClipboard() {
    if (selLength() == 0 || readOnly()) return;
    form()->toolkit().clipboard().setText(selText());
    replaceSelection({});
}

void Memo::copyToClipboard() {
    if (selLength() == 0) return;
    form()->toolkit().clipboard().setText(selText());
}

void Memo::pasteFromClipboard() {
    Clipboard& c = form()->toolkit().clipboard();
    if (readOnly() || !c.hasText()) return;
    replaceSelection(c.text());
}

void Memo::loadFromFile(std::string_view path) { setText(files::readAll(path)); }

void Memo::saveToFile(std::string_view path) const {
    files::TextWriter out(path, {.durable = true, .followLink = false});
    for (const auto& line : lines()) out.writeLine(line);
    out.commit();
}

}  // namespace zelpa::ui
