// The desk's commands: those over all notes, the options, help, About and exit, and
// dragging the desk.
#include "desk/Icon.h"

#include <algorithm>
#include <string>

#include "desk/DeskRules.h"
#include "desk/IconParts.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "store/NoteIndex.h"

namespace zelpa {
namespace {

constexpr int kDiscardedWidth = 180, kDiscardedHeight = 60;

}  // namespace

using deskparts::cut;
using deskparts::kHelpFileName;

void TForm2::KU2Click() {
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        TForm1* note = pastedNote(n);
        // A note that cannot save its files stays open (it has said why) and pasted, so
        // that it is not pasted a second time.
        if (note && !note->close()) continue;
        row(n).NotePasted = 0;
    }
    Core.desk.CurrentNote = 0;
    Core.NOTE_OFF(0);  // counts the notes still on the screen
}

void TForm2::ALL_SIZE(std::int16_t width, std::int16_t height) {
    arrange::giveCommonSize(Core.NoteTable, NoteWindow, notesizes::allSame(width, height));
}

void TForm2::EqualizeWidths(std::int16_t width) {
    arrange::giveCommonSize(Core.NoteTable, NoteWindow, notesizes::allWidths(width));
}

void TForm2::EqualizeHeights(std::int16_t height) {
    arrange::giveCommonSize(Core.NoteTable, NoteWindow, notesizes::allHeights(height));
}

void TForm2::allSize(int width, int height) {
    ALL_SIZE(deskrules::clamp16(width), deskrules::clamp16(height));
}

void TForm2::equalizeWidths(int width) {
    EqualizeWidths(deskrules::clamp16(width));
}

void TForm2::equalizeHeights(int height) {
    EqualizeHeights(deskrules::clamp16(height));
}

void TForm2::setToolbar(TForm8* toolbar) {
    arranger_ = toolbar ? std::make_unique<Arranger>(Core, NoteWindow, *toolbar) : nullptr;
}

void TForm2::tileInRows(int rowHeight, int start) {
    if (arranger_) arranger_->TileInRows(deskrules::clamp16(rowHeight), deskrules::clamp16(start));
}

void TForm2::tileInColumns(int columnWidth, int start) {
    if (arranger_) {
        arranger_->TileInColumns(deskrules::clamp16(columnWidth), deskrules::clamp16(start));
    }
}

void TForm2::noteClosed() {
    if (arranger_) arranger_->noteClosed();
    keepResumeListCurrent();
}

void TForm2::clearAllContents() {
    // An autosave under way would bring a file back after it went.
    Core.backgroundWriter().settle();
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (TForm1* note = pastedNote(n)) {
            note->Memo1.clear();
            note->Image1.clear();
        }
        files::remove(Core.desk.DataDir + noteindex::workFileName(n));
        files::remove(Core.desk.DataDir + noteindex::pictureFileName(n));
    }
}

