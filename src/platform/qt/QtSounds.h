#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/system/System.h"

namespace zelpa::qt {

// The four beep kinds as the desktop sound theme's events, played through libcanberra on
// a thread of their own so that a slow sound system never holds up the windows. Where no
// sound can be played (no sound system, no theme) the X bell rings instead, from the
// user-interface thread.
class DesktopSounds {
public:
    DesktopSounds();
    ~DesktopSounds();
    DesktopSounds(const DesktopSounds&) = delete;
    DesktopSounds& operator=(const DesktopSounds&) = delete;

    void play(Beep kind);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Beep> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace zelpa::qt
