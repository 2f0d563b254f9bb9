#include "store/DeskCore.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <stdexcept>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "store/NoteIndex.h"
#include "store/ScreenPlaces.h"

namespace zelpa {
namespace {

MessageBox warning(std::string_view textUtf8) {
    return {jp(textUtf8), jp("警告"), MessageButtons::Ok, MessageIcon::Exclamation};
}

constexpr const char* kIndexMissing = "ﾃﾞｰﾀ が無いので新規に作成します。";
constexpr const char* kIndexDamaged =
    "ﾃﾞｰﾀ が壊れているので新規に作成します。ＯＫﾎﾞﾀﾝを押す前に、必要ならﾊﾞｯｸｱｯﾌﾟして下さい。";
constexpr const char* kDirectoryUnusable = "ﾃﾞｨﾚｸﾄﾘ名が不正で実行できません。終了します。";

// The work files only repeat what the index holds, so they need not reach the disk
// before the program goes on; a link planted at their name is replaced, not followed.
constexpr files::WriteOptions kWorkFileWrite{.durable = false, .followLink = false};
constexpr files::WriteOptions kStoreWrite{.durable = true, .followLink = false};

std::string cut(std::string_view text) {
    return std::string(cp932::cutBytes(text, cp932::kTextLimit));
}

bool inTable(int row) {
    return row >= 0 && row < kNoteRows;
}

}  // namespace

DeskCore::DeskCore(SystemServices& system)
    : system_(system), backgroundWriter_(!system.writesInBackground()) {}

std::string DeskCore::indexPath() const {
    return dataFile(DataFileName.empty() ? noteindex::kIndexFileName : DataFileName);
}

// ---- settings

void DeskCore::readSettings() {
    const profile::IniFile ini = profile::IniFile::load(settingsPath());
    readDeskSettings(ini, settings, desk);
    const std::vector<std::string> problems = convertColourTexts(settings);
    if (problems.empty()) return;
    system_.reportError(badColoursMessage(settingsPath(), problems));
}

StoreResult DeskCore::saveSettingsAndStore() {
    try {
        profile::IniFile ini = profile::IniFile::loadForUpdate(settingsPath());
        writeDeskSettings(ini, settings, desk);
        ini.save();
    } catch (const Error& e) {
        // The notes are saved all the same; the settings file stays as it was.
        system_.reportError(e.message());
    } catch (const std::exception&) {
        system_.reportError(jp("設定ファイル ") + settingsPath() +
                            jp(" を保存できません（メモリが不足しています）"));
    }
    return saveStore();
}

// ---- the note store

namespace {

std::string describe(const std::exception& e) {
    if (const auto* err = dynamic_cast<const Error*>(&e)) return err->message();
    return jp("メモリが不足しています");
}

}  // namespace

void limitNoteSize(NoteRow& row, ScreenSize extent) {
    const int w = std::max(extent.width, 1), h = std::max(extent.height, 1);
    row.NoteW = static_cast<std::int16_t>(std::clamp<int>(row.NoteW, 1, std::min(w, 32767)));
    row.NoteH = static_cast<std::int16_t>(std::clamp<int>(row.NoteH, 1, std::min(h, 32767)));
}

void limitNotePosition(NoteRow& row, const std::vector<ui::Rect>& areas) {
    const auto on = screenplaces::broughtOnto({row.NoteX, row.NoteY, row.NoteW, row.NoteH}, areas);
    if (!on) return;
    row.NoteX = numbers::clamp16(on->left);
    row.NoteY = numbers::clamp16(on->top);
    row.NoteW = numbers::clamp16(on->width);
    row.NoteH = numbers::clamp16(on->height);
}

void DeskCore::endUnusable(const std::string& message) {
    system_.beep(Beep::Exclamation);
    system_.messageBox({message, jp("警告"), MessageButtons::Ok, MessageIcon::Exclamation});
    system_.exitProgram(0);
    throw std::logic_error("exitProgram returned");
}

LoadReport DeskCore::loadStore(LeftWorkFiles leftWorkFiles) {
    backgroundWriter_.settle();
    LoadReport report;
    heldTexts_.fill(std::nullopt);
    const std::string index = indexPath();
    // Something at the index's name that is no regular file (a directory, a link, a
    // FIFO) is neither a missing nor a damaged index: nothing is written over it.
    if (files::occupied(index) && !files::exists(index)) {
        try {
            files::readAll(index, {.limit = files::limits::kIndex});
        } catch (const Error& e) {
            endUnusable(e.message() + "\r\n" + jp("終了します。"));
        }
    }
    if (!files::exists(index)) {
        report.missing = true;
        system_.beep(Beep::Exclamation);
        system_.messageBox(warning(kIndexMissing));
        writeStore(/*keepWorkFiles=*/true, /*atStart=*/true);
    }
    std::vector<std::string> problems;
    try {
        loadIndex(leftWorkFiles, report, problems);
    } catch (const InOutError& e) {
        if (e.errorNumber() != 0 && e.errorNumber() != EFBIG) {
            // The index cannot be read (no permission, a read error): it is not damaged,
            // and nothing may replace it.
            endUnusable(e.message() + "\r\n" + jp("終了します。"));
        }
        report.damaged = true;
    } catch (const std::exception&) {
        report.damaged = true;
    }
    if (report.damaged) {
        system_.beep(Beep::Exclamation);
        system_.messageBox(warning(kIndexDamaged));
        if (!DataFileName.empty()) {
            try {
                preserve(index, index + ".BAD");
            } catch (const std::exception& e) {
                endUnusable(describe(e) + "\r\n" + jp("終了します。"));
            }
        }
        writeStore(/*keepWorkFiles=*/true, /*atStart=*/true);
    }
    reportLoad(report, problems);
    return report;
}

void DeskCore::loadIndex(LeftWorkFiles leftWorkFiles, LoadReport& report,
                         std::vector<std::string>& problems) {
    files::TextReader in(indexPath(), {.limit = files::limits::kIndex});
    // A view of the next line, valid while the reader is.
    auto next = [&](std::size_t limit = files::kLineLimit) {
        if (in.atEnd()) {
            throw InOutError(jp("ファイル ") + indexPath() + jp(" が途中で終わっています"), 0);
        }
        return in.readLineView(limit);
    };
    next();  // the header, whatever it holds
    const ScreenSize screen = system_.screenSize();
    const std::vector<ui::Rect> areas = system_.screenAreas();
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteRow& row = NoteTable[static_cast<std::size_t>(n)];
        noteindex::readHeadLine(next(), row);
        noteindex::readGeometryLine(next(), row);
        if (row.NoteW == 0 || row.NoteW > screen.width - kOnScreenMargin) row.NoteW = 180;
        if (row.NoteH == 0 || row.NoteH > screen.height - kOnScreenMargin) row.NoteH = 60;
        limitNotePosition(row, areas);
        row.NoteColor = noteindex::readColourLine(next());
        if (row.NoteColor == 0) row.NoteColor = settings.SetColor2;

        // A text line is read one byte longer than kept, so that an escaped terminator
        // of full length still reads back whole.
        // The note's text, each line ended by CR LF.
        std::string text;
        bool hasLines = false;
        for (std::string_view raw = next(files::kLineLimit + 1); raw != noteindex::kTerminator;
             raw = next(files::kLineLimit + 1)) {
            text += cp932::cutBytes(noteindex::unescapeTextLine(raw), files::kLineLimit);
            text += "\r\n";
            hasLines = true;
        }
        if (hasLines) {
            spreadText(n, std::move(text), leftWorkFiles, report, problems);
        } else if (leftWorkFiles == LeftWorkFiles::Replace) {
            // The store that came in has no text for the note: a work file of the store
            // it replaced (whose texts are in its backup) must not bring the old one back.
            try {
                files::remove(dataFile(noteindex::workFileName(n)));
            } catch (const Error& e) {
                problems.push_back(e.message());
            }
        }
    }
}

