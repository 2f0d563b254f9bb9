#pragma once

#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Toolkit.h"
#include "store/BackupGenerations.h"

namespace zelpa {

class DeskForDialogs;

// The backup dialog: lists the index and its seven backup generations, the newest first,
// with when each was written, how many notes hold text and how they begin; choosing one
// lists its notes, and choosing a note shows its whole text. Restoring one puts the notes on the
// screen away, keeps the index of now (with their texts) as the newest backup, loads the chosen
// generation and resumes the notes, so that the same dialog can undo it by restoring ZELPA.BK1.
class RestoreDialog : public ui::Form {
public:
    RestoreDialog(ui::Toolkit& toolkit, DeskForDialogs& desk);

    ui::Label generationLabel{this};
    ui::ListBox generationList{this};  // the index, then ZELPA.BK1 to ZELPA.BK7
    ui::Label notesLabel{this};
    ui::ListBox noteList{this};  // the chosen generation's notes with text
    ui::Memo noteText{this};     // the whole text of the note chosen there, read only
    ui::Button restoreButton{this};
    ui::Button closeButton{this};

    // The generations as the showing (or the last restore) read them.
    const std::vector<backups::Generation>& generations() const { return generations_; }

    void windowShow();
    void generationListClick();
    void noteListClick();
    void restoreButtonClick();
    void closeButtonClick();

private:
    void readGenerations();
    DeskForDialogs& desk_;
    std::vector<backups::Generation> generations_;
};

}  // namespace zelpa
