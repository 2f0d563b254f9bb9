#pragma once

// The benchmarks' eye on the X server: every top-level window that gets mapped, with the
// moment it was, and the moment something was first drawn into it, as the server reports
// them. Watching the server's own notices (instead of polling with a window-search tool)
// costs the measured program nothing and is exact to the event loop's wake-up.
#include <poll.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct MappedWindow {
    xcb_window_t id = 0;
    Clock::time_point when;
    int width = 0, height = 0;
};

class XMaps {
public:
    XMaps() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "cannot open the display %s\n", std::getenv("DISPLAY"));
            std::exit(2);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // Creations and maps of the root's children.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        startDamage();
        xcb_flush(connection_);
    }
    ~XMaps() { xcb_disconnect(connection_); }
    XMaps(const XMaps&) = delete;
    XMaps& operator=(const XMaps&) = delete;

    // The next top-level window mapped whose class or instance name is `windowClass`
    // (case aside); menus, tooltips and other override-redirect windows do not count.
    // Nothing within `timeoutMs`: nullopt.
    std::optional<MappedWindow> next(const std::string& windowClass, double timeoutMs) {
        std::optional<MappedWindow> mapped;
        wait(timeoutMs, [&](xcb_generic_event_t* e, Clock::time_point when) {
            if ((e->response_type & 0x7F) != XCB_MAP_NOTIFY) return false;
            const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (m->event != root_ || m->override_redirect || !hasClass(m->window, windowClass)) {
                return false;
            }
            mapped = MappedWindow{m->window, when};
            size(*mapped);
            return true;
        });
        return mapped;
    }

    // The moment the last of `windows` was first drawn into (its content put on the screen
    // after it was made); nullopt when one is not drawn within `timeoutMs` or the server
    // cannot tell (no DAMAGE extension).
    std::optional<Clock::time_point> drawn(const std::vector<xcb_window_t>& windows,
                                           double timeoutMs) {
        if (!damageEvent_) return std::nullopt;
        const auto last = [&]() -> std::optional<Clock::time_point> {
            Clock::time_point latest{};
            for (xcb_window_t w : windows) {
                const auto it = drawn_.find(w);
                if (it == drawn_.end()) return std::nullopt;
                latest = std::max(latest, it->second);
            }
            return latest;
        };
        if (auto t = last()) return t;
        std::optional<Clock::time_point> result;
        wait(timeoutMs, [&](xcb_generic_event_t*, Clock::time_point) {
            result = last();
            return result.has_value();
        });
        return result;
    }

