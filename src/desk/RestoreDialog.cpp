/*
 * Shows the stored generations as a chain of choices and puts the chosen one back. Showing the
 * window fills generations_ and the list; a click on a generation fills the note list, and a click
 * on a note fills the text. The list positions serve as indexes into generations_ and its notes,
 * so rows and vectors must keep the same order. A restore closes the notes, replaces the store,
 * resumes the notes and reads the list again.
 */
#include "desk/RestoreDialog.h"

#include <string>

#include "desk/DeskDialogs.h"
#include "notes/NoteWindow.h"
#include "platform/Error.h"
#include "platform/text/Cp932.h"
#include "store/BackupRestore.h"

namespace zelpa {
namespace {

// How much of the notes' first lines a generation's row shows.
constexpr std::size_t kRowFirstLines = 120;

// Builds one list row. A missing or damaged generation returns early with its state in place of a
// time and a note count; an intact one goes on to both and then to the joined first lines.
std::string generationRow(const backups::Generation& g) {
    std::string row = backups::generationFileName(g.generation);
    if (g.generation == backups::kIndexGeneration) row = jp("索引 ") + row;
    switch (g.state) {
        case backups::GenerationState::Missing:
            return row + jp("  ありません");
        case backups::GenerationState::Damaged:
            return row + jp("  壊れています（戻せません）");
        case backups::GenerationState::Intact:
            break;
    }
    row += "  " + backups::writtenText(g.writtenAt) + jp("  本文のある付箋 ") +
           std::to_string(g.notes.size()) + jp(" 枚");
    std::string firstLines;
    for (const backups::NoteText& n : g.notes) {
        // First lines "milk" and "call" become "milk / call". An empty line at the start adds
        // nothing, since the separator goes in only once there is text before it.
        firstLines += (firstLines.empty() ? "" : " / ") + n.firstLine;
    }
    if (!firstLines.empty()) {
        // The limit covers the joined first lines alone; the name, time and count before them are
        // not counted.
        row += jp("：") + std::string(cp932::cutBytes(firstLines, kRowFirstLines));
    }
    return row;
}

}  // namespace

RestoreDialog::RestoreDialog(ui::Toolkit& toolkit, DeskForDialogs& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("バックアップから戻す"));
    // The width of 600 less a margin of 8 on both sides leaves 584 for the full-width controls.
    // The lower pair shares it as 284 + 8 + 292, and the close button ends at 468 + 124 = 592, on
    // the same right edge.
    setBounds({160, 90, 600, 400});
    setFont(ui::pixelFont("ＭＳ ゴシック", 14));
    generationLabel.setBounds({8, 6, 584, 16});
    generationLabel.setCaption(jp("索引とバックアップの世代（新しい順）"));
    generationList.setBounds({8, 24, 584, 160});
    generationList.setAccessibleName(jp("バックアップの世代"));
    notesLabel.setBounds({8, 192, 584, 16});
    notesLabel.setCaption(jp("選んだ世代の付箋"));
    noteList.setBounds({8, 210, 284, 134});
    noteList.setAccessibleName(jp("選んだ世代の付箋"));
    noteText.setBounds({300, 210, 292, 134});
    noteText.setReadOnly(true);
    noteText.setAccessibleName(jp("選んだ付箋の本文"));
    restoreButton.setBounds({336, 354, 124, 32});
    restoreButton.setCaption(jp("この世代に戻す(&R)"));
    // Disabled until generationListClick finds a restorable generation.
    restoreButton.setEnabled(false);
    closeButton.setBounds({468, 354, 124, 32});
    closeButton.setCaption(jp("閉じる(&C)"));
    closeButton.isCancel = true;

    OnShow = [this] { windowShow(); };
    generationList.OnClick = [this] { generationListClick(); };
    noteList.OnClick = [this] { noteListClick(); };
    restoreButton.OnClick = [this] { restoreButtonClick(); };
    closeButton.OnClick = [this] { closeButtonClick(); };
}

// Empties the dependent note list and text along with the generations, and disables the restore
// button, because the earlier choice no longer stands for anything in the new list.
void RestoreDialog::readGenerations() {
    generationList.clear();
    noteList.clear();
    noteText.clear();
    restoreButton.setEnabled(false);
    if (!desk_.core().DataFileName.empty()) {
        // The data-file form keeps no generations; its directory's are another store's.
        generations_.clear();
        generationList.add(jp("ﾃﾞｰﾀﾌｧｲﾙ ") + desk_.core().DataFileName +
                           jp(" にはﾊﾞｯｸｱｯﾌﾟがないので、戻せる世代はありません。"));
        return;
    }
    generations_ = backups::readGenerations(desk_.core().desk.DataDir);
    // One row per generation in vector order, so that row i is generations_[i].
    for (const backups::Generation& g : generations_) generationList.add(generationRow(g));
}

