// The note window driven through the toolkit model the way the desk and the user drive it:
// pasted by the desk, laid out, switched between its views and closed.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "notes/BareDeskFixture.h"
#include "notes/NoteWindow.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/FormDump.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

using notetest::kColour2;
using notetest::Stored;

// Pastes whole notes through a bare desk and follows them until they close. A note loads its row,
// text and picture at the paste, works on its own copy, and writes row and files back when it
// closes, so tests prepare files and settings first and read the desk's table last. Between the
// two they use clicks, keys and resizes and look at the controls through a probe. One case takes a
// note through the saved store into a second desk.
class NoteWindowTest : public notetest::BareDeskFixture {};

// ---- the layout pass

struct LayoutCase {
    std::string name;
    // The row the note is pasted from; by default it lies at 100,100 with 180x60.
    Stored stored{};
    void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

    int pictureW = 0, pictureH = 0;  // a picture file when not 0
    // The cases that set this also store the note in picture view, where the menu item is enabled.
    bool fit = false;                // fit to picture switched on after the paste
    int resizeW = 0, resizeH = 0;    // a resize by a command when not 0
    // The window's size after the pass, which differs from the size asked for when the minimum, a
    // template or the fit decides.
    int expectedW, expectedH;
    ui::Rect memo1;
    // Left empty, the case expects the picture to be hidden.
    std::optional<ui::Rect> image1{};
};

class LayoutPass : public NoteWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutPass, SizesAndColumnsAfterThePass) {
    const LayoutCase& c = GetParam();
    // The file must be there before the paste, which is when the note loads its picture.
    if (c.pictureW) writePicture(7, c.pictureW, c.pictureH);
    NoteWindow& note = paste(7, c.stored);
    // The fit is switched on before the resize, so the resize has to meet a note that already
    // follows its picture.
    if (c.fit) NoteWindowProbe(note).menu.fitPictureItem.click();
    if (c.resizeW) note.setBounds({note.left(), note.top(), c.resizeW, c.resizeH});

    EXPECT_EQ(note.bounds(), (ui::Rect{c.stored.x, c.stored.y, c.expectedW, c.expectedH}));
    EXPECT_EQ(NoteWindowProbe(note).notePanel.bounds(), (ui::Rect{0, 0, c.expectedW, c.expectedH}));
    // In picture view the text area is expected with width 0, its left, top and height unchanged.
    EXPECT_EQ(NoteWindowProbe(note).textArea.bounds(), c.memo1);
    // The strip follows the bottom edge whatever the size.
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.bounds(),
              (ui::Rect{4, c.expectedH - 15, 13, 12}));
    EXPECT_EQ(NoteWindowProbe(note).viewIndicator.bounds(),
              (ui::Rect{4, c.expectedH - 29, 13, 13}));
    EXPECT_EQ(NoteWindowProbe(note).stripEdge.height(), c.expectedH);
    if (c.image1) {
        EXPECT_TRUE(NoteWindowProbe(note).pictureImage.visible());
        EXPECT_EQ(NoteWindowProbe(note).pictureImage.bounds(), *c.image1);
    } else {
        EXPECT_FALSE(NoteWindowProbe(note).pictureImage.visible());
    }
}

