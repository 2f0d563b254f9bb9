#include "store/DeskCore.h"

#include <optional>

#include "store/NoteIndex.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"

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

std::string cut(std::string_view text) { return std::string(cp932::cutBytes(text, cp932::kTextLimit)); }

bool inTable(int row) { return row >= 0 && row < kNoteRows; }

}  // namespace

DeskCore::DeskCore(SystemServices& system) : system_(system) {}

std::string DeskCore::indexPath() const {
    return dataFile(DataFileName.empty() ? noteindex::kIndexFileName : DataFileName);
}

// ---- settings

void DeskCore::readSettings() {
    const profile::IniFile ini = profile::IniFile::load(settingsPath());
    readDeskSettings(ini, settings, desk);
    const std::vector<std::string> problems = convertColourTexts(settings);
    if (problems.empty()) return;
    std::string text = jp("設定ファイル ") + settingsPath() + jp(" の色の指定が正しくありません。");
    for (const auto& p : problems) text += "\r\n" + p;
    text += "\r\n" + jp("これらの色には既定の色を使います。");
    system_.reportError(text);
}

void DeskCore::SET_INI() {
    try {
        profile::IniFile ini = profile::IniFile::loadForUpdate(settingsPath());
        writeDeskSettings(ini, settings, desk);
        ini.save();
    } catch (const Error& e) {
        // The notes are saved all the same; the settings file stays as it was.
        system_.reportError(e.message());
    }
    SET_DAT();
}

// ---- the note store

void DeskCore::GET_DAT(LeftWorkFiles leftWorkFiles) {
    if (!files::exists(indexPath())) {
        system_.beep(Beep::Exclamation);
        system_.messageBox(warning(kIndexMissing));
        SET_DAT();
    }
    try {
        loadIndex(leftWorkFiles);
    } catch (const Error&) {
        system_.beep(Beep::Exclamation);
        system_.messageBox(warning(kIndexDamaged));
        if (!DataFileName.empty()) keepDamagedDataFile();
        SET_DAT();
    }
}

void DeskCore::loadIndex(LeftWorkFiles leftWorkFiles) {
    files::TextReader in(indexPath());
    auto next = [&](std::size_t limit = files::kLineLimit) {
        if (in.atEnd()) {
            throw InOutError(jp("ファイル ") + indexPath() + jp(" が途中で終わっています"), 0);
        }
        return in.readLine(limit);
    };
    next();  // the header, whatever it holds
    const ScreenSize screen = system_.screenSize();
    const ScreenSize extent = system_.desktopExtent();
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteRow& row = NoteTable[static_cast<std::size_t>(n)];
        noteindex::readHeadLine(next(), row);
        noteindex::readGeometryLine(next(), row);
        if (row.NoteX > extent.width - 10) row.NoteX = 0;
        if (row.NoteY > extent.height - 10) row.NoteY = 0;
        if (row.NoteW == 0 || row.NoteW > screen.width - 10) row.NoteW = 180;
        if (row.NoteH == 0 || row.NoteH > screen.height - 10) row.NoteH = 60;
        row.NoteColor = noteindex::readColourLine(next());
        if (row.NoteColor == 0) row.NoteColor = settings.SetColor2;

        // A text line is read one byte longer than kept, so that an escaped terminator of
        // full length still reads back whole.
        auto textLine = [&](const std::string& raw) {
            const std::string line = noteindex::unescapeTextLine(raw);
            return std::string(cp932::cutBytes(line, files::kLineLimit));
        };
        std::string raw = next(files::kLineLimit + 1);
        if (raw == noteindex::kTerminator) continue;
        const std::string workFile = dataFile(noteindex::workFileName(n));
        std::optional<files::TextWriter> out;
        if (leftWorkFiles == LeftWorkFiles::Replace || !files::exists(workFile)) {
            out.emplace(workFile, kWorkFileWrite);
        }
        do {
            if (out) out->writeLine(textLine(raw));
            raw = next(files::kLineLimit + 1);
        } while (raw != noteindex::kTerminator);
        if (out) out->commit();
    }
}

