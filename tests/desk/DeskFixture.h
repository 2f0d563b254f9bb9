/*
 * Runs a real desk window against a toolkit model and three temporary directories, for settings,
 * program and data. A test first puts files in place, queues the answers to the prompts it
 * expects, and then starts the window, since prompts are answered from the queue while the start
 * or a click is still running. Dialogs are played the same way: a queued function changes the
 * desk's state as the user would and closes the form. Prompts left in the queue fail the test at
 * its end.
 */
#pragma once

// The desk window driven through the toolkit model, on real files in temporary
// directories: the fixture the desk's tests by concern share.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include <ostream>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desk/DeskPictures.h"
#include "desk/DeskWindow.h"
#include "exchange/CommandFile.h"
#include "platform/files/FaultSeam.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/DeskHandOver.h"
#include "support/DeskProbe.h"
#include "support/FormDump.h"
#include "support/TestSupport.h"
#include "templates/TemplateEditor.h"

namespace zelpa {

using headless::ProgramExit;
using test::sj;

inline std::string utf8(const std::string& cp932) {
    return cp932::toUtf8(cp932);
}

// Template 1: column 40, note 200 x 90, two labels. Templates 2 to 5 undefined.
inline std::string templateFile(int width = 200, int height = 90) {
    // The lines between the height and OWARI are the labels, two here and a single empty one in
    // templates 2 to 5, so the blocks differ in length.
    std::string f = test::crlf({"T1 ====================", "Memo", "40", std::to_string(width),
                                std::to_string(height), "AB", "C", "OWARI", "12648447"});
    for (int n = 2; n <= 5; ++n) {
        f += test::crlf({templateHeaderLine(n), "  ", "0", "260", "85", "", "OWARI", ""});
    }
    return f;
}

inline const std::string kRangeMessage = "付箋番号は 1～100 の範囲でなければいけません。";

class DeskWindowTest : public ::testing::Test {
protected:
    // Only the template file is put in place. A test that calls start() without writing settings
    // or an index therefore sees a first start.
    DeskWindowTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), templateFile());
    }

    // Catches the prompt that was expected but did not come, which no check in the test itself
    // would notice.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    // The settings file with the data directory and the given further lines.
    void writeSettings(std::initializer_list<std::string_view> more = {}) {
        // The file is written anew as a whole, and the further lines follow in the same section.
        // They are taken as raw bytes, so a test can pass a value that is not valid Shift-JIS.
        std::string text = sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\n";
        for (auto l : more) text += std::string(l) + "\r\n";
        test::writeFile(settingsDir.file("ZELPA.INI"), text);
    }

    // An index in the data directory, written by the store itself.
    void writeIndex(const std::function<void(DeskCore&)>& setup = {}) {
        // A system of its own, so nothing the saving might say reaches the prompts and messages
        // the test counts.
        headless::HeadlessSystem quiet;
        DeskCore core(quiet);
        core.desk.DataDir = dataDir.path();
        core.settings.SetColor2 = 0x00FFFF;
        // Note n lies at (n, 2n), for instance note 3 at (3, 6), so a row taken for another shows
        // in its place. Rows are counted from 1.
        for (int n = 1; n <= 100; ++n) {
            NoteRow& r = core.NoteTable[static_cast<std::size_t>(n)];
            r.NoteX = static_cast<std::int16_t>(n);
            r.NoteY = static_cast<std::int16_t>(2 * n);
            r.NoteW = 180;
            r.NoteH = 60;
            r.NoteColor = 0xC0C0FF;
        }
        // Runs after the default rows and before the save, so a test can change single rows or add
        // files to the directory.
        if (setup) setup(core);
        core.saveStore();
        // Backups are removed, so that one found later was made by the start under test.
        for (int g = 1; g <= 7; ++g) files::remove(dataDir.file(noteindex::backupFileName(g)));
    }

    // A start with the settings and the index in place.
    DeskWindow& start(const std::string& parameter = {}) {
        // The start-up runs in the constructor and may throw ProgramExit, which leaves desk as it
        // was. A previous window is destroyed only after the new one is built, so a test that
        // starts again on the same directory must reset desk first.
        desk = std::make_unique<DeskWindow>(toolkit, parameter);
        // Plain forms of the fixture take the place of the three dialogs before the window is
        // shown.
        test::handOver(*desk, &DeskDialogs::noteNumber, &numberDialog);
        test::handOver(*desk, &DeskDialogs::exit, &exitDialog);
        test::handOver(*desk, &DeskDialogs::about, &aboutBox);
        desk->show();
        return *desk;
    }

    DeskWindow& ready(std::initializer_list<std::string_view> settings = {}) {
        writeSettings(settings);
        writeIndex();
        return start();
    }

    // Pastes note k the way the resume step and the number dialog hand it over.
    NoteWindow* pasteAt(int k) {
        // The double click pastes the note after the current one, so for note 3 the current note
        // is set to 2. The result is null if that note was not pasted.
        desk->core().desk.CurrentNote = static_cast<std::int16_t>(k - 1);
        test::probe(*desk).iconAreaDblClick();
        return desk->pastedNote(desk->core().desk.CurrentNote);
    }

    std::vector<int> pastedNumbers() {
        std::vector<int> out;
        for (int n = 1; n <= 100; ++n) {
            if (desk->pastedNote(n)) out.push_back(n);
        }
        return out;
    }

    void expectNumberDialog(std::optional<int> k, int x = 0, int y = 0) {
        toolkit.expectModal([this, k, x, y](ui::Form& f) {
            // Runs when the dialog opens, not when it is queued. The whole state is read, changed
            // in three fields and set back, so the others keep their values. As in pasteAt(), k -
            // 1 is stored, and 0 for a cancel.
            DeskState s = desk->core().deskState();
            s.CurrentNote = static_cast<std::int16_t>(k ? *k - 1 : 0);
            s.QuestionX = static_cast<std::int16_t>(x);
            s.QuestionY = static_cast<std::int16_t>(y);
            desk->core().setDeskState(s);
            f.setModalResult(k ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
    }

    void expectExitDialog(bool confirm) {
        toolkit.expectModal([this, confirm](ui::Form& f) {
            // The answer is given to the desk before the form closes, because the desk goes on as
            // soon as the modal form returns.
            desk->confirmExit(confirm ? 1 : 0);
            f.setModalResult(confirm ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
    }

    std::string resumeFile() { return dataDir.file("ZEL_AUTO.DAT"); }
    std::string commandFile() { return dataDir.file("COM_EXEC.DAT"); }

    // The order of these members matters: the forms and the window use the toolkit and are
    // declared after it, so the window is destroyed first, then the forms, the toolkit and at last
    // the directories.
    test::TempDir settingsDir, progDir, dataDir;
    headless::HeadlessToolkit toolkit;
    ui::Form numberDialog{toolkit, ui::BorderStyle::Dialog};
    ui::Form exitDialog{toolkit, ui::BorderStyle::Dialog};
    ui::Form aboutBox{toolkit, ui::BorderStyle::Dialog};
    std::unique_ptr<DeskWindow> desk;
};

// ---- start-up and the data directory

// A command file for note n sent at (x, y).
inline std::string sentNote(int n, int x, int y) {
    // The size 220 x 70 and the color differ from the rows of writeIndex(), so a test can tell a
    // sent note from a stored one.
    return commandfile::format(static_cast<std::int16_t>(n),
                               NoteRow{.NoteX = static_cast<std::int16_t>(x),
                                       .NoteY = static_cast<std::int16_t>(y),
                                       .NoteW = 220,
                                       .NoteH = 70,
                                       .NoteColor = 0xFFC0C0});
}

}  // namespace zelpa
