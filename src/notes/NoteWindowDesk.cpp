// What the desk asks of a note: filling it before it shows, and its part of the desk's
// commands over all notes.
#include <utility>

#include "notes/NoteWindow.h"
#include "notes/NoteWindowParts.h"
#include "platform/text/Numbers.h"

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
    takeFaceOf(c_.notePanel, font);
    takeFaceOf(c_.textArea, font);
    takeFaceOf(c_.templateColumn, font);
}

void NoteWindow::showTemplateLabels(const std::string& labels) {
    c_.templateColumn.clear();
    if (labels.empty()) return;
    c_.templateColumn.setText(labels);
    c_.templateColumn.setSelection(afterFirstCharacter(labels), 0);
}

const std::string& NoteWindow::text() const {
    return c_.textArea.text();
}

void NoteWindow::moveTo(const ui::Rect& place) {
    setBounds(place);
    NoteRow.NoteX = numbers::clamp16(left());
    NoteRow.NoteY = numbers::clamp16(top());
    NoteRow.NoteW = numbers::clamp16(width());
    NoteRow.NoteH = numbers::clamp16(height());
}

bool NoteWindow::isEmpty() const {
    return c_.textArea.text().empty() && c_.pictureImage.picture().empty();
}

void NoteWindow::loadText(const std::string& text) {
    c_.textArea.setText(text);
}

void NoteWindow::leaveTextAsLoaded() {
    c_.textArea.setSelection(afterFirstCharacter(c_.textArea.text()), 0);
    c_.textArea.setModified(false);
}

void NoteWindow::showPicture(ui::Picture picture) {
    c_.pictureImage.setPicture(std::move(picture));
}

void NoteWindow::clearContents() {
    c_.textArea.clear();
    c_.pictureImage.clear();
}

void NoteWindow::closeDiscarded(int width, int height) {
    hide();
    setBounds({0, 0, width, height});
    c_.templateLabel.setCaption("0");
    close();
}

void NoteWindow::saveFilesTo(const std::string& dir) const {
    files_.writeTo(dir);
}

void NoteWindow::applyTemplate(const Template& tpl, std::optional<ui::Colour> paint) {
    // The note's own layout pass runs inside every size change below; it must see the
    // same file, or it would put the note back to the old template's size.
    templateChoice_.readTemplates();
    view_.layOutTemplate(tpl);
    showTemplateLabels(tpl.Labels);
    if (paint) paintNote(*paint);
    view_.setTextColours();
}

bool NoteWindow::saveWithoutDisplay() {
    // The close query's rules: the text when it was modified, the picture when there is
    // one. The window, its timer and its input method are left alone.
    const bool saved = files_.writeBoth();
    rowWriter_.storeRow();
    return saved;
}

}  // namespace zelpa
