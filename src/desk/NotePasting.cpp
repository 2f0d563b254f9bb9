// The desk's paste operation: a note window for the next free note, placed, painted and
// filled from the note's files.
#include "desk/NotePasting.h"

#include <algorithm>
#include <string>

#include "colours/NoteColours.h"
#include "desk/AllWorkspaces.h"
#include "desk/DeskPictures.h"
#include "desk/DeskRules.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "store/NoteIndex.h"

namespace zelpa {

NotePasting::NotePasting(ui::Toolkit& toolkit, DeskCore& core, const TemplateTable& templates,
                         const ui::Form& desk, const ui::Label& noteFont, DeskCommands& commands,
                         PastingDesk& pastingDesk)
    : toolkit_(toolkit),
      core_(core),
      templates_(templates),
      desk_(desk),
      noteFont_(noteFont),
      commands_(commands),
      pastingDesk_(pastingDesk) {
    icons_.withText = deskpictures::linedPage();
    icons_.blank = deskpictures::blankPage();
}

NotePasting::~NotePasting() = default;

NoteWindow* NotePasting::pastedNote(int n) {
    if (n < kFirstNote || n > kLastNote) return nullptr;
    NoteRow& r = row(n);
    return r.NotePasted == 1 ? windows_[static_cast<std::size_t>(n)] : nullptr;
}

void NotePasting::setCurrentNote(int n) {
    core_.desk.CurrentNote = numbers::clamp16(n);
}

NoteWindow* NotePasting::paste(int after) {
    setCurrentNote(after);
    SystemServices& system = toolkit_.system();
    const deskrules::NextNoteResult next = deskrules::nextFreeNote(
        core_.desk.CurrentNote, [this](int n) { return row(n).NotePasted == 1; });
    setCurrentNote(next.note);
    if (next.kind == deskrules::NextNote::OutOfRange) {
        system.beep(Beep::Asterisk);
        toolkit_.messageDialog({jp("付箋番号は 1～100 の範囲でなければいけません。"),
                                ui::DialogKind::Warning, ui::DialogButtons::Ok});
        system.beep(Beep::Question);
        pastingDesk_.pasteEnds();
        return nullptr;
    }
    if (next.kind == deskrules::NextNote::NoneFree) {
        system.beep(Beep::Hand);
        pastingDesk_.pasteEnds();
        return nullptr;
    }

    const int n = next.note;
    NoteRow& r = row(n);
    // The window of an earlier paste of this note has closed and is no longer needed.
    NoteWindow*& window = windows_[static_cast<std::size_t>(n)];
    if (window && !window->visible()) {
        const NoteWindow* old = window;
        std::erase_if(notes_, [old](const auto& w) { return w.get() == old; });
        window = nullptr;
    }
    core_.desk.NotesOnScreen = numbers::clamp16(core_.desk.NotesOnScreen + 1);
    r.NotePasted = 1;
    // A position from the index or from a sender that lies on no monitor is pulled back,
    // so that the note shows (and is saved) where it can be seen.
    limitNotePosition(r, system.screenAreas());
    notes_.push_back(
        std::make_unique<NoteWindow>(toolkit_, core_, commands_, icons_, numbers::clamp16(n), r));
    NoteWindow& note = *notes_.back();
    window = &note;
    if (const auto c = notecolours::paintColour(r.NoteColor, core_.settings.SetColor2)) {
        note.paintNote(*c);
    }
    ui::Point at{r.NoteX, r.NoteY};
    if (deskrules::neverPlaced(r.NoteX, r.NoteY, r.NoteW, r.NoteH)) {
        // Not over the desk, which starts at (0, 0) too, nor over each other.
        const ScreenSize screen = system.screenSize();
        at = deskrules::cascadePosition(
            desk_.bounds(), r.NoteW, r.NoteH, screen.width, screen.height,
            [this, &note](ui::Point p) {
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
    pastingDesk_.pasteEnds();
    // The note shows with this note current, whatever a question above let run.
    setCurrentNote(n);
    note.setOnAllWorkspaces(allworkspaces::wanted(core_.settings));
    note.show();
    note.activate();
    pastingDesk_.notePasted();
    return &note;
}

bool NotePasting::pastedAndEmpty(int n) {
    const NoteWindow* note = pastedNote(n);
    return note && note->isEmpty();
}

void NotePasting::withdrawEmpty(int n) {
    NoteWindow* note = pastedNote(n);
    if (!note) return;
    // An autosave of the empty text under way lands now, before the note's files are
    // taken by the next paste of n.
    core_.backgroundWriter().settle();
    // Hidden, not closed: a close would write the empty note's text and row over what
    // the next paste of n brings.
    note->hide();
    core_.markNoteClosed(static_cast<std::int16_t>(n));
}

void NotePasting::giveNoteFont(NoteWindow& note) {
    note.takeFace(noteFont_.font());
}

void NotePasting::fillTemplateColumn(NoteWindow& note, int templateNumber) {
    if (templateNumber < 1 || templateNumber > kTemplateCount) {
        note.showTemplateLabels(std::string());
        return;
    }
    note.showTemplateLabels(templates_[static_cast<std::size_t>(templateNumber)].Labels);
}

void NotePasting::reapplyTemplates() {
    for (int i = kFirstNote; i <= kLastNote; ++i) {
        const int t = row(i).NoteTemplate;
        NoteWindow* note = pastedNote(i);
        if (t < 1 || t > kTemplateCount || !note) continue;
        const Template& tpl = templates_[static_cast<std::size_t>(t)];
        row(i).NoteColor = tpl.Color;
        note->applyTemplate(tpl, notecolours::paintColour(tpl.Color, core_.settings.SetColor2));
    }
}

void NotePasting::loadNoteText(NoteWindow& note, int n) {
    const std::string path = core_.desk.DataDir + noteindex::workFileName(n);
    if (note.text().empty() && files::exists(path)) {
        try {
            const noteindex::WorkFileText work = noteindex::readWorkFile(path);
            note.loadText(ui::textOfFile(work.text));
            if (work.cut) {
                SystemServices& system = toolkit_.system();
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

void NotePasting::loadNotePicture(NoteWindow& note, int n) {
    const std::string path = core_.desk.DataDir + noteindex::pictureFileName(n);
    if (!files::exists(path)) return;
    // A bitmap whose header reads well but whose pixels cannot be decoded is damaged too:
    // taken, it would still size the note by its header when fitted to its picture.
    ui::Picture picture;
    bool drawable = false;
    try {
        picture = ui::Picture::load(path);
        drawable = toolkit_.canDraw(picture);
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
void NotePasting::offerToDeleteUnreadable(const std::string& path, const std::string& question) {
    SystemServices& system = toolkit_.system();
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

}  // namespace zelpa
