#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Files.h"

// Profile strings: INI files of "[section]" lines and "key=value" lines, code page 932.
// Sections and keys are matched without regard to the case of ASCII letters; the first
// matching section and key count. Everything else in the file (other sections, comments,
// blank lines, lines that are neither) is kept as it stands when a value is written.
namespace zelpa::profile {

class IniFile {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    static IniFile load(std::string_view path);
    // Reads the file to change it: only a missing file reads as empty; any other failure
    // throws InOutError, so that saving can never replace a file that was not read.
    static IniFile loadForUpdate(std::string_view path);
    static IniFile fromText(std::string_view path, std::string_view text);

    // The value of the key, or `def` when the key is missing. Like a buffer of
    // `bufferSize` bytes, at most bufferSize - 1 bytes are taken (cut on a character
    // boundary). Spaces and tabs around the value are not part of it.
    std::string readString(std::string_view section, std::string_view key, std::string_view def,
                           std::size_t bufferSize = 128) const;

    // The key's value as a 16-bit signed integer: leading spaces are skipped, then an
    // optional sign and the digits up to the first other character ("12abc" gives 12,
    // "-5" gives -5). A missing key, a value with no digits, or a number outside
    // -32768..32767 gives `def`.
    std::int16_t readInt(std::string_view section, std::string_view key, std::int16_t def) const;

    // Sets the key, adding the section at the end of the file and the key at the end of
    // its section when they are missing. A line end in the value ends the value there,
    // so a value can never add lines of its own.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    // Writes the file atomically: afterwards it holds either the old or the new text.
    // Throws InOutError.
    void save(files::WriteOptions options = {.durable = true, .followLink = true}) const;

    std::string text() const;
    const std::string& path() const noexcept { return path_; }

private:
    struct Found {
        bool found = false;
        std::size_t line = 0;
    };
    Found findSection(std::string_view section) const;
    Found findKey(std::size_t sectionLine, std::string_view key) const;
    std::string path_;
    std::vector<std::string> lines_;
};

// One-shot access, as single dialogs use it: each call reads the file anew.
std::string readProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view def, std::size_t bufferSize = 128);
std::int16_t readProfileInt(std::string_view path, std::string_view section, std::string_view key,
                            std::int16_t def);
// Returns false when the file could not be written; the file is then unchanged.
bool writeProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace zelpa::profile
