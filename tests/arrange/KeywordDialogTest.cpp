// The keyword dialog: its texts, the history of five keywords, and the keyword sort the
// toolbar's keyword button runs after it.
#include "ArrangeFixture.h"
#include "support/NoteWindowProbe.h"

namespace zelpa {
namespace {

using test::ArrangeTest;
using test::sj;

// Each test arms the toolkit with a handler for the next modal showing, then opens the dialog
// through the toolbar's keyword button or directly with showModal. Settings, the field's history
// list and the notes' places are read once the dialog has closed, except where a check sits inside
// the handler.
class KeywordDialogTest : public ArrangeTest {
protected:
    // The next showing of the dialog: the user types `text` (nullopt: leaves the field)
    // and presses OK or Cancel.
    void expectKeyword(std::optional<std::string> text, bool ok) {
        // The handler runs after this method has returned, so text and ok are captured by value;
        // references to them would dangle by then.
        toolkit.expectModal([this, text, ok](ui::Form& f) {
            // A failed ASSERT leaves only this handler, not the test, so with a different form no
            // button is pressed.
            ASSERT_EQ(&f, keyword.get());
            if (text) keyword->keywordBox.userEdit(*text);
            (ok ? keyword->okButton : keyword->cancelButton).press();
        });
    }
};

TEST_F(KeywordDialogTest, TheDialogsTexts) {
    start();
    EXPECT_EQ(keyword->caption(), sj("キーワード で ピックアップ"));
    EXPECT_EQ(keyword->keywordLabel.caption(), sj("キーワード文字列（128 文字以内）入力"));
    EXPECT_EQ(keyword->explanationPanel.caption(),
              sj("このキーワードを先頭の 256 文字以内に含む付箋が前に並びます。"));
    EXPECT_EQ(keyword->borderStyle(), ui::BorderStyle::Dialog);
    EXPECT_EQ((ui::Point{keyword->width(), keyword->height()}), (ui::Point{387, 121}));
    EXPECT_EQ(keyword->keywordBox.maxLength(), 128u);
    // The field takes at most 128 bytes.
    EXPECT_FALSE(keyword->keywordBox.userEdit(std::string(129, 'a')));
    EXPECT_TRUE(keyword->keywordBox.userEdit(std::string(128, 'a')));
}

TEST_F(KeywordDialogTest, OkStoresTheKeywordAndMovesTheHistoryDown) {
    start({"Sort Key=k0", "Sort Key 1=k1", "Sort Key 2=k2", "Sort Key 3=k3", "Sort Key 4=k4"});
    std::vector<NoteWindow*> notes = paste(3);
    // Only the second note contains "new". In plain ascending order it would come after the first,
    // so its place tells whether the keyword sort ran.
    NoteWindowProbe(*notes[1]).textArea.setText("new here");
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    // Must come before the press below, because the button shows the dialog at once.
    expectKeyword("new", true);
    bar->keywordFirstButton.press();
    // The list was filled when the dialog opened, before OK stored anything, so "new" is not in it
    // yet.
    EXPECT_EQ(keyword->keywordBox.items(),
              (std::vector<std::string>{"k0", "k1", "k2", "k3", "k4"}));
    EXPECT_EQ(setting("Sort Key"), "new");
    EXPECT_EQ(setting("Sort Key 1"), "k0");
    EXPECT_EQ(setting("Sort Key 2"), "k1");
    EXPECT_EQ(setting("Sort Key 3"), "k2");
    // k3 takes the last of the five places and k4 drops out of the history.
    EXPECT_EQ(setting("Sort Key 4"), "k3");
    EXPECT_EQ(setting("Sort"), "3");
    EXPECT_EQ((ui::Point{notes[1]->left(), notes[1]->top()}), (ui::Point{0, 31}));
    EXPECT_TRUE(bar->keywordFirstButton.down());
    // The field keeps its text for the next use.
    EXPECT_EQ(keyword->keywordBox.text(), "new");
}

TEST_F(KeywordDialogTest, MissingKeysStillGiveFiveEntries) {
    start({"Sort Key=only"});
    paste(1);
    expectKeyword(std::nullopt, true);
    // Shown directly, because no tiling has run here to bring up the toolbar.
    keyword->showModal();
    // The four absent keys become empty entries instead of shortening the list.
    EXPECT_EQ(keyword->keywordBox.items(), (std::vector<std::string>{"only", "", "", "", ""}));
}

TEST_F(KeywordDialogTest, CancelEmptiesTheFieldAndSortsWithTheStoredKeyword) {
    start({"Sort Key=ab"});
    std::vector<NoteWindow*> notes = paste(2);
    NoteWindowProbe(*notes[1]).textArea.setText("ab");
    NoteWindowProbe(*notes[0]).menu.sizeInRowsItem.click();
    expectKeyword("zz", false);
    bar->keywordFirstButton.press();
    EXPECT_EQ(keyword->keywordBox.text(), "");
    EXPECT_EQ(setting("Sort Key"), "ab");
    // The history has not moved down: with OK, "ab" would now be stored here.
    EXPECT_EQ(setting("Sort Key 1"), "(none)");
    // "zz" is in neither note and would have fallen back to ascending order with the first note
    // here. The second one leads, so the stored "ab" was used.
    EXPECT_EQ((ui::Point{notes[1]->left(), notes[1]->top()}), (ui::Point{0, 31}));
}

TEST_F(KeywordDialogTest, OpensWhereTheDesksDialogsWereLeftAndHandsItsPlaceBack) {
    start({"Question X=120", "Question Y=80"});
    std::vector<NoteWindow*> notes = paste(1);
    // Set to something other than 0 so that the reset checked at the end can be seen.
    desk->core().desk.CurrentNote = 1;
    toolkit.expectModal([this](ui::Form&) {
        EXPECT_EQ((ui::Point{keyword->left(), keyword->top()}), (ui::Point{120, 80}));
        // Moved while the dialog is open, size unchanged; the place it has on closing is the one
        // handed back to the desk.
        keyword->setBounds({150, 90, keyword->width(), keyword->height()});
        keyword->okButton.press();
    });
    keyword->showModal();
    EXPECT_EQ(desk->core().desk.QuestionX, 150);
    EXPECT_EQ(desk->core().desk.QuestionY, 90);
    EXPECT_EQ(desk->core().desk.CurrentNote, 0);
}

}  // namespace
}  // namespace zelpa