void DeskCore::spreadText(int n, std::string text, LeftWorkFiles leftWorkFiles, LoadReport& report,
                          std::vector<std::string>& problems) {
    const std::string workFile = dataFile(noteindex::workFileName(n));
    if (leftWorkFiles == LeftWorkFiles::Keep && files::exists(workFile)) {
        // A work file left by an interrupted run holds the note's newest text.
        try {
            const std::string left = files::readAll(workFile, {.limit = files::limits::kWorkFile});
            if (left == text) return;
            // With both texts kept by an earlier start, nothing is new.
            if (!DataFileName.empty() && left.ends_with(text)) return;
            report.keptWorkFiles.push_back(n);
            if (DataFileName.empty()) return;  // the index's text goes on in ZELPA.BK1
            // The data-file form keeps no backups: both texts stay, the newer one first.
            text = left + text;
        } catch (const InOutError& e) {
            if (!files::isRefusedFile(e)) throw;
            // A work file too large to be a note's text (or no regular file) is left where
            // it is for the user; the note keeps the index's text in the store.
            problems.push_back(e.message() + "\r\n" + jp("付箋 ") + std::to_string(n) +
                               jp(" の内容は索引の内容のまま保存します。"));
            heldTexts_[static_cast<std::size_t>(n)] = std::move(text);
            report.heldTexts.push_back(n);
            return;
        }
    }
    try {
        files::writeAll(workFile, text, kWorkFileWrite);
    } catch (const Error& e) {
        problems.push_back(e.message() + "\r\n" + jp("付箋 ") + std::to_string(n) +
                           jp(" の内容は索引の内容のまま保存します。"));
        heldTexts_[static_cast<std::size_t>(n)] = std::move(text);
        report.heldTexts.push_back(n);
    }
}

