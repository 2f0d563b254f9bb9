#include "app/UnexpectedExit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>

namespace zelpa::app {
namespace {

std::atomic<bool> armed{false};
// Never destroyed: the handler may run after the destructors of other statics.
std::function<void()>* pendingSave = nullptr;

void saveOnce() {
    if (!armed.exchange(false) || !pendingSave) return;
    const std::function<void()> save = std::move(*pendingSave);
    const auto run = [&save] {
        try {
            save();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zelpa: the save at exit failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "zelpa: the save at exit failed\n");
        }
    };
    // By the time exit handlers run, the C library has destroyed this thread's
    // thread-local objects, and the program keeps its text converters in such objects, one
    // set per thread. A thread of its own has them fresh; this one waits for it.
    try {
        std::thread saving(run);
        saving.join();
    } catch (const std::system_error&) {
        std::fprintf(stderr, "zelpa: no thread to save on at exit\n");
    }
}

}  // namespace

void saveAtUnexpectedExit(std::function<void()> save) {
    if (!pendingSave) {
        pendingSave = new std::function<void()>;
        std::atexit(saveOnce);
    }
    *pendingSave = std::move(save);
    armed = true;
}

void noSaveAtExit() {
    armed = false;
}

}  // namespace zelpa::app
