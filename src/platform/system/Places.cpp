/*
 * Builds the list of directories a chooser offers and finds which entry holds a given directory.
 * current() reads the kernel's mount table and the HOME variable and hands both to fromMountTable,
 * which works on text alone. Home and root go in first, then each mount that passes the type and
 * location filters, so the order of the list carries meaning: placeOf falls back to index 0.
 */
#include "platform/system/Places.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/Error.h"
#include "platform/text/Cp932.h"
#include "platform/text/Paths.h"

namespace zelpa::places {
namespace {

// Network shares: always offered, wherever they are mounted.
const std::set<std::string, std::less<>> kNetwork = {
    "cifs", "smb3", "smbfs", "nfs", "nfs4", "fuse.sshfs", "sshfs", "9p", "davfs", "fuse.davfs2",
};

// The system's own file systems: never offered.
const std::set<std::string, std::less<>> kPseudo = {
    "proc",        "sysfs",       "tmpfs",      "devtmpfs",  "devpts",
    "cgroup",      "cgroup2",     "securityfs", "pstore",    "bpf",
    "debugfs",     "tracefs",     "mqueue",     "hugetlbfs", "configfs",
    "fusectl",     "binfmt_misc", "autofs",     "efivarfs",  "nsfs",
    "ramfs",       "rpc_pipefs",  "squashfs",   "overlay",   "fuse.gvfsd-fuse",
    "fuse.portal", "fuse.lxcfs",  "selinuxfs",  "nfsd",      "devfs",
};

// Where the desktop mounts removable media and where users mount by hand.
bool userMountPoint(std::string_view p) {
    // The closing slash in each prefix means that "/mnt/disk" matches, while "/mnt" itself and
    // "/mnt2" do not.
    for (std::string_view prefix : {"/media/", "/run/media/", "/mnt/"}) {
        if (p.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

// A mount table field with its octal escapes ("\040" for a blank) undone.
std::string unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The last digit sits at i + 3, so that index must exist. A backslash without three valid
        // digits after it is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view d = field.substr(i + 1, 3);
            if (d[0] >= '0' && d[0] <= '3' && d[1] >= '0' && d[1] <= '7' && d[2] >= '0' &&
                d[2] <= '7') {
                // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. The first digit stops at 3 so
                // that the result fits a byte ("\377" is 255).
                out += static_cast<char>((d[0] - '0') * 64 + (d[1] - '0') * 8 + (d[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// The last part of a path, for the list: "/media/usb" shows "usb (/media/usb)".
std::string labelOf(const std::string& cp932Path, const std::string& type) {
    // A lone "/" keeps its slash. "/media/usb" with type "vfat" comes out as "/media/usb [vfat]".
    std::string shown = cp932Path.size() > 1 && cp932Path.back() == '/'
                            ? cp932Path.substr(0, cp932Path.size() - 1)
                            : cp932Path;
    return shown + " [" + type + "]";
}

}  // namespace

std::vector<Place> fromMountTable(std::string_view table, std::string_view home) {
    std::vector<Place> out;
    std::set<std::string> seen;
    // The path with its trailing slash is the key for duplicates, and the first entry wins: a
    // network share mounted on the home directory keeps the plain home label.
    auto add = [&](std::string_view nativeDir, std::string label) {
        std::string path;
        try {
            path = paths::withTrailingSlash(cp932::fromUtf8(nativeDir));
        } catch (const Error&) {
            return;  // a name the program cannot hold
        }
        if (!seen.insert(path).second) return;
        if (label.empty()) label = path;
        out.push_back({path, std::move(label)});
    };
    if (!home.empty()) add(home, {});
    add("/", {});

    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type)) continue;
        // Undone only after the line is split into fields; an unescaped blank would otherwise cut
        // the mount point in two.
        mountPoint = unescape(mountPoint);
        if (kPseudo.count(type) != 0) continue;
        // A network type passes wherever it is mounted, any other only below the user mount
        // points: ext4 on "/boot" is dropped, on "/mnt/disk" it is kept.
        if (kNetwork.count(type) == 0 && !userMountPoint(mountPoint)) continue;
        std::string label;
        try {
            label = labelOf(cp932::fromUtf8(mountPoint), type);
        } catch (const Error&) {
            continue;
        }
        add(mountPoint, std::move(label));
    }
    return out;
}

std::vector<Place> current() {
    std::ifstream in("/proc/self/mounts");
    std::stringstream table;
    // If the table cannot be opened the text stays empty, and the list is just home and root.
    table << in.rdbuf();
    const char* home = std::getenv("HOME");
    return fromMountTable(table.str(), home ? home : "");
}

std::size_t placeOf(const std::vector<Place>& places, std::string_view directory) {
    std::size_t best = 0, bestLength = 0;
    const std::string dir = paths::withTrailingSlash(directory);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string& p = places[i].path;
        // Both sides end in "/", so "/media/usb2/" is not taken to lie in "/media/usb/". With "/"
        // and "/media/usb/" both matching, the longer wins. An empty list also gives 0, so the
        // caller must check before indexing.
        if (dir.compare(0, p.size(), p) == 0 && p.size() > bestLength) {
            best = i;
            bestLength = p.size();
        }
    }
    return best;
}

}  // namespace zelpa::places
