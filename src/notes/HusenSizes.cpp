// The note window's sizes: S, M and L, and its part of the commands over all notes.
#include "notes/Husen.h"

namespace zelpa {

void TForm1::standardSize(notesizes::SizeMark mark) {
    const notelayout::Size size = notesizes::standardSize(mark);
    setBounds({left(), top(), size.width, size.height});
    checkSizeItem(mark);
    FormResize();
}

void TForm1::K7Click() {
    if (Commands) Commands->allSize(width(), height());
}

void TForm1::KW2Click() {
    if (Commands) Commands->equalizeWidths(width());
}

void TForm1::KG1Click() {
    if (Commands) Commands->equalizeHeights(height());
}

void TForm1::KW1Click() {
    if (!Commands) return;
    Commands->equalizeWidths(width());
    Commands->tileInColumns(width(), 1);
}

void TForm1::KH1Click() {
    if (!Commands) return;
    Commands->equalizeHeights(height());
    Commands->tileInRows(height(), 1);
}

void TForm1::KA2Click() {
    if (!Commands) return;
    Commands->allSize(width(), height());
    Commands->tileInColumns(width(), 1);
}

void TForm1::KV1Click() {
    if (!Commands) return;
    Commands->allSize(width(), height());
    Commands->tileInRows(height(), 1);
}

void TForm1::takeCommonSize(const notesizes::CommonSize& size) {
    if (Image1.visible() && N7.checked()) {
        N7.setChecked(false);
        N2.setEnabled(true);
        K6.setEnabled(true);
        N3.setEnabled(true);
        Bevel1.show();
    }
    const bool templateReleased = templateLabelNumber() > 0;
    if (templateReleased) {
        Memo2.clear();
        Label2.setCaption("0");
        // Set here rather than at the next activation, so that the layout pass inside
        // the size change below already lays the note out without its template, the
        // active note included.
        NoteRow.NoteTemplate = 0;
    }
    const ui::Rect before = bounds();
    setBounds({left(), top(), size.width.value_or(width()), size.height.value_or(height())});
    // A note that already has the size (the one the command came from) gets no resize:
    // its layout pass runs here, so the template column goes at once.
    if (templateReleased && bounds() == before) FormResize();
    checkSizeItem(size.mark);
}

ui::MenuItem& TForm1::sizeItem(notesizes::SizeMark mark) {
    using notesizes::SizeMark;
    switch (mark) {
        case SizeMark::Small:
            return N2;
        case SizeMark::Medium:
            return K6;
        case SizeMark::Large:
            return N3;
        case SizeMark::AllSame:
            return K7;
        case SizeMark::AllWidths:
            return KW2;
        case SizeMark::AllHeights:
            return KG1;
    }
    return K6;
}

void TForm1::checkSizeItem(notesizes::SizeMark mark) {
    for (notesizes::SizeMark m : notesizes::kSizeMarks) sizeItem(m).setChecked(m == mark);
}

}  // namespace zelpa
