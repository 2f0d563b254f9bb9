#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Files addressed by code page 932 paths. Every failure throws InOutError with a clear
// Japanese message naming the file.
namespace zelpa {
class InOutError;
}

namespace zelpa::files {

// The longest line the program keeps when it reads or writes a text file line by line;
// the rest of a longer line is dropped.
inline constexpr std::size_t kLineLimit = 255;

// The file system name of a code page 932 path (UTF-8). Throws EncodingError for bytes
// that are not code page 932.
std::string nativePath(std::string_view path);

// A regular file exists at `path`. A symbolic link does not count, whatever it points
// to: the data directory may be shared, and a link planted there is never read.
bool exists(std::string_view path);
// Anything at all (a file, a directory, a link, a FIFO) is at `path`.
bool occupied(std::string_view path);

// What is at a name, looked at without following a link.
enum class FileKind { Missing, Regular, Directory, SymbolicLink, Other };
// The kind of what is at `path`; Missing also for a path that cannot be named.
FileKind kindOf(std::string_view path);
// What a kind other than Regular is, for messages: "ディレクトリです" and the like (code
// page 932).
std::string kindText(FileKind kind);
// "ファイル <path> は通常のファイルではありません（<kindText>）", code page 932.
std::string notRegularFileText(std::string_view path, FileKind kind);
// A directory exists at `path`.
bool directoryExists(std::string_view path);
// Deletes the file; a missing file is not an error. Throws on any other failure.
void remove(std::string_view path);
std::int64_t size(std::string_view path);
// Renames `from` to `to`, replacing what is at `to` (never following a link at either
// name). Throws InOutError.
void rename(std::string_view from, std::string_view to);
// Gives the file at `from` the second name `to`, atomically replacing what is at `to`,
// without reading it (a hard link). Throws InOutError where the file system has none.
void linkReplace(std::string_view from, std::string_view to);
// Removes a temporary file of the program's own as a writer that gives up does: never
// throws, and a file that cannot be removed is left for the next start's cleanup.
void removeTemporary(std::string_view path) noexcept;
// Flushes the directory holding `path` to the disk, so that names made or changed in it
// survive a crash (skipped where the tests turn flushes off).
void flushDirectoryOf(std::string_view path);
// Last modification, in seconds since 1970.
std::int64_t modificationTime(std::string_view path);
// What tells one state of a file from the next without reading it: which file it is,
// its size and its change times to the nanosecond.
struct FileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the regular file at `path` (a link is not followed), or nothing when no
// regular file is there or its path cannot be named.
std::optional<FileStamp> stamp(std::string_view path);
// Bytes an unprivileged user can still write on the file system holding `directory`.
std::uint64_t freeBytes(std::string_view directory);
// Creates the directory and its parents when missing.
void createDirectories(std::string_view directory);

// Sizes past which a file is taken as damaged: it is refused without being read into
// memory. Each is far above anything the program writes into such a file.
namespace limits {
// Settings, template, command, resume and list files.
inline constexpr std::uint64_t kSmallFile = 1u << 20;
// A work file holds one note's text (at most 32000 characters).
inline constexpr std::uint64_t kWorkFile = 1u << 20;
// The index: 100 texts and their records.
inline constexpr std::uint64_t kIndex = 16u << 20;
// A picture file.
inline constexpr std::uint64_t kPicture = 256u << 20;
}  // namespace limits

struct ReadOptions {
    // A larger file is refused with an InOutError of EFBIG.
    std::uint64_t limit = limits::kSmallFile;
    // Read through a symbolic link (to a regular file only). Off for the files of a data
    // directory, where a link is refused with ELOOP.
    bool followLink = false;
};

// The whole content of a regular file. The file is opened without blocking, so that a
// FIFO or a device is refused at once (EINVAL), as are a directory (EISDIR), a symbolic
// link unless followed (ELOOP) and a file over the limit (EFBIG); the InOutError names the
// file and the reason.
std::string readAll(std::string_view path, ReadOptions options = {});

// True when the error is one of those a readable file can never give: the path is a link,
// a directory, a FIFO or a device, or the file is over its size limit.
bool isRefusedFile(const InOutError& error);

// Reads a text file line by line. A line ends with CR LF or a lone LF; a last line
// without a line end is a line too; a lone CR is kept as part of the line. Reading past
// the end gives empty lines, as the program's readers expect; atEnd() tells the end.
class TextReader {
public:
    explicit TextReader(std::string_view path, ReadOptions options = {});
    // Reads a text already in memory.
    static TextReader fromBytes(std::string bytes);

    bool atEnd() const noexcept { return pos_ >= data_.size(); }
    // The next line without its line end, cut to `limit` bytes.
    std::string readLine(std::size_t limit = kLineLimit);
    // The same line as a view of the text read, valid as long as the reader is.
    std::string_view readLineView(std::size_t limit = kLineLimit);

private:
    TextReader() = default;
    std::string data_;
    std::size_t pos_ = 0;
};

struct WriteOptions {
    // Flush the file and its directory to disk before reporting success.
    bool durable = true;
    // Where `path` is a symbolic link, write the file it points to. Off for files in a
    // data directory: a link planted there is replaced, never written through.
    bool followLink = false;
    // The six letters or digits that end the temporary file's name, to give several
    // files written together one mark (see linkWithoutReplacing); empty: chosen at
    // random. Must outlive the writer's constructor.
    std::string_view temporaryMark = {};
};

// Writes a file so that it is either wholly written or not changed at all: the bytes go
// to a temporary file in the same directory, which replaces the target only on
// commit(). Dropping the writer without commit() leaves the target as it was.
class AtomicFile {
public:
    explicit AtomicFile(std::string_view path, WriteOptions options = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    void commit();
    // Gives the written file its name only where nothing has that name yet, in one step
    // (placeWithoutReplacing), for a directory other programs write into at the same
    // time. The temporary file stays locked until it has its name, so that no clean-up
    // takes it for a dead writer's. False when the name was taken: the temporary file is
    // gone and nothing changed.
    bool commitWithoutReplacing();
    // As commitWithoutReplacing, but the temporary name stays as a second name of the
    // file, locked, until the writer goes: the files written with one mark are then a
    // group that the clean-up of a dead writer can tell finished (every file of the group
    // has its name) from unfinished (it takes back the names the group gave). Where the
    // file system has no second names, the file is renamed as commitWithoutReplacing does.
    bool linkWithoutReplacing();
    // The mark that ends the temporary file's name.
    std::string temporaryMark() const;
    const std::string& path() const noexcept { return path_; }

private:
    void fail(const char* what, int err);
    bool flushBeforeCommit();
    std::string path_;    // code page 932, as given
    std::string target_;  // native path of the file replaced on commit
    std::string temp_;    // native path of the temporary file
    WriteOptions options_;
    int fd_ = -1;
    bool committed_ = false;
    bool linked_ = false;  // the temporary name is a second name of the committed file
};

// Writes a text file line by line with CR LF line ends, atomically as AtomicFile does.
class TextWriter {
public:
    explicit TextWriter(std::string_view path, WriteOptions options = {});
    void writeLine(std::string_view line);
    void commit();

private:
    void flush();
    AtomicFile file_;
    std::string buffer_;
};

// Whether `path` could be written now, without changing anything: a temporary file is
// created beside it and removed again. Empty when it could, else the message why not
// (code page 932). Never throws.
std::string writeProblem(std::string_view path, WriteOptions options = {});

// Writes `bytes` as the whole file, atomically.
void writeAll(std::string_view path, std::string_view bytes, WriteOptions options = {});

}  // namespace zelpa::files
