#pragma once

#include <functional>

class QSocketNotifier;

namespace zelpa::app {

// Runs the shutdown once when the desktop session ends or the process gets SIGTERM, SIGINT
// or SIGHUP, from the event loop (never inside the signal handler), so that a logout
// or a kill saves everything as the exit command does.
//
// The handlers are installed before any window exists, so that a signal is never lost:
// one that arrives while a message box or another modal loop is open ends that loop at
// once (as its cancel or escape button would), and every one opened after it until the
// shutdown starts; the shutdown itself runs from the main event loop once the program is
// ready (the start-up done). A shutdown that did not end the program (the user chose to
// stay) lets a later signal try again; a signal that comes while the shutdown runs ends
// the message or question it has open, as its cancel or escape button would. A hangup
// the program was started with ignored (nohup) stays ignored.
class SessionEnd {
public:
    // `endModalForms` ends the modal showings of the program's own forms.
    explicit SessionEnd(std::function<void()> endModalForms);
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // The start-up is done: from the main event loop, `shutdown` runs for a signal that
    // came before and for every later one.
    void ready(std::function<void()> shutdown);

private:
    void requested();
    void attempt();
    void endModalLoops();
    std::function<void()> endModalForms_;
    std::function<void()> shutdown_;
    QSocketNotifier* notifier_ = nullptr;
    bool pending_ = false;
    bool running_ = false;
    bool retryQueued_ = false;
};

}  // namespace zelpa::app
