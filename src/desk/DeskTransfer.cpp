#include "desk/DeskTransfer.h"

#include "desk/DeskDialogs.h"
#include "notes/NoteWindow.h"
#include "store/NoteIndex.h"

namespace zelpa {

void DeskTransfer::saveNotesOnScreen() {
    const std::string& dir = desk_.core().desk.DataDir;
    // An autosave under way lands before these writes, never after them.
    desk_.core().backgroundWriter().settle();
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteWindow* note = desk_.pastedNote(n);
        if (!note) continue;
        note->saveFilesTo(dir);
    }
}

void DeskTransfer::reloadAfterTakeIn(bool indexTakenIn) {
    // The notes on the screen go first: left open they would show what was there before
    // and write it over what came in when they close. The resume list that came in is
    // left alone until the notes it lists are back.
    const auto resumeListPause = desk_.pauseResumeList();
    desk_.peelAll();
    desk_.runSettingsPass();
    // The taken-in index holds the texts now; the own ones are in its backup.
    if (indexTakenIn) desk_.core().loadStore(LeftWorkFiles::Replace);
    desk_.resume();
}

}  // namespace zelpa
