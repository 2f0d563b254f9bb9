#pragma once

// Every kind of thing that can be at a name the exchange reads or writes: a regular file,
// a directory, a FIFO, a link to a private file of the user, a dangling link and a file
// nobody may read. The copy and send tests plant one at each name.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zelpa::test {

enum class Planted { Regular, Directory, Fifo, LinkToPrivateFile, DanglingLink, Unreadable };

inline const char* plantedName(Planted p) {
    switch (p) {
        case Planted::Regular:
            return "ARegularFile";
        case Planted::Directory:
            return "ADirectory";
        case Planted::Fifo:
            return "AFifo";
        case Planted::LinkToPrivateFile:
            return "ALinkToAPrivateFile";
        case Planted::DanglingLink:
            return "ADanglingLink";
        case Planted::Unreadable:
            return "AnUnreadableFile";
    }
    return "?";
}

inline constexpr Planted kEveryPlanted[] = {Planted::Regular,      Planted::Directory,
                                            Planted::Fifo,         Planted::LinkToPrivateFile,
                                            Planted::DanglingLink, Planted::Unreadable};

// The private file a planted link points to: 0600, with a text that must never show up
// anywhere else.
inline constexpr const char* kPrivateText = "private text\r\n";

// Puts `kind` at `path`; `privateFile` is written (0600) for a link to point to and
// `content` is what a regular or unreadable file holds.
inline void plant(Planted kind, const std::string& path, const std::string& privateFile,
                  const std::string& content) {
    namespace fs = std::filesystem;
    switch (kind) {
        case Planted::Regular:
            writeFile(path, content);
            break;
        case Planted::Directory:
            fs::create_directory(path);
            writeFile(path + "/inside", "kept");
            break;
        case Planted::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
            break;
        case Planted::LinkToPrivateFile:
            writeFile(privateFile, kPrivateText);
            ::chmod(privateFile.c_str(), 0600);
            fs::create_symlink(privateFile, path);
            break;
        case Planted::DanglingLink:
            fs::create_symlink(path + ".gone", path);
            break;
        case Planted::Unreadable:
            writeFile(path, content);
            ::chmod(path.c_str(), 0);
            break;
    }
}

// An unreadable file cannot be made for a user who reads everything.
inline bool cannotPlant(Planted kind) {
    return kind == Planted::Unreadable && ::geteuid() == 0;
}

}  // namespace zelpa::test
