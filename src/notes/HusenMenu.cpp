// The note window's menu commands: paste, peel, clear, discard, copy and paste, the
// colours and Japanese input.
#include "notes/Husen.h"

#include <array>
#include <cstdint>

#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelpa {

void TForm1::PopupMenu1Popup() {
    // The desk stays below the menu for a while.
    desk_.HOLD_TOP(1);
    int n = 1;
    for (ui::MenuItem* item : {&K10, &K11, &K12, &K13, &K14}) {
        item->setCaption(TemplateTable[static_cast<std::size_t>(n)].Title + "(&" +
                         std::to_string(n) + ")");
        ++n;
    }
    // The settings as the last activation fetched them.
    KK1.setEnabled(!Options.ScreenCapture.empty());
    if (Image1.visible()) {
        KB2.setCaption(jp("イメージ編集ソフト起動(&E)"));
        KB2.setEnabled(!Options.ImageEditor.empty());
    } else {
        KB2.setCaption(jp("テキストエディタ起動(&E)"));
        KB2.setEnabled(!Options.EditorName.empty());
    }
}

void TForm1::K1Click() {
    if (Commands) Commands->pasteNew();
}

void TForm1::KB3Click() {
    if (Commands) Commands->pasteByNumber();
}

void TForm1::K2Click() {
    NoteRow.NotePasted = 0;
    storeRow();
    closeOrStayPasted();
}

// The close query writes the row again and tells the desk the note is gone. A close
// that could not save the note's files (it has said why) leaves the note on the screen:
// it stays pasted, or the desk would paste a second window for it.
bool TForm1::closeOrStayPasted() {
    if (close()) return true;
    NoteRow.NotePasted = 1;
    storeRow();
    return false;
}

void TForm1::K3Click() {
    if (Image1.visible()) {
        if (!Image1.picture().empty()) toolkit().clipboard().setPicture(Image1.picture());
        Image1.clear();
        removePictureFile();
        setView(View::Text);
        return;
    }
    Memo1.setSelection(0, Memo1.text().size());
    Memo1.copyToClipboard();
    Memo1.clear();
    // The empty text is written when the note closes.
    Memo1.setModified(true);
    FormResize();
}

void TForm1::KX4Click() {
    toolkit().system().beep(Beep::Question);
    const ui::ModalResult answer = toolkit().messageDialog(
        {jp("内容をはじめ、この付箋に関する一切を") + "\r\n" + jp("消して剥がします。いいですか？"),
         ui::DialogKind::Information, ui::DialogButtons::OkCancel});
    if (answer != ui::ModalResult::Ok) return;
    Image1.clear();
    Image1.hide();
    removePictureFile();
    Memo1.clear();
    Memo1.setModified(true);
    KR1Click();
    // The note comes back as a new one: M size at the top-left corner, colour No. 2 as
    // the note last fetched it. The window hides with the close below, which also writes
    // the empty text.
    setBounds({0, 0, 180, 60});
    NoteRow.NoteX = 0;
    NoteRow.NoteY = 0;
    NoteRow.NoteW = 180;
    NoteRow.NoteH = 60;
    NoteRow.NoteIme = 0;
    Memo1.setImeOpen(false);
    NoteRow.NoteShowImage = 0;
    NoteRow.NoteTemplate = 0;
    NoteRow.NoteColor = SetColor2;
    NoteRow.NotePasted = 0;
    storeRow();
    closeOrStayPasted();
}

void TForm1::N1Click() {
    if (Image1.visible()) {
        if (!Image1.picture().empty()) toolkit().clipboard().setPicture(Image1.picture());
        return;
    }
    Memo1.copyToClipboard();
}

void TForm1::K4Click() {
    ui::Clipboard& board = toolkit().clipboard();
    if (templateLabelNumber() == 0 && board.hasPicture()) {
        // Pasted over a picture the text view keeps the size it had; only coming from
        // the text view records it.
        if (!Image1.visible()) {
            TextViewHeight = static_cast<std::int16_t>(height());
            TextViewWidth = static_cast<std::int16_t>(width());
        }
        Image1.setPicture(board.picture());
        autosaveSoon(Changed::Picture);
        setView(View::Picture);
        return;
    }
    Memo1.pasteFromClipboard();
    // Text view after a paste: the size the text view had, and the picture hidden.
    setView(View::Text);
}

void TForm1::K15Click() {
    if (!Commands) return;
    makeCurrent();
    // The dialog sends the note's own files: they are brought up to date first, and a
    // file that cannot be written keeps the dialog shut.
    desk_.backgroundWriter().settle();
    try {
        if (Memo1.modified()) Memo1.saveToFile(workFilePath());
        if (!Image1.picture().empty()) Image1.picture().save(pictureFilePath());
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
        return;
    }
    Commands->sendNote();
}

void TForm1::chooseColour(int c) {
    refreshColours();
    const std::array<std::int32_t, 4> colours{SetColor1, SetColor2, SetColor3, SetColor4};
    const std::int32_t colour = colours[static_cast<std::size_t>(c - 1)];
    paintNote(colour);
    NoteRow.NoteColor = colour;
    TXT_COL();
    const std::array<ui::MenuItem*, 4> items{&KU1, &KX1, &KB1, &N4};
    for (int i = 0; i < 4; ++i) items[static_cast<std::size_t>(i)]->setChecked(i == c - 1);
    storeRow();
}

void TForm1::KON1Click() {
    if (NoteRow.NoteIme == 0) {
        NoteRow.NoteIme = 1;
        KON1.setCaption(jp("日本語 ON→OFF(&W)"));
        Memo1.setImeOpen(true);
    } else {
        NoteRow.NoteIme = 0;
        KON1.setCaption(jp("日本語 OFF→ON(&W)"));
        Memo1.setImeOpen(false);
    }
}

}  // namespace zelpa
