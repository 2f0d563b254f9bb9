/*
 * Moves the notes' font between the settings, the label that holds it and the windows of pasted
 * notes. The label is the working copy: giveNoteFont reads the font from it and not from the
 * settings, so the label has to be set first.
 */
#include "desk/NoteFontCommand.h"

#include "desk/DeskWindowParts.h"
#include "platform/text/Numbers.h"

namespace zelpa {

NoteFontCommand::NoteFontCommand(ui::Toolkit& toolkit, DeskSettings& settings, ui::Label& holder,
                                 NotePasting& pasting)
    : toolkit_(toolkit), settings_(settings), holder_(holder), pasting_(pasting) {}

void NoteFontCommand::takeFromSettings() {
    const DeskSettings& s = settings_;
    ui::Font noteFont;
    noteFont.name = s.FontName;
    noteFont.size = s.FontSize;
    noteFont.style = noteFontStyle(s.FontBold, s.FontItalic);
    holder_.setFont(noteFont);
}

void NoteFontCommand::choose() {
    ui::Font chosen = holder_.font();
    // When the dialog returns false, the label, the settings and the notes keep the font they had.
    if (!toolkit_.fontDialog(chosen)) return;
    holder_.setFont(chosen);
    DeskSettings& s = settings_;
    s.FontName = deskparts::cut(chosen.name);
    s.FontSize = numbers::clamp16(chosen.size);
    storeFontStyle(chosen.style, s.FontBold, s.FontItalic);
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (NoteWindow* note = pasting_.pastedNote(n)) pasting_.giveNoteFont(*note);
    }
}

}  // namespace zelpa
