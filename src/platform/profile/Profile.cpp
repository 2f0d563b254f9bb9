/*
 * Keeps an INI file as a list of lines without their line ends and answers lookups by scanning
 * that list. Loading splits the text into lines, and writing replaces or inserts lines in place.
 * Saving joins them again under the path remembered from loading. Nothing is indexed, so positions
 * found by one scan hold only until the next insertion. The free functions at the end load the
 * file, do one read or write, and drop it.
 */
#include "platform/profile/Profile.h"

#include <cerrno>

#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelpa::profile {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The section name of a "[name]" line, or nothing.
bool sectionName(std::string_view line, std::string_view& name) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return false;
    // Without a closing bracket the rest of the line is the name, so "[abc" and "[abc]" name the
    // same section. For "[abc]", close is 4 and three characters are taken from position 1. Text
    // after the bracket is ignored.
    const auto close = line.find(']');
    name =
        trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

// The key and value of a "key=value" line, or nothing.
bool keyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    // The trimmed copy only decides what sort of line this is; the split runs on the line itself
    // and trims each half. Only the first "=" divides, so "a = b=c" gives the key "a" and the
    // value "b=c".
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return false;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return true;
}

bool isBlank(std::string_view line) {
    return trim(line).empty();
}

}  // namespace

namespace {

// A settings file may be a link (dotfile managers make them), but only to a regular file
// of a settings file's size; a FIFO or a device is refused at once.
constexpr files::ReadOptions kSettingsRead{.limit = files::limits::kSmallFile, .followLink = true};

}  // namespace

IniFile IniFile::load(std::string_view path) {
    std::string text;
    try {
        text = files::readAll(path, kSettingsRead);
    } catch (const Error&) {
        // An unreadable settings file reads as one without keys: every key its default.
    }
    return fromText(path, text);
}

IniFile IniFile::loadForUpdate(std::string_view path) {
    std::string text;
    try {
        text = files::readAll(path, kSettingsRead);
    } catch (const InOutError& e) {
        // Rethrowing stops the caller before it can save a nearly empty text over a file that
        // exists but could not be read.
        if (e.errorNumber() != ENOENT) throw;
    }
    return fromText(path, text);
}

IniFile IniFile::fromText(std::string_view path, std::string_view text) {
    IniFile f;
    f.path_ = path;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto lf = text.find('\n', pos);
        // A last line without a line end runs to the end of the text. A final line end adds no
        // empty line: "a\nb" and "a\nb\n" both give two lines.
        if (lf == std::string_view::npos) lf = text.size();
        std::string_view line = text.substr(pos, lf - pos);
        // Takes off one CR, so CRLF and bare LF files give the same lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f.lines_.emplace_back(line);
        pos = lf + 1;
    }
    return f;
}

IniFile::Found IniFile::findSection(std::string_view section) const {
    const std::string_view wanted = trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view name;
        if (sectionName(lines_[i], name) && cp932::equalsIgnoreCase(name, wanted)) {
            return {true, i};
        }
    }
    return {};
}

// Starts below the section's own line and stops at the next section line, so a key of the same
// name in a later section is not found.
IniFile::Found IniFile::findKey(std::size_t sectionLine, std::string_view key) const {
    const std::string_view wanted = trim(key);
    for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
        std::string_view name, k, v;
        if (sectionName(lines_[i], name)) break;
        if (keyValue(lines_[i], k, v) && cp932::equalsIgnoreCase(k, wanted)) return {true, i};
    }
    return {};
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def, std::size_t bufferSize) const {
    // The zero case is kept apart because 0 - 1 would wrap to the largest size and lift the limit.
    const std::size_t limit = bufferSize == 0 ? 0 : bufferSize - 1;
    std::string_view value = def;
    if (const Found s = findSection(section); s.found) {
        if (const Found k = findKey(s.line, key); k.found) {
            std::string_view name;
            keyValue(lines_[k.line], name, value);
        }
    }
    // The cut applies to the default as well as to a value found in the file.
    return std::string(cp932::cutChars(value, limit));
}

std::int16_t IniFile::readInt(std::string_view section, std::string_view key,
                              std::int16_t def) const {
    const Found s = findSection(section);
    if (!s.found) return def;
    const Found k = findKey(s.line, key);
    if (!k.found) return def;
    std::string_view name, value;
    keyValue(lines_[k.line], name, value);
    std::size_t i = 0;
    bool negative = false;
    // keyValue has already trimmed the value, so a sign or digit can only be at the front here.
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    long n = 0;
    std::size_t digits = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, ++digits) {
        n = n * 10 + (value[i] - '0');
        // 32768 itself must pass, since "-32768" is valid and the sign is applied later. Leaving
        // at the first larger number also keeps a long run of digits from overflowing n.
        if (n > 32768) return def;  // already outside 16 bits
    }
    // An empty value, a lone "-" or a word ends up here.
    if (digits == 0) return def;
    if (negative) n = -n;
    // Catches what the loop let through: "32768" without a minus gives the default.
    if (n < -32768 || n > 32767) return def;
    return static_cast<std::int16_t>(n);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // Without a line end, find_first_of gives npos and the whole value is kept.
    value = value.substr(0, value.find_first_of("\r\n"));
    const Found s = findSection(section);
    if (!s.found) {
        // A blank line sets the new section off from what precedes it, unless the file is empty or
        // already ends in one.
        if (!lines_.empty() && !isBlank(lines_.back())) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::string(key) + "=" + std::string(value));
        return;
    }
    if (const Found k = findKey(s.line, key); k.found) {
        std::string& line = lines_[k.line];
        // Keep the key as the file spells it.
        const auto eq = line.find('=');
        // findKey matched this line, so it contains "=". Spaces around the key and the old value
        // go: "Key = 1" set to 2 becomes "Key=2".
        line = std::string(trim(std::string_view(line).substr(0, eq))) + "=" + std::string(value);
        return;
    }
    // After the last non-blank line of the section.
    std::size_t insertAt = s.line + 1;
    // With "[s]", "a=1", "" and "[t]" at 0 to 3, insertAt ends as 2, so the new key follows "a=1"
    // and the blank line still separates the sections. A comment line counts as non-blank.
    for (std::size_t i = s.line + 1; i < lines_.size(); ++i) {
        std::string_view name;
        if (sectionName(lines_[i], name)) break;
        if (!isBlank(lines_[i])) insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                  std::string(key) + "=" + std::string(value));
}

// Each line gets CRLF, the last one too, so a file read with bare LF is written back with CRLF.
std::string IniFile::text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += "\r\n";
    }
    return out;
}

void IniFile::save(files::WriteOptions options) const {
    files::writeAll(path_, text(), options);
}

std::string readProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view def, std::size_t bufferSize) {
    return IniFile::load(path).readString(section, key, def, bufferSize);
}

std::int16_t readProfileInt(std::string_view path, std::string_view section, std::string_view key,
                            std::int16_t def) {
    return IniFile::load(path).readInt(section, key, def);
}

bool writeProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value) {
    try {
        // Loading anew and writing the whole text back carries the other lines over. An error
        // thrown while reading skips the save.
        IniFile f = IniFile::loadForUpdate(path);
        f.writeString(section, key, value);
        f.save();
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace zelpa::profile
