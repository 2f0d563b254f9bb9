#pragma once

#include "notes/NoteControlSet.h"
#include "notes/NoteMenu.h"
#include "notes/NoteSettings.h"
#include "notes/NoteTemplates.h"
#include "notes/NoteView.h"
#include "platform/ui/Form.h"
#include "store/DeskCore.h"
#include "store/NoteTable.h"

namespace zelpa {

// Which template a note uses: the template label, whose click moves on to the next one,
// the template menu's items and its release, and the template column each template gives.
// The note's own table is read anew from the file the settings name every time.
class NoteTemplateChoice {
public:
    // Connects the template label's click and the template menu's items.
    NoteTemplateChoice(ui::Form& window, const DeskCore& desk, NoteSettings& settings,
                       NoteTemplates& templates, NoteMenu& menu, const NoteControls& controls,
                       NoteView& view, zelpa::NoteRow& row);

    // Reads the template file the desk names into the own table; a file that cannot be
    // read is reported and the table keeps what it held.
    void readTemplates();
    // Applies the template whose number the template label shows.
    void applyLabelledTemplate();
    // The template number the template label shows (0 when it shows no number 0 to 5).
    int labelNumber() const;
    // The template label's click: the next template.
    void labelClick();
    // Template 1 to 5 from the menu.
    void chooseTemplate(int n);
    // The note without a template.
    void releaseTemplate();

private:
    ui::Form& window_;
    const DeskCore& desk_;
    NoteSettings& settings_;
    NoteTemplates& templates_;
    NoteControls c_;
    NoteView& view_;
    zelpa::NoteRow& NoteRow;
};

}  // namespace zelpa
