// The desk's paste operation: a note window for the next free note, placed, painted and
// filled from the note's files.
#include "desk/DeskWindow.h"

#include <algorithm>
#include <string>

#include "colours/NoteColours.h"
#include "desk/DeskRules.h"
#include "desk/DeskWindowParts.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "store/NoteIndex.h"

namespace zelpa {

NoteWindow* DeskWindow::pastedNote(int n) {
    if (n < kFirstNote || n > kLastNote) return nullptr;
    NoteRow& r = row(n);
    return r.NotePasted == 1 ? noteWindows[static_cast<std::size_t>(n)] : nullptr;
}

void DeskWindow::setCurrentNote(int n) {
    Core.desk.CurrentNote = numbers::clamp16(n);
}

void DeskWindow::iconAreaDblClick() {
    SystemServices& system = toolkit().system();
    const deskrules::NextNoteResult next = deskrules::nextFreeNote(
        Core.desk.CurrentNote, [this](int n) { return row(n).NotePasted == 1; });
    setCurrentNote(next.note);
    if (next.kind == deskrules::NextNote::OutOfRange) {
        system.beep(Beep::Asterisk);
        toolkit().messageDialog({jp("付箋番号は 1～100 の範囲でなければいけません。"),
                                 ui::DialogKind::Warning, ui::DialogButtons::Ok});
        system.beep(Beep::Question);
        DeskDragging = 0;
        return;
    }
    if (next.kind == deskrules::NextNote::NoneFree) {
        system.beep(Beep::Hand);
        DeskDragging = 0;
        return;
    }

    const int n = next.note;
    NoteRow& r = row(n);
    // The window of an earlier paste of this note has closed and is no longer needed.
    NoteWindow*& window = noteWindows[static_cast<std::size_t>(n)];
    if (window && !window->visible()) {
        const NoteWindow* old = window;
        std::erase_if(notes_, [old](const auto& w) { return w.get() == old; });
        window = nullptr;
    }
    Core.desk.NotesOnScreen = numbers::clamp16(Core.desk.NotesOnScreen + 1);
    r.NotePasted = 1;
    // A position from the index or from a sender that lies on no monitor is pulled back,
    // so that the note shows (and is saved) where it can be seen.
    limitNotePosition(r, system.desktopExtent());
    notes_.push_back(
        std::make_unique<NoteWindow>(toolkit(), Core, *this, icons_, numbers::clamp16(n), r));
    NoteWindow& note = *notes_.back();
    window = &note;
    if (const auto c = notecolours::paintColour(r.NoteColor, Core.settings.SetColor2)) {
        note.paintNote(*c);
    }
    ui::Point at{r.NoteX, r.NoteY};
    if (deskrules::neverPlaced(r.NoteX, r.NoteY, r.NoteW, r.NoteH)) {
        // Not over the desk, which starts at (0, 0) too, nor over each other.
        const ScreenSize screen = system.screenSize();
        at = deskrules::cascadePosition(
            bounds(), r.NoteW, r.NoteH, screen.width, screen.height, [this, &note](ui::Point p) {
                for (int i = kFirstNote; i <= kLastNote; ++i) {
                    const NoteWindow* other = pastedNote(i);
                    if (other && other != &note && other->left() == p.x && other->top() == p.y) {
                        return true;
                    }
                }
                return false;
            });
    }
    note.setBounds({at.x, at.y, r.NoteW, r.NoteH});
    giveNoteFont(note);
    fillTemplateColumn(note, r.NoteTemplate);
    loadNoteText(note, n);
    loadNotePicture(note, n);
    DeskDragging = 0;
    // The note shows with this note current, whatever a question above let run.
    setCurrentNote(n);
    note.show();
    note.activate();
    keepResumeListCurrent();
}

void DeskWindow::giveNoteFont(NoteWindow& note) {
    note.takeFace(noteFontHolder.font());
}

void DeskWindow::loadNoteText(NoteWindow& note, int n) {
    const std::string path = Core.desk.DataDir + noteindex::workFileName(n);
    if (note.text().empty() && files::exists(path)) {
        try {
            const noteindex::WorkFileText work = noteindex::readWorkFile(path);
            note.loadText(ui::textOfFile(work.text));
            if (work.cut) {
                SystemServices& system = toolkit().system();
                system.beep(Beep::Exclamation);
                system.messageBox(
                    {jp("作業ﾌｧｲﾙ ") + path + jp(" は付箋に入りきりません。") + "\r\n" +
                         jp("先頭の ") + std::to_string(noteindex::kTextMax) +
                         jp(" ﾊﾞｲﾄだけを読み込みました。残りは付箋を保存すると消えます。"),
                     jp("警告"), MessageButtons::Ok, MessageIcon::Exclamation});
            }
        } catch (const Error&) {
            offerToDeleteUnreadable(path,
                                    jp("ﾃｷｽﾄﾌｧｲﾙの異常で開けません。この作業ﾌｧｲﾙを削除しますか？"));
        }
    }
    note.leaveTextAsLoaded();
}

void DeskWindow::loadNotePicture(NoteWindow& note, int n) {
    const std::string path = Core.desk.DataDir + noteindex::pictureFileName(n);
    if (!files::exists(path)) return;
    // A bitmap whose header reads well but whose pixels cannot be decoded is damaged too:
    // taken, it would still size the note by its header when fitted to its picture.
    ui::Picture picture;
    bool drawable = false;
    try {
        picture = ui::Picture::load(path);
        drawable = toolkit().canDraw(picture);
    } catch (const Error&) {
    }
    if (drawable) {
        note.showPicture(std::move(picture));
        return;
    }
    offerToDeleteUnreadable(path, jp("ｲﾒｰｼﾞﾌｧｲﾙの異常で開けません。この作業ﾌｧｲﾙを削除しますか？"));
}

// A note's file that cannot be read: the user may delete it, so that the note starts
// without it from now on.
void DeskWindow::offerToDeleteUnreadable(const std::string& path, const std::string& question) {
    SystemServices& system = toolkit().system();
    system.beep(Beep::Asterisk);
    // Deleting is the answer that needs a decision: Enter keeps the file.
    if (system.messageBox({question, jp("ﾌｧｲﾙｴﾗｰ"), MessageButtons::YesNo, MessageIcon::Question,
                           /*secondButtonDefault=*/true}) != MessageResult::Yes) {
        return;
    }
    try {
        files::remove(path);
    } catch (const Error& e) {
        system.reportError(e.message());
    }
}

void DeskWindow::pasteNewItemClick() {
    Core.desk.CurrentNote = 0;
    iconAreaDblClick();
}

void DeskWindow::titleLabelDblClick() {
    pasteNewItemClick();
}

void DeskWindow::pasteByNumberItemClick() {
    if (!noteNumberDialog) return;
    const std::int16_t kept = Core.desk.CurrentNote;
    const ui::ModalResult result = noteNumberDialog->showModal();
    LastQuestionX = Core.desk.QuestionX;
    LastQuestionY = Core.desk.QuestionY;
    if (result == ui::ModalResult::Ok) {
        iconAreaDblClick();
    } else {
        Core.desk.CurrentNote = kept;
    }
}

}  // namespace zelpa
