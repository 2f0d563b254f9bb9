#pragma once

#include <cstdint>
#include <string>

#include "store/NoteTable.h"
#include "store/Settings.h"
#include "platform/system/System.h"

namespace zelpa {

// The values GET_CLR and PUT_CLR pass, in their order.
struct ColourSetValues {
    std::int32_t SetColor1 = 0, SetColor2 = 0, SetColor3 = 0, SetColor4 = 0;
    std::int16_t ColorSet = 0;
    bool operator==(const ColourSetValues&) const = default;
};

// The values GET_OPT and PUT_OPT pass, in their order.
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
    // Writes the settings file, then saves the note store.
    void SET_INI();
    // Loads the index into the table and spreads the texts into the work files.
    void GET_DAT(LeftWorkFiles leftWorkFiles = LeftWorkFiles::Keep);
    // Rotates the backups, writes the index from the table and the work files, and
    // deletes the work files.
    void SET_DAT();

    ColourSetValues GET_CLR() const;
    void PUT_CLR(const ColourSetValues& values);
    OptionValues GET_OPT() const;
    void PUT_OPT(const OptionValues& values);
    // The row of CurrentNote (an empty row when CurrentNote is outside the table).
    NoteRow GET_NOTE() const;
    void PUT_NOTE(const NoteRow& row);
    DeskState GET_DESK() const;
    void PUT_DESK(const DeskState& state);
    void HOLD_TOP(std::int16_t value) { TopHold = value; }
    std::int16_t GET_POP() const { return settings.NoPopUp; }
    // A note window has closed: it is no longer pasted and the count follows.
    void NOTE_OFF(std::int16_t note);

    SystemServices& system() { return system_; }

private:
    void loadIndex(LeftWorkFiles leftWorkFiles);
    void rotateBackups();
    void keepDamagedDataFile();
    std::string dataFile(std::string_view name) const { return desk.DataDir + std::string(name); }
    SystemServices& system_;
};

}  // namespace zelpa