// The text area takes the window less 27 across and 8 down, so the minimum of 73x42 leaves 46x34.
// Template 2 puts a column of 60 at 23 and the text one pixel after it, at 84, which leaves 240 -
// 84 - 4 = 152. A fit works the other way round: a picture of 100x50 gives 127x58. One of 20x10
// would give 47x18, is raised to the minimum, and is then shown at 46x34.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutPass,
    ::testing::Values(LayoutCase{.name = "ResizedBelowTheMinimumSnapsTo73x42",
                                 .resizeW = 50,
                                 .resizeH = 20,
                                 .expectedW = 73,
                                 .expectedH = 42,
                                 .memo1 = {23, 4, 46, 34}},
                      LayoutCase{.name = "WidthAloneBelowTheMinimum",
                                 .resizeW = 60,
                                 .resizeH = 90,
                                 .expectedW = 73,
                                 .expectedH = 90,
                                 .memo1 = {23, 4, 46, 82}},
                      LayoutCase{.name = "TextAreaEndsFourPixelsAboveTheBottom",
                                 .resizeW = 250,
                                 .resizeH = 120,
                                 .expectedW = 250,
                                 .expectedH = 120,
                                 .memo1 = {23, 4, 223, 112}},
                      LayoutCase{.name = "Template2ResizedReturnsToTheTemplateSize",
                                 .stored = {.tpl = 2},
                                 .resizeW = 400,
                                 .resizeH = 300,
                                 .expectedW = 240,
                                 .expectedH = 100,
                                 .memo1 = {84, 4, 152, 92}},
                      LayoutCase{.name = "FitToA20x10PictureGives73x42",
                                 .stored = {.image = 1},
                                 .pictureW = 20,
                                 .pictureH = 10,
                                 .fit = true,
                                 .expectedW = 73,
                                 .expectedH = 42,
                                 .memo1 = {23, 4, 0, 34},
                                 .image1 = ui::Rect{23, 4, 46, 34}},
                      LayoutCase{.name = "FitToALargePictureTakesItsOwnSize",
                                 .stored = {.image = 1},
                                 .pictureW = 100,
                                 .pictureH = 50,
                                 .fit = true,
                                 .expectedW = 127,
                                 .expectedH = 58,
                                 .memo1 = {23, 4, 0, 50},
                                 .image1 = ui::Rect{23, 4, 100, 50}},
                      LayoutCase{.name = "FitToPictureIgnoresAResize",
                                 .stored = {.image = 1},
                                 .pictureW = 100,
                                 .pictureH = 50,
                                 .fit = true,
                                 .resizeW = 300,
                                 .resizeH = 300,
                                 .expectedW = 127,
                                 .expectedH = 58,
                                 .memo1 = {23, 4, 0, 50},
                                 .image1 = ui::Rect{23, 4, 100, 50}},
                      LayoutCase{.name = "StretchedPictureTakesTheTextArea",
                                 .stored = {.image = 1},
                                 .pictureW = 20,
                                 .pictureH = 10,
                                 .expectedW = 180,
                                 .expectedH = 60,
                                 .memo1 = {23, 4, 0, 52},
                                 .image1 = ui::Rect{23, 4, 153, 52}}),
    test::CaseName());

// A pasted M-size note in text view, compared with tests/data/forms/NoteWindow.txt; the
// same note with template 1 with tests/data/forms/NoteWindowTemplate.txt.
TEST_F(NoteWindowTest, MatchesTheReviewedLayout) {
    test::expectFormMatches(paste(7, {}), "NoteWindow");
    test::expectFormMatches(paste(8, {.tpl = 1}), "NoteWindowTemplate");
}

// ---- colours

struct TextColourCase {
    std::string name;
    std::int32_t colour;
    // The second colour is shared by the number label and the template column.
    ui::Colour text, secondary;
};
void PrintTo(const TextColourCase& c, std::ostream* os) {
    *os << c.name;
}

class NoteTextColours : public NoteWindowTest,
                        public ::testing::WithParamInterface<TextColourCase> {};

TEST_P(NoteTextColours, TheNoteColourChoosesTextAndNumberColours) {
    NoteWindow& note = paste(9, {.colour = GetParam().colour});
    EXPECT_EQ(NoteWindowProbe(note).textArea.font().colour, GetParam().text);
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.font().colour, GetParam().secondary);
    EXPECT_EQ(NoteWindowProbe(note).numberLabel.font().colour, GetParam().secondary);
}

