#include "desk/DeskTransfer.h"

#include "desk/DeskWindow.h"
#include "store/NoteIndex.h"

namespace zelpa {

void DeskTransfer::saveNotesOnScreen() {
    const std::string& dir = desk_.Core.desk.DataDir;
    // An autosave under way lands before these writes, never after them.
    desk_.Core.backgroundWriter().settle();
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
    const DeskWindow::ResumeListPause resumeListPause(desk_);
    desk_.peelAllItemClick();
    desk_.runSettingsPass();
    // The taken-in index holds the texts now; the own ones are in its backup.
    if (indexTakenIn) desk_.Core.loadStore(LeftWorkFiles::Replace);
    desk_.windowShow();
}

}  // namespace zelpa
