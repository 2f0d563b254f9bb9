#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Error.h"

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
// Throws FileOpenError when the source cannot be opened (a missing file, a directory,
// anything other than a regular file), FileCreateError when the destination cannot be
// created, and InOutError when reading or writing fails part-way
// ("ファイル <source> を <destination> にコピーできません（<reason>）").
void CopyDataFile(std::string_view source, std::string_view destination);

}  // namespace zelpa
