#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arrange/Arrange.h"
#include "notes/NoteWindow.h"
#include "platform/files/DirectoryLock.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"
#include "templates/TemplateFile.h"

namespace zelpa {

// The desk window: the program's main window, a small borderless window that looks like
// a desktop icon with its title. It owns the shared state (the settings, the note table
// and the desk state in `Core`, the desk's template table), pastes the notes, runs the
// global commands of its menu and the one-second timer, and puts everything away when
// the program ends.
//
// The shared state is a member rather than a base class: the notes and the dialogs are
// handed `Core` and so see only the routines of the store, never the desk's controls or
// the form's own interface.
// The question before a data directory on a file system without locks is used: `why`
// is the lock's message. Code page 932.
std::string unlockedDirectoryQuestion(const std::string& directory, const std::string& why);

class DeskWindow : public ui::Form, public DeskCommands {
public:
    // `firstParameter` is the first command-line parameter (code page 932), empty when
    // there is none. The construction runs the whole start-up (windowCreate), which may end
    // the program through the system's exitProgram.
    DeskWindow(ui::Toolkit& toolkit, std::string firstParameter);
    ~DeskWindow() override;

    DeskCore Core;
    // The window of each note's latest paste, kept after it closes; beside the rows of
    // Core.NoteTable, which hold only what is stored.
    std::array<NoteWindow*, kNoteRows> noteWindows{};
    zelpa::TemplateTable TemplateTable{};

    // ---- controls
    ui::Image iconArea{this};           // the mouse area over the icon part
    ui::Image iconPicture{this};        // the icon picture
    ui::Label titleLabel{this};         // the title
    ui::Label noteFontHolder{this};     // hidden: holds the note font
    ui::Label clockLabel{this};         // the clock
    ui::Label resourceLabel{this};      // the free-resource percentage
    ui::Image withTextIndicator{this};  // hidden: the indicator of a note with text
    ui::Image blankIndicator{this};     // hidden: the indicator of a note without text
    ui::Timer deskTimer{*this};

    ui::PopupMenu deskMenu{*this};
    ui::MenuItem pasteNewItem{deskMenu, jp("付箋を貼る(&N)")};
    ui::MenuItem pasteByNumberItem{deskMenu, jp("番号を指定して貼る(&B)")};
    ui::MenuItem pasteSeparator{deskMenu, "-"};
    ui::MenuItem peelAllItem{deskMenu, jp("全ての付箋を剥がす(&U)")};
    ui::MenuItem clearAllItem{deskMenu, jp("全付箋の内容を消去(&R)")};
    ui::MenuItem discardAllItem{deskMenu, jp("全付箋を破棄する(&X)")};
    ui::MenuItem discardSeparator{deskMenu, "-"};
    ui::MenuItem optionsMenu{deskMenu, jp("オプション(&O)")};
    ui::MenuItem noteFontItem{optionsMenu, jp("フォント設定(&F)")};
    ui::MenuItem softwareItem{optionsMenu, jp("外部ソフト設定(&O)")};
    ui::MenuItem colourSetItem{optionsMenu, jp("色セット選択(&C)")};
    ui::MenuItem colourSetSeparator{optionsMenu, "-"};
    ui::MenuItem templateEditorItem{optionsMenu, jp("テンプレート編集(&K)")};
    ui::MenuItem restoreItem{optionsMenu, jp("バックアップから戻す(&B)")};
    ui::MenuItem templateEditorSeparator{optionsMenu, "-"};
    ui::MenuItem topPositionItem{optionsMenu, ""};
    ui::MenuItem iconFormItem{optionsMenu, ""};
    ui::MenuItem numberPopUpItem{optionsMenu, ""};
    ui::MenuItem resumeItem{optionsMenu, ""};
    ui::MenuItem optionsSeparator{deskMenu, "-"};
    ui::MenuItem transferItem{deskMenu, jp("ファイル転送(&T)")};
    ui::MenuItem changeDirectoryItem{deskMenu, jp("ディレクトリ変更(&D)")};
    ui::MenuItem directorySeparator{deskMenu, "-"};
    ui::MenuItem helpItem{deskMenu, jp("ヘルプ：目次(&H)")};
    ui::MenuItem aboutItem{deskMenu, jp("バージョン情報(&I)")};
    ui::MenuItem aboutSeparator{deskMenu, "-"};
    ui::MenuItem exitItem{deskMenu, jp("終了(&Q)")};