void DeskCore::SET_DAT() {
    const bool defaultForm = DataFileName.empty();
    if (defaultForm) rotateBackups();
    std::optional<files::TextWriter> out;
    try {
        out.emplace(indexPath(), kStoreWrite);
    } catch (const InOutError&) {
        system_.beep(Beep::Exclamation);
        system_.messageBox(warning(kDirectoryUnusable));
        system_.exitProgram(0);
    }
    out->writeLine(defaultForm ? noteindex::kHeader : noteindex::kDataFileHeader);
    std::vector<std::string> folded;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteRow& row = NoteTable[static_cast<std::size_t>(n)];
        out->writeLine(noteindex::headLine(row, n));
        out->writeLine(noteindex::geometryLine(row));
        if (row.NoteColor == 0) row.NoteColor = settings.SetColor2;
        out->writeLine(noteindex::colourLine(row.NoteColor));
        const std::string workFile = dataFile(noteindex::workFileName(n));
        if (files::exists(workFile)) {
            files::TextReader text(workFile);
            while (!text.atEnd()) out->writeLine(noteindex::escapeTextLine(text.readLine()));
            folded.push_back(workFile);
        }
        out->writeLine(noteindex::kTerminator);
    }
    out->commit();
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

void DeskCore::rotateBackups() {
    for (int g = 7; g >= 1; --g) {
        const std::string source =
            g > 1 ? dataFile(noteindex::backupFileName(g - 1)) : indexPath();
        if (files::exists(source)) {
            files::writeAll(dataFile(noteindex::backupFileName(g)), files::readAll(source),
                            kStoreWrite);
        }
    }
}

void DeskCore::keepDamagedDataFile() {
    files::writeAll(indexPath() + ".BAD", files::readAll(indexPath()), kStoreWrite);
}

// ---- routines for the other windows

ColourSetValues DeskCore::GET_CLR() const {
    return {settings.SetColor1, settings.SetColor2, settings.SetColor3, settings.SetColor4,
            settings.ColorSet};
}

void DeskCore::PUT_CLR(const ColourSetValues& v) {
    settings.SetColor1 = v.SetColor1;
    settings.SetColor2 = v.SetColor2;
    settings.SetColor3 = v.SetColor3;
    settings.SetColor4 = v.SetColor4;
    settings.ColorSet = v.ColorSet;
}

OptionValues DeskCore::GET_OPT() const {
    const DeskSettings& s = settings;
    return {s.FontSize,    s.FontBold,     s.FontItalic,   s.FontName,      s.EditorName,
            s.EditorName2, s.ImageEditor,  s.ImageEditor2, s.ImageEditor3,  s.ScreenCapture,
            s.TemplateFileName};
}

void DeskCore::PUT_OPT(const OptionValues& v) {
    DeskSettings& s = settings;
    s.FontSize = v.FontSize;
    s.FontBold = v.FontBold;
    s.FontItalic = v.FontItalic;
    s.FontName = cut(v.FontName);
    s.EditorName = cut(v.EditorName);
    s.EditorName2 = cut(v.EditorName2);
    s.ImageEditor = cut(v.ImageEditor);
    s.ImageEditor2 = cut(v.ImageEditor2);
    s.ImageEditor3 = cut(v.ImageEditor3);
    s.ScreenCapture = cut(v.ScreenCapture);
    s.TemplateFileName = cut(v.TemplateFileName);
}

NoteRow DeskCore::GET_NOTE() const {
    if (!inTable(desk.CurrentNote)) return {};
    return NoteTable[static_cast<std::size_t>(desk.CurrentNote)];
}

void DeskCore::PUT_NOTE(const NoteRow& row) {
    if (!inTable(desk.CurrentNote)) return;
    NoteTable[static_cast<std::size_t>(desk.CurrentNote)] = row;
}

DeskState DeskCore::GET_DESK() const { return desk; }

void DeskCore::PUT_DESK(const DeskState& state) {
    desk = state;
    desk.DataDir = cut(state.DataDir);
    desk.ProgDir = cut(state.ProgDir);
}

void DeskCore::NOTE_OFF(std::int16_t note) {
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
