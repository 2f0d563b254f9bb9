#pragma once

// A note's window and controls on a headless toolkit, made as the note window makes them,
// with the note's view over them and wired as the window wires it (every size change runs
// the layout pass again): what the tests of the view and of the sizes build on.
#include <cstdint>

#include "notes/NoteControlSet.h"
#include "notes/NoteDrag.h"
#include "notes/NoteMenu.h"
#include "notes/NoteTemplates.h"
#include "notes/NoteView.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Form.h"
#include "store/NoteTable.h"

namespace zelpa::notetest {

struct ViewedNote {
    explicit ViewedNote(std::int16_t note) : noteNumber(note) {
        window.OnResize = [this] { view.layOut(); };
        panel.OnResize = [this] { view.layOut(); };
        templateLabel.setCaption("0");  // no template, as a row without one loads
    }

    headless::HeadlessToolkit toolkit;
    ui::Form window{toolkit};
    NoteControlSet set{window};
    NoteControls controls = set.refs();
    ui::Panel& panel = set.notePanel;
    ui::Bevel& strip = set.stripEdge;
    ui::Label& number = set.numberLabel;
    ui::Label& templateLabel = set.templateLabel;
    ui::Image& indicator = set.viewIndicator;
    ui::Image& picture = set.pictureImage;
    ui::Memo& text = set.textArea;
    ui::Memo& column = set.templateColumn;
    NoteMenu menu{window};
    NoteTemplates templates;
    NoteDrag drag{window, panel};
    NoteIcons icons;
    NoteRow row{};
    std::int32_t colour2 = 0x80FFFF;
    std::int16_t noteNumber;
    NoteView view{window, controls, menu, templates, drag, icons, row, colour2, noteNumber};
};

}  // namespace zelpa::notetest
