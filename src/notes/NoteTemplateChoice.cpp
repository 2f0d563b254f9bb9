/*
 * Keeps three things in step when a note's template changes: the number in the template label, the
 * labels in the template column and NoteTemplate in the note's row. A click or a menu item sets
 * the label, applyLabelledTemplate reads that number back and fills the column and the row, and
 * layOut then gives the note the template's size and colour. The text colours come last, since
 * they depend on the painted colour.
 */
#include "notes/NoteTemplateChoice.h"

#include <cstdint>
#include <string>

#include "platform/text/Cp932.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

NoteTemplateChoice::NoteTemplateChoice(ui::Form& window, const DeskCore& desk,
                                       NoteSettings& settings, NoteTemplates& templates,
                                       NoteMenu& menu, const NoteControls& controls, NoteView& view,
                                       zelpa::NoteRow& row)
    : window_(window),
      desk_(desk),
      settings_(settings),
      templates_(templates),
      c_(controls),
      view_(view),
      NoteRow(row) {
    c_.templateLabel.OnClick = [this] { labelClick(); };
    menu.whenMade([this](NoteMenuItems& items) {
        items.releaseTemplateItem.OnClick = [this] { releaseTemplate(); };
        int n = 1;
        for (ui::MenuItem* item : {&items.template1Item, &items.template2Item, &items.template3Item,
                                   &items.template4Item, &items.template5Item}) {
            // Captures n by value, so each item keeps its own number while the loop counts on.
            item->OnClick = [this, n] { chooseTemplate(n); };
            ++n;
        }
    });
}

void NoteTemplateChoice::readTemplates() {
    settings_.refreshOptions(desk_);
    templates_.read(settings_.Options.TemplateFileName, desk_.colourSet().SetColor2,
                    window_.toolkit().system());
}

void NoteTemplateChoice::applyLabelledTemplate() {
    if (c_.pictureImage.visible()) return;  // a note with a picture takes no template
    readTemplates();
    c_.templateColumn.clear();
    const int n = labelNumber();
    const std::string& labels = templates_[n].Labels;
    if (!labels.empty()) {
        c_.templateColumn.setText(labels);
        // Puts the caret after the first character, which takes one or two bytes in CP932.
        c_.templateColumn.setSelection(cp932::charLength(labels, 0), 0);
    }
    // The layout pass takes the template from the row, not from the label, so this has to come
    // before the callers' layOut.
    NoteRow.NoteTemplate = static_cast<std::int16_t>(n);
    c_.textArea.setFocus();
}

int NoteTemplateChoice::labelNumber() const {
    return NoteTemplates::numberOf(c_.templateLabel.caption());
}

void NoteTemplateChoice::labelClick() {
    const NoteTemplates::Next next = NoteTemplates::after(labelNumber(), c_.pictureImage.visible());
    if (next.wrapped) window_.toolkit().system().beep(Beep::Asterisk);
    c_.templateLabel.setCaption(std::to_string(next.number));
    applyLabelledTemplate();
    view_.layOut();
    // The template's colour may want the other text colours.
    view_.setTextColours();
}

void NoteTemplateChoice::chooseTemplate(int n) {
    if (c_.pictureImage.visible()) {  // a note with a picture takes no template
        window_.toolkit().system().beep(Beep::Asterisk);
        return;
    }
    c_.templateLabel.setCaption(std::to_string(n));
    applyLabelledTemplate();
    view_.layOut();
    view_.setTextColours();
}

void NoteTemplateChoice::releaseTemplate() {
    c_.templateColumn.clear();
    c_.templateLabel.setCaption("0");
    // NoteColor stays as the template set it, so the note keeps that colour and its text colours
    // still fit.
    NoteRow.NoteTemplate = 0;
    view_.layOut();
}

}  // namespace zelpa