void DeskCore::reportLoad(const LoadReport& report, const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& p : problems) text += (text.empty() ? "" : "\r\n") + p;
    if (!report.keptWorkFiles.empty()) {
        std::string notes;
        for (const int n : report.keptWorkFiles)
            notes += (notes.empty() ? "" : ", ") + std::to_string(n);
        if (!text.empty()) text += "\r\n";
        text += jp("前回は正常に終了しなかったので、付箋 ") + notes +
                jp(" には作業ﾌｧｲﾙに残っていた新しい内容を使います。");
        text += DataFileName.empty() ? jp("索引にあった内容は次の保存で ZELPA.BK1 に残ります。")
                                     : jp("索引にあった内容はその後ろに付けてあります。");
    }
    if (!text.empty()) system_.reportError(text);
}

StoreResult DeskCore::saveStore() {
    return writeStore(/*keepWorkFiles=*/false, /*atStart=*/false);
}

StoreResult DeskCore::writeStore(bool keepWorkFiles, bool atStart) {
    // A work file still being written in the background must not land after it has been
    // folded into the index and deleted.
    backgroundWriter_.settle();
    StoreResult result;
    std::string current;
    std::optional<KeptIndex> kept;
    try {
        if (DataFileName.empty()) kept = keepIndexAside(current);
        writeIndex(keepWorkFiles, current, kept);
        return result;
    } catch (const std::exception& e) {
        result.status = StoreResult::Status::Failed;
        result.file = current;
        result.message = describe(e);
    }
    // The backups have not moved: the old index's second name goes again.
    if (kept) dropKeptIndex(*kept);
    if (atStart) {
        endUnusable(result.message + "\r\n" + jp("ﾃﾞｰﾀを保存できないので終了します。"));
    }
    std::string text = jp("付箋を保存できません。") + "\r\n" + result.message + "\r\n" +
                       jp("前の索引と作業ﾌｧｲﾙはそのまま残してあります。");
    system_.beep(Beep::Exclamation);
    system_.reportError(text);
    result.message = std::move(text);
    return result;
}

