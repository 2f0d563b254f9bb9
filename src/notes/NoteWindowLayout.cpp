// The note window's handlers for its layout and its views, which NoteView carries out,
// and the names a screen reader says.
#include "notes/NoteWindow.h"

#include "notes/NoteNames.h"
#include "platform/text/Cp932.h"

namespace zelpa {

void NoteWindow::windowResize() {
    view_.layOut();
}

void NoteWindow::notePanelResize() {
    view_.layOut();
}

void NoteWindow::paintNote(ui::Colour colour) {
    view_.paint(colour);
}

void NoteWindow::notePanelDblClick() {
    view_.switchView();
}

void NoteWindow::fitPictureItemClick() {
    view_.toggleFitPicture();
}

void NoteWindow::nameForReaders() {
    textArea.setAccessibleName(notenames::textAreaName(NoteNo));
    templateColumn.setAccessibleName(notenames::textAreaName(NoteNo) + jp(" テンプレート項目"));
    setAccessibleName(notenames::windowName(NoteNo, textArea.text()));
}

void NoteWindow::pictureImageMouseMove(ui::Shift, int, int) {
    pictureImage.setCursor(ui::Cursor::Arrow);
}

// Clicking the picture keeps the keyboard commands working in picture view.
void NoteWindow::pictureImageClick() {
    textArea.setFocus();
}

}  // namespace zelpa
