#include "notes/NoteMenuCommands.h"

#include <cstdint>

#include "notes/ExternalPrograms.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

NoteMenuCommands::NoteMenuCommands(const Parts& parts) : p_(parts) {
    p_.menu.whenMade([this](NoteMenuItems& menu) {
        menu.imeItem.OnClick = [this] { switchIme(); };
        menu.noteMenu.OnPopup = [this] { menuPopup(); };
        menu.pasteNewItem.OnClick = [this] { p_.commands.pasteNew(); };
        menu.pasteByNumberItem.OnClick = [this] { p_.commands.pasteByNumber(); };
        menu.peelItem.OnClick = [this] { peel(); };
        menu.clearItem.OnClick = [this] { clear(); };
        menu.discardItem.OnClick = [this] { discard(); };
        menu.copyItem.OnClick = [this] { copy(); };
        menu.pasteTextItem.OnClick = [this] { pasteText(); };
        menu.editorItem.OnClick = [this] { startEditor(); };
        menu.screenCaptureItem.OnClick = [this] { startScreenCapture(); };
        menu.sendItem.OnClick = [this] { send(); };
        int c = 1;
        for (ui::MenuItem* item :
             {&menu.colour1Item, &menu.colour2Item, &menu.colour3Item, &menu.colour4Item}) {
            item->OnClick = [this, c] { chooseColour(c); };
            ++c;
        }
    });
    p_.controls.pictureImage.OnDblClick = [this] { startScreenCapture(); };
}

void NoteMenuCommands::menuPopup() {
    // The desk stays below the menu for a while.
    p_.desk.holdTop(1);
    // The settings as the last activation fetched them.
    p_.menu.showStates(p_.controls.pictureImage.visible(), p_.settings.Options, p_.templates);
}

void NoteMenuCommands::peel() {
    p_.row.NotePasted = 0;
    p_.rowWriter.storeRow();
    closeOrStayPasted();
}

// The close query writes the row again and tells the desk the note is gone. A close
// that could not save the note's files (it has said why) leaves the note on the screen:
// it stays pasted, or the desk would paste a second window for it.
bool NoteMenuCommands::closeOrStayPasted() {
    if (p_.window.close()) return true;
    p_.row.NotePasted = 1;
    p_.rowWriter.storeRow();
    return false;
}

void NoteMenuCommands::clear() {
    ui::Image& picture = p_.controls.pictureImage;
    ui::Memo& text = p_.controls.textArea;
    if (picture.visible()) {
        if (!picture.picture().empty())
            p_.window.toolkit().clipboard().setPicture(picture.picture());
        picture.clear();
        p_.files.removePicture();
        p_.view.setView(NoteView::View::Text);
        return;
    }
    text.setSelection(0, text.text().size());
    text.copyToClipboard();
    text.clear();
    // The empty text is written when the note closes.
    text.setModified(true);
    p_.view.layOut();
}

void NoteMenuCommands::discard() {
    p_.window.toolkit().system().beep(Beep::Question);
    const ui::ModalResult answer = p_.window.toolkit().messageDialog(
        {jp("内容をはじめ、この付箋に関する一切を") + "\r\n" + jp("消して剥がします。いいですか？"),
         ui::DialogKind::Information, ui::DialogButtons::OkCancel});
    if (answer != ui::ModalResult::Ok) return;
    p_.controls.pictureImage.clear();
    p_.controls.pictureImage.hide();
    p_.files.removePicture();
    p_.controls.textArea.clear();
    p_.controls.textArea.setModified(true);
    p_.templateChoice.releaseTemplate();
    // The note comes back as a new one: M size at the top-left corner, colour No. 2 as
    // the note last fetched it. The window hides with the close below, which also writes
    // the empty text.
    p_.window.setBounds({0, 0, 180, 60});
    zelpa::NoteRow& row = p_.row;
    row.NoteX = 0;
    row.NoteY = 0;
    row.NoteW = 180;
    row.NoteH = 60;
    row.NoteIme = 0;
    p_.controls.textArea.setImeOpen(false);
    row.NoteShowImage = 0;
    row.NoteTemplate = 0;
    row.NoteColor = p_.settings.SetColor2;
    row.NotePasted = 0;
    p_.rowWriter.storeRow();
    closeOrStayPasted();
}

void NoteMenuCommands::copy() {
    const ui::Image& picture = p_.controls.pictureImage;
    if (picture.visible()) {
        if (!picture.picture().empty())
            p_.window.toolkit().clipboard().setPicture(picture.picture());
        return;
    }
    p_.controls.textArea.copyToClipboard();
}

void NoteMenuCommands::pasteText() {
    ui::Clipboard& board = p_.window.toolkit().clipboard();
    ui::Image& picture = p_.controls.pictureImage;
    if (p_.templateChoice.labelNumber() == 0 && board.hasPicture()) {
        // Pasted over a picture the text view keeps the size it had; only coming from
        // the text view records it.
        if (!picture.visible()) {
            p_.view.recordTextViewSize();
        }
        picture.setPicture(board.picture());
        p_.autosave.soon(NoteAutosave::Changed::Picture);
        p_.view.setView(NoteView::View::Picture);
        return;
    }
    p_.controls.textArea.pasteFromClipboard();
    // Text view after a paste: the size the text view had, and the picture hidden.
    p_.view.setView(NoteView::View::Text);
}

void NoteMenuCommands::send() {
    // A file that cannot be written keeps the dialog shut.
    if (prepareToSend()) p_.commands.sendNote();
}

bool NoteMenuCommands::prepareToSend() {
    p_.rowWriter.makeCurrent();
    // A send takes the note's own files: they are brought up to date first.
    return p_.files.writeForSend();
}

void NoteMenuCommands::startEditor() {
    p_.settings.refreshOptions(p_.desk);
    const OptionValues& options = p_.settings.Options;
    external::startEditor(p_.window.toolkit(), options.EditorName, options.ImageEditor,
                          p_.row.NoteShowImage == 1, p_.controls.textArea.lines(),
                          p_.controls.pictureImage.picture(), p_.settings.DataDir);
}

void NoteMenuCommands::startScreenCapture() {
    p_.settings.refreshOptions(p_.desk);
    external::startCapture(p_.window.toolkit(), p_.settings.Options.ScreenCapture);
}

void NoteMenuCommands::chooseColour(int c) {
    p_.settings.refreshColours(p_.desk);
    const std::int32_t colour = p_.settings.colour(c);
    p_.view.paint(colour);
    p_.row.NoteColor = colour;
    p_.view.setTextColours();
    p_.menu.checkColour(c);
    p_.rowWriter.storeRow();
}

void NoteMenuCommands::switchIme() {
    const bool on = p_.row.NoteIme == 0;
    p_.row.NoteIme = on ? 1 : 0;
    p_.menu.showIme(on);
    p_.controls.textArea.setImeOpen(on);
}

}  // namespace zelpa