void DeskCore::writeIndex(bool keepWorkFiles, std::string& current,
                          std::optional<KeptIndex>& kept) {
    const bool defaultForm = DataFileName.empty();
    current = indexPath();
    std::optional<files::TextWriter> out;
    try {
        out.emplace(indexPath(), kStoreWrite);
    } catch (const InOutError&) {
        if (kept) dropKeptIndex(*kept);
        system_.beep(Beep::Exclamation);
        system_.messageBox(warning(kDirectoryUnusable));
        system_.exitProgram(0);
    }
    out->writeLine(defaultForm ? noteindex::kHeader : noteindex::kDataFileHeader);
    std::vector<std::string> folded, refused;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteRow& row = NoteTable[static_cast<std::size_t>(n)];
        out->writeLine(noteindex::headLine(row, n));
        out->writeLine(noteindex::geometryLine(row));
        if (row.NoteColor == 0) row.NoteColor = settings.SetColor2;
        out->writeLine(noteindex::colourLine(row.NoteColor));
        const std::string workFile = dataFile(noteindex::workFileName(n));
        const auto& held = heldTexts_[static_cast<std::size_t>(n)];
        std::optional<files::TextReader> text;
        if (files::exists(workFile)) {
            try {
                text.emplace(workFile, files::ReadOptions{.limit = files::limits::kWorkFile});
                folded.push_back(workFile);
            } catch (const InOutError& e) {
                if (!files::isRefusedFile(e)) {
                    current = workFile;
                    throw;
                }
                // Not a note's text: it stays for the user, and the note keeps what the
                // store holds of it.
                refused.push_back(e.message());
            }
        }
        if (text) {
            while (!text->atEnd()) out->writeLine(noteindex::escapeTextLine(text->readLine()));
        } else if (held) {
            files::TextReader heldText = files::TextReader::fromBytes(*held);
            while (!heldText.atEnd()) {
                out->writeLine(noteindex::escapeTextLine(heldText.readLine()));
            }
        }
        out->writeLine(noteindex::kTerminator);
    }
    out->commit();
    // The new index is in place: only now do the generations move up.
    if (kept) {
        moveBackupsUp(*kept);
        kept.reset();
    }
    if (!refused.empty()) {
        std::string text;
        for (const auto& r : refused) text += (text.empty() ? "" : "\r\n") + r;
        system_.reportError(text + "\r\n" + jp("このﾌｧｲﾙは付箋の内容にせず、そのまま残します。"));
    }
    if (keepWorkFiles) return;
    heldTexts_.fill(std::nullopt);
    // Only now that the index holding them is in place may the work files go.
    for (const auto& workFile : folded) {
        try {
            files::remove(workFile);
        } catch (const Error&) {
            // A work file that stays repeats what the index holds; the next save folds it
            // again.
        }
    }
}

// The backup generations: ZELPA.BK1 (the index before the last save) to ZELPA.BK7. A
// backup's name taken by anything but a regular file (a directory, a link, a FIFO) is
// left alone and skipped: the generations go on in the names that are free.
DeskCore::KeptIndex DeskCore::keepIndexAside(std::string& current) {
    KeptIndex kept;
    for (int g = 1; g <= kBackupGenerations; ++g) {
        const std::string name = dataFile(noteindex::backupFileName(g));
        if (files::occupied(name) && !files::exists(name)) {
            kept.skipped.push_back(jp("ファイル ") + name + jp(" をバックアップに使えません") +
                                   (files::directoryExists(name)
                                        ? jp("（ディレクトリです）")
                                        : jp("（通常のファイルではありません）")));
        } else {
            kept.generations.push_back(name);
        }
    }
    if (!files::exists(indexPath()) || kept.generations.empty()) return kept;
    // The old index keeps a second name until the new one is in place; a run that ends
    // before leaves it as one of the program's temporary files, removed at the next start.
    current = kept.generations.front();
    kept.aside = dataFile("." + std::string(noteindex::kIndexFileName) + ".zelpa-backup");
    try {
        // Made durable with the new index, by the flush of its directory.
        files::linkReplace(indexPath(), kept.aside);
    } catch (const InOutError&) {
        preserve(indexPath(), kept.aside);  // no hard links here
    }
    return kept;
}

void DeskCore::dropKeptIndex(const KeptIndex& kept) {
    if (!kept.aside.empty()) files::removeTemporary(kept.aside);
}

