#include "platform/qt/QtSounds.h"

#include <canberra.h>
#include <dlfcn.h>

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

namespace zelpa::qt {
namespace {

// The sound theme's events for a beep kind, the preferred one first: the freedesktop
// theme has no "dialog-question", and themes name the plain bell differently.
std::vector<const char*> eventsFor(Beep kind) {
    switch (kind) {
        case Beep::Asterisk:
            return {"dialog-information"};
        case Beep::Exclamation:
            return {"dialog-warning"};
        case Beep::Question:
            return {"dialog-question", "window-question", "dialog-information"};
        case Beep::Hand:
            return {"dialog-error"};
        case Beep::Default:
            break;
    }
    return {"bell-window-system", "bell"};
}

// ALSA writes every failure to open a device to standard error (eight lines for a
// machine without a sound card) unless the process gives it a handler of its own; a
// failed sound is answered with the X bell, so its reasons are not worth a line. The
// handler's type is ALSA's, from its documentation (the program does not need ALSA's
// headers for one function).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
    // Only when libcanberra's ALSA back end would load it too: never loaded for nothing.
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(ignoreAlsaError);
    }
    // The library stays loaded: the handler must outlive every later use of ALSA.
}

// libcanberra loads its back ends through libltdl, whose set-up is not thread-safe: one
// context at a time is made or ended in the process.
std::mutex& contextSetUp() {
    static std::mutex m;
    return m;
}

// libcanberra, loaded when the first sound is to be played rather than with the program:
// it and the five libraries it needs would otherwise be loaded and relocated at every
// start, and most runs never beep. Nothing when the library is not there.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
};

const Canberra* canberra() {
    static const std::optional<Canberra> loaded = []() -> std::optional<Canberra> {
        void* library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        Canberra c;
        auto find = [library](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                ::dlsym(library, name));
            return function != nullptr;
        };
        quietenAlsa();
        if (!find(c.create, "ca_context_create") ||
            !find(c.changeProps, "ca_context_change_props") || !find(c.open, "ca_context_open") ||
            !find(c.play, "ca_context_play") || !find(c.destroy, "ca_context_destroy")) {
            return std::nullopt;  // the library stays loaded: it is never used
        }
        return c;
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace

// Rings the X bell on the user-interface thread, if the application is still there.
void ringXBell() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

DesktopSounds::DesktopSounds(std::function<bool()> soundsAllowed, std::function<void()> bell)
    : soundsAllowed_(std::move(soundsAllowed)), bell_(std::move(bell)) {}

DesktopSounds::~DesktopSounds() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void DesktopSounds::play(Beep kind) {
    if (soundsAllowed_ && !soundsAllowed_()) return;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() < 8) queue_.push_back(kind);  // a long burst is cut short
        // The sound system is reached only once something is to be heard.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void DesktopSounds::run() {
    ca_context* context = nullptr;
    std::unique_lock setUp(contextSetUp());
    const Canberra* ca = canberra();
    const bool usable =
        ca && ca->create(&context) == CA_SUCCESS &&
        ca->changeProps(context, CA_PROP_APPLICATION_NAME, "Zelpa", CA_PROP_APPLICATION_ID, "zelpa",
                        CA_PROP_APPLICATION_ICON_NAME, "zelpa", nullptr) == CA_SUCCESS &&
        ca->open(context) == CA_SUCCESS;
    setUp.unlock();
    for (;;) {
        Beep kind;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            kind = queue_.front();
            queue_.pop_front();
        }
        int result = CA_ERROR_NOTAVAILABLE;
        if (usable) {
            for (const char* event : eventsFor(kind)) {
                result = ca->play(context, 0, CA_PROP_EVENT_ID, event,
                                  CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
                if (result != CA_ERROR_NOTFOUND) break;
            }
        }
        if (result != CA_SUCCESS && bell_) bell_();
    }
    setUp.lock();
    if (context) ca->destroy(context);
}

}  // namespace zelpa::qt
