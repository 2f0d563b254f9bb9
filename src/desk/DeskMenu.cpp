/*
 * Keeps the menu items that open other windows in step with whether those windows exist.
 */
#include "desk/DeskMenu.h"

namespace zelpa {

DeskMenu::DeskMenu(ui::Form& desk) : deskMenu(desk) {
    // Disabled until their windows exist.
    for (ui::MenuItem* item : {&softwareItem, &colourSetItem, &templateEditorItem, &transferItem,
                               &changeDirectoryItem, &restoreItem})
        item->setEnabled(false);
}

void DeskMenu::enableDialogs(const DeskDialogs& dialogs) {
    // Each item is set both ways, so a later call with a null pointer disables its item again.
    softwareItem.setEnabled(dialogs.software != nullptr);
    changeDirectoryItem.setEnabled(dialogs.directory != nullptr);
    transferItem.setEnabled(dialogs.transfer != nullptr);
    colourSetItem.setEnabled(dialogs.colourSets != nullptr);
    templateEditorItem.setEnabled(dialogs.templateEditor != nullptr);
    restoreItem.setEnabled(dialogs.restore != nullptr);
}

}  // namespace zelpa
