#pragma once

// The benchmarks' eye on the X server: every top-level window that gets mapped, with the
// moment it was, as the server reports it. Watching the server's own notices (instead of
// polling with a window-search tool) costs the measured program nothing and is exact to
// the event loop's wake-up.
#include <poll.h>
#include <sys/types.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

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
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~XMaps() { xcb_disconnect(connection_); }
    XMaps(const XMaps&) = delete;
    XMaps& operator=(const XMaps&) = delete;

    // The next top-level window mapped whose class or instance name is `windowClass`
    // (case aside); menus, tooltips and other override-redirect windows do not count.
    // Nothing within `timeoutMs`: nullopt.
    std::optional<MappedWindow> next(const std::string& windowClass, double timeoutMs) {
        const Clock::time_point end =
            Clock::now() + std::chrono::microseconds(static_cast<long>(timeoutMs * 1000));
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
                const Clock::time_point when = Clock::now();
                std::optional<MappedWindow> w;
                if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                    const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                    if (m->event == root_ && !m->override_redirect &&
                        hasClass(m->window, windowClass)) {
                        w = MappedWindow{m->window, when};
                        size(*w);
                    }
                }
                std::free(e);
                if (w) return w;
            }
            if (xcb_connection_has_error(connection_)) return std::nullopt;
            const double left = msBetween(Clock::now(), end);
            if (left <= 0) return std::nullopt;
            pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left) + 1);
        }
    }

private:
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

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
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
