// The note window's sizes: S, M and L, and its part of the commands over all notes.
#include "notes/NoteWindow.h"

namespace zelpa {

void NoteWindow::standardSize(notesizes::SizeMark mark) {
    const notelayout::Size size = notesizes::standardSize(mark);
    setBounds({left(), top(), size.width, size.height});
    menu_.checkSize(mark);
    windowResize();
}

void NoteWindow::sameSizeItemClick() {
    commands_.allSize(width(), height());
}

void NoteWindow::sameWidthItemClick() {
    commands_.equalizeWidths(width());
}

void NoteWindow::sameHeightItemClick() {
    commands_.equalizeHeights(height());
}

void NoteWindow::widthInColumnsItemClick() {
    makeCurrent();  // the keyboard comes back here after the tiling
    commands_.equalizeWidths(width());
    commands_.tileInColumns(width(), 1);
}

void NoteWindow::heightInRowsItemClick() {
    makeCurrent();  // the keyboard comes back here after the tiling
    commands_.equalizeHeights(height());
    commands_.tileInRows(height(), 1);
}

void NoteWindow::sizeInColumnsItemClick() {
    makeCurrent();  // the keyboard comes back here after the tiling
    commands_.allSize(width(), height());
    commands_.tileInColumns(width(), 1);
}

void NoteWindow::sizeInRowsItemClick() {
    makeCurrent();  // the keyboard comes back here after the tiling
    commands_.allSize(width(), height());
    commands_.tileInRows(height(), 1);
}

void NoteWindow::takeCommonSize(const notesizes::CommonSize& size) {
    if (pictureImage.visible() && menu_.fitPictureItem.checked()) {
        menu_.showFitPicture(false);
        stripEdge.show();
    }
    const bool templateReleased = templateLabelNumber() > 0;
    if (templateReleased) {
        templateColumn.clear();
        templateLabel.setCaption("0");
        // Set here rather than at the next activation, so that the layout pass inside
        // the size change below already lays the note out without its template, the
        // active note included.
        NoteRow.NoteTemplate = 0;
    }
    const ui::Rect before = bounds();
    setBounds({left(), top(), size.width.value_or(width()), size.height.value_or(height())});
    // A note that already has the size (the one the command came from) gets no resize:
    // its layout pass runs here, so the template column goes at once.
    if (templateReleased && bounds() == before) windowResize();
    menu_.checkSize(size.mark);
}

}  // namespace zelpa