// Red is in the low byte and blue in the high one, as the case names show. Pure red takes white
// text although one of its channels is full, while yellow takes black.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteTextColours,
    ::testing::Values(TextColourCase{"DarkBlueGetsWhiteTextAndSilverNumber", 0xA00000,
                                     ui::colours::White, ui::colours::Silver},
                      TextColourCase{"YellowGetsBlackTextAndGreyNumber", 0x00FFFF,
                                     ui::colours::Black, ui::colours::Grey},
                      TextColourCase{"PureRedGetsWhiteText", 0x0000FF, ui::colours::White,
                                     ui::colours::Silver}),
    test::CaseName());

TEST_F(NoteWindowTest, AStoredColourOfZeroKeepsThePanelColour) {
    NoteWindow& note = paste(5, {.colour = 0, .panel = 0x80FFFF});
    // A resize runs the layout pass again, and the pass must not paint the stored 0 over the
    // panel's colour either.
    note.setBounds({100, 100, 200, 80});
    EXPECT_EQ(NoteWindowProbe(note).notePanel.colour(), 0x80FFFF);
    EXPECT_EQ(NoteWindowProbe(note).textArea.colour(), 0x80FFFF);
}

// The value is out of range for painting, so all three surfaces take colour two. The close must
// write the stored number back as it was, not the colour shown in its place.
TEST_F(NoteWindowTest, AColourAboveTheValidRangePaintsColourTwoAndIsKept) {
    NoteWindow& note = paste(5, {.colour = 0x03000000, .panel = 0x80FFFF});
    EXPECT_EQ(NoteWindowProbe(note).notePanel.colour(), kColour2);
    EXPECT_EQ(NoteWindowProbe(note).textArea.colour(), kColour2);
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.colour(), kColour2);
    EXPECT_TRUE(note.close());
    EXPECT_EQ(desk.NoteTable[5].NoteColor, 0x03000000);
}

// ---- views

TEST_F(NoteWindowTest, DoubleClickSwitchesToPictureViewAndBack) {
    // Written before the paste, so the note has a picture to show on its indicator while it is
    // still in text view.
    writePicture(6, 20, 10);
    NoteWindow& note = paste(6, {.w = 200, .h = 100});
    EXPECT_FALSE(NoteWindowProbe(note).pictureImage.visible());
    EXPECT_EQ(NoteWindowProbe(note).viewIndicator.picture(),
              NoteWindowProbe(note).pictureImage.picture());  // text view shows the picture
    EXPECT_EQ(NoteWindowProbe(note).notePanel.hint(), sj("付箋番号：6番　テキスト"));

    // The number label answers a double click as the panel does; the way back further down goes
    // through the panel.
    NoteWindowProbe(note).numberLabel.dblClick();
    EXPECT_TRUE(NoteWindowProbe(note).pictureImage.visible());
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteShowImage, 1);
    EXPECT_TRUE(NoteWindowProbe(note).menu.fitPictureItem.enabled());
    EXPECT_EQ(NoteWindowProbe(note).notePanel.hint(), sj("付箋番号：6番　イメージ"));
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.colour(), ui::colours::White);
    EXPECT_EQ(NoteWindowProbe(note).viewIndicator.picture(),
              icons.blank);  // no text behind the picture
    NoteWindowProbe(note).textArea.userEdit("memo", 4);
    // The resize brings a layout pass, after which the indicator must show that there is now text
    // behind the picture.
    note.setBounds({100, 100, 150, 70});
    EXPECT_EQ(NoteWindowProbe(note).viewIndicator.picture(), icons.withText);

    // 20 + 27 and 10 + 8 give 47x18, so the minimum of 73x42 applies.
    NoteWindowProbe(note).menu.fitPictureItem.click();  // fit to picture
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 73, 42}));
    EXPECT_FALSE(NoteWindowProbe(note).stripEdge.visible());
    NoteWindowProbe(note).notePanel.dblClick();
    EXPECT_FALSE(NoteWindowProbe(note).pictureImage.visible());
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteShowImage, 0);
    EXPECT_FALSE(NoteWindowProbe(note).menu.fitPictureItem.enabled());
    EXPECT_TRUE(NoteWindowProbe(note)
                    .menu.fitPictureItem.checked());  // the check mark survives the text view
    // The strip's edge is back although the fit is still checked: in text view the fit has no
    // effect on the layout.
    EXPECT_TRUE(NoteWindowProbe(note).stripEdge.visible());
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.colour(), ui::colours::BtnFace);
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 150, 70}));  // the text view's size
}

