/*
 * Writes a note's text and picture to their files and hands the autosave the same contents through
 * callbacks. The write methods for the close, the send and a lost display differ in what a failure
 * stops and in whether the modified flag is cleared. These three settle the shared background
 * writer before they touch the disk; writeTo does not.
 */
#include "notes/NoteFiles.h"

#include <optional>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/ui/Toolkit.h"
#include "store/NoteIndex.h"

namespace zelpa {

std::string NoteFiles::workFilePath() const {
    // The directory and the number are references, so a path follows their current values; no
    // separator is added between directory and name.
    return DataDir + noteindex::workFileName(NoteNo);
}

std::string NoteFiles::pictureFilePath() const {
    return DataDir + noteindex::pictureFileName(NoteNo);
}

bool NoteFiles::writeForClose() {
    // An autosave still under way lands before the close writes the files, never after.
    writer_.settle();
    try {
        if (textArea_.modified()) {
            textArea_.saveToFile(workFilePath());
            // Cleared only once the text is written: a throw above leaves the flag set, so a later
            // close writes the text again. If the picture then fails, the text still counts as
            // saved.
            textArea_.setModified(false);
        }
        if (!pictureImage_.picture().empty()) {
            pictureImage_.picture().save(pictureFilePath());
        }
    } catch (const Error& e) {
        window_.toolkit().system().reportError(e.message());
        return false;
    }
    return true;
}

bool NoteFiles::writeForSend() {
    writer_.settle();
    try {
        if (textArea_.modified()) textArea_.saveToFile(workFilePath());
        if (!pictureImage_.picture().empty()) pictureImage_.picture().save(pictureFilePath());
    } catch (const Error& e) {
        window_.toolkit().system().reportError(e.message());
        return false;
    }
    return true;
}

bool NoteFiles::writeBoth() {
    writer_.settle();
    bool saved = true;
    // Separate try blocks, so a failed text write does not keep the picture from being written.
    try {
        if (textArea_.modified()) textArea_.saveToFile(workFilePath());
    } catch (const Error& e) {
        window_.toolkit().system().reportError(e.message());
        saved = false;
    }
    try {
        if (!pictureImage_.picture().empty()) pictureImage_.picture().save(pictureFilePath());
    } catch (const Error& e) {
        window_.toolkit().system().reportError(e.message());
        saved = false;
    }
    return saved;
}

// Errors are not caught here but pass to the caller, who may find the text written and the picture
// not.
void NoteFiles::writeTo(const std::string& dir) const {
    if (textArea_.modified()) textArea_.saveToFile(dir + noteindex::workFileName(NoteNo));
    if (!pictureImage_.picture().empty()) {
        pictureImage_.picture().save(dir + noteindex::pictureFileName(NoteNo));
    }
}

void NoteFiles::removePicture() {
    const std::string path = pictureFilePath();
    // An autosave of the picture under way would bring the file back.
    writer_.settle();
    try {
        if (files::exists(path)) files::remove(path);
    } catch (const Error&) {
        // Nothing to report: the note has no picture now and writes none at its close.
    }
}

NoteAutosave::Contents NoteFiles::autosaveContents() {
    // The callbacks hold this object's address, so it must outlive the autosave that calls them.
    return {
        .shown = [this] { return window_.visible(); },
        .text = [this]() -> std::optional<std::string> {
            if (!textArea_.modified()) return std::nullopt;
            return textArea_.fileBytes();
        },
        .picture = [this]() -> std::optional<std::string> {
            if (pictureImage_.picture().empty()) return std::nullopt;
            return pictureImage_.picture().bytes();
        },
    };
}

}  // namespace zelpa
