// The note window's menu commands: paste, peel, clear, discard, copy and paste, the
// colours and Japanese input.
#include "notes/NoteWindow.h"

#include <array>
#include <cstdint>

#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelpa {

void NoteWindow::noteMenuPopup() {
    // The desk stays below the menu for a while.
    desk_.holdTop(1);
    // The settings as the last activation fetched them.
    menu_.showStates(pictureImage.visible(), Options, templates_);
}

void NoteWindow::pasteNewItemClick() {
    commands_.pasteNew();
}

void NoteWindow::pasteByNumberItemClick() {
    commands_.pasteByNumber();
}

void NoteWindow::peelItemClick() {
    NoteRow.NotePasted = 0;
    storeRow();
    closeOrStayPasted();
}

// The close query writes the row again and tells the desk the note is gone. A close
// that could not save the note's files (it has said why) leaves the note on the screen:
// it stays pasted, or the desk would paste a second window for it.
bool NoteWindow::closeOrStayPasted() {
    if (close()) return true;
    NoteRow.NotePasted = 1;
    storeRow();
    return false;
}

void NoteWindow::clearItemClick() {
    if (pictureImage.visible()) {
        if (!pictureImage.picture().empty())
            toolkit().clipboard().setPicture(pictureImage.picture());
        pictureImage.clear();
        removePictureFile();
        view_.setView(View::Text);
        return;
    }
    textArea.setSelection(0, textArea.text().size());
    textArea.copyToClipboard();
    textArea.clear();
    // The empty text is written when the note closes.
    textArea.setModified(true);
    windowResize();
}

void NoteWindow::discardItemClick() {
    toolkit().system().beep(Beep::Question);
    const ui::ModalResult answer = toolkit().messageDialog(
        {jp("内容をはじめ、この付箋に関する一切を") + "\r\n" + jp("消して剥がします。いいですか？"),
         ui::DialogKind::Information, ui::DialogButtons::OkCancel});
    if (answer != ui::ModalResult::Ok) return;
    pictureImage.clear();
    pictureImage.hide();
    removePictureFile();
    textArea.clear();
    textArea.setModified(true);
    releaseTemplateItemClick();
    // The note comes back as a new one: M size at the top-left corner, colour No. 2 as
    // the note last fetched it. The window hides with the close below, which also writes
    // the empty text.
    setBounds({0, 0, 180, 60});
    NoteRow.NoteX = 0;
    NoteRow.NoteY = 0;
    NoteRow.NoteW = 180;
    NoteRow.NoteH = 60;
    NoteRow.NoteIme = 0;
    textArea.setImeOpen(false);
    NoteRow.NoteShowImage = 0;
    NoteRow.NoteTemplate = 0;
    NoteRow.NoteColor = SetColor2;
    NoteRow.NotePasted = 0;
    storeRow();
    closeOrStayPasted();
}

void NoteWindow::copyItemClick() {
    if (pictureImage.visible()) {
        if (!pictureImage.picture().empty())
            toolkit().clipboard().setPicture(pictureImage.picture());
        return;
    }
    textArea.copyToClipboard();
}

void NoteWindow::pasteTextItemClick() {
    ui::Clipboard& board = toolkit().clipboard();
    if (templateLabelNumber() == 0 && board.hasPicture()) {
        // Pasted over a picture the text view keeps the size it had; only coming from
        // the text view records it.
        if (!pictureImage.visible()) {
            view_.recordTextViewSize();
        }
        pictureImage.setPicture(board.picture());
        autosave_.soon(Changed::Picture);
        view_.setView(View::Picture);
        return;
    }
    textArea.pasteFromClipboard();
    // Text view after a paste: the size the text view had, and the picture hidden.
    view_.setView(View::Text);
}

void NoteWindow::sendItemClick() {
    // A file that cannot be written keeps the dialog shut.
    if (prepareToSend()) commands_.sendNote();
}

bool NoteWindow::prepareToSend() {
    makeCurrent();
    // A send takes the note's own files: they are brought up to date first.
    desk_.backgroundWriter().settle();
    try {
        if (textArea.modified()) textArea.saveToFile(workFilePath());
        if (!pictureImage.picture().empty()) pictureImage.picture().save(pictureFilePath());
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
        return false;
    }
    return true;
}

void NoteWindow::chooseColour(int c) {
    refreshColours();
    const std::array<std::int32_t, 4> colours{SetColor1, SetColor2, SetColor3, SetColor4};
    const std::int32_t colour = colours[static_cast<std::size_t>(c - 1)];
    paintNote(colour);
    NoteRow.NoteColor = colour;
    view_.setTextColours();
    menu_.checkColour(c);
    storeRow();
}

void NoteWindow::imeItemClick() {
    const bool on = NoteRow.NoteIme == 0;
    NoteRow.NoteIme = on ? 1 : 0;
    menu_.showIme(on);
    textArea.setImeOpen(on);
}

}  // namespace zelpa
