/*
 * Holds a note's template table and the rules for template numbers, which keep lookups within
 * slots 0 to kTemplateCount.
 */
#include "notes/NoteTemplates.h"

#include <cstddef>

#include "platform/Error.h"

namespace zelpa {

void NoteTemplates::read(const std::string& fileName, std::int32_t defaultColour,
                         SystemServices& system) {
    try {
        readTemplateFile(fileName, defaultColour, TemplateReader::Note, table_);
    } catch (const Error& e) {
        system.reportError(e.message());
    }
}

const Template& NoteTemplates::operator[](int n) const {
    return table_[static_cast<std::size_t>(n >= 0 && n <= kTemplateCount ? n : 0)];
}

std::string NoteTemplates::menuCaption(int n) const {
    return (*this)[n].Title + "(&" + std::to_string(n) + ")";
}

int NoteTemplates::numberOf(const std::string& caption) {
    // The length test sends an empty caption, or one such as "12", to 0.
    if (caption.size() == 1 && caption[0] >= '0' && caption[0] <= '0' + kTemplateCount) {
        return caption[0] - '0';
    }
    return 0;
}

NoteTemplates::Next NoteTemplates::after(int n, bool pictureView) {
    // With five templates, 2 gives 3 and 5 gives 0; in picture view any number gives 0, with
    // `wrapped` set.
    if (!pictureView && n < kTemplateCount) return {n + 1, false};
    return {0, true};
}

}  // namespace zelpa