    // The other windows the menu shows modally; the program block sets them after it has
    // created them. The note-number dialog ends with Ok and CurrentNote = k - 1, or with
    // Cancel and CurrentNote = 0; the exit dialog calls confirmExit(1) or confirmExit(0).
    ui::Form* noteNumberDialog = nullptr;
    ui::Form* exitDialog = nullptr;
    ui::Form* aboutBox = nullptr;
    // The external-software settings dialog: its menu item works once it is set.
    void setSoftwareDialog(ui::Form* dialog);
    // The send dialog (the notes' Ctrl+F) and the data-directory dialog (changeDirectoryItem): each
    // command works once its dialog is set.
    void setSendDialog(ui::Form* dialog);
    void setDirectoryDialog(ui::Form* dialog);
    // The data-transfer dialog's opening (transferItem): it selects its first tab and shows itself.
    void setTransferCommand(std::function<void()> open);
    // The colour-set dialog: its menu item works once it is set.
    void setColourSetDialog(ui::Form* dialog);
    // The template editor: its menu item works once it is set.
    void setTemplateEditor(ui::Form* editor);
    // The backup dialog (RestoreDialog): its menu item works once it is set.
    void setRestoreDialog(ui::Form* dialog);
    // The arrange toolbar: the tiling works once the program block has handed it over.
    void setToolbar(ArrangeToolbar* toolbar);
    Arranger* arranger() { return arranger_.get(); }

    // ---- state
    std::string FirstParameter;
    std::string IconTitleFaceName;
    std::int16_t IconTitleSize = 10;
    std::int16_t GrabX = 0, GrabY = 0;
    std::int16_t DeskDragging = 0;
    std::int16_t ExitConfirmed = 0;
    std::int16_t LastQuestionX = 0, LastQuestionY = 0;
    std::string HelpPath;
    ui::Form* softwareDialog = nullptr;
    ui::Form* sendDialog = nullptr;
    ui::Form* directoryDialog = nullptr;
    ui::Form* colourSetDialog = nullptr;
    ui::Form* templateEditor = nullptr;
    ui::Form* restoreDialog = nullptr;

    // ---- handlers
    void windowCreate();
    void windowShow();  // the resume step
    void windowActivate();
    void windowCloseQuery(bool& canClose);  // the shutdown sequence
    void iconAreaDblClick();                // the paste operation
    void titleLabelDblClick();              // paste new
    void iconAreaMouseDown(ui::MouseButton button, ui::Shift shift, int x, int y);
    void titleLabelMouseDown(ui::MouseButton button, ui::Shift shift, int x, int y);
    void iconAreaMouseMove(ui::Shift shift, int x, int y);
    void iconAreaMouseUp(ui::MouseButton button, ui::Shift shift, int x, int y);
    void deskMenuPopup();
    void deskTimerTick();
    void pasteNewItemClick();       // paste new
    void pasteByNumberItemClick();  // paste by number
    void peelAllItemClick();        // peel all
    void clearAllItemClick();       // clear all contents
    void discardAllItemClick();     // discard all
    void noteFontItemClick();       // the note font
    void topPositionItemClick();
    void iconFormItemClick();
    void numberPopUpItemClick();
    void resumeItemClick();
    void helpItemClick();             // help contents
    void aboutItemClick();            // the About box
    void softwareItemClick();         // the external-software settings
    void changeDirectoryItemClick();  // the data-directory dialog
    void colourSetItemClick();        // the colour sets
    void templateEditorItemClick();   // the template editor, then the templates re-applied
    void restoreItemClick();          // the backup dialog
    void exitItemClick();             // exit

    // ---- published operations
    // The settings and data-directory pass; reruns after the data directory changed.
    void runSettingsPass();
    // Reads the template file the desk names into the desk's table.
    void readTemplates();
    // Gives every pasted note with a template the template's size, column and colour
    // from the desk's table; the template editor's command runs it after readTemplates.
    void reapplyTemplates();
    void confirmExit(std::int16_t value) { ExitConfirmed = value; }
    // The receiver of sent notes: the one-second timer and the data directory's watch,
    // stopped and started as one. The shutdown, the data-directory change and the data
    // transfer stop it while they put the store away or replace it, so that no note sent
    // meanwhile is pasted into a desk that is being emptied; a command file that arrives
    // then waits in the directory until the receiver runs again.
    void stopReceiver();
    void startReceiver();
    bool receiverRunning() const { return receiverRunning_; }
    // A data directory on a file system without locks that the user chose to use all the
    // same; the start-up pass on it then asks no more.
    void acceptUnlockedDirectory(const std::string& directory) { unlockedAccepted_ = directory; }
    // Every pasted note takes the size (the width, the height): fit to picture is
    // switched off, the template released, and the command's size item checked.
    void sizeAllNotes(std::int16_t width, std::int16_t height);
    void EqualizeWidths(std::int16_t width);
    void EqualizeHeights(std::int16_t height);

