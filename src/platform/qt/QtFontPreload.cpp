#include "platform/qt/QtFontPreload.h"

#include <fontconfig/fontconfig.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QFontDatabase>
#include <QStringList>

namespace zelpa::qt::fontpreload {
namespace {

enum class Next { Wait, ListFaces, Stop };

struct Preload {
    std::mutex mutex;
    std::condition_variable wake;
    Next next = Next::Wait;
    std::thread worker;
};

// Never destroyed: a thread object must not be destroyed while joinable, and an exit
// without finish() (a fatal error) must not wait for it either.
Preload& preload() {
    static Preload* p = new Preload;
    return *p;
}

void run(Preload& p) {
    // The configuration Qt's font database asks for first; fontconfig makes the default
    // one once, whichever thread asks.
    FcInit();
    std::unique_lock lock(p.mutex);
    p.wake.wait(lock, [&p] { return p.next != Next::Wait; });
    if (p.next == Next::Stop) return;
    lock.unlock();
    // Fills Qt's font database; a lookup on the user-interface thread meanwhile waits
    // for it under the database's own lock.
    static_cast<void>(QFontDatabase::families());
}

}  // namespace

void start() {
    Preload& p = preload();
    if (p.worker.joinable()) return;
    p.next = Next::Wait;
    p.worker = std::thread([&p] { run(p); });
}

void applicationReady() {
    Preload& p = preload();
    if (!p.worker.joinable()) return;
    {
        const std::lock_guard lock(p.mutex);
        if (p.next == Next::Wait) p.next = Next::ListFaces;
    }
    p.wake.notify_one();
}

void finish() {
    Preload& p = preload();
    if (!p.worker.joinable()) return;
    {
        const std::lock_guard lock(p.mutex);
        if (p.next == Next::Wait) p.next = Next::Stop;
    }
    p.wake.notify_one();
    p.worker.join();
}

bool running() {
    return preload().worker.joinable();
}

}  // namespace zelpa::qt::fontpreload
