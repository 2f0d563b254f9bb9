#pragma once

#include <cstdint>
#include <functional>

#include "desk/NotePasting.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The desk's commands over all notes: peel all, clear all contents, discard all, and one
// size, width or height for every pasted note.
class GlobalCommands {
public:
    // `listChanged` runs when notes went off the screen without their close query.
    GlobalCommands(ui::Toolkit& toolkit, DeskCore& core, NotePasting& pasting,
                   std::function<void()> listChanged);

    // Closes every pasted note; one that cannot save its files stays.
    void peelAll();
    // Empties every note and deletes the data directory's work and picture files; what
    // goes wrong is reported.
    void clearAll();
    // After the user's OK, every note empty, off the screen and back to its first row.
    void discardAll();
    // Every pasted note takes the size: fit to picture is switched off, the template
    // released, and the command's size item checked.
    void sizeAll(std::int16_t width, std::int16_t height);
    void equalizeWidths(std::int16_t width);
    void equalizeHeights(std::int16_t height);

private:
    NoteRow& row(int n) { return core_.NoteTable[static_cast<std::size_t>(n)]; }
    void clearAllContents();  // throws Error

    ui::Toolkit& toolkit_;
    DeskCore& core_;
    NotePasting& pasting_;
    std::function<void()> listChanged_;
};

}  // namespace zelpa
