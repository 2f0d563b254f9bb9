#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "notes/NoteWindow.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Types.h"
#include "store/NoteIndex.h"
#include "support/TestSupport.h"
#include "templates/TemplateFile.h"

// What the note tests share: the template file their notes read, the colour set, the
// row the desk stores for a note before pasting it, and a data directory with the
// note's files. BareDeskFixture.h pastes notes as the desk does on a bare store, to reach
// states the desk never makes (another store, a panel colour of its own);
// NoteCommandsTest lets the real desk window paste them.
namespace zelpa::notetest {

inline std::string bitmap(int w, int h, char tag = 'x') {
    return test::bitmapHeader(w, h, std::string(1, tag));
}

// Template 1: "Memo", column 40, note 200 x 90, two labels, light cyan. Template 2:
// "住所録", column 60, note 240 x 100, one label, light green. Template 3: "Todo",
// column 30, note 220 x 80. Templates 4 and 5 undefined (260 x 85, no labels).
inline std::string templateFile() {
    std::string f = test::crlf({templateHeaderLine(1),
                                "Memo",
                                "40",
                                "200",
                                "90",
                                "A",
                                "B",
                                "OWARI",
                                "12648447",
                                templateHeaderLine(2),
                                test::sj("住所録"),
                                "60",
                                "240",
                                "100",
                                test::sj("氏名"),
                                "OWARI",
                                "8454016",
                                templateHeaderLine(3),
                                "Todo",
                                "30",
                                "220",
                                "80",
                                "1.",
                                "OWARI",
                                "12632256"});
    for (int n = 4; n <= 5; ++n) {
        f += test::crlf({templateHeaderLine(n), "  ", "0", "260", "85", "", "OWARI", ""});
    }
    return f;
}

// The colour set the notes fetch: dark blue, yellow, light red, blue.
inline constexpr std::int32_t kColour1 = 0x800000, kColour2 = 0x00FFFF, kColour3 = 0xC0C0FF,
                              kColour4 = 0xA00000;

// What the desk stores for a note before it pastes it.
struct Stored {
    int x = 100, y = 100, w = 180, h = 60;
    std::int32_t colour = kColour3;
    std::int16_t tpl = 0;
    std::int16_t image = 0;
    std::int16_t ime = 0;
    // What the desk paints, when not the stored colour (only for notes the test pastes).
    std::optional<ui::Colour> panel{};

    // Puts the place, size, colour, template, view and input method into a note's row.
    void storeInto(NoteRow& row) const {
        row.NoteX = static_cast<std::int16_t>(x);
        row.NoteY = static_cast<std::int16_t>(y);
        row.NoteW = static_cast<std::int16_t>(w);
        row.NoteH = static_cast<std::int16_t>(h);
        row.NoteColor = colour;
        row.NoteTemplate = tpl;
        row.NoteShowImage = image;
        row.NoteIme = ime;
    }
};

// The desk's commands a note runs, as the names of the calls in their order.
struct RecordedCommands : DeskCommands {
    std::vector<std::string> calls;
    void pasteNew() override { calls.push_back("pasteNew"); }
    void pasteByNumber() override { calls.push_back("pasteByNumber"); }
    void peelAll() override { calls.push_back("peelAll"); }
    void exitProgram() override { calls.push_back("exit"); }
    void allSize(int w, int h) override {
        calls.push_back("allSize " + std::to_string(w) + "x" + std::to_string(h));
    }
    void equalizeWidths(int w) override { calls.push_back("widths " + std::to_string(w)); }
    void equalizeHeights(int h) override { calls.push_back("heights " + std::to_string(h)); }
    void tileInRows(int h, int start) override {
        calls.push_back("rows " + std::to_string(h) + " from " + std::to_string(start));
    }
    void tileInColumns(int w, int start) override {
        calls.push_back("columns " + std::to_string(w) + " from " + std::to_string(start));
    }
    void noteClosed() override { calls.push_back("closed"); }
    void showAbout() override { calls.push_back("about"); }
    void showHelp() override { calls.push_back("help"); }
};

class NoteFixture : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    void writePicture(int n, int w, int h, char tag = 'x') {
        test::writeFile(pictureFile(n), bitmap(w, h, tag));
    }
    std::string workFile(int n) { return dataDir.file(noteindex::workFileName(n)); }
    std::string pictureFile(int n) { return dataDir.file(noteindex::pictureFileName(n)); }

    test::TempDir dataDir;
    headless::HeadlessToolkit toolkit;
};

}  // namespace zelpa::notetest
