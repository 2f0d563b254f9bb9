#pragma once

#include "desk/NotePasting.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Toolkit.h"
#include "store/Settings.h"

namespace zelpa {

// The notes' font: held by a hidden label of the desk, from which every pasted note takes
// it; read from the settings at the start, and chosen with the font item of the options
// menu, which keeps it in the settings and gives it to every pasted note at once.
class NoteFontCommand {
public:
    NoteFontCommand(ui::Toolkit& toolkit, DeskSettings& settings, ui::Label& holder,
                    NotePasting& pasting);

    // The holder takes the font the settings name.
    void takeFromSettings();
    // The font dialog; a font chosen goes to the settings and the pasted notes.
    void choose();

private:
    ui::Toolkit& toolkit_;
    DeskSettings& settings_;
    ui::Label& holder_;
    NotePasting& pasting_;
};

}  // namespace zelpa
