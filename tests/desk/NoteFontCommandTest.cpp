// The notes' font (NoteFontCommand) on the real desk window: the font chosen in the
// dialog goes to the settings and to the pasted notes; a dialog cancelled changes nothing.
#include "DeskFixture.h"
#include "support/NoteWindowProbe.h"

namespace zelpa {
namespace {

class NoteFontCommandTest : public DeskWindowTest {};

TEST_F(NoteFontCommandTest, NoteFontGoesToThePastedNotesAndTheSettings) {
    DeskWindow& d = ready();
    test::probe(d).pasteNewItem.click();
    ui::Font chosen;
    chosen.name = "Mono";
    chosen.size = 16;
    chosen.style = {.italic = true};
    toolkit.expectFont(chosen);
    test::probe(d).noteFontItem.click();
    EXPECT_EQ(d.core().settings.FontName, "Mono");
    EXPECT_EQ(d.core().settings.FontSize, 16);
    EXPECT_EQ(d.core().settings.FontBold, 0);
    EXPECT_EQ(d.core().settings.FontItalic, 1);
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).notePanel.font().name, "Mono");
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).templateColumn.font().size, 16);
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).templateColumn.font().colour,
              ui::colours::Grey);  // keeps its colour

    toolkit.expectFont(std::nullopt);
    test::probe(d).noteFontItem.click();
    EXPECT_EQ(d.core().settings.FontName, "Mono");
}

}  // namespace
}  // namespace zelpa
