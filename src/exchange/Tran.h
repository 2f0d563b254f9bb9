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
class TForm6 : public ui::Form {
public:
    TForm6(ui::Toolkit& toolkit, DeskCore& desk, ui::Timer& deskTimer, TransferDesk& notes);

    ui::Label Label1{this};
    // The drive list and the directory list, as one chooser.
    ui::DirectoryChooser DirectoryListBox1{this};
    ui::Label Label2{this};
    ui::CheckBox CheckBox1{this}, CheckBox2{this}, CheckBox3{this}, CheckBox4{this};
    ui::RadioButton RadioButton1{this}, RadioButton3{this};
    ui::Label Label5{this};
    ui::Panel Panel1{this};
    ui::Label Label6{this};
    ui::Panel Panel3{this};
    ui::Label Label7{this};
    ui::Button BitBtn1{this};
    ui::Button BitBtn2{this};
    ui::TabSet TabSet1{this};

    // ---- state
    std::string OtherDir;  // the chosen directory, ends with "/"; empty until chosen
    std::string DataDir, ProgDir;
    // The free bytes of the file system holding a directory (the tests set them).
    std::function<std::uint64_t(const std::string& directory)> FreeBytes;

    // The desk's menu item: the first tab, then the dialog, modally.
    void open();

    // ---- handlers
    void FormActivate();  // the preparation
    void TabSet1Click();
    void DirectoryListBox1Change();
    void CheckBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    // Copies one file; false when the copy failed (its error has been shown).
    bool EX_COPY(const std::string& source, const std::string& destination);

    bool sendingOut() const { return TabSet1.tabIndex() != 1; }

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
