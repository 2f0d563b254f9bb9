#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/text/Cp932.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DirectoryChooser.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The send dialog: puts a copy of the desk's current note into another user's data
// directory, or into every directory of the broadcast list kept in the own data
// directory ("COM_LIST.DAT"), where that user's desk pastes it within a second.
class TForm7 : public ui::Form {
public:
    // `deskTimer` is the desk's one-second timer, restarted when the dialog closes.
    TForm7(ui::Toolkit& toolkit, DeskCore& desk, ui::Timer& deskTimer);

    ui::Label Label1{this};
    // The drive list and the directory list, as one chooser.
    ui::DirectoryChooser DirectoryListBox1{this};
    ui::Label Label2{this};
    ui::ListBox ListBox1{this};
    ui::Button Button1{this};  // ">>"
    ui::Button Button2{this};  // "<<"
    ui::CheckBox CheckBox1{this};
    ui::Panel Panel1{this};
    ui::Label Label3{&Panel1};  // hidden: the panel shows the status line
    ui::Button BitBtn1{this};   // send
    ui::Button BitBtn2{this};   // close

    // ---- state
    std::string Destination;  // ends with "/"; empty until the user chooses one
    std::string DataDir, ProgDir;
    std::int16_t CurrentNote = 0;  // k, the note being sent
    std::int16_t SentAs = 0;       // n, its number in the destination

    // How long a command file the destination has not picked up yet is waited for
    // before the user is asked, and the wait itself (the tests shorten both). The wait
    // lets the windows go on (false: the program is being ended, the send stops).
    int PendingWaitMs = 3000;
    int PendingPollMs = 100;
    std::function<bool(int ms)> Sleep;
    // The free bytes of the file system holding a directory (the tests set them).
    std::function<std::uint64_t(const std::string& directory)> FreeBytes;

    // ---- handlers
    void FormShow();
    void DirectoryListBox1Change();
    void Button1Click();
    void Button2Click();
    void CheckBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormCloseQuery(bool& canClose);

    // The per-destination step for the destination set just before.
    enum class Outcome {
        Sent,         // the note is there, or the user skipped this destination
        NumberTaken,  // another sender took number n first: nothing of this send stays
        Stopped,      // an error was shown, or the user cancelled: the send ends
    };
    Outcome SOUSIN(std::int16_t n);

private:
    std::string modeText() const;
    void setStatus(const std::string& text);
    void idleLook();
    // Waits for the destination's desk to take its pending command file; asks the user
    // when it does not. False when the user cancels.
    bool waitForPendingCommand();
    // The reason a destination cannot be sent to; empty when it can.
    std::string refusal(const std::string& destination) const;

    DeskCore& desk_;
    ui::Timer& deskTimer_;
    std::string current_;           // the destination being served
    bool sending_ = false;          // a send is under way (its wait lets events run)
    bool cancelRequested_ = false;  // "中止" was pressed during it
};

}  // namespace zelpa
