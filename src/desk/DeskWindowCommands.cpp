// The desk's own commands (the note font, the options, exit), dragging the desk, and the
// commands the notes run, most of them handed on to the global commands.
#include "desk/DeskWindow.h"

#include <string>

#include "desk/DeskWindowParts.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"

namespace zelpa {
using deskparts::cut;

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
    softwareItem.setEnabled(dialogs.software != nullptr);
    changeDirectoryItem.setEnabled(dialogs.directory != nullptr);
    transferItem.setEnabled(dialogs.transfer != nullptr);
    colourSetItem.setEnabled(dialogs.colourSets != nullptr);
    templateEditorItem.setEnabled(dialogs.templateEditor != nullptr);
    restoreItem.setEnabled(dialogs.restore != nullptr);
}

void DeskWindow::noteFontItemClick() {
    ui::Font chosen = noteFontHolder.font();
    if (!toolkit().fontDialog(chosen)) return;
    noteFontHolder.setFont(chosen);
    DeskSettings& s = Core.settings;
    s.FontName = cut(chosen.name);
    s.FontSize = numbers::clamp16(chosen.size);
    storeFontStyle(chosen.style, s.FontBold, s.FontItalic);
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (NoteWindow* note = pastedNote(n)) pasting_.giveNoteFont(*note);
    }
}

void DeskWindow::setOptionCaptions() {
    const DeskSettings& s = Core.settings;
    topPositionItem.setCaption(s.TopPosition == 1 ? jp("ｳｲﾝﾄﾞｳ： ﾄｯﾌﾟ→普通(&W)")
                                                  : jp("ｳｲﾝﾄﾞｳ： 普通→ﾄｯﾌﾟ(&T)"));
    iconFormItem.setCaption(s.IconForm == 1 ? jp("ｱｲｺﾝ：  ﾘｿｰｽ→普通(&G)")
                                            : jp("ｱｲｺﾝ：  普通→ﾘｿｰｽ(&R)"));
    numberPopUpItem.setCaption(s.NoPopUp == 1 ? jp("付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟON→OFF(&P)")
                                              : jp("付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟOFF→ON(&P)"));
    resumeItem.setCaption(s.Resume == 1 ? jp("レジューム ON→OFF(&A)")
                                        : jp("レジューム OFF→ON(&A)"));
}

void DeskWindow::flipOption(std::int16_t DeskSettings::*option) {
    std::int16_t& flag = Core.settings.*option;
    flag = flag == 0 ? 1 : 0;
    setOptionCaptions();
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

void DeskWindow::iconAreaMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (DeskDragging != 0) return;
    GrabX = numbers::clamp16(x);
    GrabY = numbers::clamp16(y);
    DeskDragging = 1;
}

void DeskWindow::titleLabelMouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (DeskDragging != 0) return;
    GrabX = numbers::clamp16(x);
    GrabY = numbers::clamp16(y + iconArea.height());
    DeskDragging = 1;
}

void DeskWindow::iconAreaMouseMove(ui::Shift, int, int) {
    if (DeskDragging != 1) return;
    const ui::Point p = toolkit().cursorPos();
    setBounds({p.x - GrabX, p.y - GrabY, width(), height()});
}

void DeskWindow::iconAreaMouseUp(ui::MouseButton button, ui::Shift, int, int) {
    Core.desk.IconX = numbers::clamp16(left());
    Core.desk.IconY = numbers::clamp16(top());
    DeskDragging = 0;
    // The menu opens on the right button, as it does on every window of the program.
    if (button == ui::MouseButton::Right) {
        const ui::Point p = toolkit().cursorPos();
        deskMenu.popup(p.x, p.y);
    }
}

void DeskWindow::deskMenuPopup() {
    Core.holdTop(1);
}

}  // namespace zelpa
