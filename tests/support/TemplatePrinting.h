#pragma once

// How a failing test shows a template: its texts as UTF-8 with the line breaks visible.
#include <ostream>
#include <string>

#include "platform/text/Cp932.h"
#include "templates/TemplateFile.h"

namespace zelpa {

inline void PrintTo(const Template& t, std::ostream* os) {
    auto show = [](const std::string& text) {
        std::string out;
        for (const char c : cp932::toUtf8Lossy(text)) {
            if (c == '\r') {
                out += "\\r";
            } else if (c == '\n') {
                out += "\\n";
            } else {
                out += c;
            }
        }
        return "\"" + out + "\"";
    };
    *os << "{" << show(t.Title) << ", " << t.ColWidth << ", " << t.TplWidth << ", " << t.TplHeight
        << ", " << show(t.Labels) << ", " << t.Color << "}";
}

}  // namespace zelpa