// Each generation moves up by a rename, so a backup is never read (nor anything planted
// at a backup's name followed or replaced); the index before this save becomes the first.
// The index is saved by now, so a backup that cannot move is reported and the save holds.
void DeskCore::moveBackupsUp(const KeptIndex& kept) {
    std::vector<std::string> problems = kept.skipped;
    const std::vector<std::string>& names = kept.generations;
    if (!kept.aside.empty()) {
        try {
            for (std::size_t g = names.size() - 1; g >= 1; --g) {
                if (files::exists(names[g - 1])) files::rename(names[g - 1], names[g]);
            }
            files::rename(kept.aside, names.front());
            files::flushDirectoryOf(names.front());
        } catch (const Error& e) {
            problems.push_back(e.message());
            dropKeptIndex(kept);
        }
    }
    if (problems.empty()) return;
    std::string text;
    for (const auto& p : problems) text += p + "\r\n";
    system_.reportError(text + jp("索引は保存しました。使えないﾊﾞｯｸｱｯﾌﾟは飛ばしてあります。"));
}

// Keeps a file of the store by a second name. Files of the store are only ever replaced
// whole (written aside and renamed into place), never changed where they are, so a second
// (hard) link keeps this content when the file is next written: nothing is read, written
// or flushed but the directory. Where the file system has no hard links, the file is
// copied; one too large to be read (a damaged index) is then linked after all.
void DeskCore::preserve(const std::string& from, const std::string& to) {
    try {
        files::linkReplace(from, to);
        files::flushDirectoryOf(to);
        return;
    } catch (const InOutError&) {
        // No hard links here (or the name is refused): the copy says which.
    }
    try {
        files::writeAll(to, files::readAll(from, {.limit = files::limits::kIndex}), kStoreWrite);
    } catch (const InOutError& e) {
        if (e.errorNumber() != EFBIG) throw;
        files::linkReplace(from, to);
    }
}

// ---- routines for the other windows

ColourSetValues DeskCore::colourSet() const {
    return {settings.SetColor1, settings.SetColor2, settings.SetColor3, settings.SetColor4,
            settings.ColorSet};
}

void DeskCore::setColourSet(const ColourSetValues& v) {
    settings.SetColor1 = v.SetColor1;
    settings.SetColor2 = v.SetColor2;
    settings.SetColor3 = v.SetColor3;
    settings.SetColor4 = v.SetColor4;
    settings.ColorSet = v.ColorSet;
}

OptionValues DeskCore::options() const {
    const DeskSettings& s = settings;
    return {s.FontSize,     s.FontBold,      s.FontItalic,      s.FontName,
            s.EditorName,   s.EditorName2,   s.ImageEditor,     s.ImageEditor2,
            s.ImageEditor3, s.ScreenCapture, s.TemplateFileName};
}

void DeskCore::setOptions(const OptionValues& v) {
    DeskSettings& s = settings;
    s.FontSize = v.FontSize;
    s.FontBold = v.FontBold;
    s.FontItalic = v.FontItalic;
    s.FontName = cut(v.FontName);  // the only text here that is not a path
    s.EditorName = v.EditorName;
    s.EditorName2 = v.EditorName2;
    s.ImageEditor = v.ImageEditor;
    s.ImageEditor2 = v.ImageEditor2;
    s.ImageEditor3 = v.ImageEditor3;
    s.ScreenCapture = v.ScreenCapture;
    s.TemplateFileName = v.TemplateFileName;
}

NoteRow DeskCore::currentRow() const {
    if (!inTable(desk.CurrentNote)) return {};
    return NoteTable[static_cast<std::size_t>(desk.CurrentNote)];
}

void DeskCore::setCurrentRow(const NoteRow& row) {
    if (!inTable(desk.CurrentNote)) return;
    NoteTable[static_cast<std::size_t>(desk.CurrentNote)] = row;
}

DeskState DeskCore::deskState() const {
    return desk;
}

void DeskCore::setDeskState(const DeskState& state) {
    desk = state;  // paths are kept whole
}

void DeskCore::markNoteClosed(std::int16_t note) {
    if (note >= kFirstNote && note <= kLastNote) {
        NoteTable[static_cast<std::size_t>(note)].NotePasted = 0;
    }
    std::int16_t count = 0;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (NoteTable[static_cast<std::size_t>(n)].NotePasted == 1) ++count;
    }
    desk.NotesOnScreen = count;
}

}  // namespace zelpa
