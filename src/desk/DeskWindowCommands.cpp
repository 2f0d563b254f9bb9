// The desk's commands: those over all notes, the options, help, About and exit, and
// dragging the desk.
#include "desk/DeskWindow.h"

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
namespace {

constexpr int kDiscardedWidth = 180, kDiscardedHeight = 60;

}  // namespace

using deskparts::cut;
using deskparts::kHelpFileName;

void DeskWindow::peelAllItemClick() {
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteWindow* note = pastedNote(n);
        // A note that cannot save its files stays open (it has said why) and pasted, so
        // that it is not pasted a second time.
        if (note && !note->close()) continue;
        row(n).NotePasted = 0;
    }
    Core.desk.CurrentNote = 0;
    Core.markNoteClosed(0);  // counts the notes still on the screen
}

void DeskWindow::sizeAllNotes(std::int16_t width, std::int16_t height) {
    arrange::giveCommonSize(Core.NoteTable, noteWindows, notesizes::allSame(width, height));
}

void DeskWindow::EqualizeWidths(std::int16_t width) {
    arrange::giveCommonSize(Core.NoteTable, noteWindows, notesizes::allWidths(width));
}

void DeskWindow::EqualizeHeights(std::int16_t height) {
    arrange::giveCommonSize(Core.NoteTable, noteWindows, notesizes::allHeights(height));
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

void DeskWindow::setToolbar(ArrangeToolbar* toolbar) {
    arranger_ = toolbar ? std::make_unique<Arranger>(Core, noteWindows, *toolbar) : nullptr;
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

void DeskWindow::clearAllContents() {
    // An autosave under way would bring a file back after it went.
    Core.backgroundWriter().settle();
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (NoteWindow* note = pastedNote(n)) {
            note->clearContents();
        }
        files::remove(Core.desk.DataDir + noteindex::workFileName(n));
        files::remove(Core.desk.DataDir + noteindex::pictureFileName(n));
    }
}

void DeskWindow::clearAllItemClick() {
    try {
        clearAllContents();
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
}

void DeskWindow::discardAllItemClick() {
    SystemServices& system = toolkit().system();
    system.beep(Beep::Question);
    const ui::ModalResult answer =
        toolkit().messageDialog({jp("全部の付箋の内容、位置、ｻｲｽﾞ、色など全てを") + "\r\n" +
                                     jp("初期化して剥がします。いいですか？"),
                                 ui::DialogKind::Information, ui::DialogButtons::OkCancel});
    if (answer != ui::ModalResult::Ok) return;
    try {
        clearAllContents();
    } catch (const Error& e) {
        system.reportError(e.message());
        return;
    }
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (NoteWindow* note = pastedNote(n)) {
            note->closeDiscarded(kDiscardedWidth, kDiscardedHeight);
        }
        row(n).NotePasted = 0;
    }
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteRow& r = row(n);
        r.NoteTemplate = 0;
        r.NoteIme = 0;
        r.NoteShowImage = 0;
        r.NoteColor = Core.settings.SetColor2;
        r.NoteW = kDiscardedWidth;
        r.NoteH = kDiscardedHeight;
        r.NoteX = 0;
        r.NoteY = 0;
        r.NotePasted = 0;
    }
    Core.desk.CurrentNote = 0;
    Core.desk.NotesOnScreen = 0;
    // The texts held for notes without a work file go with the rest. A save that fails
    // has said why and left the old index; the table stays discarded and is saved by the
    // next save that succeeds.
    Core.forgetHeldTexts();
    Core.saveStore();
    // The notes went without their close query (hidden first), which tells the list.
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
        if (NoteWindow* note = pastedNote(n)) giveNoteFont(*note);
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
    HelpPath = Core.desk.ProgDir + kHelpFileName;
    toolkit().system().showHelp(HelpPath);
}

void DeskWindow::setSoftwareDialog(ui::Form* dialog) {
    softwareDialog = dialog;
    softwareItem.setEnabled(dialog != nullptr);
}

void DeskWindow::setSendDialog(ui::Form* dialog) {
    sendDialog = dialog;
}

void DeskWindow::sendNote() {
    if (sendDialog) sendDialog->showModal();
}

void DeskWindow::setDirectoryDialog(ui::Form* dialog) {
    directoryDialog = dialog;
    changeDirectoryItem.setEnabled(dialog != nullptr);
    changeDirectoryItem.OnClick = [this] { changeDirectoryItemClick(); };
}

void DeskWindow::setTransferCommand(std::function<void()> open) {
    transferItem.setEnabled(open != nullptr);
    if (!open) {
        transferItem.OnClick = nullptr;
        return;
    }
    // A note sent in while data is copied would be pasted into a store being replaced.
    transferItem.OnClick = [this, open = std::move(open)] {
        stopReceiver();
        open();
        startReceiver();
    };
}

void DeskWindow::changeDirectoryItemClick() {
    if (directoryDialog) directoryDialog->showModal();
}

void DeskWindow::setColourSetDialog(ui::Form* dialog) {
    colourSetDialog = dialog;
    colourSetItem.OnClick = [this] { colourSetItemClick(); };
    colourSetItem.setEnabled(dialog != nullptr);
}

void DeskWindow::colourSetItemClick() {
    if (colourSetDialog) colourSetDialog->showModal();
}

void DeskWindow::setTemplateEditor(ui::Form* editor) {
    templateEditor = editor;
    templateEditorItem.OnClick = [this] { templateEditorItemClick(); };
    templateEditorItem.setEnabled(editor != nullptr);
}

void DeskWindow::templateEditorItemClick() {
    if (!templateEditor) return;
    // The editor hands its file back as the template file when it closes.
    templateEditor->showModal();
    readTemplates();
    reapplyTemplates();
}

void DeskWindow::softwareItemClick() {
    if (softwareDialog) softwareDialog->showModal();
}

void DeskWindow::aboutItemClick() {
    if (aboutBox) aboutBox->showModal();
}

void DeskWindow::exitItemClick() {
    if (!exitDialog) return;
    exitDialog->showModal();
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
