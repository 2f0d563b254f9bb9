#include "templates/TemplateFile.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"

namespace zelpa {
namespace {

// Each label line goes in after a CR LF; what would take the labels past the text limit
// is dropped, part of a line included. A line the limit cuts down to exactly the end
// mark is dropped whole: saved as it stands, it would end the labels there and leave
// the real end mark where the colour belongs, and the file would no longer read.
void appendLabelLine(std::string& labels, std::string_view line) {
    const std::string piece = "\r\n" + std::string(line);
    const std::size_t room = cp932::kTextLimit - std::min(labels.size(), cp932::kTextLimit);
    const std::size_t kept = std::min(room, piece.size());
    if (kept < piece.size() &&
        std::string_view(piece).substr(0, kept) == "\r\n" + std::string(kTemplateEndMark)) {
        return;
    }
    labels.append(piece, 0, kept);
}

// The label lines up to the end mark. Returns false when the file ends first.
bool readLabels(files::TextReader& in, std::string& labels) {
    labels.clear();
    bool endMarkSeen = false;
    while (!in.atEnd()) {
        const std::string line = in.readLine();
        if (line == kTemplateEndMark) {
            endMarkSeen = true;
            break;
        }
        appendLabelLine(labels, line);
    }
    labels.erase(0, std::min<std::size_t>(2, labels.size()));  // the CR LF before the first line
    if (labels == "\r" || labels == "\r\n") labels.clear();
    return endMarkSeen;
}

// Reads one block into `slot`. Returns false when the file ended inside it.
bool readBlock(files::TextReader& in, std::int32_t defaultColor, TemplateReader reader,
               Template& slot) {
    slot.Labels.clear();
    in.readLine();  // the header: blocks go by position, whatever it says
    // A title longer than a line holds is cut at a character boundary (one byte more is
    // read to know whether the last one starts a double-byte character).
    slot.Title =
        std::string(cp932::cutChars(in.readLine(files::kLineLimit + 1), files::kLineLimit));
    slot.ColWidth = numbers::parseInt16(in.readLine());
    slot.TplWidth = numbers::parseInt16(in.readLine());
    slot.TplHeight = numbers::parseInt16(in.readLine());
    const bool complete = readLabels(in, slot.Labels);
    if (reader == TemplateReader::Note && slot.Title == kUndefinedTitle) slot.Labels.clear();
    if (!complete) {
        slot.Color = defaultColor;
        return false;
    }
    const std::string colour = in.readLine();
    slot.Color = colour.empty() ? defaultColor : numbers::parseInt32(colour);
    return true;
}

void makeEmptyTemplate(Template& slot) {
    slot.Title = kUndefinedTitle;
    slot.ColWidth = slot.TplWidth = slot.TplHeight = 0;
    slot.Labels.clear();
}

void runClosingSteps(TemplateReader reader, TemplateTable& table) {
    if (reader == TemplateReader::Editor) return;
    makeEmptyTemplate(table[0]);
    if (reader != TemplateReader::Desk) return;
    for (int n = 1; n <= kTemplateCount; ++n) {
        Template& slot = table[static_cast<std::size_t>(n)];
        if (slot.Title != kUndefinedTitle) continue;
        slot.ColWidth = slot.TplWidth = slot.TplHeight = 0;
        slot.Labels.clear();
        slot.Color = 0;
    }
}

// The template file's bytes. Every note reads the file its desk names each time it is
// shown or takes a template, so the bytes of the last file read are kept and read again
// only when the file's stamp has changed (or the program has written a template file).
// A file modified shortly before it was read is read every time: a second change within
// the file system's clock tick, keeping the size, would leave the stamp as it was.
struct ReadCache {
    std::string path;
    files::FileStamp stamp;
    std::string bytes;
    bool filled = false;