    // ---- the commands the notes run
    void pasteNew() override { pasteNewItemClick(); }
    void pasteByNumber() override { pasteByNumberItemClick(); }
    void peelAll() override { peelAllItemClick(); }
    void exitProgram() override { exitItemClick(); }
    void allSize(int width, int height) override;
    void equalizeWidths(int width) override;
    void equalizeHeights(int height) override;
    void tileInRows(int rowHeight, int start) override;
    void tileInColumns(int columnWidth, int start) override;
    void noteClosed() override;
    void showAbout() override { aboutItemClick(); }
    void showHelp() override { helpItemClick(); }
    bool canSend() override { return sendDialog != nullptr; }
    void sendNote() override;

    // The indicators handed to every note.
    const NoteIcons& noteIcons() const { return icons_; }
    // The window of note n while it is pasted (nullptr otherwise).
    NoteWindow* pastedNote(int n);

    // Writes everything the program holds as the shutdown does (the notes' texts and
    // pictures, the resume list, the settings and the index), without closing, showing or
    // asking anything: for a program whose display has gone. Runs at most once.
    void saveWithoutDisplay();

    // While the shutdown, the resume step or the reload after a take-in runs, the resume
    // list is theirs: the shutdown writes it, the resume step reads it, a take-in brings
    // it in. A note pasted or closed meanwhile is written into it when they end, unless
    // the shutdown has put everything away.
    class ResumeListPause {
    public:
        // `closed`: the shutdown's answer, read when the pause ends.
        explicit ResumeListPause(DeskWindow& desk, const bool* closed = nullptr);
        ~ResumeListPause();
        ResumeListPause(const ResumeListPause&) = delete;
        ResumeListPause& operator=(const ResumeListPause&) = delete;

    private:
        DeskWindow& desk_;
        const bool* closed_;
    };

private:
    NoteRow& row(int n) { return Core.NoteTable[static_cast<std::size_t>(n)]; }
    void setCurrentNote(int n);
    void setOptionCaptions();
    void askDataDirectory(const std::string& proposed, const char* secondPromptLine);
    // Asks whether to make a typed data directory that does not exist; true once it is there.
    bool offerToCreate(const std::string& directory);
    void haltWithoutDirectory();  // ends the program
    // The stored data directory is gone: the first start's questions, or the end.
    void askInsteadOfMissing(const std::string& missing);
    void takeDataDirectory();  // ends the program when another copy uses it
    void fillTemplateColumn(NoteWindow& note, int templateNumber);
    void giveNoteFont(NoteWindow& note);
    void loadNoteText(NoteWindow& note, int n);
    void loadNotePicture(NoteWindow& note, int n);
    void offerToDeleteUnreadable(const std::string& path, const std::string& question);
    // `watched`: the data directory's watch saw a change; only a complete command file is
    // taken then, anything else waits for the timer.
    void receiveSentNote(bool& skipRest, bool watched = false);
    // The data directory's watch follows the data directory.
    void watchDataDirectory();
    void clearAllContents();
    // Tells once, when the window system turns out not to put windows where asked, that
    // the notes cannot be placed where they were.
    void tellWhenWindowsCannotBePlaced();
    // The notes on the screen, written as the resume list in the background, so that a
    // run that ends without its shutdown is resumed with them (DeskWindowAutosave.cpp).
    void keepResumeListCurrent();

    NoteIcons icons_;
    std::unique_ptr<Arranger> arranger_;
    std::vector<std::unique_ptr<NoteWindow>> notes_;
    // A command file that stayed incomplete for this many ticks is taken as damaged.
    int incompleteTicks_ = 0;
    bool receiving_ = false;
    bool receiverRunning_ = false;
    std::string unlockedAccepted_;
    std::string lockedDirectory_;  // the directory dataDirLock_ holds
    // Something other than a regular file at the command file's name has been reported;
    // said again only after the name was free or a file again.
    bool commandNameReported_ = false;
    // Ticks since the data directory was last cleared of dead writers' temporary files.
    int cleanupTicks_ = 0;
    // Tells of a command file at once where the timer would see it within a second.
    std::unique_ptr<DirectoryWatch> dataDirWatch_;
    // Held while this copy uses the data directory: a second copy on it is refused.
    files::DirectoryLock dataDirLock_;
    bool toldWindowsCannotBePlaced_ = false;
    int windowsPlacedElsewhereTicks_ = 0;
    int resumeListPauses_ = 0;
    bool resumeListStale_ = false;
    bool savedWithoutDisplay_ = false;
};

}  // namespace zelpa
