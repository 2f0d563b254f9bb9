// Exit and the commands the notes run, most of them handed on to the global commands.
#include "desk/DeskWindow.h"

#include "platform/text/Numbers.h"

namespace zelpa {

void DeskWindow::allSize(int width, int height) {
    commands_.sizeAll(numbers::clamp16(width), numbers::clamp16(height));
}

void DeskWindow::equalizeWidths(int width) {
    commands_.equalizeWidths(numbers::clamp16(width));
}

void DeskWindow::equalizeHeights(int height) {
    commands_.equalizeHeights(numbers::clamp16(height));
}

void DeskWindow::setDialogs(const DeskDialogs& dialogs) {
    commands_.setDialogs(dialogs);
    menu_.enableDialogs(dialogs);
}

void DeskWindow::exitItemClick() {
    if (!dialogs().exit) return;
    dialogs().exit->showModal();
    if (ExitConfirmed == 1) {
        close();
    } else {
        ExitConfirmed = 0;
    }
}

void DeskWindow::deskMenuPopup() {
    Core.holdTop(1);
}

}  // namespace zelpa
