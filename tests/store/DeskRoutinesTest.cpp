// The routines through which the other windows reach the desk's shared state.
#include <gtest/gtest.h>

#include "store/DeskCore.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// Both members are built afresh for each test, so a note number, colour or option set in one test
// cannot reach the next.
class DeskRoutinesTest : public ::testing::Test {
protected:
    headless::HeadlessSystem system;
    // Members are constructed in the order they are declared, and core is built from system, so
    // system has to stay above it.
    DeskCore core{system};
};

// The row is chosen by CurrentNote as it stands in core, so the changed state must be stored
// before currentRow() or setCurrentRow() is called.
TEST_F(DeskRoutinesTest, ARowIsReachedThroughTheCurrentNote) {
    DeskState state = core.deskState();
    state.CurrentNote = 12;
    core.setDeskState(state);
    NoteRow row = core.currentRow();
    row.NoteX = 33;
    row.NoteColor = 0xFF00FF;
    core.setCurrentRow(row);
    EXPECT_EQ(core.NoteTable[12].NoteX, 33);
    EXPECT_EQ(core.NoteTable[12].NoteColor, 0xFF00FF);
    // The row next door is checked to catch an index that is off by one.
    EXPECT_EQ(core.NoteTable[11], NoteRow{});

    // A current note outside the table reads as an empty row and changes nothing.
    for (const std::int16_t outside : {std::int16_t{-1}, std::int16_t{111}, std::int16_t{32767}}) {
        state.CurrentNote = outside;
        core.setDeskState(state);
        EXPECT_EQ(core.currentRow(), NoteRow{});
        // row still holds 33 and 0xFF00FF here, so a write that landed in some other row would
        // show up in the loop below.
        core.setCurrentRow(row);
    }
    for (const auto& r : core.NoteTable) {
        // Row 12 is told apart by its address, since it rightly keeps the values from the first
        // half.
        if (&r != &core.NoteTable[12]) {
            EXPECT_EQ(r, NoteRow{});
        }
    }
}

// Paths come back whole however long they are; only the font name keeps its 255-byte field.
TEST_F(DeskRoutinesTest, PathsAreKeptWholeAndTheFontNameIsCutTo255Bytes) {
    // One slash and 299 letters make 300 bytes, well past the 255 that the font name is held to.
    const std::string longDir = "/" + std::string(299, 'd');
    DeskState state = core.deskState();
    state.DataDir = longDir;
    state.ProgDir = "/opt/" + std::string(295, 'p');
    state.QuestionX = 40;
    core.setDeskState(state);
    EXPECT_EQ(core.desk.DataDir, longDir);
    EXPECT_EQ(core.desk.ProgDir.size(), 300u);
    EXPECT_EQ(core.deskState().QuestionX, 40);

    // The prefix is 15 bytes, so with 285 letters this is 300. The other fields add a different
    // last letter each, so two fields swapped on the way would be noticed as well as a cut.
    const std::string longProgram = "/usr/local/bin/" + std::string(285, 'e');
    OptionValues opt = core.options();
    opt.EditorName = longProgram;
    opt.EditorName2 = longProgram + "2";
    opt.ImageEditor = longProgram + "i";
    opt.ImageEditor2 = longProgram + "j";
    opt.ImageEditor3 = longProgram + "k";
    opt.ScreenCapture = longProgram + "s";
    opt.TemplateFileName = "/" + std::string(299, 't');
    opt.FontName = std::string(400, 'f');
    opt.FontSize = 14;
    core.setOptions(opt);
    EXPECT_EQ(core.settings.EditorName, longProgram);
    EXPECT_EQ(core.settings.EditorName2, longProgram + "2");
    EXPECT_EQ(core.settings.ImageEditor, longProgram + "i");
    EXPECT_EQ(core.settings.ImageEditor2, longProgram + "j");
    EXPECT_EQ(core.settings.ImageEditor3, longProgram + "k");
    EXPECT_EQ(core.settings.ScreenCapture, longProgram + "s");
    EXPECT_EQ(core.settings.TemplateFileName.size(), 300u);
    EXPECT_EQ(core.settings.FontName.size(), 255u);
    EXPECT_EQ(core.settings.FontSize, 14);

    // A name within the limit has to come back unchanged, this time through options() and not by
    // looking at the settings field.
    opt.FontName = sj("ＭＳ ゴシック");
    core.setOptions(opt);
    EXPECT_EQ(core.options().FontName, sj("ＭＳ ゴシック"));
}

TEST_F(DeskRoutinesTest, ColoursOptionsAndFlags) {
    // Five different values are used so that a mix-up between two positions cannot pass.
    core.setColourSet({0x111111, 0x222222, 0x333333, 0x444444, 2});
    EXPECT_EQ(core.colourSet(), (ColourSetValues{0x111111, 0x222222, 0x333333, 0x444444, 2}));
    EXPECT_EQ(core.settings.SetColor3, 0x333333);
    core.holdTop(1);
    EXPECT_EQ(core.TopHold, 1);
    core.settings.NoPopUp = 1;
    EXPECT_EQ(core.noPopUp(), 1);
}

// NotesOnScreen is never set here, so the 2 must come from counting rows whose NotePasted is set:
// 3, 50 and 100 are pasted, 50 is closed, 3 and 100 remain.
TEST_F(DeskRoutinesTest, ClosingANoteCountsTheNotesStillOnTheScreen) {
    for (int n : {3, 50, 100}) core.NoteTable[static_cast<std::size_t>(n)].NotePasted = 1;
    core.markNoteClosed(50);
    EXPECT_EQ(core.NoteTable[50].NotePasted, 0);
    EXPECT_EQ(core.desk.NotesOnScreen, 2);
    core.markNoteClosed(0);  // no such note: only the count is taken again
    EXPECT_EQ(core.desk.NotesOnScreen, 2);
}

}  // namespace
}  // namespace zelpa
