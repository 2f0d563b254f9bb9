// The paste operation (NotePasting) on the real desk window: where a note goes, what it
// is built from, which number it takes, and the templates given to the pasted notes.
#include "DeskFixture.h"
#include "support/NoteWindowProbe.h"

namespace zelpa {
namespace {

TEST_F(DeskWindowTest, NotesNeverPlacedOpenBesideTheDeskCascadingAndKeepWhereTheyWent) {
    // A new store: every note at (0, 0), like the desk at first.
    test::writeFile(settingsDir.file("ZELPA.INI"),
                    sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\nIcon X=100\r\n");
    // There is no ZELPA.DAT in the data directory, so the start announces that it makes a new one.
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    test::probe(d).pasteNewItem.click();
    test::probe(d).pasteNewItem.click();
    ASSERT_NE(d.pastedNote(2), nullptr);
    // Note 1 opens 39 to the right of the desk's Icon X of 100, and note 2 goes 20 further right
    // and 20 down: 139 + 20 = 159 and 0 + 20 = 20.
    EXPECT_EQ(d.pastedNote(1)->bounds(), (ui::Rect{139, 0, 180, 60}));
    EXPECT_EQ(d.pastedNote(2)->bounds(), (ui::Rect{159, 20, 180, 60}));
    // Peeled, note 1 keeps where it went; a stored position is used as it is.
    d.pastedNote(1)->close();
    EXPECT_EQ(d.core().NoteTable[1].NoteX, 139);
    // X is 0 but Y is not. Only a row with both at 0 counts as never placed, so note 3 must open
    // at (0, 5) and not beside the desk.
    d.core().NoteTable[3].NoteX = 0;
    d.core().NoteTable[3].NoteY = 5;
    // The first click takes number 1 again, the lowest free one, and the second takes 3 because 2
    // is still on the screen.
    test::probe(d).pasteNewItem.click();
    test::probe(d).pasteNewItem.click();
    EXPECT_EQ(d.pastedNote(1)->bounds(), (ui::Rect{139, 0, 180, 60}));
    EXPECT_EQ(d.pastedNote(3)->bounds(), (ui::Rect{0, 5, 180, 60}));
}

// Note 1 is built from a row with a template and the font in the settings, note 2 from a work file
// and a row that the test leaves as the fixture made it.
TEST_F(DeskWindowTest, PasteBuildsTheNoteFromItsRowAndFiles) {
    writeSettings({"Font Name=Serif", "Font Size=14", "Font Bold=1"});
    writeIndex([](DeskCore& c) {
        NoteRow& r = c.NoteTable[1];
        // This replaces the whole row. Fields not named here go back to their defaults and do not
        // keep what the fixture's index had.
        r = {.NoteX = 50,
             .NoteY = 60,
             .NoteW = 200,
             .NoteH = 90,
             .NoteTemplate = 1,
             .NoteColor = 0xC0C0FF};
    });
    test::writeFile(dataDir.file("ZEL_2.TMP"), "xyz\r\n");
    DeskWindow& d = start();
    test::probe(d).pasteNewItem.click();
    NoteWindow* one = d.pastedNote(1);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->visible());
    EXPECT_EQ(one->bounds(), (ui::Rect{50, 60, 200, 90}));
    EXPECT_EQ(NoteWindowProbe(*one).templateColumn.text(), "AB\r\nC");
    EXPECT_EQ(NoteWindowProbe(*one).templateColumn.selStart(), 1u);
    EXPECT_EQ(NoteWindowProbe(*one).numberLabel.caption(), "1");
    EXPECT_EQ(NoteWindowProbe(*one).templateLabel.caption(), "1");
    EXPECT_EQ(NoteWindowProbe(*one).notePanel.font().name, "Serif");
    EXPECT_EQ(NoteWindowProbe(*one).notePanel.font().size, 14);
    EXPECT_TRUE(NoteWindowProbe(*one).notePanel.font().style.bold);
    EXPECT_EQ(d.core().desk.NotesOnScreen, 1);

    test::probe(d).pasteNewItem.click();
    NoteWindow* two = d.pastedNote(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(NoteWindowProbe(*two).textArea.text(), "xyz");
    EXPECT_EQ(NoteWindowProbe(*two).templateColumn.text(), "");
    EXPECT_EQ(NoteWindowProbe(*two).notePanel.colour(), 0xC0C0FF);
    // The window table is indexed by the note's number itself, without a shift by one.
    EXPECT_EQ(test::probe(d).noteWindows()[2], two);
    // The views show the desk's indicators.
    EXPECT_EQ(test::probe(d).noteIcons().withText, deskpictures::linedPage());
}

TEST_F(DeskWindowTest, ABrokenPictureIsOfferedForDeletionAndTheNoteIsPastedAnyway) {
    DeskWindow& d = ready();
    test::writeFile(dataDir.file("IMA_1.BMP"), "not a bitmap");
    // With Yes the file is deleted. APictureTheToolkitCannotDrawGetsTheFileErrorQuestion below
    // answers No to the same question and keeps it. In both cases the note is pasted without a
    // picture.
    toolkit.sys.expectMessage("ｲﾒｰｼﾞﾌｧｲﾙの異常で開けません。この作業ﾌｧｲﾙを削除しますか？",
                              MessageResult::Yes);
    test::probe(d).pasteNewItem.click();
    ASSERT_NE(d.pastedNote(1), nullptr);
    EXPECT_TRUE(NoteWindowProbe(*d.pastedNote(1)).pictureImage.picture().empty());
    EXPECT_FALSE(test::fileExists(dataDir.file("IMA_1.BMP")));
    // The recorded title is in code page 932, so the literal has to go through sj() before it is
    // compared. The text given to expectMessage is not converted.
    EXPECT_EQ(toolkit.sys.messages.back().title, sj("ﾌｧｲﾙｴﾗｰ"));
    EXPECT_EQ(toolkit.sys.beeps.back(), Beep::Asterisk);
    // The question deletes: Enter alone must not answer it.
    EXPECT_TRUE(toolkit.sys.messages.back().secondButtonDefault);
}

// One run of paste new. For APeeledNoteIsTakenAgain, notes 1 to 5 are pasted and 2 is peeled, so
// the next paste must give 2 and leave 5 - 1 + 1 = 5 notes on the screen.
struct PasteNewCase {
    std::string name;
    int pasteFirst;         // notes 1 to this pasted by paste new
    std::vector<int> peel;  // then these peeled
    int expected;
};
// GoogleTest finds this by its name and shows the case's name when a case fails, where it would
// otherwise print the raw bytes of the struct.
void PrintTo(const PasteNewCase& c, std::ostream* os) {
    *os << c.name;
}

class PasteNew : public DeskWindowTest, public ::testing::WithParamInterface<PasteNewCase> {};

TEST_P(PasteNew, PastesTheLowestFreeNumber) {
    const PasteNewCase& c = GetParam();
    DeskWindow& d = ready();
    for (int i = 0; i < c.pasteFirst; ++i) test::probe(d).pasteNewItem.click();
    // close() must free the number at once, because the paste that follows is expected to take it
    // again.
    for (int n : c.peel) d.pastedNote(n)->close();
    d.core().desk.CurrentNote = 37;  // paste new starts from 0 whatever is current
    test::probe(d).pasteNewItem.click();
    ASSERT_NE(d.pastedNote(c.expected), nullptr);
    EXPECT_TRUE(d.pastedNote(c.expected)->visible());
    EXPECT_EQ(d.core().NoteTable[static_cast<std::size_t>(c.expected)].NotePasted, 1);
    EXPECT_EQ(d.core().desk.NotesOnScreen, c.pasteFirst - static_cast<int>(c.peel.size()) + 1);
}

// The cases cover a plain run, the last number there is (100) and a gap left by a peeled note. The
// names become parts of test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PasteNew,
                         ::testing::Values(PasteNewCase{"OneToThreeGiveFour", 3, {}, 4},
                                           PasteNewCase{"OneToNinetyNineGiveHundred", 99, {}, 100},
                                           PasteNewCase{"APeeledNoteIsTakenAgain", 5, {2}, 2}),
                         test::CaseName());

TEST_F(DeskWindowTest, WithAllHundredPastedOnlyTheStopBeep) {
    DeskWindow& d = ready();
    for (int i = 0; i < 100; ++i) test::probe(d).pasteNewItem.click();
    ASSERT_EQ(pastedNumbers().size(), 100u);
    // Drops what the start and the hundred pastes recorded, so the comparison below sees only the
    // beeps of the 101st click.
    toolkit.sys.beeps.clear();
    test::probe(d).pasteNewItem.click();
    EXPECT_EQ(toolkit.sys.beeps, std::vector<Beep>{Beep::Hand});
    EXPECT_TRUE(toolkit.dialogs.empty());
    EXPECT_EQ(d.core().desk.NotesOnScreen, 100);
}

TEST_F(DeskWindowTest, AStartOutsideTheRangeGivesTheRangeMessage) {
    ready();
    // The beeps are not cleared in this test. The list compared at the end therefore also shows
    // that the start made none and that the two come in this order.
    toolkit.expectDialog(kRangeMessage);
    pasteAt(101);
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_EQ(toolkit.dialogs.back().kind, ui::DialogKind::Warning);
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Asterisk, Beep::Question}));
}

