// The desk's commands: those over all notes, the options, help, About and exit, and
// dragging the desk.
#include "desk/DeskWindow.h"

#include "exchange/TransferDialog.h"

#include <algorithm>
#include <string>

#include "desk/DeskRules.h"
#include "desk/DeskWindowParts.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "store/NoteIndex.h"

namespace zelpa {
using deskparts::cut;
using deskparts::kHelpFileName;

void DeskWindow::peelAllItemClick() {
    commands_.peelAll();
}

void DeskWindow::clearAllItemClick() {
    commands_.clearAll();
}

void DeskWindow::discardAllItemClick() {
    commands_.discardAll();
}

void DeskWindow::sizeAllNotes(std::int16_t width, std::int16_t height) {
    commands_.sizeAll(width, height);
}

void DeskWindow::EqualizeWidths(std::int16_t width) {
    commands_.equalizeWidths(width);
}

void DeskWindow::EqualizeHeights(std::int16_t height) {
    commands_.equalizeHeights(height);
}

void DeskWindow::allSize(int width, int height) {
    sizeAllNotes(numbers::clamp16(width), numbers::clamp16(height));
}

void DeskWindow::equalizeWidths(int width) {
    EqualizeWidths(numbers::clamp16(width));
}

void DeskWindow::equalizeHeights(int height) {
    EqualizeHeights(numbers::clamp16(height));
}

void DeskWindow::setDialogs(const DeskDialogs& dialogs) {
    const ArrangeToolbar* toolbarBefore = dialogs_.toolbar;
    dialogs_ = dialogs;
    softwareItem.setEnabled(dialogs_.software != nullptr);
    changeDirectoryItem.setEnabled(dialogs_.directory != nullptr);
    changeDirectoryItem.OnClick = [this] { changeDirectoryItemClick(); };
    transferItem.setEnabled(dialogs_.transfer != nullptr);
    transferItem.OnClick = [this] { transferItemClick(); };
    colourSetItem.setEnabled(dialogs_.colourSets != nullptr);
    colourSetItem.OnClick = [this] { colourSetItemClick(); };
    templateEditorItem.setEnabled(dialogs_.templateEditor != nullptr);
    templateEditorItem.OnClick = [this] { templateEditorItemClick(); };
    if (!dialogs_.toolbar) {
        arranger_ = nullptr;
    } else if (!arranger_ || toolbarBefore != dialogs_.toolbar) {
        arranger_ = std::make_unique<Arranger>(Core, pasting_.windows(), *dialogs_.toolbar);
    }
}

void DeskWindow::tileInRows(int rowHeight, int start) {
    if (arranger_) arranger_->TileInRows(numbers::clamp16(rowHeight), numbers::clamp16(start));
}

void DeskWindow::tileInColumns(int columnWidth, int start) {
    if (arranger_) {
        arranger_->TileInColumns(numbers::clamp16(columnWidth), numbers::clamp16(start));
    }
}

void DeskWindow::noteClosed() {
    if (arranger_) arranger_->noteClosed();
    keepResumeListCurrent();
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

namespace {
void flip(std::int16_t& flag) {
    flag = flag == 0 ? 1 : 0;
}
}  // namespace

void DeskWindow::topPositionItemClick() {
    flip(Core.settings.TopPosition);
    setOptionCaptions();
}

void DeskWindow::iconFormItemClick() {
    flip(Core.settings.IconForm);
    setOptionCaptions();
}

void DeskWindow::numberPopUpItemClick() {
    flip(Core.settings.NoPopUp);
    setOptionCaptions();
}

void DeskWindow::resumeItemClick() {
    flip(Core.settings.Resume);
    setOptionCaptions();
}

void DeskWindow::helpItemClick() {
    toolkit().system().showHelp(Core.desk.ProgDir + kHelpFileName);
}

void DeskWindow::sendNote() {
    if (dialogs_.send) dialogs_.send->showModal();
}

void DeskWindow::transferItemClick() {
    if (!dialogs_.transfer) return;
    // A note sent in while data is copied would be pasted into a store being replaced.
    stopReceiver();
    dialogs_.transfer->open();
    startReceiver();
}

void DeskWindow::changeDirectoryItemClick() {
    if (dialogs_.directory) dialogs_.directory->showModal();
}

void DeskWindow::colourSetItemClick() {
    if (dialogs_.colourSets) dialogs_.colourSets->showModal();
}

void DeskWindow::templateEditorItemClick() {
    if (!dialogs_.templateEditor) return;
    // The editor hands its file back as the template file when it closes.
    dialogs_.templateEditor->showModal();
    readTemplates();
    reapplyTemplates();
}

void DeskWindow::softwareItemClick() {
    if (dialogs_.software) dialogs_.software->showModal();
}

void DeskWindow::aboutItemClick() {
    if (dialogs_.about) dialogs_.about->showModal();
}

void DeskWindow::exitItemClick() {
    if (!dialogs_.exit) return;
    dialogs_.exit->showModal();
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
