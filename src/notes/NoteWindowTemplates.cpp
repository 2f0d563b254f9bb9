// The note window's templates: reading the template file, choosing and releasing a
// template, and the layout a template gives.
#include "notes/NoteWindow.h"

#include <cstdint>
#include <string>

#include "notes/NoteWindowParts.h"
#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelpa {

namespace nl = notelayout;
using noteparts::atLeastZero;

void NoteWindow::readTemplates() {
    refreshSettings();
    templates_.read(Options.TemplateFileName, desk_.colourSet().SetColor2, toolkit().system());
}

void NoteWindow::applyLabelledTemplate() {
    if (pictureImage.visible()) return;  // a note with a picture takes no template
    readTemplates();
    templateColumn.clear();
    const int n = templateLabelNumber();
    const std::string& labels = templates_[n].Labels;
    if (!labels.empty()) {
        templateColumn.setText(labels);
        templateColumn.setSelection(cp932::charLength(labels, 0), 0);
    }
    NoteRow.NoteTemplate = static_cast<std::int16_t>(n);
    textArea.setFocus();
}

int NoteWindow::templateLabelNumber() const {
    return NoteTemplates::numberOf(templateLabel.caption());
}

void NoteWindow::templateLabelClick() {
    const NoteTemplates::Next next =
        NoteTemplates::after(templateLabelNumber(), pictureImage.visible());
    if (next.wrapped) toolkit().system().beep(Beep::Asterisk);
    templateLabel.setCaption(std::to_string(next.number));
    applyLabelledTemplate();
    windowResize();
    // The template's colour may want the other text colours.
    view_.setTextColours();
}

void NoteWindow::chooseTemplate(int n) {
    if (pictureImage.visible()) {  // a note with a picture takes no template
        toolkit().system().beep(Beep::Asterisk);
        return;
    }
    templateLabel.setCaption(std::to_string(n));
    applyLabelledTemplate();
    windowResize();
    view_.setTextColours();
}

void NoteWindow::releaseTemplateItemClick() {
    templateColumn.clear();
    templateLabel.setCaption("0");
    NoteRow.NoteTemplate = 0;
    windowResize();
}

}  // namespace zelpa
