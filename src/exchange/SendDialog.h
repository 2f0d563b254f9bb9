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
#include "platform/ui/ListBox.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The send dialog: puts a copy of the desk's current note into another user's data
// directory, or into every directory of the broadcast list kept in the own data
// directory ("COM_LIST.DAT"), where that user's desk pastes it within a second.
class SendDialog : public ui::Form {
public:
    // `deskTimer` is the desk's one-second timer, restarted when the dialog closes.
    SendDialog(ui::Toolkit& toolkit, DeskCore& desk, ui::Timer& deskTimer);

    ui::Label directoryLabel{this};
    // The drive list and the directory list, as one chooser.
    ui::DirectoryChooser directoryChooser{this};
    ui::Label broadcastLabel{this};
    ui::ListBox broadcastList{this};
    ui::Button addButton{this};     // ">>"
    ui::Button removeButton{this};  // "<<"
    ui::CheckBox broadcastCheck{this};
    ui::Panel statusPanel{this};
    ui::Label statusLabel{&statusPanel};  // hidden: the panel shows the status line
    ui::Button sendButton{this};          // send
    ui::Button closeButton{this};         // close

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
    void windowShow();
    void directoryChooserChange();
    void addButtonClick();
    void removeButtonClick();
    void broadcastCheckClick();
    void sendButtonClick();
    void closeButtonClick();
    void windowCloseQuery(bool& canClose);

    // The per-destination step for the destination set just before.
    enum class Outcome {
        Sent,         // the note is there, or the user skipped this destination
        NumberTaken,  // another sender took number n first: nothing of this send stays
        Stopped,      // an error was shown, or the user cancelled: the send ends
    };
    Outcome sendTo(std::int16_t n);

    // What came of a send made without the dialog.
    struct Result {
        bool sent = false;
        std::int16_t sentAs = 0;  // the number the note went in under, once sent
        std::string why;          // not sent: what the user was told; empty when they cancelled
    };
    // Sends note `note` into `destination` (ending with "/") as the send button does for
    // the one directory chosen, with the same messages and questions, without showing the
    // dialog: the desk's scripting. The note's files must be up to date.
    Result sendWithoutDialog(std::int16_t note, const std::string& destination);

private:
    // The send button's pass over the destinations.
    Result send(const std::vector<std::string>& destinations);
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
    std::string stopReason_;        // what sendTo told the user when it stopped
};

}  // namespace zelpa
