// A note's size commands on their own, over a bare window and the note's controls: what
// each command asks of the desk, the standard sizes, and this note's part of a command
// over all pasted notes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "notes/NoteFixture.h"
#include "notes/NoteSizing.h"
#include "notes/NoteView.h"
#include "notes/NoteViewFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Memo.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

// Runs the size commands of a note over real controls and a recorder in place of the desk.
// Commands that concern all notes go to the recorder as calls and leave this window alone, while a
// standard size or a common size handed back by the desk is applied to the window directly.
// Applying one also has to end whatever else holds the size, a template or the fit to the picture,
// and to check the matching menu item.
class NoteSizingTest : public ::testing::Test, protected notetest::ViewedNote {
protected:
    NoteSizingTest() : ViewedNote(3) {
        // Hidden before the window gets its size, because each size change runs the layout pass
        // and the note is to be laid out in text view.
        picture.hide();
        window.setBounds({100, 100, 150, 70});
        window.show();
    }

    // Declared before sizing, which is built from it; members are made in the order of
    // declaration, and the controls in the base class exist before either.
    notetest::RecordedCommands commands;
    NoteSizing sizing{window, commands, menu, controls, view, row};
};

struct CommandCase {
    std::string name;
    std::function<void(NoteSizing&)> run;
    // The calls expected at the desk, in order, as the recorder writes them.
    std::vector<std::string> calls;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class DeskSizeCommand : public NoteSizingTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DeskSizeCommand, AsksTheDeskWithThisNotesSize) {
    GetParam().run(sizing);
    EXPECT_EQ(commands.calls, GetParam().calls);
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 150, 70}));  // the desk sizes the notes
}

// The combined commands make two calls, and the order matters: the notes get their common size
// first and are then arranged from number 1. Columns are given the width of 150, rows the height
// of 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeskSizeCommand,
    ::testing::Values(
        CommandCase{"SameSize", [](NoteSizing& s) { s.sameSize(); }, {"allSize 150x70"}},
        CommandCase{"SameWidth", [](NoteSizing& s) { s.sameWidth(); }, {"widths 150"}},
        CommandCase{"SameHeight", [](NoteSizing& s) { s.sameHeight(); }, {"heights 70"}},
        CommandCase{"WidthInColumns",
                    [](NoteSizing& s) { s.widthInColumns(); },
                    {"widths 150", "columns 150 from 1"}},
        CommandCase{"HeightInRows",
                    [](NoteSizing& s) { s.heightInRows(); },
                    {"heights 70", "rows 70 from 1"}},
        CommandCase{"SizeInColumns",
                    [](NoteSizing& s) { s.sizeInColumns(); },
                    {"allSize 150x70", "columns 150 from 1"}},
        CommandCase{"SizeInRows",
                    [](NoteSizing& s) { s.sizeInRows(); },
                    {"allSize 150x70", "rows 70 from 1"}}),
    test::CaseName());

// The position stays at 100,100 and the desk hears nothing, as this command concerns one note.
TEST_F(NoteSizingTest, AStandardSizeSizesTheNoteAndChecksItsItem) {
    sizing.standardSize(notesizes::SizeMark::Large);
    const notelayout::Size large = notesizes::standardSize(notesizes::SizeMark::Large);
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, large.width, large.height}));
    EXPECT_TRUE(menu.items().largeSizeItem.checked());
    EXPECT_FALSE(menu.items().smallSizeItem.checked());
    EXPECT_TRUE(commands.calls.empty());
}

// A template would set its own width again in the next layout pass, so it has to go before 200 can
// last. Label, row and column text are all cleared, and the height stays at 70.
TEST_F(NoteSizingTest, ACommonWidthReleasesTheTemplateAndKeepsTheHeight) {
    templateLabel.setCaption("2");
    row.NoteTemplate = 2;
    column.setText("a");
    sizing.takeCommonSize(notesizes::allWidths(200));
    EXPECT_EQ(templateLabel.caption(), "0");
    EXPECT_EQ(row.NoteTemplate, 0);
    EXPECT_TRUE(column.text().empty());
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 200, 70}));
    EXPECT_TRUE(menu.items().sameWidthItem.checked());
}

TEST_F(NoteSizingTest, ACommonSizeEndsTheFitToThePicture) {
    picture.setPicture(ui::Picture::fromBitmapFile(notetest::bitmap(40, 20, 'B')));
    view.switchView();
    view.toggleFitPicture();
    // Without the fit in force, the check below that it has ended would pass without proving
    // anything.
    ASSERT_TRUE(menu.items().fitPictureItem.checked());
    sizing.takeCommonSize(notesizes::allSame(160, 80));
    EXPECT_FALSE(menu.items().fitPictureItem.checked());
    EXPECT_TRUE(strip.visible());
    EXPECT_EQ(window.bounds(), (ui::Rect{100, 100, 160, 80}));
    EXPECT_TRUE(menu.items().sameSizeItem.checked());
}

}  // namespace
}  // namespace zelpa
