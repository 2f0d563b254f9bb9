// Bringing a note's text and picture to the disk while the program runs, and writing
// them when the program has lost its display.
//
// The close query writes the files when the note is peeled or the program ends; until
// then a typed text lived in memory only. Now a change starts the autosave timer, and
// its tick hands the text and the picture, as the close query would write them, to the
// desk's background writer, which writes them durably on a thread of its own: a durable
// write waits for the disk (tens of milliseconds on a busy one), which typing must never
// feel. The timer is not restarted by further changes, so a user who types on and on
// still has the text on the disk at most one interval after any change; while the
// writes are out, the ticks go on until their outcome is known, then the timer stops.
//
// Nothing of the close's rules changes: the modified flag stays as the user left it, so
// the close still writes the text (the same bytes again) and the index at the end is
// what it always was. Whoever touches the note's files directly (the close, the send,
// the removal of the picture, the store's load and save) first waits for the writes
// under way.
#include "notes/NoteWindow.h"

#include "platform/Error.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/text/Cp932.h"
#include "store/NoteIndex.h"

namespace zelpa {
namespace {

// The same writes as the close query's: durable, never through a link planted at the
// name.
constexpr files::WriteOptions kNoteFileWrite{.durable = true, .followLink = false};

}  // namespace

std::string NoteWindow::workFilePath() const {
    return DataDir + noteindex::workFileName(NoteNo);
}

std::string NoteWindow::pictureFilePath() const {
    return DataDir + noteindex::pictureFileName(NoteNo);
}

void NoteWindow::autosaveSoon(Changed what) {
    (what == Changed::Text ? textToAutosave_ : pictureToAutosave_) = true;
    if (!AutosaveTimer.enabled()) AutosaveTimer.setEnabled(true);
}

void NoteWindow::stopAutosave() {
    AutosaveTimer.setEnabled(false);
    textToAutosave_ = pictureToAutosave_ = autosaveAsked_ = false;
    // The close has written the files itself (or said why it could not).
    files::BackgroundWriter& writer = desk_.backgroundWriter();
    writer.takeFailure(workFilePath());
    writer.takeFailure(pictureFilePath());
    autosaveFailureTold_ = false;
}

void NoteWindow::AutosaveTimerTimer() {
    // A note hidden without its close (all notes discarded) keeps nothing any more.
    if (!visible()) {
        stopAutosave();
        return;
    }
    files::BackgroundWriter& writer = desk_.backgroundWriter();
    const std::string textFile = workFilePath(), pictureFile = pictureFilePath();
    if (autosaveAsked_ && !writer.busy(textFile) && !writer.busy(pictureFile)) {
        autosaveAsked_ = false;
        std::string failure = writer.takeFailure(textFile);
        if (std::string f = writer.takeFailure(pictureFile); !f.empty()) {
            failure += (failure.empty() ? "" : "\r\n") + f;
        }
        if (failure.empty()) {
            autosaveFailureTold_ = false;
        } else if (!autosaveFailureTold_) {
            // Once, until a write succeeds again: the next change tries again, and the
            // close writes the files (and says why it cannot) in any case.
            autosaveFailureTold_ = true;
            toolkit().system().reportError(failure + "\r\n" + jp("付箋 ") + std::to_string(NoteNo) +
                                           jp(" の内容をﾃﾞｨｽｸに保存できません。付箋を剥がすときと終"
                                              "了するときに、もう一度保存します。"));
        }
    }
    if (textToAutosave_ && textArea.modified()) {
        writer.write(textFile, textArea.fileBytes(), kNoteFileWrite);
        autosaveAsked_ = true;
    }
    if (pictureToAutosave_ && !pictureImage.picture().empty()) {
        writer.write(pictureFile, pictureImage.picture().bytes(), kNoteFileWrite);
        autosaveAsked_ = true;
    }
    textToAutosave_ = pictureToAutosave_ = false;
    if (!autosaveAsked_) AutosaveTimer.setEnabled(false);
}

bool NoteWindow::saveWithoutDisplay() {
    desk_.backgroundWriter().settle();
    bool saved = true;
    // The close query's rules: the text when it was modified, the picture when there is
    // one. The window, its timer and its input method are left alone.
    try {
        if (textArea.modified()) textArea.saveToFile(workFilePath());
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
        saved = false;
    }
    try {
        if (!pictureImage.picture().empty()) pictureImage.picture().save(pictureFilePath());
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
        saved = false;
    }
    storeRow();
    return saved;
}

}  // namespace zelpa
