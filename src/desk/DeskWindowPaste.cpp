// The desk's ways of pasting, which all go through the one paste entry (NotePasting).
#include "desk/DeskWindow.h"

namespace zelpa {

void DeskWindow::iconAreaDblClick() {
    paste(Core.desk.CurrentNote);
}

void DeskWindow::pasteNewItemClick() {
    paste(0);
}

void DeskWindow::titleLabelDblClick() {
    pasteNewItemClick();
}

void DeskWindow::pasteByNumberItemClick() {
    if (!dialogs().noteNumber) return;
    const std::int16_t kept = Core.desk.CurrentNote;
    const ui::ModalResult result = dialogs().noteNumber->showModal();
    shutdown_.questionAskedAt(Core.desk.QuestionX, Core.desk.QuestionY);
    if (result == ui::ModalResult::Ok) {
        paste(Core.desk.CurrentNote);
    } else {
        Core.desk.CurrentNote = kept;
    }
}

}  // namespace zelpa
