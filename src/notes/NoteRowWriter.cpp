/*
 * Writes the row in two steps, current note first, because setCurrentRow() is given no note
 * number.
 */
#include "notes/NoteRowWriter.h"

namespace zelpa {

void NoteRowWriter::makeCurrent() {
    // The whole state is read and written back, so its other fields keep their values.
    DeskState state = desk_.deskState();
    state.CurrentNote = NoteNo;
    desk_.setDeskState(state);
}

void NoteRowWriter::storeRow() {
    NoteRow.NoteX = static_cast<std::int16_t>(window_.left());
    NoteRow.NoteY = static_cast<std::int16_t>(window_.top());
    NoteRow.NoteW = static_cast<std::int16_t>(window_.width());
    NoteRow.NoteH = static_cast<std::int16_t>(window_.height());
    makeCurrent();
    desk_.setCurrentRow(NoteRow);
}

}  // namespace zelpa