// The picture file exists, so the template alone is the reason for staying in text view. The
// window keeps 200x90, the size of template 1.
TEST_F(NoteWindowTest, DoubleClickOnANoteWithATemplateStaysInTextView) {
    writePicture(8, 20, 10);
    NoteWindow& note = paste(8, {.tpl = 1});
    NoteWindowProbe(note).notePanel.dblClick();
    EXPECT_FALSE(NoteWindowProbe(note).pictureImage.visible());
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteShowImage, 0);
    EXPECT_FALSE(NoteWindowProbe(note).menu.fitPictureItem.enabled());
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 200, 90}));
}

// Builds the window without pasting it, to see what the constructor alone sets. The window stays
// hidden, and the desk's current note is still 5 afterwards.
TEST_F(NoteWindowTest, ANewWindowTakesTheNumberItIsGivenAndStartsEmptyInTextView) {
    // The desk's current note is another one: the number comes from the paste alone.
    DeskState state = desk.deskState();
    // The state is a copy, so the change reaches the desk only with setDeskState.
    state.CurrentNote = 5;
    desk.setDeskState(state);
    NoteRow row;
    row.NoteTemplate = 2;
    NoteWindow note(toolkit, desk, commands, icons, 12, row);
    EXPECT_EQ(note.number(), 12);
    EXPECT_EQ(NoteWindowProbe(note).numberLabel.caption(), "12");
    EXPECT_EQ(note.templateLabelNumber(), 2);
    EXPECT_EQ(desk.deskState().CurrentNote, 5);
    EXPECT_EQ(NoteWindowProbe(note).DataDir, dataDir.path());
    EXPECT_EQ(NoteWindowProbe(note).SetColor2, kColour2);
    EXPECT_EQ(NoteWindowProbe(note).notePanel.hint(), sj("付箋番号：12番　テキスト"));
    EXPECT_FALSE(NoteWindowProbe(note).menu.fitPictureItem.enabled());
    EXPECT_FALSE(NoteWindowProbe(note).menu.fitPictureItem.checked());
    EXPECT_TRUE(NoteWindowProbe(note).menu.smallSizeItem.checked());
    EXPECT_FALSE(NoteWindowProbe(note).pictureImage.visible());
    // The user cannot reach or edit the column, which holds the template's labels.
    EXPECT_FALSE(NoteWindowProbe(note).templateColumn.enabled());
    EXPECT_TRUE(NoteWindowProbe(note).templateColumn.readOnly());
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.font().colour, ui::colours::Grey);
    EXPECT_EQ(NoteWindowProbe(note).textArea.maxLength(), 32000u);
    EXPECT_FALSE(note.visible());
}

