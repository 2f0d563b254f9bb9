#pragma once

// Note texts for a store filled to the top: 100 notes of about 32000 bytes each, mixed
// Japanese and ASCII text in lines of up to 255 bytes, as code page 932 bytes.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/Cp932.h"

namespace zelpa::test {

// The lines of note `note`'s text; each note's text differs from the others. The lines and
// their line ends come to at most `bytes`, so that a note of the default size still fits
// in a note whole.
inline std::vector<std::string> fullNoteLines(int note, std::size_t bytes = 32000) {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (const char* u : {"付箋", "会議のメモ", "ﾊﾝｶｸｶﾀｶﾅ", "明日までに", "確認する", "report",
                              "TODO:", "2026-12-20", "電話", "資料を送る", "(済)", "shopping", "ﾒﾓ",
                              "予定", "A-123", "打ち合わせ"}) {
            w.push_back(cp932::fromUtf8(u));
        }
        return w;
    }();
    std::vector<std::string> lines;
    std::size_t total = 0;
    unsigned seed = static_cast<unsigned>(note) * 2654435761u;
    std::string line;
    for (;;) {
        seed = seed * 1103515245u + 12345u;
        const std::string& word = words[(seed >> 16) % words.size()];
        const std::size_t limit = 40 + (seed >> 8) % 216;  // lines of 40 to 255 bytes
        if (line.size() + word.size() + 1 > limit) {
            if (total + line.size() + 2 > bytes) break;
            total += line.size() + 2;
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    return lines;
}

}  // namespace zelpa::test
