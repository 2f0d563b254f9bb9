#pragma once

#include <cstdint>
#include <string>

#include "desk/ShutdownAndResume.h"
#include "platform/ui/Form.h"
#include "store/DeskCore.h"

namespace zelpa {

class ArrangeToolbar;
class NoteWindow;
class TransferDialog;

// What the dialogs and the transfer reach of the desk: the store, and the desk's steps
// they run (the data-directory change puts everything away and starts over on the new
// directory; the take-in reloads).
class DeskForDialogs {
public:
    virtual ~DeskForDialogs() = default;
    virtual DeskCore& core() = 0;
    // The exit dialog's answer: 1 exits.
    virtual void confirmExit(std::int16_t value) = 0;
    // A data directory on a file system without locks that the user chose to use all the
    // same; the start-up pass on it then asks no more.
    virtual void acceptUnlockedDirectory(const std::string& directory) = 0;
    // The settings and data-directory pass; reruns after the data directory changed.
    virtual void runSettingsPass() = 0;
    // The resume step.
    virtual void resume() = 0;
    // The shutdown sequence; `canClose` false where the desk stays.
    virtual void closeQuery(bool& canClose) = 0;
    // The receiver of sent notes, started and stopped as one.
    virtual void startReceiver() = 0;
    virtual void stopReceiver() = 0;
    // The window of note n while it is pasted (nullptr otherwise).
    virtual NoteWindow* pastedNote(int n) = 0;
    // Every pasted note closed; one that cannot save its files stays.
    virtual void peelAll() = 0;
    // The resume list held back while a take-in reloads.
    virtual ShutdownAndResume::ResumeListPause pauseResumeList() = 0;
};

// The other windows the desk shows, handed to it in one piece once the program has made
// them (DeskWindow::setDialogs). A command whose window is not there does nothing, and
// its menu item is disabled where the desk's menu has one.
struct DeskDialogs {
    // Ends with Ok and CurrentNote = k - 1, or with Cancel and CurrentNote = 0.
    ui::Form* noteNumber = nullptr;
    // Calls DeskWindow::confirmExit(1) or confirmExit(0).
    ui::Form* exit = nullptr;
    ui::Form* about = nullptr;
    ui::Form* software = nullptr;  // the external-software settings
    ui::Form* send = nullptr;      // the notes' Ctrl+F
    ui::Form* directory = nullptr;
    TransferDialog* transfer = nullptr;
    ui::Form* colourSets = nullptr;
    ui::Form* templateEditor = nullptr;
    ui::Form* restore = nullptr;  // the backup generations, to restore one
    // The arrange toolbar: the tiling works once it is there.
    ArrangeToolbar* toolbar = nullptr;
};

}  // namespace zelpa