TEST_F(NoteWindowTest, ActivationFollowsTheInputMethodFlagAndTheCaptureSetting) {
    desk.settings.ScreenCapture = "/usr/bin/capture";
    // The caption gives the present state and then the one a click leads to, so a stored 1 reads
    // ON→OFF.
    NoteWindow& note = paste(3, {.ime = 1});
    EXPECT_EQ(NoteWindowProbe(note).menu.imeItem.caption(), sj("日本語 ON→OFF(&W)"));
    EXPECT_TRUE(NoteWindowProbe(note).textArea.imeOpen());
    EXPECT_TRUE(NoteWindowProbe(note).menu.screenCaptureItem.enabled());
    // The key and the menu item switch the same flag: Ctrl+W takes it from 1 to 0 and the click
    // takes it back to 1, which is the value the close stores.
    NoteWindowProbe(note).textArea.keyDown('W', {.ctrl = true});
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteIme, 0);
    EXPECT_EQ(NoteWindowProbe(note).menu.imeItem.caption(), sj("日本語 OFF→ON(&W)"));
    EXPECT_FALSE(NoteWindowProbe(note).textArea.imeOpen());
    NoteWindowProbe(note).menu.imeItem.click();
    EXPECT_TRUE(NoteWindowProbe(note).textArea.imeOpen());
    EXPECT_TRUE(note.close());
    EXPECT_FALSE(NoteWindowProbe(note).textArea.imeOpen());  // closed with the note
    EXPECT_EQ(desk.NoteTable[3].NoteIme, 1);

    // Cleared before the second paste, which must find its menu item disabled.
    desk.settings.ScreenCapture.clear();
    NoteWindow& other = paste(4, {});
    EXPECT_FALSE(NoteWindowProbe(other).menu.screenCaptureItem.enabled());
    EXPECT_EQ(NoteWindowProbe(other).menu.imeItem.caption(), sj("日本語 OFF→ON(&W)"));
}

// Until the items are expected to exist, this test asks through the static menuItemsMade and
// panelOf and builds no probe object for the note. Keep that order when adding checks.
TEST_F(NoteWindowTest, APastedNoteMakesItsMenuItemsOnlyWhenAKeyOrTheMenuWantsThem) {
    desk.settings.ScreenCapture = "/usr/bin/capture";
    NoteWindow& note = paste(3, {.ime = 1});
    EXPECT_FALSE(NoteWindowProbe::menuItemsMade(note));
    // The first key offered to the note's shortcuts makes them, with the states the note
    // set meanwhile, and the key works: Ctrl+W turns Japanese input off.
    EXPECT_TRUE(note.handleShortCut('W', {.ctrl = true}));
    EXPECT_TRUE(NoteWindowProbe::menuItemsMade(note));
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteIme, 0);
    EXPECT_EQ(NoteWindowProbe(note).menu.imeItem.caption(), sj("日本語 OFF→ON(&W)"));
    EXPECT_TRUE(NoteWindowProbe(note).menu.screenCaptureItem.enabled());
    // A note opened by the right button makes them too.
    NoteWindow& other = paste(4, {});
    EXPECT_FALSE(NoteWindowProbe::menuItemsMade(other));
    NoteWindowProbe::panelOf(other).mouseUp(ui::MouseButton::Right, {}, 5, 5);
    EXPECT_TRUE(NoteWindowProbe::menuItemsMade(other));
    ASSERT_EQ(toolkit.popups.size(), 1u);
    EXPECT_EQ(toolkit.popups[0].menu, &NoteWindowProbe(other).menu.noteMenu);
}

// ---- closing

TEST_F(NoteWindowTest, ClosingAnUnchangedNoteWritesNoFilesButItsRow) {
    test::writeFile(dataDir.file("ZEL_7.TMP"), "old\nlines");  // a rewrite would make them CR LF
    NoteWindow& note = paste(7, {.x = 30, .y = 40});
    // Moves and sizes the note without touching its text, so the row has something new to store
    // while the text file has not.
    note.setBounds({35, 45, 190, 70});
    EXPECT_TRUE(note.close());
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_7.TMP")), "old\nlines");  // untouched
    // A note without a picture must not leave a picture file behind.
    EXPECT_FALSE(test::fileExists(dataDir.file("IMA_7.BMP")));
    const NoteRow& row = desk.NoteTable[7];
    EXPECT_EQ((ui::Rect{row.NoteX, row.NoteY, row.NoteW, row.NoteH}), (ui::Rect{35, 45, 190, 70}));
    EXPECT_EQ(row.NotePasted, 0);
    // The closed note is off the count of notes on screen, but it stays the desk's current note.
    EXPECT_EQ(desk.desk.NotesOnScreen, 0);
    EXPECT_EQ(desk.desk.CurrentNote, 7);
    EXPECT_FALSE(note.visible());
    EXPECT_FALSE(toolkit.attached(note));
}