TEST_F(DeskWindowTest, PasteByNumberFiveWhileFiveIsPastedPastesSix) {
    DeskWindow& d = ready();
    expectNumberDialog(5, 120, 80);
    test::probe(d).pasteByNumberItem.click();
    EXPECT_EQ(pastedNumbers(), std::vector<int>{5});
    // The dialog gives 5 again, but 5 is on the screen, so the search goes upwards and takes 6.
    // The other two numbers are where the dialog was left, and the desk must remember the latest
    // pair, 130 and 90.
    expectNumberDialog(5, 130, 90);
    test::probe(d).pasteByNumberItem.click();
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{5, 6}));
    EXPECT_EQ(test::probe(d).lastQuestionX(), 130);
    EXPECT_EQ(test::probe(d).lastQuestionY(), 90);

    // Cancelled: the current note comes back and nothing is pasted.
    d.core().desk.CurrentNote = 9;
    // An empty answer stands for a cancelled dialog. Note 9 was made current just before, so a
    // command that moved the current note and did not put it back would be noticed.
    expectNumberDialog(std::nullopt);
    test::probe(d).pasteByNumberItem.click();
    EXPECT_EQ(d.core().desk.CurrentNote, 9);
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{5, 6}));
}

// ---- commands on all notes

TEST_F(DeskWindowTest, ReapplyingTemplatesGivesPastedNotesTheNewSizeColumnAndColour) {
    writeSettings();
    writeIndex([](DeskCore& c) {
        c.NoteTable[1].NoteTemplate = 1;
        c.NoteTable[1].NoteW = 200;
        c.NoteTable[1].NoteH = 90;
    });
    DeskWindow& d = start();
    test::probe(d).pasteNewItem.click();  // note 1, template 1
    test::probe(d).pasteNewItem.click();  // note 2, no template
    ASSERT_EQ(d.pastedNote(1)->bounds(), (ui::Rect{1, 2, 200, 90}));
    const ui::Rect twoBefore = d.pastedNote(2)->bounds();

    // The template file changes on disk while the desk runs. readTemplates() has to come before
    // reapplyTemplates(), or the old sizes would still be in the table when the notes are done.
    test::writeFile(progDir.file("DEFAULT.TPL"), templateFile(260, 120));
    test::probe(d).readTemplates();
    test::probe(d).reapplyTemplates();
    NoteWindow* one = d.pastedNote(1);
    EXPECT_EQ(one->bounds(), (ui::Rect{1, 2, 260, 120}));
    // The parts follow the new size of 260 by 120. Both are 120 - 4 - 4 = 112 high. The column
    // ends at 23 + 40 = 63, the text starts at 64, and its width of 192 brings it to 256, which
    // leaves 4 at the right edge.
    EXPECT_EQ(NoteWindowProbe(*one).templateColumn.bounds(), (ui::Rect{23, 4, 40, 112}));
    EXPECT_EQ(NoteWindowProbe(*one).textArea.bounds(), (ui::Rect{64, 4, 192, 112}));
    EXPECT_EQ(NoteWindowProbe(*one).templateColumn.text(), "AB\r\nC");
    // 12648447 is 0xC0FFFF. The template's colour must go into the row as well as onto the panel,
    // so that it is still there when the note is pasted again.
    EXPECT_EQ(d.core().NoteTable[1].NoteColor, 12648447);
    EXPECT_EQ(NoteWindowProbe(*one).notePanel.colour(), 12648447);
    EXPECT_EQ(d.pastedNote(2)->bounds(), twoBefore);
}

