#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/BackgroundWriter.h"
#include "platform/system/System.h"
#include "platform/ui/Types.h"
#include "store/NoteTable.h"
#include "store/Settings.h"

namespace zelpa {

// The values colourSet and setColourSet pass, in their order.
struct ColourSetValues {
    std::int32_t SetColor1 = 0, SetColor2 = 0, SetColor3 = 0, SetColor4 = 0;
    std::int16_t ColorSet = 0;
    bool operator==(const ColourSetValues&) const = default;
};

// The values options and setOptions pass, in their order.
struct OptionValues {
    std::int16_t FontSize = 0, FontBold = 0, FontItalic = 0;
    std::string FontName, EditorName, EditorName2, ImageEditor, ImageEditor2, ImageEditor3,
        ScreenCapture, TemplateFileName;
    bool operator==(const OptionValues&) const = default;
};

// What loading does with a work file that is already in the data directory when the
// index is read. Work files are only left behind by a run that did not end normally
// (or a save that was interrupted), so they hold the newest text of their note.
enum class LeftWorkFiles {
    Keep,     // keep it: it is folded into the index at the next save
    Replace,  // replace it with the index's text (the reload after taking data in)
};

// What a save of the note store came to. A save never throws: every failure has been
// shown to the user when the call returns, and the result says which file and why.
struct StoreResult {
    enum class Status {
        Saved,
        Failed,  // nothing of the index changed; the old index and the work files stay
    };
    Status status = Status::Saved;
    std::string file;     // the file that could not be read or written (code page 932)
    std::string message;  // what the user was told (code page 932)
    bool ok() const noexcept { return status == Status::Saved; }
};

// What loading the index came to, beyond the messages it showed.
struct LoadReport {
    bool missing = false;  // there was no index: a new one was written
    bool damaged = false;  // the index was damaged: it was rewritten from the table
    // Notes whose work file, left by an interrupted run, differed from the index's text
    // and was kept as the newer text (the index's text stays in the backup generation,
    // or, with the data-file form, follows the work file's text).
    std::vector<int> keptWorkFiles;
    // Notes whose text could not be written as a work file (the name is taken by a
    // directory, the disk is full): their text is held by the store and saved from there.
    std::vector<int> heldTexts;
};

// The largest size a note may take from any file: the extent of all monitors. A width
// or height above it becomes that extent, one below 1 becomes 1.
void limitNoteSize(NoteRow& row, ScreenSize extent);

// How far inside the primary screen's edges a note's stored size must end.
inline constexpr int kOnScreenMargin = 10;
// A note's stored place stays where any part of the note lies on a monitor's area for
// windows (`areas`: a note on a second monitor stays); one that lies wholly outside them
// all (stored on a monitor that is gone) moves onto the nearest monitor, with its size as
// far as that monitor holds it (screenplaces::broughtOnto).
void limitNotePosition(NoteRow& row, const std::vector<ui::Rect>& areas);

// The desk window's shared state: the settings, the per-note table and the desk state,
// the note store in the data directory, and the routines through which every other
// window reaches them.
class DeskCore {
public:
    explicit DeskCore(SystemServices& system);
    DeskCore(const DeskCore&) = delete;
    DeskCore& operator=(const DeskCore&) = delete;

    DeskSettings settings;
    NoteRows NoteTable{};
    DeskState desk;
    std::string WinDir;        // the settings directory, ends with "/"
    std::string DataFileName;  // empty for the default index, else the data-file form's name
    std::int16_t TopHold = 0;

    std::string settingsPath() const { return WinDir + std::string(kSettingsFileName); }
    // The index in use: the data directory plus "ZELPA.DAT" or the data file's name.
    std::string indexPath() const;

    // Reads the desk's keys of the settings file and turns the colour texts into values;
    // colour texts that are not hexadecimal are reported and fall back to the defaults.
    void readSettings();
    // Writes the settings file, then saves the note store. A settings file that cannot
    // be written is reported and the notes are saved all the same; the result is the
    // store's.
    StoreResult saveSettingsAndStore();
    // Loads the index into the table and spreads the texts into the work files. A
    // missing or damaged index is rewritten (keeping the work files, so that the texts
    // read stay the live ones). Where the store cannot be read or written at all, this
    // says why and ends the program, as an unusable data directory does at start-up.
    LoadReport loadStore(LeftWorkFiles leftWorkFiles = LeftWorkFiles::Keep);
    // Rotates the backups, writes the index from the table and the work files, and
    // deletes the work files. Every failure is shown to the user and returned; only an
    // index that cannot even be created ends the program, with its own message.
    StoreResult saveStore();

    // Forgets the texts held for notes whose work file could not be written (all notes
    // discarded).
    void forgetHeldTexts() { heldTexts_.fill(std::nullopt); }
    // The text held for note n because its work file could not be written, if any.
    const std::optional<std::string>& heldText(int n) const {
        return heldTexts_[static_cast<std::size_t>(n)];
    }

    ColourSetValues colourSet() const;
    void setColourSet(const ColourSetValues& values);
    OptionValues options() const;
    void setOptions(const OptionValues& values);
    // The row of CurrentNote (an empty row when CurrentNote is outside the table).
    NoteRow currentRow() const;
    void setCurrentRow(const NoteRow& row);
    DeskState deskState() const;
    void setDeskState(const DeskState& state);
    void holdTop(std::int16_t value) { TopHold = value; }
    std::int16_t noPopUp() const { return settings.NoPopUp; }
    // A note window has closed: it is no longer pasted and the count follows.
    void markNoteClosed(std::int16_t note);

    SystemServices& system() { return system_; }

    // Files written in the background while the program runs: a note's work file and
    // picture shortly after they changed, the resume list as notes come and go, so that a
    // run that ends without its shutdown loses next to nothing. Loading and saving the
    // store wait for these writes first; so does anyone who touches those files directly.
    files::BackgroundWriter& backgroundWriter() { return backgroundWriter_; }

private:
    void loadIndex(LeftWorkFiles leftWorkFiles, LoadReport& report,
                   std::vector<std::string>& problems);
    void spreadText(int note, std::string text, LeftWorkFiles leftWorkFiles, LoadReport& report,
                    std::vector<std::string>& problems);
    // The index before a save, kept by a second name until the new one is in place, and
    // the backup names the generations move through.
    struct KeptIndex {
        std::string aside;                     // empty: there is nothing to keep
        std::vector<std::string> generations;  // the usable names, the newest first
        std::vector<std::string> skipped;      // why each unusable name was skipped
    };
    static constexpr int kBackupGenerations = 7;
    StoreResult writeStore(bool keepWorkFiles, bool atStart);
    void writeIndex(bool keepWorkFiles, std::string& current, std::optional<KeptIndex>& kept);
    KeptIndex keepIndexAside(std::string& current);
    void dropKeptIndex(const KeptIndex& kept);
    void moveBackupsUp(const KeptIndex& kept);
    void preserve(const std::string& from, const std::string& to);
    [[noreturn]] void endUnusable(const std::string& message);
    void reportLoad(const LoadReport& report, const std::vector<std::string>& problems);
    // Texts of notes that have no work file because it could not be written.
    std::array<std::optional<std::string>, kNoteRows> heldTexts_{};
    std::string dataFile(std::string_view name) const { return desk.DataDir + std::string(name); }
    SystemServices& system_;
    files::BackgroundWriter backgroundWriter_;
};

}  // namespace zelpa
