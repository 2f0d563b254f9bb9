#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Form.h"

namespace zelpa::test {

// A form and its controls as text, one line per control, children indented under their
// parent: the kind, the bounds, the caption and the hint (UTF-8), the font where it
// differs from the parent's, and the flags that change how a control looks or answers
// (hidden, default, cancel).
std::string dumpForm(const ui::Form& form);

// Compares a dump with the reviewed fixture tests/data/forms/<name>.txt; with
// ZELPA_UPDATE_FORMS=1 in the environment it writes the fixture instead (review the
// difference before committing it).
void expectFormMatches(const ui::Form& form, std::string_view name);

}  // namespace zelpa::test