// ---- one copy per directory, leftovers, and saves that fail

TEST_F(DeskWindowTest, AWorkFileLongerThanANoteIsCutAndTheUserIsTold) {
    DeskWindow& d = ready();
    const std::string path = dataDir.file("ZEL_1.TMP");
    // 40000 bytes without a line end, so the cut has to fall inside a line. The first 32000 stay
    // in the note and the other 8000 are what the message warns about.
    test::writeFile(path, std::string(40000, 'a'));  // one line, no line end
    toolkit.sys.expectMessage("作業ﾌｧｲﾙ " + path +
                              " は付箋に入りきりません。\r\n先頭の 32000 ﾊﾞｲﾄだけを読み込みました。"
                              "残りは付箋を保存すると消えます。");
    test::probe(d).pasteNewItem.click();
    ASSERT_NE(d.pastedNote(1), nullptr);
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).textArea.text(), std::string(32000, 'a'));
}

TEST_F(DeskWindowTest, APictureTheToolkitCannotDrawGetsTheFileErrorQuestion) {
    DeskWindow& d = ready();
    // The file is a proper bitmap this time and it is the toolkit that fails. The user gets the
    // same question as for a broken file, so answering No must leave the picture on disk.
    toolkit.drawsPictures = false;
    test::writeFile(dataDir.file("IMA_1.BMP"), deskpictures::deskIcon().bytes());
    toolkit.sys.expectMessage("ｲﾒｰｼﾞﾌｧｲﾙの異常で開けません。この作業ﾌｧｲﾙを削除しますか？",
                              MessageResult::No);
    test::probe(d).pasteNewItem.click();
    ASSERT_NE(d.pastedNote(1), nullptr);
    EXPECT_TRUE(NoteWindowProbe(*d.pastedNote(1)).pictureImage.picture().empty());
    EXPECT_TRUE(test::fileExists(dataDir.file("IMA_1.BMP")));
}

}  // namespace
}  // namespace zelpa