TEST_F(NoteWindowTest, ATypedChangeIsSavedAsCrLfLinesInCodePage932) {
    NoteWindow& note = paste(7, {});
    // The text mixes both kinds of line break and ends without one. Each of the three lines must
    // come out with CR LF, the last one included.
    NoteWindowProbe(note).textArea.userEdit(sj("買い物\r\n牛乳\nパン"), 0);
    EXPECT_TRUE(note.close());
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_7.TMP")),
              test::crlf({sj("買い物"), sj("牛乳"), sj("パン")}));
}

TEST_F(NoteWindowTest, ClosingANoteWithAPictureSavesThePicture) {
    writePicture(7, 20, 10);
    const std::string bytes = test::readFile(dataDir.file("IMA_7.BMP"));
    NoteWindow& note = paste(7, {});
    // Removed after the paste, so the file can only be there again if the close wrote it from the
    // picture held by the note.
    files::remove(dataDir.file("IMA_7.BMP"));
    EXPECT_TRUE(note.close());
    EXPECT_EQ(test::readFile(dataDir.file("IMA_7.BMP")), bytes);
    EXPECT_FALSE(test::fileExists(dataDir.file("ZEL_7.TMP")));
}

TEST_F(NoteWindowTest, ASaveThatFailsIsReportedAndTheNoteStaysOpenUntilARetryWorks) {
    // The directory does not exist yet. The paste still works; it is the save at the close that
    // fails.
    desk.desk.DataDir = dataDir.file("gone/");
    NoteWindow& note = paste(7, {});
    NoteWindowProbe(note).textArea.userEdit("keep me", 0);
    std::string message;
    try {
        // The same write is made to fail here first, so the expected message is the one this
        // system gives for it and no wording is fixed in the test.
        files::writeAll(dataDir.file("gone/ZEL_7.TMP"), "");
    } catch (const Error& e) {
        message = cp932::toUtf8(e.message());
    }
    // If the write had worked there would be no message, and the rest of the test would have
    // nothing to prove.
    ASSERT_FALSE(message.empty());
    toolkit.sys.expectError(message);
    // A failed save must stop the close before the row is written and before the window goes, or
    // the typed text would be lost.
    EXPECT_FALSE(note.close());
    EXPECT_TRUE(note.visible());
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), "keep me");
    EXPECT_EQ(desk.NoteTable[7].NotePasted, 1);  // the row is not written yet

    // With the directory in place the same close goes through, and the text typed before the
    // failure is what reaches the file.
    files::createDirectories(dataDir.file("gone/"));
    EXPECT_TRUE(note.close());
    EXPECT_EQ(test::readFile(dataDir.file("gone/ZEL_7.TMP")), "keep me\r\n");
    EXPECT_EQ(desk.NoteTable[7].NotePasted, 0);
}

