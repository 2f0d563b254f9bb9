/*
 * Carries the AllDesktops setting to the menu item, the desk and the notes; toggle changes the
 * setting first, because apply reads it back.
 */
#include "desk/AllWorkspaces.h"

#include "desk/DeskWindow.h"

namespace zelpa::allworkspaces {

bool wanted(const DeskSettings& settings) {
    return settings.AllDesktops != 0;
}

void apply(DeskWindow& desk, ui::MenuItem& item) {
    const bool all = wanted(desk.core().settings);
    item.setChecked(all);
    desk.setOnAllWorkspaces(all);
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (NoteWindow* note = desk.pastedNote(n)) note->setOnAllWorkspaces(all);
    }
}

void toggle(DeskWindow& desk, ui::MenuItem& item) {
    DeskSettings& s = desk.core().settings;
    // Any nonzero value counts as on and becomes 0.
    s.AllDesktops = wanted(s) ? 0 : 1;
    apply(desk, item);
}

}  // namespace zelpa::allworkspaces
