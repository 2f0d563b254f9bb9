// The desk's commands over all notes.
#include "desk/GlobalCommands.h"

#include <string>
#include <utility>

#include "desk/DeskWindowParts.h"
#include "exchange/TransferDialog.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "store/NoteIndex.h"

namespace zelpa {
namespace {

constexpr int kDiscardedWidth = 180, kDiscardedHeight = 60;

}  // namespace

GlobalCommands::GlobalCommands(ui::Toolkit& toolkit, DeskCore& core, NotePasting& pasting,
                               DataDirectoryStartup& startup, SentNoteReceiver& receiver,
                               std::function<void()> listChanged)
    : toolkit_(toolkit),
      core_(core),
      pasting_(pasting),
      startup_(startup),
      receiver_(receiver),
      listChanged_(std::move(listChanged)) {}

GlobalCommands::~GlobalCommands() = default;

void GlobalCommands::setDialogs(const DeskDialogs& dialogs) {
    const ArrangeToolbar* toolbarBefore = dialogs_.toolbar;
    dialogs_ = dialogs;
    if (!dialogs_.toolbar) {
        arranger_ = nullptr;
    } else if (!arranger_ || toolbarBefore != dialogs_.toolbar) {
        arranger_ = std::make_unique<Arranger>(core_, pasting_.windows(), *dialogs_.toolbar);
    }
}

void GlobalCommands::tileInRows(int rowHeight, int start) {
    if (arranger_) arranger_->TileInRows(numbers::clamp16(rowHeight), numbers::clamp16(start));
}

void GlobalCommands::tileInColumns(int columnWidth, int start) {
    if (arranger_) {
        arranger_->TileInColumns(numbers::clamp16(columnWidth), numbers::clamp16(start));
    }
}

void GlobalCommands::noteClosed() {
    if (arranger_) arranger_->noteClosed();
    listChanged_();
}

void GlobalCommands::hideToolbar() {
    if (arranger_) arranger_->hideToolbar();
}

void GlobalCommands::showHelp() {
    toolkit_.system().showHelp(core_.desk.ProgDir + deskparts::kHelpFileName);
}

void GlobalCommands::showAbout() {
    if (dialogs_.about) dialogs_.about->showModal();
}

void GlobalCommands::showSoftware() {
    if (dialogs_.software) dialogs_.software->showModal();
}

void GlobalCommands::showColourSets() {
    if (dialogs_.colourSets) dialogs_.colourSets->showModal();
}

void GlobalCommands::showRestore() {
    if (dialogs_.restore) dialogs_.restore->showModal();
}

void GlobalCommands::showDirectory() {
    if (dialogs_.directory) dialogs_.directory->showModal();
}

void GlobalCommands::sendNote() {
    if (dialogs_.send) dialogs_.send->showModal();
}

void GlobalCommands::transfer() {
    if (!dialogs_.transfer) return;
    // A note sent in while data is copied would be pasted into a store being replaced.
    receiver_.stop();
    dialogs_.transfer->open();
    receiver_.start();
}

void GlobalCommands::editTemplates() {
    if (!dialogs_.templateEditor) return;
    // The editor hands its file back as the template file when it closes.
    dialogs_.templateEditor->showModal();
    startup_.readTemplates();
    pasting_.reapplyTemplates();
}

void GlobalCommands::peelAll() {
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteWindow* note = pasting_.pastedNote(n);
        // A note that cannot save its files stays open (it has said why) and pasted, so
        // that it is not pasted a second time.
        if (note && !note->close()) continue;
        row(n).NotePasted = 0;
    }
    core_.desk.CurrentNote = 0;
    core_.markNoteClosed(0);  // counts the notes still on the screen
}

void GlobalCommands::sizeAll(std::int16_t width, std::int16_t height) {
    arrange::giveCommonSize(core_.NoteTable, pasting_.windows(), notesizes::allSame(width, height));
}

void GlobalCommands::equalizeWidths(std::int16_t width) {
    arrange::giveCommonSize(core_.NoteTable, pasting_.windows(), notesizes::allWidths(width));
}

void GlobalCommands::equalizeHeights(std::int16_t height) {
    arrange::giveCommonSize(core_.NoteTable, pasting_.windows(), notesizes::allHeights(height));
}

void GlobalCommands::clearAllContents() {
    // An autosave under way would bring a file back after it went.
    core_.backgroundWriter().settle();
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (NoteWindow* note = pasting_.pastedNote(n)) {
            note->clearContents();
        }
        files::remove(core_.desk.DataDir + noteindex::workFileName(n));
        files::remove(core_.desk.DataDir + noteindex::pictureFileName(n));
    }
}

void GlobalCommands::clearAll() {
    try {
        clearAllContents();
    } catch (const Error& e) {
        toolkit_.system().reportError(e.message());
    }
}

void GlobalCommands::discardAll() {
    SystemServices& system = toolkit_.system();
    system.beep(Beep::Question);
    const ui::ModalResult answer =
        toolkit_.messageDialog({jp("全部の付箋の内容、位置、ｻｲｽﾞ、色など全てを") + "\r\n" +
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
        if (NoteWindow* note = pasting_.pastedNote(n)) {
            note->closeDiscarded(kDiscardedWidth, kDiscardedHeight);
        }
        row(n).NotePasted = 0;
    }
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteRow& r = row(n);
        r.NoteTemplate = 0;
        r.NoteIme = 0;
        r.NoteShowImage = 0;
        r.NoteColor = core_.settings.SetColor2;
        r.NoteW = kDiscardedWidth;
        r.NoteH = kDiscardedHeight;
        r.NoteX = 0;
        r.NoteY = 0;
        r.NotePasted = 0;
    }
    core_.desk.CurrentNote = 0;
    core_.desk.NotesOnScreen = 0;
    // The texts held for notes without a work file go with the rest. A save that fails
    // has said why and left the old index; the table stays discarded and is saved by the
    // next save that succeeds.
    core_.forgetHeldTexts();
    core_.saveStore();
    // The notes went without their close query (hidden first), which tells the list.
    listChanged_();
}

}  // namespace zelpa
