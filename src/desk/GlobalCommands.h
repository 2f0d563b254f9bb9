#pragma once

#include <cstdint>
#include <functional>

#include <memory>

#include "arrange/Arrange.h"
#include "desk/DataDirectoryStartup.h"
#include "desk/DeskDialogs.h"
#include "desk/NotePasting.h"
#include "desk/SentNoteReceiver.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The desk's global commands: those over all notes (peel all, clear all contents,
// discard all, one size, width or height for every pasted note, the tiling), help, and
// the commands that show the other windows handed to the desk.
class GlobalCommands {
public:
    // `listChanged` runs when notes went off the screen without their close query.
    GlobalCommands(ui::Toolkit& toolkit, DeskCore& core, NotePasting& pasting,
                   DataDirectoryStartup& startup, SentNoteReceiver& receiver,
                   std::function<void()> listChanged);
    ~GlobalCommands();
    GlobalCommands(const GlobalCommands&) = delete;
    GlobalCommands& operator=(const GlobalCommands&) = delete;

    void setDialogs(const DeskDialogs& dialogs);
    const DeskDialogs& dialogs() const { return dialogs_; }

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
    // The tiling, once the toolbar is there.
    void tileInRows(int rowHeight, int start);
    void tileInColumns(int columnWidth, int start);
    Arranger* arranger() { return arranger_.get(); }
    // A note has closed: the toolbar's count and tiling, and the resume list.
    void noteClosed();
    void hideToolbar();

    void showHelp();
    void showAbout();
    void showSoftware();
    void showColourSets();
    void showRestore();
    void showDirectory();
    void sendNote();
    // The data transfer, with the receiver stopped while it runs.
    void transfer();
    // The template editor, then the templates read and given to the pasted notes again.
    void editTemplates();

private:
    NoteRow& row(int n) { return core_.NoteTable[static_cast<std::size_t>(n)]; }
    void clearAllContents();  // throws Error

    ui::Toolkit& toolkit_;
    DeskCore& core_;
    NotePasting& pasting_;
    DataDirectoryStartup& startup_;
    SentNoteReceiver& receiver_;
    std::function<void()> listChanged_;
    DeskDialogs dialogs_;
    std::unique_ptr<Arranger> arranger_;
};

}  // namespace zelpa