void RestoreDialog::windowShow() {
    readGenerations();
}

void RestoreDialog::generationListClick() {
    noteList.clear();
    noteText.clear();
    const int i = generationList.itemIndex();
    // Also catches the message row of the data-file form: it is row 0 while generations_ is empty,
    // and 0 >= 0 ends here with the button disabled.
    if (i < 0 || i >= static_cast<int>(generations_.size())) {
        restoreButton.setEnabled(false);
        return;
    }
    const backups::Generation& g = generations_[static_cast<std::size_t>(i)];
    for (const backups::NoteText& n : g.notes) {
        noteList.add(jp("付箋 ") + std::to_string(n.note) + jp("：") + n.firstLine);
    }
    // The problem goes in after the notes, so the positions of the notes still match g.notes.
    if (g.state == backups::GenerationState::Damaged) noteList.add(g.problem);
    restoreButton.setEnabled(g.restorable());
}

void RestoreDialog::noteListClick() {
    const int g = generationList.itemIndex();
    const int n = noteList.itemIndex();
    noteText.clear();
    if (g < 0 || g >= static_cast<int>(generations_.size()) || n < 0) return;
    const std::vector<backups::NoteText>& notes = generations_[static_cast<std::size_t>(g)].notes;
    // The problem row of a damaged generation has no text: with no notes it is row 0, and 0 >= 0
    // returns with the text area already cleared.
    if (n >= static_cast<int>(notes.size())) return;
    std::string text = notes[static_cast<std::size_t>(n)].text;
    // Drops one closing line end: "abc" with its line end goes from 5 bytes to 3, and a blank line
    // before it stays.
    if (text.ends_with("\r\n")) text.resize(text.size() - 2);
    noteText.setText(std::move(text));
}

void RestoreDialog::closeButtonClick() {
    close();
}

void RestoreDialog::restoreButtonClick() {
    SystemServices& system = toolkit().system();
    const int i = generationList.itemIndex();
    // The method is public, so it checks the choice itself and does not rely on the button being
    // disabled.
    if (i < 0 || i >= static_cast<int>(generations_.size())) return;
    const backups::Generation& chosen = generations_[static_cast<std::size_t>(i)];
    if (!chosen.restorable()) return;
    const std::string name = backups::generationFileName(chosen.generation);
    if (system.messageBox({name + jp(" の付箋に戻しますか？") + "\r\n" +
                               jp("今の付箋は ZELPA.BK1 に残すので、この画面から元に戻せます。"),
                           jp("確認"), MessageButtons::YesNo, MessageIcon::Question}) !=
        MessageResult::Yes) {
        return;
    }
    // chosen refers into generations_, which readGenerations replaces; the copied number does not
    // depend on that vector.
    const int generation = chosen.generation;
    {
        // The notes go first: left open they would show what was there before and write
        // it over what comes back when they close. The resume list stays as it was, so
        // that the same notes come back from the restored store.
        const auto resumeListPause = desk_.pauseResumeList();
        // Both ways out of this block call startReceiver again, after resume. The resume list's
        // pause lasts until the block ends, so resume runs under it.
        desk_.stopReceiver();
        desk_.peelAll();
        // Nothing has been restored yet at this point, so giving up only needs the notes resumed,
        // the receiver started and the list read again.
        if (desk_.core().desk.NotesOnScreen != 0) {
            // A note that could not save its text has said why and stays on the screen.
            desk_.resume();
            desk_.startReceiver();
            readGenerations();
            return;
        }
        bool restored = false;
        try {
            backups::restoreGeneration(desk_.core(), generation);
            restored = true;
        } catch (const Error& e) {
            system.beep(Beep::Exclamation);
            system.messageBox({e.message() + "\r\n" + jp("付箋はそのままです。"), jp("警告"),
                               MessageButtons::Ok, MessageIcon::Exclamation});
        }
        // The restored index holds the texts now; those of before are in ZELPA.BK1. After
        // a failure the table and the work files still hold them.
        if (restored) desk_.core().loadStore(LeftWorkFiles::Replace);
        // Comes after loadStore, so that the notes are pasted from the restored table; after a
        // failed restore it brings back the notes as they were.
        desk_.resume();
        desk_.startReceiver();
    }
    // Read after a failure as well as after a success. The restore button is disabled again until
    // a generation is chosen from the new list.
    readGenerations();
}

}  // namespace zelpa
