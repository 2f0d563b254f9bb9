// Keeping the desk's part on the disk while the program runs: the resume list as notes
// come and go, and everything the program holds when its display has gone.
#include "desk/DeskWindow.h"

#include <string>
#include <vector>

#include "desk/DeskRules.h"
#include "desk/DeskWindowParts.h"
#include "platform/Error.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/Files.h"
#include "platform/text/Numbers.h"

namespace zelpa {
namespace {

constexpr files::WriteOptions kDataDirWrite{.durable = true, .followLink = false};

}  // namespace

using deskparts::kResumeFileName;

// The list the shutdown writes, one number a line, of the notes pasted now. Written in
// the background: a peel of all notes asks for a hundred lists, of which the writer
// writes the newest. A list that cannot be written is not said here: the shutdown looks
// at the resume file before it closes any note, and says what it finds.
void DeskWindow::keepResumeListCurrent() {
    if (resumeListPauses_ > 0) {
        resumeListStale_ = true;
        return;
    }
    resumeListStale_ = false;
    std::string list;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (row(n).NotePasted == 1) list += std::to_string(n) + "\r\n";
    }
    Core.backgroundWriter().write(Core.desk.DataDir + kResumeFileName, std::move(list),
                                  kDataDirWrite);
}

DeskWindow::ResumeListPause::ResumeListPause(DeskWindow& desk, const bool* closed)
    : desk_(desk), closed_(closed) {
    // A list still being written must not land after the shutdown's own.
    if (desk_.resumeListPauses_++ == 0) desk_.Core.backgroundWriter().settle();
}

DeskWindow::ResumeListPause::~ResumeListPause() {
    if (--desk_.resumeListPauses_ > 0) return;
    // Once the shutdown has put everything away, its list stands.
    if (closed_ && *closed_) {
        desk_.resumeListStale_ = false;
        return;
    }
    if (desk_.resumeListStale_) desk_.keepResumeListCurrent();
}

// The shutdown's steps that need no window, in its order: every note on the screen writes
// its files and its row (its window stays as it is), the resume list, the desk's state,
// then the settings and the store. Where a note could not write its text, the store is
// not saved, as the shutdown would not: the work files stay, and the next start takes
// the newer ones. Everything that would be shown goes to the system's error report,
// which has no window to show it in by now.
void DeskWindow::saveWithoutDisplay() {
    if (savedWithoutDisplay_) return;
    savedWithoutDisplay_ = true;
    SystemServices& system = toolkit().system();
    Core.backgroundWriter().settle();
    DeskState& d = Core.desk;
    std::vector<int> onScreen;
    bool allSaved = true;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteWindow* note = noteWindows[static_cast<std::size_t>(n)];
        if (!note || !note->visible()) continue;
        onScreen.push_back(n);
        d.CurrentNote = static_cast<std::int16_t>(n);
        row(n).NoteX = numbers::clamp16(note->left());
        row(n).NoteY = numbers::clamp16(note->top());
        if (!note->saveWithoutDisplay()) allSaved = false;
    }
    try {
        files::TextWriter resume(d.DataDir + kResumeFileName, kDataDirWrite);
        for (int n : onScreen) resume.writeLine(std::to_string(n));
        resume.commit();
    } catch (const Error& e) {
        system.reportError(e.message());
    }
    if (!allSaved) return;
    d.CurrentNote = 0;
    d.NotesOnScreen = 0;
    d.QuestionX = LastQuestionX;
    d.QuestionY = LastQuestionY;
    d.IconX = numbers::clamp16(left());
    d.IconY = numbers::clamp16(top());
    Core.saveSettingsAndStore();
}

}  // namespace zelpa
