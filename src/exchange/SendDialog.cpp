/*
 * Sends a desk note to one directory or to a list of them, and runs the dialog where this is set
 * up. sendButtonClick() and sendWithoutDialog() both end in send(), which checks all destinations
 * and then calls sendTo() for one after another; sendTo() waits for the receiver and leaves the
 * copying to sending::sendOnce(). The waits let events run, so handlers can be entered in the
 * middle of a send: sending_ tells them so, and cancelRequested_ carries a wish to stop back to
 * the wait. The broadcast list is read on showing and written on closing.
 */
#include "exchange/SendDialog.h"

#include <vector>

#include "exchange/SendNote.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/files/Placing.h"
#include "platform/system/Places.h"
#include "platform/text/Paths.h"
#include "store/NoteIndex.h"

namespace zelpa {
namespace {

constexpr const char* kListFileName = "COM_LIST.DAT";
constexpr files::WriteOptions kDataDirWrite{.durable = true, .followLink = false};
constexpr int kTimerInterval = 1000;

std::string number(int n) {
    return std::to_string(n);
}

}  // namespace

SendDialog::SendDialog(ui::Toolkit& toolkit, DeskCore& desk, ui::Timer& deskTimer)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk), deskTimer_(deskTimer) {
    setCaption(jp("データ送信"));
    setBounds({0, 0, 486, 352});
    const ui::Font text = ui::pixelFont("ＭＳ ゴシック", 14);
    setFont(text);
    directoryLabel.setBounds({8, 6, 220, 16});
    directoryLabel.setCaption(jp("送信先指定"));
    directoryChooser.setBounds({8, 24, 220, 232});
    broadcastLabel.setBounds({292, 6, 186, 16});
    broadcastLabel.setCaption(jp("同報送信先リスト"));
    broadcastList.setBounds({292, 24, 186, 232});
    broadcastList.setAccessibleName(jp("同報送信先リスト"));
    addButton.setBounds({236, 100, 48, 28});
    addButton.setCaption(">>");
    addButton.setHint(jp("選択したディレクトリを送信先リストに追加"));
    addButton.setShowHint(true);
    removeButton.setBounds({236, 140, 48, 28});
    removeButton.setCaption("<<");
    removeButton.setHint(jp("同報送信先リストから削除"));
    removeButton.setShowHint(true);
    broadcastCheck.setBounds({8, 262, 300, 20});
    broadcastCheck.setCaption(jp(" リスト全員に同報送信"));
    statusPanel.setBounds({8, 286, 470, 22});
    statusPanel.setBevelOuter(ui::BevelStyle::Lowered);
    statusLabel.setBounds({4, 3, 462, 16});
    statusLabel.setTransparent(true);
    statusLabel.hide();  // the panel draws the status line itself: one text, not two overlapping
    sendButton.setBounds({244, 316, 112, 30});
    sendButton.setCaption(jp("送信(&G&ｼ)"));
    sendButton.isDefault = true;
    closeButton.setBounds({366, 316, 112, 30});
    closeButton.setCaption(jp("終了(&C&ｼ)"));
    closeButton.isCancel = true;

    Sleep = [this](int ms) { return this->toolkit().pause(ms); };
    FreeBytes = [](const std::string& directory) { return files::freeBytes(directory); };

    OnShow = [this] { windowShow(); };
    OnCloseQuery = [this](bool& canClose) { windowCloseQuery(canClose); };
    directoryChooser.OnChange = [this] { directoryChooserChange(); };
    addButton.OnClick = [this] { addButtonClick(); };
    removeButton.OnClick = [this] { removeButtonClick(); };
    broadcastCheck.OnClick = [this] { broadcastCheckClick(); };
    sendButton.OnClick = [this] { sendButtonClick(); };
    closeButton.OnClick = [this] { closeButtonClick(); };
}

std::string SendDialog::modeText() const {
    return broadcastCheck.checked() ? jp("同報送信先ﾘｽﾄ（右）全てに一斉送信します")
                                    : jp("ﾃﾞｨﾚｸﾄﾘﾘｽﾄ（左）で選択した送信先に送信します");
}

