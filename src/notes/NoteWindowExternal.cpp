// The external programs a note starts: the editors and the screen-capture program.
#include "notes/NoteWindow.h"

#include "notes/ExternalPrograms.h"

namespace zelpa {

void NoteWindow::editorItemClick() {
    refreshSettings();
    external::startEditor(toolkit(), Options.EditorName, Options.ImageEditor, pictureView(),
                          textArea.lines(), pictureImage.picture(), DataDir);
}

void NoteWindow::screenCaptureItemClick() {
    refreshSettings();
    external::startCapture(toolkit(), Options.ScreenCapture);
}

void NoteWindow::pictureImageDblClick() {
    screenCaptureItemClick();
}

}  // namespace zelpa
