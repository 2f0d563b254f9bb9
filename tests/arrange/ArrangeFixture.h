/*
 * Puts a desk, its toolbar and the keyword dialog on a headless toolkit, with the settings, the
 * program files and the note store each in a temporary directory. A test calls start first: it
 * writes the settings and the store before it builds the windows, and paste and note work on the
 * desk it leaves behind. Tests then click through probes and check the windows or the settings
 * file.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arrange/ArrangeToolbar.h"
#include "arrange/KeywordDialog.h"
#include "desk/DeskWindow.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/profile/Profile.h"
#include "store/NoteIndex.h"
#include "support/DeskHandOver.h"
#include "support/DeskProbe.h"
#include "support/TestSupport.h"

namespace zelpa::test {

// A desk started on a fresh data directory with every note 180 x 60 in colour 0xC0C0FF,
// the toolbar and the keyword dialog created after it as the program block does.
class ArrangeTest : public ::testing::Test {
protected:
    ArrangeTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        std::string tpl;
        for (int n = 1; n <= 5; ++n) {
            // The two-space title marks the template undefined, and the empty last line is its
            // colour, which a reader fills with its default colour.
            tpl += crlf({templateHeaderLine(n), "  ", "40", "200", "90", "", "OWARI", ""});
        }
        writeFile(progDir.file("DEFAULT.TPL"), tpl);
    }

    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        // Members are destroyed in reverse order, the toolbar before the desk, so the desk lets go
        // of it here while both still exist.
        if (desk) desk->setDialogs({});
    }

    DeskWindow& start(std::initializer_list<std::string_view> settings = {}) {
        std::string text = sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\n";
        for (auto l : settings) text += std::string(l) + "\r\n";
        writeFile(settingsDir.file("ZELPA.INI"), text);
        {
            // Seeding runs on a core and a system of its own, both gone before the desk is built
            // on the same data directory.
            headless::HeadlessSystem quiet;
            DeskCore core(quiet);
            core.desk.DataDir = dataDir.path();
            for (int n = 1; n <= 100; ++n) {
                NoteRow& r = core.NoteTable[static_cast<std::size_t>(n)];
                // Note 1 starts at (301, 201) and note 2 at (302, 202), so no two notes share a
                // place.
                r.NoteX = static_cast<std::int16_t>(300 + n);
                r.NoteY = static_cast<std::int16_t>(200 + n);
                r.NoteW = 180;
                r.NoteH = 60;
                r.NoteColor = 0xC0C0FF;
            }
            core.saveStore();
            for (int g = 1; g <= 7; ++g) files::remove(dataDir.file(noteindex::backupFileName(g)));
        }
        desk = std::make_unique<DeskWindow>(toolkit, std::string());
        bar = std::make_unique<ArrangeToolbar>(toolkit, desk->core());
        keyword = std::make_unique<KeywordDialog>(toolkit, desk->core());
        bar->keywordDialog = keyword.get();
        test::handOver(*desk, &DeskDialogs::toolbar, bar.get());
        desk->show();
        return *desk;
    }

    // Pastes `count` new notes (1, 2, ...).
    std::vector<NoteWindow*> paste(int count) {
        std::vector<NoteWindow*> out;
        for (int i = 0; i < count; ++i) {
            test::probe(*desk).pasteNewItem.click();
            out.push_back(desk->pastedNote(desk->core().desk.CurrentNote));
        }
        return out;
    }

    NoteWindow& note(int n) {
        // The note number is the index as it stands; that note's window must exist.
        return *test::probe(*desk).noteWindows()[static_cast<std::size_t>(n)];
    }

    std::string setting(const char* key) {
        // The default "(none)" tells a missing key from one with an empty value.
        return profile::readProfileString(settingsDir.file("ZELPA.INI"), kSettingsSection, key,
                                          "(none)");
    }
    void setSetting(const char* key, const std::string& value) {
        profile::writeProfileString(settingsDir.file("ZELPA.INI"), kSettingsSection, key, value);
    }

    TempDir settingsDir, progDir, dataDir;
    headless::HeadlessToolkit toolkit;
    std::unique_ptr<DeskWindow> desk;
    std::unique_ptr<ArrangeToolbar> bar;
    std::unique_ptr<KeywordDialog> keyword;
};

}  // namespace zelpa::test