    bool holds(std::string_view p, const files::FileStamp& now) const {
        constexpr std::int64_t settled = 2'000'000'000;  // nanoseconds
        return filled && path == p && stamp == now && stamp.modifiedNs + settled < readAtNs;
    }
    std::int64_t readAtNs = 0;
};

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ReadCache& readCache() {
    static ReadCache cache;
    return cache;
}

files::TextReader openTemplateFile(std::string_view path) {
    ReadCache& cache = readCache();
    const std::optional<files::FileStamp> now = files::stamp(path);
    if (now && cache.holds(path, *now)) return files::TextReader::fromBytes(cache.bytes);
    // Refused or missing files throw here as before and leave nothing kept.
    const std::int64_t readAt = nowNs();
    std::string bytes = files::readAll(path);
    if (now) {
        cache = {std::string(path), *now, bytes, true, readAt};
    } else {
        cache.filled = false;
    }
    return files::TextReader::fromBytes(std::move(bytes));
}

bool nameConverts(std::string_view path) {
    try {
        files::nativePath(path);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The bytes as a message can show them: each one that is not code page 932 becomes "?".
std::string shownName(std::string_view bytes) {
    std::string utf8 = cp932::toUtf8Lossy(bytes);
    const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
    for (std::size_t at = utf8.find(replacement); at != std::string::npos;
         at = utf8.find(replacement, at + 1)) {
        utf8.replace(at, replacement.size(), "?");
    }
    try {
        return cp932::fromUtf8(utf8);
    } catch (const Error&) {
        return "?";
    }
}

}  // namespace

std::string templateNameProblem(std::string_view fileName, std::string_view settingsPath) {
    try {
        files::nativePath(fileName);
        return {};
    } catch (const Error& e) {
        return cp932::fromUtf8("設定 Template File Name（ファイル ") + std::string(settingsPath) +
               cp932::fromUtf8("）のテンプレートファイル名 ") + shownName(fileName) +
               cp932::fromUtf8(" を使えません: ") + e.message() + "\r\n" +
               cp932::fromUtf8("ﾃﾝﾌﾟﾚｰﾄなしで続けます。");
    }
}

std::string templateHeaderLine(int n) {
    return "T" + std::to_string(n) + " ====================";
}

void readTemplateFile(std::string_view path, std::int32_t defaultColor, TemplateReader reader,
                      TemplateTable& table) {
    // The note window reads the file its desk names without looking first, so a missing
    // file is reported there; the desk and the editor simply keep what they have.
    if (!nameConverts(path)) return;
    if (reader != TemplateReader::Note && !files::exists(path)) return;
    files::TextReader in = openTemplateFile(path);
    for (int n = 1; n <= kTemplateCount && !in.atEnd(); ++n) {
        if (!readBlock(in, defaultColor, reader, table[static_cast<std::size_t>(n)])) break;
    }
    runClosingSteps(reader, table);
}

bool writeTemplateFile(std::string_view path, TemplateTable& table, SystemServices& system) {
    // The user chose this file; a link they made to it is written through, not replaced.
    files::TextWriter out(path, {.durable = true, .followLink = true});
    bool anyDefined = false;
    for (int n = 1; n <= kTemplateCount; ++n) {
        Template& slot = table[static_cast<std::size_t>(n)];
        out.writeLine(templateHeaderLine(n));
        if (slot.Title.empty() || slot.ColWidth == 0) slot.Title = kUndefinedTitle;
        out.writeLine(slot.Title);
        // After the title test: a titled template without labels keeps its title in this
        // save and loses it in the next.
        if (slot.Labels.empty()) slot.ColWidth = 0;
        out.writeLine(std::to_string(slot.ColWidth));
        out.writeLine(std::to_string(slot.TplWidth));
        out.writeLine(std::to_string(slot.TplHeight));
        out.writeLine(slot.Labels);
        out.writeLine(kTemplateEndMark);
        out.writeLine(std::to_string(slot.Color));
        if (slot.Title != kUndefinedTitle) anyDefined = true;
    }
    if (!anyDefined) {
        // Not committing drops the new content: the templates saved before are kept.
        system.messageBox(
            {.text = cp932::fromUtf8("全てのタイトルが未定義なのでこの編集結果は無効です。"),
             .title = cp932::fromUtf8("警告"),
             .buttons = MessageButtons::Ok,
             .icon = MessageIcon::None});
        return false;
    }
    readCache().filled = false;
    out.commit();
    return true;
}

}  // namespace zelpa
