#pragma once

#include <functional>

class QSocketNotifier;

namespace zelpa::app {

// Runs `shutdown` once when the desktop session ends or the process gets SIGTERM, SIGINT
// or SIGHUP, from the event loop (never inside the signal handler), so that a logout
// or a kill saves everything as the exit command does.
class SessionEnd {
public:
    explicit SessionEnd(std::function<void()> shutdown);
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    void run();
    std::function<void()> shutdown_;
    QSocketNotifier* notifier_ = nullptr;
    bool done_ = false;
};

}  // namespace zelpa::app
