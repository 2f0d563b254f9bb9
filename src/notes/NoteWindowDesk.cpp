// What the desk asks of a note: filling it before it shows, and its part of the desk's
// commands over all notes.
#include <utility>

#include "notes/NoteWindow.h"
#include "notes/NoteWindowParts.h"
#include "platform/text/Numbers.h"
#include "store/NoteIndex.h"

namespace zelpa {
namespace {

// The face, size and style of `from` on a control, which keeps its own text colour.
void takeFaceOf(ui::Control& c, const ui::Font& from) {
    ui::Font f = c.font();
    f.name = from.name;
    f.size = from.size;
    f.height = from.height;
    f.style = from.style;
    c.setFont(f);
}

}  // namespace

using noteparts::afterFirstCharacter;

void NoteWindow::takeFace(const ui::Font& font) {
    takeFaceOf(notePanel, font);
    takeFaceOf(textArea, font);
    takeFaceOf(templateColumn, font);
}

void NoteWindow::showTemplateLabels(const std::string& labels) {
    templateColumn.clear();
    if (labels.empty()) return;
    templateColumn.setText(labels);
    templateColumn.setSelection(afterFirstCharacter(labels), 0);
}

const std::string& NoteWindow::text() const {
    return textArea.text();
}

void NoteWindow::moveTo(const ui::Rect& place) {
    setBounds(place);
    NoteRow.NoteX = numbers::clamp16(left());
    NoteRow.NoteY = numbers::clamp16(top());
    NoteRow.NoteW = numbers::clamp16(width());
    NoteRow.NoteH = numbers::clamp16(height());
}

bool NoteWindow::isEmpty() const {
    return textArea.text().empty() && pictureImage.picture().empty();
}

void NoteWindow::loadText(const std::string& text) {
    textArea.setText(text);
}

void NoteWindow::leaveTextAsLoaded() {
    textArea.setSelection(afterFirstCharacter(textArea.text()), 0);
    textArea.setModified(false);
}

void NoteWindow::showPicture(ui::Picture picture) {
    pictureImage.setPicture(std::move(picture));
}

void NoteWindow::clearContents() {
    textArea.clear();
    pictureImage.clear();
}

void NoteWindow::closeDiscarded(int width, int height) {
    hide();
    setBounds({0, 0, width, height});
    templateLabel.setCaption("0");
    close();
}

void NoteWindow::saveFilesTo(const std::string& dir) const {
    if (textArea.modified()) textArea.saveToFile(dir + noteindex::workFileName(NoteNo));
    if (!pictureImage.picture().empty()) {
        pictureImage.picture().save(dir + noteindex::pictureFileName(NoteNo));
    }
}

void NoteWindow::applyTemplate(const Template& tpl, std::optional<ui::Colour> paint) {
    // The note's own layout pass runs inside every size change below; it must see the
    // same file, or it would put the note back to the old template's size.
    readTemplates();
    view_.layOutTemplate(tpl);
    showTemplateLabels(tpl.Labels);
    if (paint) paintNote(*paint);
    view_.setTextColours();
}

void NoteWindow::takeCommonSize(const notesizes::CommonSize& size) {
    sizing_.takeCommonSize(size);
}

void NoteWindow::checkArrangementItem(bool rows) {
    menu_.checkArrangement(rows);
}

}  // namespace zelpa
