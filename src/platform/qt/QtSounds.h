#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/system/System.h"

namespace zelpa::qt {

// The X bell, rung from any thread.
void ringXBell();

// The four beep kinds as the desktop sound theme's events, played through libcanberra on
// a thread of their own so that a slow sound system never holds up the windows. Where no
// sound can be played (no sound system, no theme) the X bell rings instead, from the
// user-interface thread. While the desktop has event sounds switched off, a beep is
// silent: nothing is loaded, opened or rung.
class DesktopSounds {
public:
    // soundsAllowed is asked on the user-interface thread at every beep; bell rings the
    // X bell (on the sounds' thread: it must hand the ringing over itself).
    DesktopSounds(std::function<bool()> soundsAllowed, std::function<void()> bell);
    ~DesktopSounds();
    DesktopSounds(const DesktopSounds&) = delete;
    DesktopSounds& operator=(const DesktopSounds&) = delete;

    void play(Beep kind);

private:
    void run();

    std::function<bool()> soundsAllowed_;
    std::function<void()> bell_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Beep> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace zelpa::qt
