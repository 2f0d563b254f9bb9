#pragma once

#include <cstdint>

#include "notes/DeskCommands.h"
#include "notes/NoteControlSet.h"
#include "notes/NoteMenu.h"
#include "notes/NoteMenuCommands.h"
#include "notes/NoteSettings.h"
#include "platform/ui/Form.h"
#include "store/DeskCore.h"
#include "store/NoteTable.h"

namespace zelpa {

// A note's key commands (KeyCommands.h), run on a key's release in its text area: the
// editors, cut, the paste of a picture, the menu, the desk's commands, the date and time
// and the colours.
class NoteKeys {
public:
    // The parts of the note the keys work on.
    struct Parts {
        ui::Form& window;
        const DeskCore& desk;
        DeskCommands& commands;
        NoteMenu& menu;
        NoteControls controls;
        NoteSettings& settings;
        NoteMenuCommands& menuCommands;
        const zelpa::NoteRow& row;
    };

    // Connects the text area's key release.
    explicit NoteKeys(const Parts& parts);

    void keyUp(std::uint16_t key, ui::Shift shift);

private:
    bool pictureView() const { return p_.row.NoteShowImage == 1; }

    Parts p_;
};

}  // namespace zelpa