void TForm2::KU3Click() {
    try {
        clearAllContents();
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
}

void TForm2::KX2Click() {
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
        if (TForm1* note = pastedNote(n)) {
            note->hide();
            note->setBounds({0, 0, kDiscardedWidth, kDiscardedHeight});
            note->Label2.setCaption("0");
            note->close();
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
    Core.SET_DAT();
    // The notes went without their close query (hidden first), which tells the list.
    keepResumeListCurrent();
}

void TForm2::KF4Click() {
    ui::Font chosen = Label2.font();
    if (!toolkit().fontDialog(chosen)) return;
    Label2.setFont(chosen);
    DeskSettings& s = Core.settings;
    s.FontName = cut(chosen.name);
    s.FontSize = deskrules::clamp16(chosen.size);
    storeFontStyle(chosen.style, s.FontBold, s.FontItalic);
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (TForm1* note = pastedNote(n)) giveNoteFont(*note);
    }
}

void TForm2::setOptionCaptions() {
    const DeskSettings& s = Core.settings;
    KT1.setCaption(s.TopPosition == 1 ? jp("ｳｲﾝﾄﾞｳ： ﾄｯﾌﾟ→普通(&W)")
                                      : jp("ｳｲﾝﾄﾞｳ： 普通→ﾄｯﾌﾟ(&T)"));
    KR1.setCaption(s.IconForm == 1 ? jp("ｱｲｺﾝ：  ﾘｿｰｽ→普通(&G)") : jp("ｱｲｺﾝ：  普通→ﾘｿｰｽ(&R)"));
    KNoONOFFP1.setCaption(s.NoPopUp == 1 ? jp("付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟON→OFF(&P)")
                                         : jp("付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟOFF→ON(&P)"));
    KONOFFA1.setCaption(s.Resume == 1 ? jp("レジューム ON→OFF(&A)") : jp("レジューム OFF→ON(&A)"));
}

namespace {
void flip(std::int16_t& flag) {
    flag = flag == 0 ? 1 : 0;
}
}  // namespace

void TForm2::KT1Click() {
    flip(Core.settings.TopPosition);
    setOptionCaptions();
}

void TForm2::KR1Click() {
    flip(Core.settings.IconForm);
    setOptionCaptions();
}

void TForm2::KNoONOFFP1Click() {
    flip(Core.settings.NoPopUp);
    setOptionCaptions();
}

void TForm2::KONOFFA1Click() {
    flip(Core.settings.Resume);
    setOptionCaptions();
}

void TForm2::KX1Click() {
    HelpPath = Core.desk.ProgDir + kHelpFileName;
    toolkit().system().showHelp(HelpPath);
}

void TForm2::setSoftwareDialog(ui::Form* dialog) {
    SoftwareDialog = dialog;
    K4.setEnabled(dialog != nullptr);
}

void TForm2::setSendDialog(ui::Form* dialog) {
    SendDialog = dialog;
}

void TForm2::sendNote() {
    if (SendDialog) SendDialog->showModal();
}

void TForm2::setDirectoryDialog(ui::Form* dialog) {
    DirectoryDialog = dialog;
    K2.setEnabled(dialog != nullptr);
    K2.OnClick = [this] { K2Click(); };
}

void TForm2::setTransferCommand(std::function<void()> open) {
    Kt2.setEnabled(open != nullptr);
    if (!open) {
        Kt2.OnClick = nullptr;
        return;
    }
    // A note sent in while data is copied would be pasted into a store being replaced.
    Kt2.OnClick = [this, open = std::move(open)] {
        stopReceiver();
        open();
        startReceiver();
    };
}

void TForm2::K2Click() {
    if (DirectoryDialog) DirectoryDialog->showModal();
}

void TForm2::setColourSetDialog(ui::Form* dialog) {
    ColourSetDialog = dialog;
    K5.OnClick = [this] { K5Click(); };
    K5.setEnabled(dialog != nullptr);
}

void TForm2::K5Click() {
    if (ColourSetDialog) ColourSetDialog->showModal();
}

void TForm2::setTemplateEditor(ui::Form* editor) {
    TemplateEditor = editor;
    KK2.OnClick = [this] { KK2Click(); };
    KK2.setEnabled(editor != nullptr);
}

void TForm2::KK2Click() {
    if (!TemplateEditor) return;
    // The editor hands its file back as the template file when it closes.
    TemplateEditor->showModal();
    GET_TP();
    reapplyTemplates();
}

void TForm2::K4Click() {
    if (SoftwareDialog) SoftwareDialog->showModal();
}

void TForm2::KF3Click() {
    if (AboutBox) AboutBox->showModal();
}

void TForm2::KF1Click() {
    if (!ExitDialog) return;
    ExitDialog->showModal();
    if (ExitConfirmed == 1) {
        close();
    } else {
        ExitConfirmed = 0;
    }
}

void TForm2::Image1MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (DeskDragging != 0) return;
    GrabX = deskrules::clamp16(x);
    GrabY = deskrules::clamp16(y);
    DeskDragging = 1;
}

void TForm2::Label1MouseDown(ui::MouseButton, ui::Shift, int x, int y) {
    if (DeskDragging != 0) return;
    GrabX = deskrules::clamp16(x);
    GrabY = deskrules::clamp16(y + Image1.height());
    DeskDragging = 1;
}

void TForm2::Image1MouseMove(ui::Shift, int, int) {
    if (DeskDragging != 1) return;
    const ui::Point p = toolkit().cursorPos();
    setBounds({p.x - GrabX, p.y - GrabY, width(), height()});
}

void TForm2::Image1MouseUp(ui::MouseButton button, ui::Shift, int, int) {
    Core.desk.IconX = deskrules::clamp16(left());
    Core.desk.IconY = deskrules::clamp16(top());
    DeskDragging = 0;
    // The menu opens on the right button, as it does on every window of the program.
    if (button == ui::MouseButton::Right) {
        const ui::Point p = toolkit().cursorPos();
        PopupMenu1.popup(p.x, p.y);
    }
}

void TForm2::PopupMenu1Popup() {
    Core.HOLD_TOP(1);
}

}  // namespace zelpa
