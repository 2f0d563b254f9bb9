#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Error.h"
#include "platform/files/Files.h"

namespace zelpa {

// The source of a copy cannot be opened: "ファイル <source> は開けません".
class FileOpenError : public Error {
public:
    FileOpenError(std::string messageCp932, int errorNumber)
        : Error(std::move(messageCp932)), errorNumber_(errorNumber) {}
    int errorNumber() const noexcept { return errorNumber_; }

private:
    int errorNumber_;
};

// The destination of a copy cannot be created: "ファイル <destination> を作成できません".
class FileCreateError : public Error {
public:
    FileCreateError(std::string messageCp932, int errorNumber)
        : Error(std::move(messageCp932)), errorNumber_(errorNumber) {}
    int errorNumber() const noexcept { return errorNumber_; }

private:
    int errorNumber_;
};

// Bytes read and written per round of a copy.
inline constexpr std::size_t kCopyChunkSize = 8192;

// Copies the file `source` to `destination` byte for byte, in rounds of kCopyChunkSize
// bytes; a round that reads fewer bytes ends the copy. Both paths are code page 932. A
// relative destination is taken against the current directory. The destination gets the
// time of the copy, and the permissions of the file it replaces (else the usual ones).
//
// The destination is either the complete copy or left as it was: the bytes go to a
// temporary file beside it, which replaces it only once everything is written and on
// disk. A symbolic link at the destination is replaced by the copy, never written
// through. Copying a file onto itself leaves it as it was.
//
// Only a regular file is copied, and a symbolic link at the source is never followed:
// whoever can write into the other directory could point it at a private file of this
// user. Throws FileOpenError when the source cannot be opened (a missing file; a
// directory, a link or any other kind, "ファイル <source> は開けません（<kind>）"),
// FileCreateError when the destination cannot be created, and InOutError when reading or
// writing fails part-way ("ファイル <source> を <destination> にコピーできません（<reason>）").
void CopyDataFile(std::string_view source, std::string_view destination);

// The copy of CopyDataFile in two steps: the constructor copies the bytes into a
// temporary file beside the destination (throwing as CopyDataFile does), and the file
// gets its name only when it is placed. Dropped unplaced, it leaves nothing behind. The
// temporary name is one the receiving program's clean-up knows, locked while the copy
// lives, so that a dead writer's file is told from a running one's.
class StagedCopy {
public:
    // `temporaryMark`: as files::WriteOptions::temporaryMark.
    StagedCopy(std::string_view source, std::string_view destination,
               std::string_view temporaryMark = {});
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    // Replaces whatever has the destination's name.
    void place();
    // For a directory other programs write into at the same time: the name is given only
    // if nothing has it yet, in one step. False when it was taken: the copy is gone.
    bool placeWithoutReplacing();
    // As files::AtomicFile::linkWithoutReplacing.
    bool linkWithoutReplacing();

private:
    std::string source_, target_;
    std::optional<files::AtomicFile> out_;
};

}  // namespace zelpa