TEST_F(NoteWindowTest, ANoteStoredInPictureViewComesBackInPictureViewAfterARestart) {
    writePicture(7, 40, 30);
    NoteWindow& note = paste(7, {.x = 50, .y = 60, .w = 200, .h = 90});
    NoteWindowProbe(note).notePanel.dblClick();
    EXPECT_TRUE(note.close());
    // The close has only updated the table in memory; this puts it where the second desk can load
    // it.
    desk.saveStore();

    // Stands for the program after a restart. It takes the settings and directories over before
    // loadStore and gets the note's row from the store alone.
    DeskCore next{toolkit.sys};
    next.settings = desk.settings;
    next.desk.DataDir = dataDir.path();
    next.desk.ProgDir = dataDir.path();
    next.loadStore();
    EXPECT_EQ(next.NoteTable[7].NoteShowImage, 1);
    // Pasted from the second desk. The bounds checked below are the stored 50,60 with 200x90 and
    // not the fixture's 100,100 with 180x60, so they come from the loaded row.
    NoteWindow& again = paste(7, {}, &next);
    EXPECT_TRUE(NoteWindowProbe(again).pictureImage.visible());
    EXPECT_EQ(NoteWindowProbe(again).NoteRow.NoteShowImage, 1);
    EXPECT_EQ(NoteWindowProbe(again).templateLabel.colour(), ui::colours::White);
    EXPECT_EQ(NoteWindowProbe(again).notePanel.hint(), sj("付箋番号：7番　イメージ"));
    EXPECT_EQ(again.bounds(), (ui::Rect{50, 60, 200, 90}));
    EXPECT_EQ(NoteWindowProbe(again).pictureImage.bounds(), (ui::Rect{23, 4, 173, 82}));
    // Its text view has the picture view's size.
    EXPECT_EQ(NoteWindowProbe(again).TextViewWidth, 200);
    EXPECT_EQ(NoteWindowProbe(again).TextViewHeight, 90);
}

// ---- what a screen reader says

// The note and its text area are read out by number, the window with the first line of
// what the note says, and the window's name follows the user's typing.
TEST_F(NoteWindowTest, AScreenReaderHearsTheNumberAndTheFirstLine) {
    // Written before the paste, which reads it. The blanks around the first line must not appear
    // in the name.
    test::writeFile(workFile(7), sj("  買い物  \r\n牛乳\r\n"));
    NoteWindow& note = paste(7, {});
    EXPECT_EQ(note.accessibleName(), sj("付箋 7 買い物"));
    EXPECT_EQ(NoteWindowProbe(note).textArea.accessibleName(), sj("付箋 7"));
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.accessibleName(), sj("付箋 7 テンプレート項目"));

    NoteWindowProbe(note).textArea.userInput(sj("電話\r\n牛乳\r\n"));
    EXPECT_EQ(note.accessibleName(), sj("付箋 7 電話"));
    // With no text left the name is the number alone, without a blank after it.
    NoteWindowProbe(note).textArea.userInput(std::string());
    EXPECT_EQ(note.accessibleName(), sj("付箋 7"));
    EXPECT_EQ(paste(8, {}).accessibleName(), sj("付箋 8"));
}

// The note's size commands reach the desk through the commands it was pasted with.
TEST_F(NoteWindowTest, DeskCommandsGetThisNotesSize) {
    NoteWindow& note = paste(3, {.w = 190, .h = 80});
    ui::Memo& text = NoteWindowProbe(note).textArea;
    // Ctrl with N and B asks the desk for notes and passes no size; A, O and G pass this note's
    // 190x80, its width and its height.
    for (char k : {'N', 'B', 'A', 'O', 'G'}) {
        text.keyDown(static_cast<std::uint16_t>(k), {.ctrl = true});
    }
    EXPECT_EQ(commands.calls,
              (std::vector<std::string>{"pasteNew", "pasteByNumber", "allSize 190x80", "widths 190",
                                        "heights 80"}));
    // Emptied so that the next comparison sees the calls of the Alt keys alone.
    commands.calls.clear();
    // The four arrangements on Alt and their letter: equalize, then tile from the start.
    for (char k : {'W', 'T', 'V', 'A'}) {
        text.keyDown(static_cast<std::uint16_t>(k), {.alt = true});
    }
    EXPECT_EQ(commands.calls,
              (std::vector<std::string>{"widths 190", "columns 190 from 1", "heights 80",
                                        "rows 80 from 1", "allSize 190x80", "columns 190 from 1",
                                        "allSize 190x80", "rows 80 from 1"}));
    // The desk must hear of the close through the same commands, as the last call.
    note.close();
    EXPECT_EQ(commands.calls.back(), "closed");
}

}  // namespace
}  // namespace zelpa
