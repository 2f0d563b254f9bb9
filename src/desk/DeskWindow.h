#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "arrange/Arrange.h"
#include "desk/DataDirectoryStartup.h"
#include "desk/DeskDialogs.h"
#include "desk/DeskDrag.h"
#include "desk/DeskIconDisplay.h"
#include "desk/DeskMenu.h"
#include "desk/DeskOptions.h"
#include "desk/DeskScreens.h"
#include "desk/GlobalCommands.h"
#include "desk/NoteFontCommand.h"
#include "desk/NotePasting.h"
#include "desk/PlacementNotice.h"
#include "desk/SentNoteReceiver.h"
#include "desk/ShutdownAndResume.h"
#include "notes/NoteWindow.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"
#include "templates/TemplateFile.h"

namespace zelpa {

namespace test {
struct DeskProbe;
}

// The desk window: the program's main window, a small borderless window that looks like
// a desktop icon with its title. It owns the shared state (the settings, the note table
// and the desk state in `core()`, the desk's template table) and wires its parts, each a
// class of its own: the start-up and data directory (DataDirectoryStartup), pasting
// (NotePasting), receiving sent notes (SentNoteReceiver), the commands over all notes
// (GlobalCommands), the shutdown and resume (ShutdownAndResume), its menu (DeskMenu) and
// option items (DeskOptions), dragging the desk (DeskDrag), the picture or clock it
// shows (DeskIconDisplay), the notes' font (NoteFontCommand), and the message about window
// placement (PlacementNotice). The window itself keeps its controls and handlers.
//
// The notes reach it as DeskCommands, the dialogs as DeskForDialogs; it reaches the
// dialogs through the DeskDialogs handed to it. The shared state is a member rather than
// a base class: the notes and the dialogs are handed the store and so see only its
// routines, never the desk's controls or the form's own interface.
class DeskWindow : public ui::Form,
                   public DeskCommands,
                   public DeskForDialogs,
                   private PastingDesk {
public:
    // `firstParameter` is the first command-line parameter (code page 932), empty when
    // there is none. The construction runs the whole start-up (windowCreate), which may end
    // the program through the system's exitProgram.
    DeskWindow(ui::Toolkit& toolkit, std::string firstParameter);
    ~DeskWindow() override;

    // The other windows the desk shows: their commands work once they are handed over.
    void setDialogs(const DeskDialogs& dialogs);
    const DeskDialogs& dialogs() const { return commands_.dialogs(); }
    // The one-second timer (the receiver's poll), which the send and transfer dialogs set
    // going again when they close.
    ui::Timer& timer() { return receiver_.poll(); }
    // Writes everything the program holds as the shutdown does, without closing, showing
    // or asking anything: for a program whose display has gone. Runs at most once.
    void saveWithoutDisplay() { shutdown_.saveWithoutDisplay(); }

    // ---- what the dialogs reach
    DeskCore& core() override { return Core; }
    void confirmExit(std::int16_t value) override { ExitConfirmed = value; }
    void acceptUnlockedDirectory(const std::string& directory) override {
        startup_.acceptUnlockedDirectory(directory);
    }
    void runSettingsPass() override;
    void resume() override { windowShow(); }
    void closeQuery(bool& canClose) override { windowCloseQuery(canClose); }
    void startReceiver() override { receiver_.start(); }
    void stopReceiver() override { receiver_.stop(); }
    NoteWindow* pastedNote(int n) override { return pasting_.pastedNote(n); }
    ShutdownAndResume::ResumeListPause pauseResumeList() override {
        return ShutdownAndResume::ResumeListPause(shutdown_);
    }

    // The paste entry every way of pasting takes: the first free note after `after`.
    void paste(int after) { pasting_.paste(after); }

    // ---- the commands the notes run
    void pasteNew() override { pasteNewItemClick(); }
    void pasteByNumber() override { pasteByNumberItemClick(); }
    void peelAll() override { commands_.peelAll(); }
    void exitProgram() override { exitItemClick(); }
    void allSize(int width, int height) override;
    void equalizeWidths(int width) override;
    void equalizeHeights(int height) override;
    void tileInRows(int rowHeight, int start) override { commands_.tileInRows(rowHeight, start); }
    void tileInColumns(int columnWidth, int start) override {
        commands_.tileInColumns(columnWidth, start);
    }
    void noteClosed() override { commands_.noteClosed(); }
    void showAbout() override { commands_.showAbout(); }
    void showHelp() override { commands_.showHelp(); }
    bool canSend() override { return dialogs().send != nullptr; }
    void sendNote() override { commands_.sendNote(); }

private:
    // The tests' one way in.
    friend struct test::DeskProbe;

    DeskCore Core;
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

    DeskMenu menu_{*this};

    // ---- state
    std::int16_t ExitConfirmed = 0;

    // ---- handlers
    void windowCreate();
    void windowShow();  // the resume step
    void windowActivate();
    void windowCloseQuery(bool& canClose);  // the shutdown sequence
    void iconAreaDblClick();                // the paste operation
    void titleLabelDblClick();              // paste new
    void deskMenuPopup();
    void deskTimerTick();
    void pasteNewItemClick();       // paste new
    void pasteByNumberItemClick();  // paste by number
    void exitItemClick();           // exit

    void pasteEnds() override { dragging_.end(); }
    void notePasted() override { keepResumeListCurrent(); }
    void keepResumeListCurrent() { shutdown_.keepResumeListCurrent(); }

    DataDirectoryStartup startup_;
    NotePasting pasting_{toolkit(), Core, TemplateTable, *this, noteFontHolder, *this, *this};
    SentNoteReceiver receiver_{toolkit(), Core, *this, pasting_};
    ShutdownAndResume shutdown_{toolkit(), Core, *this, pasting_, receiver_};
    GlobalCommands commands_{toolkit(), Core,      pasting_,
                             startup_,  receiver_, [this] { keepResumeListCurrent(); }};
    DeskDrag dragging_{toolkit(), *this, Core.desk, menu_.deskMenu};
    DeskOptions options_{*this, menu_};
    DeskIconDisplay display_{toolkit().system(), *this,      iconPicture,
                             titleLabel,         clockLabel, resourceLabel};
    PlacementNotice placementNotice_{toolkit()};
    NoteFontCommand noteFont_{toolkit(), Core.settings, noteFontHolder, pasting_};
    ScreenWatch screenWatch_{*this};  // the desk and its notes kept on the monitors
};

}  // namespace zelpa
