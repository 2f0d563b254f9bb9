#include "platform/ui/Memo.h"

#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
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

std::string pastedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') continue;  // never a byte of a double-byte character
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            continue;
        }
        out += c;
    }
    return out;
}

void Memo::pasteFromClipboard() {
    Form* f = form();
    Clipboard& c = f->toolkit().clipboard();
    if (readOnly() || !c.hasText()) return;
    std::string t = pastedText(c.text());
    // Characters code page 932 cannot hold are left out, and the beep says so.
    bool beeped = false;
    if (c.textLeavesOut()) {
        f->toolkit().system().beep(Beep::Default);
        beeped = true;
    }
    if (maxLength() > 0) {
        const std::size_t kept = text().size() - selLength();
        const std::size_t room = maxLength() > kept ? maxLength() - kept : 0;
        if (t.size() > room) {
            // What fits goes in, ending on a whole character and a whole line end; the
            // beep says the rest was left out.
            t = std::string(cp932::cutChars(t, room));
            if (t.ends_with('\r')) t.pop_back();
            if (!beeped) f->toolkit().system().beep(Beep::Default);
            if (t.empty()) return;
        }
    }
    if (t.empty()) return;
    replaceSelection(t);
}

std::string textOfFile(std::string bytes) {
    if (bytes.ends_with("\r\n")) {
        bytes.resize(bytes.size() - 2);
    } else if (bytes.ends_with('\n')) {
        bytes.pop_back();
    }
    return bytes;
}

void Memo::loadFromFile(std::string_view path) {
    setText(textOfFile(files::readAll(path)));
}

void Memo::saveToFile(std::string_view path) const {
    files::writeAll(path, fileBytes(), {.durable = true, .followLink = false});
}

std::string Memo::fileBytes() const {
    std::string bytes;
    bytes.reserve(text().size() + 4);
    for (const auto& line : lines()) {
        bytes += line;
        bytes += "\r\n";
    }
    // A text ending in a line break shows an empty last line; it is written too, so
    // that loading the file again gives this text back.
    if (text().ends_with('\n')) bytes += "\r\n";
    return bytes;
}

}  // namespace zelpa::ui