private:
    // Handles the server's events until `done` says so for one (true) or `timeoutMs` has
    // passed; every event first goes through the bookkeeping of creations and drawing.
    template <typename Done>
    void wait(double timeoutMs, Done done) {
        const Clock::time_point end =
            Clock::now() + std::chrono::microseconds(static_cast<long>(timeoutMs * 1000));
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
                const Clock::time_point when = Clock::now();
                note(e, when);
                const bool finished = done(e, when);
                std::free(e);
                if (finished) return;
            }
            if (xcb_connection_has_error(connection_)) return;
            const double left = msBetween(Clock::now(), end);
            if (left <= 0) return;
            pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left) + 1);
        }
    }

    // A window made on the root is watched for drawing from the start, before it can be
    // mapped or drawn; the first drawing into a watched window is its moment drawn.
    void note(const xcb_generic_event_t* e, Clock::time_point when) {
        const std::uint8_t type = e->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY && damageEvent_) {
            const auto* c = reinterpret_cast<const xcb_create_notify_event_t*>(e);
            if (c->parent == root_ && !c->override_redirect) watchDrawing(c->window);
        } else if (damageEvent_ && type == *damageEvent_) {
            // DamageNotify: the drawable follows the level and the sequence number.
            std::uint32_t drawable = 0;
            std::memcpy(&drawable, reinterpret_cast<const char*>(e) + 4, sizeof drawable);
            drawn_.emplace(drawable, when);
        }
    }

    // The DAMAGE extension's two requests this needs, made by hand (its client library
    // would be a dependency for 30 lines): the version, which must come first, and a
    // damage object reporting once that a drawable was drawn into.
    void startDamage() {
        const char name[] = "DAMAGE";
        xcb_query_extension_reply_t* ext = xcb_query_extension_reply(
            connection_, xcb_query_extension(connection_, sizeof name - 1, name), nullptr);
        if (!ext) return;
        const bool present = ext->present;
        const std::uint8_t firstEvent = ext->first_event;
        std::free(ext);
        if (!present) return;
        struct {
            std::uint8_t major = 0, minor = 0;
            std::uint16_t length = 0;
            std::uint32_t clientMajor = 1, clientMinor = 1;
        } version;
        std::uint8_t reply[32];
        if (!request(kQueryVersion, &version, sizeof version, false, reply)) return;
        damageEvent_ = firstEvent;
    }

    void watchDrawing(xcb_window_t window) {
        struct {
            std::uint8_t major = 0, minor = 0;
            std::uint16_t length = 0;
            std::uint32_t damage = 0, drawable = 0;
            std::uint8_t level = kReportNonEmpty, pad[3] = {};
        } create;
        create.damage = xcb_generate_id(connection_);
        create.drawable = window;
        request(kCreate, &create, sizeof create, true, nullptr);
        xcb_flush(connection_);
    }

    // Sends one request of the extension; a request with a reply waits for it (32 bytes).
    bool request(std::uint8_t opcode, void* body, std::size_t size, bool isVoid,
                 std::uint8_t* reply) {
        iovec parts[3] = {};
        parts[2].iov_base = body;
        parts[2].iov_len = size;
        xcb_protocol_request_t r{1, &damage_, opcode, static_cast<std::uint8_t>(isVoid)};
        const unsigned int sequence = xcb_send_request(connection_, 0, parts + 2, &r);
        if (sequence == 0) return false;
        if (isVoid) return true;
        xcb_generic_error_t* error = nullptr;
        void* answer = xcb_wait_for_reply(connection_, sequence, &error);
        std::free(error);
        if (!answer) return false;
        std::memcpy(reply, answer, 32);
        std::free(answer);
        return true;
    }

    bool hasClass(xcb_window_t w, const std::string& windowClass) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
            nullptr);
        if (!r) return false;
        const char* v = static_cast<const char*>(xcb_get_property_value(r));
        const std::string value(v, static_cast<std::size_t>(xcb_get_property_value_length(r)));
        std::free(r);
        auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return s;
        };
        const std::string want = lower(windowClass);
        // Two NUL-ended strings: the instance name, then the class name.
        std::size_t start = 0;
        while (start < value.size()) {
            std::size_t stop = value.find('\0', start);
            if (stop == std::string::npos) stop = value.size();
            if (lower(value.substr(start, stop - start)) == want) return true;
            start = stop + 1;
        }
        return false;
    }
    void size(MappedWindow& w) {
        if (auto* g =
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, w.id), nullptr)) {
            w.width = g->width;
            w.height = g->height;
            std::free(g);
        }
    }

    static constexpr std::uint8_t kQueryVersion = 0, kCreate = 1;
    static constexpr std::uint8_t kReportNonEmpty = 3;

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_extension_t damage_{"DAMAGE", 0};
    std::optional<std::uint8_t> damageEvent_;  // the DamageNotify event's number
    std::map<xcb_window_t, Clock::time_point> drawn_;
};

// A process's figures from /proc: resident and peak resident memory in KiB.
struct Memory {
    long residentKiB = 0, peakKiB = 0;
};
inline Memory memoryOf(pid_t pid) {
    Memory m;
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            std::sscanf(line, "VmRSS: %ld", &m.residentKiB);
            std::sscanf(line, "VmHWM: %ld", &m.peakKiB);
        }
        std::fclose(f);
    }
    return m;
}

}  // namespace bench
