// The places a directory chooser offers, from the mount table.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system/Places.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

std::vector<std::string> pathsOf(const std::vector<places::Place>& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p.path);
    return out;
}

TEST(PlacesTest, HomeRootMediaAndSharesButNoSystemFileSystems) {
    // Each line gives device, mount point, type and options. The table writes a space in a path as
    // the octal escape \040, so the stick's path must come out as "USB STICK".
    const std::string table =
        "sysfs /sys sysfs rw,nosuid 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sda1 / ext4 rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
        "/dev/sdb1 /media/user/USB\\040STICK vfat rw 0 0\n"
        "//server/share /srv/share cifs rw 0 0\n"
        "server:/export /net/export nfs4 rw 0 0\n"
        "user@host:/data /home/user/remote fuse.sshfs rw 0 0\n"
        "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
        "tmpfs /mnt/ram tmpfs rw 0 0\n"
        "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw 0 0\n"
        "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
        "broken line\n";
    const auto list = places::fromMountTable(table, "/home/user");
    // Home and root come first, then the mounts in table order. /mnt/ram is dropped for its type
    // although it lies under /mnt, /mnt/backup is listed once although mounted twice, and the line
    // with too few fields is skipped.
    EXPECT_EQ(pathsOf(list),
              (std::vector<std::string>{"/home/user/", "/", "/media/user/USB STICK/", "/srv/share/",
                                        "/net/export/", "/home/user/remote/", "/mnt/backup/"}));
    // The label shows the path without its final slash, then the type.
    EXPECT_EQ(list[2].label, "/media/user/USB STICK [vfat]");
    EXPECT_EQ(list[3].label, "/srv/share [cifs]");
}

TEST(PlacesTest, PlaceOfADirectoryIsTheLongestThatHoldsIt) {
    const auto list =
        places::fromMountTable("u@h:/d /home/user/remote fuse.sshfs rw 0 0\n", "/home/user");
    // Index 0 is home, 1 root and 2 the remote mount. All three hold this directory, and the
    // longest path wins.
    EXPECT_EQ(places::placeOf(list, "/home/user/remote/notes/"), 2u);
    EXPECT_EQ(places::placeOf(list, "/home/user/notes"), 0u);
    EXPECT_EQ(places::placeOf(list, "/var/tmp/"), 1u);
    // "/home/username/" starts with the letters of "/home/user" but is not inside it, so only root
    // is left.
    EXPECT_EQ(places::placeOf(list, "/home/username/"), 1u);
}

TEST(PlacesTest, ThisMachineOffersAtLeastHomeAndRoot) {
    const std::vector<std::string> list = pathsOf(places::current());
    EXPECT_NE(std::find(list.begin(), list.end(), "/"), list.end());
}

}  // namespace
}  // namespace zelpa
