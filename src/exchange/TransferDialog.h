#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/text/Cp932.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DirectoryChooser.h"
#include "platform/ui/Form.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/TabSet.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// What the data-transfer dialog needs of the desk window besides the store's routines.
class TransferDesk {
public:
    virtual ~TransferDesk() = default;
    // Every note on the screen writes its text (when it was modified) and its picture
    // into its files in the data directory. Throws on a file that cannot be written.
    virtual void saveNotesOnScreen() = 0;
    // After data was taken in: the notes on the screen are put away, the settings and the
    // note store are read again (with `indexTakenIn` the index's texts replace the work
    // files) and the resume step runs.
    virtual void reloadAfterTakeIn(bool indexTakenIn) = 0;
};

// Rewrites "ZELPA.DAT" in `dataDir` from the table and the work files there, in one step:
// a failure part-way leaves the previous index. Work files stay. Throws InOutError.
void writeIndexFromWorkFiles(const NoteRows& table, const std::string& dataDir);

// Makes the index in `dataDir` the newest backup generation ("ZELPA.BK1"), moving the
// older ones down, as a save of the note store does.
void rotateIndexBackups(const std::string& dataDir);

// The data-transfer dialog: copies a whole data set (the index with the texts, the
// pictures, the resume list, the templates) out of the own data directory into another
// one, or from another one into the own.
class TransferDialog : public ui::Form {
public:
    TransferDialog(ui::Toolkit& toolkit, DeskCore& desk, ui::Timer& deskTimer, TransferDesk& notes);

    ui::Label directoryLabel{this};
    // The drive list and the directory list, as one chooser.
    ui::DirectoryChooser directoryChooser{this};
    ui::Label dataLabel{this};
    ui::CheckBox indexCheck{this}, picturesCheck{this}, resumeCheck{this}, templatesCheck{this};
    ui::RadioButton overwriteOption{this}, newerOnlyOption{this};
    ui::Label sourceLabel{this};
    ui::Panel sourcePanel{this};
    ui::Label destinationLabel{this};
    ui::Panel destinationPanel{this};
    ui::Label statusLabel{this};
    ui::Button runButton{this};
    ui::Button stopButton{this};
    ui::TabSet directionTabs{this};

    // ---- state
    std::string OtherDir;  // the chosen directory, ends with "/"; empty until chosen
    std::string DataDir, ProgDir;
    // The free bytes of the file system holding a directory (the tests set them).
    std::function<std::uint64_t(const std::string& directory)> FreeBytes;

    // The desk's menu item: the first tab, then the dialog, modally.
    void open();

    // ---- handlers
    void windowActivate();  // the preparation
    void directionTabsClick();
    void directoryChooserChange();
    void indexCheckClick();
    void runButtonClick();
    void stopButtonClick();
    // Copies one file; false when the copy failed (its error has been shown).
    bool copyFile(const std::string& source, const std::string& destination);

    bool sendingOut() const { return directionTabs.tabIndex() != 1; }

private:
    void setPaths(const std::string& source, const std::string& destination);
    void showPaths(bool shown);
    std::string refusal() const;
    // The copies the checked boxes ask for, in their order: the index, the pictures, the
    // resume file, the templates.
    struct Copy {
        std::string source, destination;
    };
    std::vector<Copy> plannedCopies() const;

    DeskCore& desk_;
    ui::Timer& deskTimer_;
    TransferDesk& notes_;
    bool indexTakenIn_ = false;
};

}  // namespace zelpa
