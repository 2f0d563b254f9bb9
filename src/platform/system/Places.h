#pragma once

#include <string>
#include <string_view>
#include <vector>

// The places a directory chooser offers: the home directory, the root, and the mounted
// file systems a user would pick a directory on (removable media, network shares), but
// none of the system's own (proc, sysfs, tmpfs, cgroups, snaps, ...).
namespace zelpa::places {

struct Place {
    std::string path;   // code page 932, ends with "/"
    std::string label;  // code page 932: what the list shows
    bool operator==(const Place&) const = default;
};

// The places of a mount table in the format of /proc/self/mounts (device, mount point,
// file system type, options, ...; blanks in names written as octal escapes), after the
// home directory (native, UTF-8) and the root. A mount point whose name code page 932
// cannot hold is left out; each place is listed once.
std::vector<Place> fromMountTable(std::string_view table, std::string_view home);

// The places of this machine now.
std::vector<Place> current();

// The place holding `directory` (code page 932): the one with the longest path that
// begins it; 0 (the home directory) when none does.
std::size_t placeOf(const std::vector<Place>& places, std::string_view directory);

}  // namespace zelpa::places
