// Which template a note uses: the template label, the template keys and menu items, the
// release, and a template file that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notes/BareDeskFixture.h"
#include "notes/NoteWindow.h"
#include "platform/Error.h"
#include "platform/text/Cp932.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"
#include "templates/TemplateFile.h"

namespace zelpa {
namespace {

using test::sj;

class NoteTemplateChoiceTest : public notetest::BareDeskFixture {};

TEST_F(NoteTemplateChoiceTest, ATemplateGivesItsColumnSizeAndColourAtActivation) {
    NoteWindow& note = paste(4, {.colour = 0xA00000, .tpl = 1});
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 200, 90}));
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.bounds(), (ui::Rect{23, 4, 40, 82}));
    EXPECT_EQ(NoteWindowProbe(note).textArea.bounds(), (ui::Rect{64, 4, 132, 82}));
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.text(), "A\r\nB");
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.selStart(), 1u);
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteTemplate, 1);
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteColor,
              12648447);  // the template's colour replaces the note's
    EXPECT_EQ(NoteWindowProbe(note).notePanel.colour(), 12648447);
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.colour(), 12648447);
    EXPECT_EQ(note.activeControl(), &NoteWindowProbe(note).textArea);

    // Clicks on the template label run 1, 2, ... 5 and back to 0 with a beep.
    NoteWindowProbe(note).templateLabel.click();
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.text(), sj("氏名"));
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.selStart(),
              2u);  // after the first, double-byte, character
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 240, 100}));
    for (int i = 0; i < 3; ++i) NoteWindowProbe(note).templateLabel.click();
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.caption(), "5");
    EXPECT_TRUE(NoteWindowProbe(note).templateColumn.text().empty());  // an undefined template has
                                                                       // no labels
    EXPECT_TRUE(toolkit.sys.beeps.empty());
    NoteWindowProbe(note).templateLabel.click();
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.caption(), "0");
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Asterisk}));
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteTemplate, 0);
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.width(), 0);
    EXPECT_EQ(NoteWindowProbe(note).textArea.bounds(), (ui::Rect{23, 4, 260 - 27, 85 - 8}));
}

TEST_F(NoteTemplateChoiceTest, TemplateShortcutsChooseAndReleaseAndAPictureRefusesThem) {
    NoteWindow& note = paste(6, {.w = 300, .h = 120});
    // Shift+F2 in the text area: template 2 with its size, column and colour.
    NoteWindowProbe(note).textArea.keyDown(ui::keys::F1 + 1, {.shift = true});
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.caption(), "2");
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteTemplate, 2);
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 240, 100}));
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.text(), sj("氏名"));
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteColor, 8454016);
    // Shift+Del releases it: the size stays, the text area spans the note.
    NoteWindowProbe(note).textArea.keyDown(ui::keys::Delete, {.shift = true});
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.caption(), "0");
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteTemplate, 0);
    EXPECT_TRUE(NoteWindowProbe(note).templateColumn.text().empty());
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 240, 100}));
    EXPECT_EQ(NoteWindowProbe(note).textArea.bounds(), (ui::Rect{23, 4, 240 - 27, 100 - 8}));
    EXPECT_TRUE(toolkit.sys.beeps.empty());

    // In picture view a template is refused with a beep and nothing changes.
    NoteWindowProbe(note).notePanel.dblClick();
    ASSERT_TRUE(note.pictureView());
    NoteWindowProbe(note).menu.template1Item.click();
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.caption(), "0");
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteTemplate, 0);
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Asterisk}));
}

TEST_F(NoteTemplateChoiceTest, AMissingTemplateFileIsReportedAndTheNoteStillLaysItselfOut) {
    std::string message;
    try {
        TemplateTable t{};
        readTemplateFile(dataDir.file("GONE.TPL"), 0, TemplateReader::Note, t);
    } catch (const Error& e) {
        message = cp932::toUtf8(e.message());
    }
    ASSERT_FALSE(message.empty());
    desk.settings.TemplateFileName = dataDir.file("GONE.TPL");
    toolkit.sys.expectError(message);  // when shown
    toolkit.sys.expectError(message);  // when activated
    NoteWindow& note = paste(3, {.w = 50, .h = 30});
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 73, 42}));
}

}  // namespace
}  // namespace zelpa