void SendDialog::setStatus(const std::string& text) {
    statusPanel.setCaption(text);
}

// Takes back the cursor, status line and button caption that a send has changed. Each return in
// send() comes right after this call; a new one needs it too, or the close button keeps its "中止"
// caption.
void SendDialog::idleLook() {
    setCursor(ui::Cursor::Default);
    setStatus(modeText());
    closeButton.setCaption(jp("終了(&C&ｼ)"));
}

void SendDialog::windowShow() {
    const ScreenSize screen = toolkit().system().screenSize();
    // Centres the dialog: on a 1920 by 1080 screen a size of 486 by 352 gives left 717 and top
    // 364.
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
    broadcastList.clear();
    const DeskState state = desk_.deskState();
    DataDir = state.DataDir;
    ProgDir = state.ProgDir;
    // The note is fixed here: if the desk makes another one current while the dialog is open, the
    // send still takes this number.
    CurrentNote = state.CurrentNote;
    sendButton.setCaption(jp("送信(&G&ｼ)"));
    closeButton.setCaption(jp("終了(&C&ｼ)"));
    setStatus(modeText());
    directoryChooser.setPlaces(places::current());
    directoryChooser.setDirectory(Destination);

    const std::string list = DataDir + kListFileName;
    try {
        if (!files::exists(list)) return;
        files::TextReader in(list);
        while (!in.atEnd()) broadcastList.add(paths::withTrailingSlash(in.readLine()));
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
}

void SendDialog::directoryChooserChange() {
    Destination = paths::withTrailingSlash(directoryChooser.directory());
}

void SendDialog::addButtonClick() {
    broadcastList.add(Destination);
}

void SendDialog::removeButtonClick() {
    broadcastList.remove(broadcastList.itemIndex());
}

void SendDialog::broadcastCheckClick() {
    setStatus(modeText());
}

// Gives the first objection found, or an empty string. The empty path is tested first because the
// later messages quote the path. The own directory is recognised by sameFile() and not by
// comparing strings, since one directory can be written in several ways.
std::string SendDialog::refusal(const std::string& destination) const {
    if (destination.empty()) return jp("送信先のﾃﾞｨﾚｸﾄﾘを指定して下さい。");
    if (!files::directoryExists(destination)) {
        return jp("送信先のﾃﾞｨﾚｸﾄﾘ ") + destination + jp(" がありません。");
    }
    if (files::sameFile(destination, DataDir)) {
        return jp("自分のﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ ") + destination + jp(" には送信できません。");
    }
    return sending::commandNameProblem(destination);
}

void SendDialog::sendButtonClick() {
    // The wait for a pending command file lets events run: a second press waits its turn.
    if (sending_) return;
    // Both branches give send() a temporary vector, so entries added or removed while a send waits
    // do not disturb its loops.
    send(broadcastCheck.checked() ? broadcastList.items() : std::vector<std::string>{Destination});
}

SendDialog::Result SendDialog::sendWithoutDialog(std::int16_t note,
                                                 const std::string& destination) {
    // A running send reads DataDir and CurrentNote again for each destination, so they must not be
    // overwritten under it.
    if (sending_) return {.sent = false, .sentAs = 0, .why = jp("送信中です。")};
    // What the dialog's showing would read.
    const DeskState state = desk_.deskState();
    DataDir = state.DataDir;
    ProgDir = state.ProgDir;
    CurrentNote = note;
    return send({destination});
}

// All destinations of a pass get the note under one number, SentAs, first tried as the note's own.
// A taken number ends the pass, and if the user agrees the next number starts a new one. The work
// is done when a pass meets no taken number.
SendDialog::Result SendDialog::send(const std::vector<std::string>& destinations) {
    // A guard instead of plain assignments: its destructor clears the flag and enables the button
    // on every return and on an exception. With the flag left set, no later send could start.
    struct Sending {
        SendDialog& f;
        explicit Sending(SendDialog& form) : f(form) {
            f.sending_ = true;
            f.cancelRequested_ = false;
            f.sendButton.setEnabled(false);
        }
        ~Sending() {
            f.sending_ = false;
            f.sendButton.setEnabled(true);
        }
    } sending{*this};
    SystemServices& system = toolkit().system();
    closeButton.setCaption(jp("中止(&A&ｼ)"));
    SentAs = CurrentNote;
    // Nothing is sent anywhere when one destination of the pass cannot be sent to.
    for (const std::string& d : destinations) {
        if (std::string why = refusal(d); !why.empty()) {
            system.beep(Beep::Exclamation);
            toolkit().messageDialog({why, ui::DialogKind::Warning, ui::DialogButtons::Ok});
            idleLook();
            return {.sent = false, .sentAs = 0, .why = std::move(why)};
        }
    }
    for (bool pass = true; pass;) {
        pass = false;
        for (const std::string& d : destinations) {
            current_ = d;
            // Emptied for each destination because a cancel sets no reason: an empty `why` after
            // Stopped means that the send was called off, not that it failed.
            stopReason_.clear();
            // Starting from NumberTaken lets a number already in use skip sendTo() and reach the
            // same question as one lost to another sender during the copy.
            Outcome outcome = Outcome::NumberTaken;
            try {
                if (!sending::numberTaken(d, SentAs)) outcome = sendTo(SentAs);
            } catch (const Error& e) {
                system.reportError(e.message());
                stopReason_ = e.message();
                outcome = Outcome::Stopped;
            }
            if (outcome == Outcome::Stopped) {
                idleLook();
                return {.sent = false, .sentAs = 0, .why = stopReason_};
            }
            if (outcome == Outcome::NumberTaken) {
                // Number 7 leads to 8, and kLastNote wraps round to kFirstNote. The tries are not
                // counted: with all numbers taken, the question keeps coming until the user
                // declines.
                const int m = SentAs < kLastNote ? SentAs + 1 : kFirstNote;
                system.beep(Beep::Asterisk);
                const ui::ModalResult answer = toolkit().messageDialog(
                    {jp("相手先の") + number(SentAs) + jp("番はデータがあるので") + number(m) +
                         jp("番に送信します。"),
                     ui::DialogKind::Error, ui::DialogButtons::OkCancel});
                if (answer != ui::ModalResult::Ok) {
                    idleLook();
                    return {};
                }
                // The pass starts again from its first destination under the new number.
                SentAs = static_cast<std::int16_t>(m);
                pass = true;
                break;
            }
        }
    }
    system.beep(Beep::Exclamation);
    idleLook();
    return {.sent = true, .sentAs = SentAs, .why = {}};
}

// Returns at once when no command file is pending. Otherwise it polls: with PendingWaitMs at 3000
// and PendingPollMs at 100 there are up to 30 sleeps before the user is asked, and Retry begins a
// full new round.
bool SendDialog::waitForPendingCommand() {
    for (;;) {
        for (int waited = 0; sending::commandPending(current_) && waited < PendingWaitMs;
             waited += PendingPollMs) {
            // The close button can set cancelRequested_ during this very Sleep, so the flag is
            // read straight after it and a cancel takes effect within one poll.
            if (!Sleep(PendingPollMs) || cancelRequested_) return false;
        }
        // The loop above ends on either condition, so the file is looked for once more to tell a
        // receiver that took it from a wait that ran out.
        if (!sending::commandPending(current_)) return true;
        setCursor(ui::Cursor::Default);
        toolkit().system().beep(Beep::Exclamation);
        const MessageResult answer = toolkit().system().messageBox(
            {jp("送信先 ") + current_ + jp(" には、まだ受信されていない付箋データがあります。") +
                 "\r\n" + jp("相手が受信してから再試行して下さい。"),
             jp("データ送信"), MessageButtons::RetryCancel, MessageIcon::Exclamation});
        setCursor(ui::Cursor::HourGlass);
        if (answer != MessageResult::Retry) return false;
    }
}

SendDialog::Outcome SendDialog::sendTo(std::int16_t n) {
    SystemServices& system = toolkit().system();
    const std::string& d = current_;
    setCursor(ui::Cursor::HourGlass);
    setStatus(jp("送信中‥‥‥"));
    // Runs on every way out, the returns inside the try block included, so no path leaves the
    // hourglass behind.
    struct Restore {
        SendDialog& f;
        ~Restore() {
            f.setCursor(ui::Cursor::Default);
            f.setStatus(f.modeText());
        }
    } restore{*this};

    sending::OutgoingNote note;
    const std::string text = DataDir + noteindex::workFileName(CurrentNote);
    const std::string picture = DataDir + noteindex::pictureFileName(CurrentNote);
    // The row of note k, whatever the desk's timer made current meanwhile.
    DeskState state = desk_.deskState();
    state.CurrentNote = CurrentNote;
    desk_.setDeskState(state);
    note.row = desk_.currentRow();
    // Handed to sendOnce() to decide whether a picture of `size` bytes goes. With 5000 bytes free,
    // a size of 5000 passes and 5001 brings up the question; Ignore lets the copy be tried all the
    // same.
    const auto pictureGoes = [&](std::uint64_t size) {
        std::uint64_t free = UINT64_MAX;
        try {
            free = FreeBytes(d);
        } catch (const Error&) {
            // Unknown: the copy itself says whether the picture fits.
        }
        if (free >= size) return true;
        setCursor(ui::Cursor::Default);
        system.beep(Beep::Exclamation);
        const ui::ModalResult answer =
            toolkit().messageDialog({jp("転送先の空き容量が不足です。"), ui::DialogKind::Error,
                                     ui::DialogButtons::AbortIgnore});
        setCursor(ui::Cursor::HourGlass);
        // Abort: the text stays; no picture and no command file for this destination.
        return answer == ui::ModalResult::Ignore;
    };
    try {
        // The own files are sent only as regular files, never through a link.
        for (const std::string* own : {&text, &picture}) {
            const files::FileKind kind = files::kindOf(*own);
            if (kind != files::FileKind::Regular && kind != files::FileKind::Missing) {
                throw sending::SendRefused(files::notRegularFileText(*own, kind) + "\r\n" +
                                           jp("付箋は送信しません。"));
            }
        }
        note.text = files::exists(text) ? text : std::string();
        note.picture = files::exists(picture) ? picture : std::string();
        // A new command file can turn up between the wait and sendOnce(), so Pending is no error:
        // its break leaves only the switch, and the loop waits again.
        for (;;) {
            if (!waitForPendingCommand()) return Outcome::Stopped;
            switch (sending::sendOnce(d, n, note, pictureGoes)) {
                case sending::Outcome::Sent:
                // A skipped picture counts as served, so a broadcast goes on to the next
                // destination.
                case sending::Outcome::PictureSkipped:
                    return Outcome::Sent;
                case sending::Outcome::NumberTaken:
                    return Outcome::NumberTaken;
                case sending::Outcome::Pending:
                    break;  // wait for it, then again
            }
        }
    } catch (const sending::SendRefused& e) {
        setCursor(ui::Cursor::Default);
        system.beep(Beep::Exclamation);
        toolkit().messageDialog({e.message(), ui::DialogKind::Warning, ui::DialogButtons::Ok});
        stopReason_ = e.message();
        return Outcome::Stopped;
    } catch (const Error& e) {
        system.reportError(e.message());
        stopReason_ = e.message();
        return Outcome::Stopped;
    }
}

void SendDialog::closeButtonClick() {
    // "中止" during a send: the send stops at its next wait, and the dialog stays.
    if (sending_) {
        cancelRequested_ = true;
        return;
    }
    deskTimer_.setInterval(kTimerInterval);
    deskTimer_.setEnabled(true);
    close();
}

void SendDialog::windowCloseQuery(bool& canClose) {
    if (sending_) {
        // Closed while a send waits: the send stops first, then the dialog can go.
        cancelRequested_ = true;
        canClose = false;
        return;
    }
    try {
        files::TextWriter out(DataDir + kListFileName, kDataDirWrite);
        for (const std::string& entry : broadcastList.items()) out.writeLine(entry);
        // Comes after the last line, so an error while writing skips the commit and goes to the
        // handler.
        out.commit();
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
    // Set after a failed save as well: the error is reported but does not keep the dialog open.
    canClose = true;
}

}  // namespace zelpa
