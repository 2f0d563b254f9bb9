// A note's file names, what its autosave writes (NoteAutosave.h), and writing its files
// when the program has lost its display.
#include "notes/NoteWindow.h"

#include "platform/Error.h"
#include "store/NoteIndex.h"

namespace zelpa {

std::string NoteWindow::workFilePath() const {
    return DataDir + noteindex::workFileName(NoteNo);
}

std::string NoteWindow::pictureFilePath() const {
    return DataDir + noteindex::pictureFileName(NoteNo);
}

NoteAutosave::Contents NoteWindow::autosaveContents() {
    return {
        .shown = [this] { return visible(); },
        .text = [this]() -> std::optional<std::string> {
            if (!textArea.modified()) return std::nullopt;
            return textArea.fileBytes();
        },
        .picture = [this]() -> std::optional<std::string> {
            if (pictureImage.picture().empty()) return std::nullopt;
            return pictureImage.picture().bytes();
        },
    };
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
