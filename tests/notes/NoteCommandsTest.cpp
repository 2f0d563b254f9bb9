// The note menu and its commands, driven on notes the real desk window pastes: the menu
// itself, what opening it changes, pasting further notes, peeling, clearing, discarding,
// the clipboard, the colours, and the size commands over one note and over all of them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desk/DeskWindow.h"
#include "notes/NoteFixture.h"
#include "notes/NoteWindow.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/DeskHandOver.h"
#include "support/DeskProbe.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"
#include "templates/TemplateFile.h"

namespace zelpa {
namespace {

using test::sj;

using notetest::kColour1;
using notetest::kColour2;
using notetest::kColour3;
using notetest::kColour4;
using notetest::Stored;

// Builds a real desk window over a prepared store and pastes notes through the desk's own double
// click, so commands run with the desk, its table and the other notes in place. Tests reach a
// note's inner parts through NoteWindowProbe and compare them with the row in the desk's table.
class NoteCommandsTest : public notetest::NoteFixture {
protected:
    // The template file, the settings file and the saved store are all on disk before the desk
    // window is created.
    NoteCommandsTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), notetest::templateFile());
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\n");
        // The store is prepared with a system of its own, so whatever that records stays out of
        // toolkit.sys, which the tests examine.
        headless::HeadlessSystem quiet;
        DeskCore store(quiet);
        store.desk.DataDir = dataDir.path();
        store.settings.SetColor2 = kColour2;
        store.saveStore();

        desk = std::make_unique<DeskWindow>(toolkit, std::string());
        // The desk gets a plain form as its number dialog. A test that opens it supplies the
        // answer with expectModal.
        test::handOver(*desk, &DeskDialogs::noteNumber, &numberDialog);
        desk->show();
        // A reference into the desk's core: the colours set here are in place before the first
        // note is pasted.
        DeskSettings& s = desk->core().settings;
        s.SetColor1 = kColour1;
        s.SetColor2 = kColour2;
        s.SetColor3 = kColour3;
        s.SetColor4 = kColour4;
        // No editors unless a test names one.
        s.EditorName.clear();
        s.ImageEditor.clear();
    }

    // Pastes note n from this row, the way the desk pastes a note it is handed.
    NoteWindow& paste(int n, const Stored& s = {}) {
        // The desk goes on from the current number, so for note 5 the current note is set to 4 and
        // the double click pastes 5. The row must be stored first, since the window takes its
        // place, colour and view from it.
        s.storeInto(desk->core().NoteTable[static_cast<std::size_t>(n)]);
        desk->core().desk.CurrentNote = static_cast<std::int16_t>(n - 1);
        test::probe(*desk).iconAreaDblClick();
        NoteWindow* note = desk->pastedNote(n);
        // Throwing ends the test with the number of the note. The null pointer could not be
        // returned as a reference.
        if (!note) throw std::logic_error("note " + std::to_string(n) + " was not pasted");
        return *note;
    }

    // Returns the desk's own row, not a copy, so a kept reference shows later changes. A test that
    // needs the earlier values must copy the row.
    const NoteRow& row(int n) { return desk->core().NoteTable[static_cast<std::size_t>(n)]; }

    // The size items checked in a note, by their captions.
    static std::vector<std::string> checkedSizeItems(NoteWindow& note) {
        // Returns all checked items in menu order. Comparing with a list of one therefore proves
        // both that this item is checked and that no other is.
        std::vector<std::string> out;
        for (const ui::MenuItem* i : NoteWindowProbe(note).menu.sizeMenu.items()) {
            if (i->checked()) out.push_back(cp932::toUtf8(i->caption()));
        }
        return out;
    }

    void typeText(NoteWindow& note, const std::string& text) {
        // Goes in as a user's edit, not as a text loaded from a file, so a later peel has
        // something to save.
        NoteWindowProbe(note).textArea.userEdit(text, text.size());
    }

    test::TempDir settingsDir, progDir;
    // Declared before the desk, so it is destroyed after it: the desk holds a pointer to this form
    // for as long as it lives.
    ui::Form numberDialog{toolkit, ui::BorderStyle::Dialog};
    std::unique_ptr<DeskWindow> desk;
};

// ---- the menu

// The menu as a user reads it, level by level: each item's caption, the key it shows and
// its check mark, nothing more, nothing less, in this order. A submenu is found by its
// caption.
std::string shortCutText(const ui::ShortCut& k) {
    // An item without a key gets no tab either, so its text is just the caption.
    if (k.empty()) return "";
    std::string out = "\t";
    // The order Ctrl, Alt, Shift is fixed here, and the expected texts have to follow it.
    if (k.shift.ctrl) out += "Ctrl+";
    if (k.shift.alt) out += "Alt+";
    if (k.shift.shift) out += "Shift+";
    if (k.key == ui::keys::Delete) return out + "Del";
    // The twelve function keys have consecutive codes. F1 + 4 gives 4 + 1, so "F5".
    if (k.key >= ui::keys::F1 && k.key < ui::keys::F1 + 12) {
        return out + "F" + std::to_string(k.key - ui::keys::F1 + 1);
    }
    // For the remaining keys in this menu the code is the character itself, such as 'N'.
    return out + static_cast<char>(k.key);
}

// Joins caption, key and mark into one text, such as "Ｓサイズ(&S)" with a tab, "Ctrl+S" and " [x]".
// Comparing whole lists then catches an added, lost or moved item as well.
std::vector<std::string> shown(const std::vector<ui::MenuItem*>& items) {
    std::vector<std::string> out;
    for (const ui::MenuItem* item : items) {
        out.push_back(cp932::toUtf8(item->caption()) + shortCutText(item->shortCut()) +
                      (item->checked() ? " [x]" : ""));
    }
    return out;
}

// The caption must match in full, including the part with the access key. A caption not found
// throws, so a renamed submenu is named in the failure.
const ui::MenuItem& submenu(const std::vector<ui::MenuItem*>& items, const std::string& caption) {
    for (const ui::MenuItem* item : items) {
        if (cp932::toUtf8(item->caption()) == caption) return *item;
    }
    throw std::logic_error("no submenu " + caption);
}

TEST_F(NoteCommandsTest, TheMenuShowsExactlyTheseItemsWithTheirKeysAndFirstCheckMarks) {
    NoteWindow& note = paste(3);
    using V = std::vector<std::string>;
    const std::vector<ui::MenuItem*>& top = NoteWindowProbe(note).menu.noteMenu.items();
    EXPECT_EQ(
        shown(top),
        (V{"付箋を貼る(&N)\tCtrl+N", "番号を指定して貼る(&B)\tCtrl+B", "-",
           "付箋を剥がす(&U)\tCtrl+U", "付箋内容消去(&R)\tCtrl+R", "付箋を破棄する(&Y)\tCtrl+Y",
           "-", "コピー(&C)\tCtrl+C", "ペースト(&V)\tCtrl+V", "-", "付箋データ送信(&F)\tCtrl+F",
           "データ編集ソフト起動(&E)\tCtrl+E", "画面キャプチャソフト起動(&K)\tCtrl+K",
           // A separator owns Ctrl+X, so that the key goes down to no command.
           "-\tCtrl+X", "日本語 OFF→ON(&W)\tCtrl+W", "-", "付箋サイズ変更(&S)", "付箋の整列(&P)",
           "付箋色変更(&L)", "テンプレート選択(&T)"}));
    // The mark starts at S although a note pasted with the default row is 180 x 60, the M size: it
    // is not worked out from the note's size.
    EXPECT_EQ(shown(submenu(top, "付箋サイズ変更(&S)").items()),
              (V{"Ｓサイズ(&S)\tCtrl+S [x]", "Ｍサイズ(&M)\tCtrl+M", "Ｌサイズ(&L)\tCtrl+L", "-",
                 "画像に合わせる(&J)\tCtrl+J", "-", "全てを同じサイズ(&A)\tCtrl+A",
                 "全ての幅を合わせる(&O)\tCtrl+O", "全ての高さを合わせる(&G)\tCtrl+G"}));
    EXPECT_EQ(shown(submenu(top, "付箋の整列(&P)").items()),
              (V{"横幅だけ揃えて縦詰め(&W)\tAlt+W", "高さだけ揃えて横詰め(&T)\tAlt+T",
                 "サイズを揃えて縦詰め(&V)\tAlt+V", "サイズを揃えて横詰め(&A)\tAlt+A"}));
    // The mark starts at No. 2 although the default row holds kColour3. It follows the colour
    // commands, not the colour the note has.
    EXPECT_EQ(
        shown(submenu(top, "付箋色変更(&L)").items()),
        (V{"付箋色\u3000No.1", "付箋色\u3000No.2 [x]", "付箋色\u3000No.3", "付箋色\u3000No.4"}));
    // These are the captions before the menu is first opened. Opening it puts the template titles
    // in their place, as the next test shows.
    EXPECT_EQ(shown(submenu(top, "テンプレート選択(&T)").items()),
              (V{"テンプレート解除(&R)\tShift+Del", "-", "テンプレート１\tShift+F1",
                 "テンプレート２\tShift+F2", "テンプレート３\tShift+F3", "テンプレート４\tShift+F4",
                 "テンプレート５\tShift+F5"}));
    // The colour captions hold one ideographic space, which is 81 40 in code page 932.
    EXPECT_EQ(submenu(top, "付箋色変更(&L)").items()[0]->caption().substr(6, 2), "\x81\x40");
}

// ---- opening the menu

struct PopupCase {
    // One view and set of programs, with the state the menu must then have. Fields a case leaves
    // out stay empty or false, which means no such program and a disabled item.
    std::string name;
    bool picture = false;
    std::string editor{}, imageEditor{}, capture{};
    std::string editorCaption{};  // UTF-8
    bool editorEnabled = false;
    bool captureEnabled = false;
};
void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.name;
}

// NoteCommandsTest is already a test fixture, so the parameter comes in through the interface.
// Each case gets its own desk.
class MenuOpening : public NoteCommandsTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(MenuOpening, TheRightButtonOpensTheMenuWithItsStatesForTheView) {
    const PopupCase& c = GetParam();
    DeskSettings& s = desk->core().settings;
    // Set before the note is pasted, because the note fetches its settings when it is activated
    // and not when the menu opens.
    s.EditorName = c.editor;
    s.ImageEditor = c.imageEditor;
    s.ScreenCapture = c.capture;
    // Written for the text cases too. The note then has a picture file in all four, and what is
    // left to decide the menu is the view.
    writePicture(4, 20, 10);
    NoteWindow& note = paste(4, {.image = static_cast<std::int16_t>(c.picture ? 1 : 0)});
    ASSERT_EQ(NoteWindowProbe(note).pictureImage.visible(), c.picture);
    // Cleared, so that the 1 found below must come from opening the menu.
    desk->core().TopHold = 0;
    // The note stands at (100, 100) and the button is released at (50, 30) within it, which is
    // (150, 130) on the screen. The menu must open at the screen position.
    toolkit.cursor = {150, 130};

    NoteWindowProbe(note).notePanel.mouseUp(ui::MouseButton::Right, {}, 50, 30);

    ASSERT_EQ(toolkit.popups.size(), 1u);
    EXPECT_EQ(toolkit.popups[0].menu, &NoteWindowProbe(note).menu.noteMenu);
    EXPECT_EQ((ui::Point{toolkit.popups[0].x, toolkit.popups[0].y}), (ui::Point{150, 130}));
    EXPECT_EQ(desk->core().TopHold, 1);  // the desk stays below the menu for a while
    // The caption goes by the view alone. With no more than an image editor set, the text view
    // still offers the text editor, but disabled.
    EXPECT_EQ(cp932::toUtf8(NoteWindowProbe(note).menu.editorItem.caption()), c.editorCaption);
    EXPECT_EQ(NoteWindowProbe(note).menu.editorItem.enabled(), c.editorEnabled);
    EXPECT_EQ(NoteWindowProbe(note).menu.screenCaptureItem.enabled(), c.captureEnabled);
    // Fitting needs the picture view. A picture file behind the text view is not enough.
    EXPECT_EQ(NoteWindowProbe(note).menu.fitPictureItem.enabled(), c.picture);
    // The send dialog is not there: shown, disabled. The four arrangements are enabled.
    EXPECT_FALSE(NoteWindowProbe(note).menu.sendItem.enabled());
    for (const ui::MenuItem* i : NoteWindowProbe(note).menu.arrangeMenu.items())
        EXPECT_TRUE(i->enabled());
    // The template items carry the titles of the note's templates.
    std::vector<std::string> titles;
    // Opening the menu has replaced the plain numbered captions by title and access key, so the
    // first template reads "Memo(&1)".
    for (const ui::MenuItem* i :
         {&NoteWindowProbe(note).menu.template1Item, &NoteWindowProbe(note).menu.template2Item,
          &NoteWindowProbe(note).menu.template3Item, &NoteWindowProbe(note).menu.template4Item,
          &NoteWindowProbe(note).menu.template5Item}) {
        titles.push_back(cp932::toUtf8(i->caption()));
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Memo(&1)", "住所録(&2)", "Todo(&3)", "  (&4)", "  (&5)"}));
}

// The cases cross the view with the kind of editor that is set. The editor item is enabled just
// where the two match, while the capture item follows its own setting.
INSTANTIATE_TEST_SUITE_P(Cases, MenuOpening,
                         ::testing::Values(PopupCase{.name = "TextViewWithATextEditor",
                                                     .editor = "/usr/bin/mousepad",
                                                     .editorCaption = "テキストエディタ起動(&E)",
                                                     .editorEnabled = true},
                                           PopupCase{.name = "TextViewWithOnlyAnImageEditor",
                                                     .imageEditor = "/usr/bin/gimp",
                                                     .capture = "/usr/bin/scrot",
                                                     .editorCaption = "テキストエディタ起動(&E)",
                                                     .captureEnabled = true},
                                           PopupCase{.name = "PictureViewWithAnImageEditor",
                                                     .picture = true,
                                                     .imageEditor = "/usr/bin/gimp",
                                                     .capture = "/usr/bin/scrot",
                                                     .editorCaption = "イメージ編集ソフト起動(&E)",
                                                     .editorEnabled = true,
                                                     .captureEnabled = true},
                                           PopupCase{
                                               .name = "PictureViewWithOnlyATextEditor",
                                               .picture = true,
                                               .editor = "/usr/bin/mousepad",
                                               .editorCaption = "イメージ編集ソフト起動(&E)"}),
                         test::CaseName());

// The note works with settings fetched at activation. A change in the desk's settings stays unseen
// by an opened menu until the note is deactivated and activated again.
TEST_F(NoteCommandsTest, TheMenuGoesBySettingsAsTheLastActivationFetchedThem) {
    NoteWindow& note = paste(4);
    desk->core().settings.EditorName = "/usr/bin/mousepad";
    NoteWindowProbe(note).textArea.mouseUp(ui::MouseButton::Right, {}, 10,
                                           10);  // also from the text area
    ASSERT_EQ(toolkit.popups.size(), 1u);
    EXPECT_FALSE(NoteWindowProbe(note).menu.editorItem.enabled());
    note.deactivate();
    note.activate();
    NoteWindowProbe(note).menu.noteMenu.popup(0, 0);
    EXPECT_TRUE(NoteWindowProbe(note).menu.editorItem.enabled());
}

// The three keys go to the text area, from which the note runs the menu commands. The two programs
// are started in that order, and the disabled send command leaves no trace.
TEST_F(NoteCommandsTest, EditorAndCaptureStartTheirProgramsAndSendStaysOff) {
    desk->core().settings.EditorName = "/usr/bin/mousepad --new";
    desk->core().settings.ScreenCapture = "/usr/bin/scrot";
    NoteWindow& note = paste(4);
    // The text is not saved by hand here: the editor command itself must write what stands in the
    // text area.
    NoteWindowProbe(note).textArea.userEdit(sj("下書き"), 0);
    NoteWindowProbe(note).textArea.keyDown('E', {.ctrl = true});
    NoteWindowProbe(note).textArea.keyDown('K', {.ctrl = true});
    NoteWindowProbe(note).textArea.keyDown('F', {.ctrl = true});  // send: disabled, nothing happens
    // A reference to the toolkit's list, so the size check at the end sees later starts too.
    const auto& started = toolkit.sys.programsStarted;
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].commandLine, "/usr/bin/mousepad --new");
    EXPECT_EQ(started[0].file, NoteWindowProbe(note).DataDir + "Temp.$$$");
    EXPECT_EQ(test::readFile(NoteWindowProbe(note).DataDir + "Temp.$$$"), sj("下書き") + "\r\n");
    EXPECT_EQ(started[1].commandLine, "/usr/bin/scrot");
    // With no text editor set, the menu's opening switches the editor item off.
    desk->core().settings.EditorName.clear();
    // Activating fetches the emptied setting, and opening the menu then disables the item. Both
    // have to happen before Ctrl+E stops working.
    note.deactivate();
    note.activate();
    NoteWindowProbe(note).menu.noteMenu.popup(0, 0);
    NoteWindowProbe(note).textArea.keyDown('E', {.ctrl = true});
    EXPECT_EQ(started.size(), 2u);
}

// The form is handed over before the note is pasted, and the send item is then enabled. Without a
// form it is disabled, as the menu tests show.
TEST_F(NoteCommandsTest, SendWritesTheNotesTextThenShowsTheDesksSendDialogOnIt) {
    ui::Form sendDialog(toolkit, ui::BorderStyle::Dialog);
    test::handOver(*desk, &DeskDialogs::send, &sendDialog);
    NoteWindow& note = paste(4);
    EXPECT_TRUE(NoteWindowProbe(note).menu.sendItem.enabled());
    NoteWindowProbe(note).textArea.userEdit(sj("送る本文"), 0);
    // Moved away from note 4, so that the 4 seen by the dialog must have been set by the command.
    desk->core().desk.CurrentNote = 0;
    bool shown = false;
    // The function runs while the dialog is open, so its checks prove the order: the current note
    // is set and the text is on disk before the dialog appears. The result Cancel ends it.
    toolkit.expectModal([&](ui::Form& f) {
        shown = &f == &sendDialog;
        // The dialog sends the desk's current note from its own files.
        EXPECT_EQ(desk->core().desk.CurrentNote, 4);
        EXPECT_EQ(test::readFile(NoteWindowProbe(note).DataDir + "ZEL_4.TMP"),
                  sj("送る本文") + "\r\n");
        f.setModalResult(ui::ModalResult::Cancel);
    });
    NoteWindowProbe(note).textArea.keyDown('F', {.ctrl = true});
    // Without this, a dialog that never opened would leave the checks above unrun and the test
    // passing.
    EXPECT_TRUE(shown);
}

// These commands run when a key is released, while the menu's shortcuts run when one is pressed.
TEST_F(NoteCommandsTest, KeyReleasesRunTheirCommandsWithExactModifiers) {
    NoteWindow& note = paste(4);
    NoteWindowProbe(note).textArea.userEdit("word", 0);
    // The whole word is selected, so an insertion that replaced the selection would lose it.
    NoteWindowProbe(note).textArea.setSelection(0, 4);
    // Sets the year alone. The 12/20 in the expected text comes from the date the test system
    // already holds.
    toolkit.sys.now.tm_year = 2026 - 1900;
    NoteWindowProbe(note).textArea.keyUp(
        'D', {.ctrl = true});  // the date before the word, the word kept
    EXPECT_TRUE(NoteWindowProbe(note).textArea.text().starts_with(" 12/20/26 word"))
        << NoteWindowProbe(note).textArea.text();
    const std::string withDate = NoteWindowProbe(note).textArea.text();
    NoteWindowProbe(note).textArea.keyUp('D',
                                         {.shift = true, .ctrl = true});  // two modifiers: nothing
    NoteWindowProbe(note).textArea.keyUp(ui::keys::Numpad0 + 1,
                                         {.ctrl = true});  // the keypad's 1: nothing
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), withDate);
    // The row still has the colour it was pasted with, so the keypad's 1 was not taken for the 1
    // that picks colour No. 1.
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteColor, kColour3);
    NoteWindowProbe(note).textArea.keyUp('1', {.ctrl = true});  // colour No. 1
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteColor, kColour1);
    NoteWindowProbe(note).textArea.keyUp(
        'Z', {.alt = true});  // the menu at the note's corner plus (10, 40)
    // back() on an empty list is undefined, so the test must stop here if no menu was opened.
    ASSERT_FALSE(toolkit.popups.empty());
    EXPECT_EQ(toolkit.popups.back().x, note.left() + 10);
    EXPECT_EQ(toolkit.popups.back().y, note.top() + 40);
}

// ---- pasting further notes

TEST_F(NoteCommandsTest, CtrlNPastesTheLowestFreeNumberAndTheNoteKeepsItsOwn) {
    // Note 5 is pasted last, with 6 already there. The number after the giving note is therefore
    // taken, and the lowest free one is 7.
    for (int n : {1, 2, 3, 4, 6}) paste(n);
    NoteWindow& five = paste(5);
    NoteWindowProbe(five).textArea.keyDown('N', {.ctrl = true});
    NoteWindow* seven = desk->pastedNote(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_TRUE(seven->visible());
    EXPECT_EQ(desk->core().desk.NotesOnScreen, 7);
    // The giving note must keep its number in its data and on its label while the desk pastes the
    // new one.
    EXPECT_EQ(NoteWindowProbe(five).NoteNo, 5);
    EXPECT_EQ(NoteWindowProbe(five).numberLabel.caption(), "5");
    EXPECT_TRUE(five.visible());
}

// The dialog answers by setting the desk's current note to one less than the wanted number, 9 - 1,
// the same convention that paste() uses.
TEST_F(NoteCommandsTest, CtrlBPastesTheNumberTheDialogGives) {
    NoteWindow& two = paste(2);
    toolkit.expectModal([this](ui::Form& f) {
        desk->core().desk.CurrentNote = 9 - 1;
        f.setModalResult(ui::ModalResult::Ok);
    });
    NoteWindowProbe(two).textArea.keyDown('B', {.ctrl = true});
    ASSERT_NE(desk->pastedNote(9), nullptr);
    EXPECT_EQ(NoteWindowProbe(*desk->pastedNote(9)).numberLabel.caption(), "9");
    // Note 3, which follows the giving note, must not be pasted instead of the number chosen.
    EXPECT_EQ(desk->pastedNote(3), nullptr);
}

// ---- peel

TEST_F(NoteCommandsTest, CtrlUPeelsTheNoteWithItsTextPictureAndPlace) {
    // The picture is read back before the note is pasted, as the file itself is deleted further
    // down.
    writePicture(5, 20, 10, 'p');
    const std::string picture = test::readFile(pictureFile(5));
    // A second note on the desk lets the count fall from 2 to 1, so a count merely reset to 0
    // would be noticed.
    paste(4);
    NoteWindow& note = paste(5, {.x = 30, .y = 40});
    typeText(note, "milk");
    // Moves the window away from the place in its row, so the row must be filled from the window
    // when the note is peeled.
    note.setBounds({35, 45, 190, 70});
    // With the file gone, the one found after the peel must have been written from the picture the
    // note holds.
    files::remove(pictureFile(5));

    NoteWindowProbe(note).textArea.keyDown('U', {.ctrl = true});

    EXPECT_FALSE(note.visible());
    EXPECT_EQ(test::readFile(workFile(5)), "milk\r\n");
    EXPECT_EQ(test::readFile(pictureFile(5)), picture);
    const NoteRow& r = row(5);
    EXPECT_EQ((ui::Rect{r.NoteX, r.NoteY, r.NoteW, r.NoteH}), (ui::Rect{35, 45, 190, 70}));
    EXPECT_EQ(r.NotePasted, 0);
    EXPECT_EQ(desk->pastedNote(5), nullptr);
    EXPECT_EQ(desk->core().desk.NotesOnScreen, 1);
}

// A peel saves before it takes the note off the screen. If saving fails, the window, its text and
// the pasted mark in the row all have to stay, or the text would be lost.
TEST_F(NoteCommandsTest, APeelThatCannotSaveLeavesTheNotePastedAndOnTheScreen) {
    NoteWindow& note = paste(5);
    // A directory that does not exist makes the save fail.
    NoteWindowProbe(note).DataDir = dataDir.file("gone/");
    typeText(note, "keep me");
    std::string message;
    // Makes the same write fail by hand to learn its message, so the test does not depend on the
    // wording.
    try {
        files::writeAll(dataDir.file("gone/ZEL_5.TMP"), "");
    } catch (const Error& e) {
        message = cp932::toUtf8(e.message());
    }
    // An empty message would mean that the write went through, and then the peel would not fail
    // either.
    ASSERT_FALSE(message.empty());
    toolkit.sys.expectError(message);

    NoteWindowProbe(note).textArea.keyDown('U', {.ctrl = true});

    EXPECT_TRUE(note.visible());
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), "keep me");
    EXPECT_EQ(row(5).NotePasted, 1);
    // So the desk does not paste a second window for it.
    test::probe(*desk).pasteNewItemClick();
    // The desk pastes note 1 as the new one, and number 5 still belongs to the same window.
    EXPECT_EQ(desk->pastedNote(5), &note);
    EXPECT_NE(desk->pastedNote(1), nullptr);
}

// ---- clear contents and paste

TEST_F(NoteCommandsTest, ClearInTextViewThenPasteRestoresTheText) {
    // Clearing works as a cut: the text goes to the clipboard first. That is why a paste right
    // after it brings everything back.
    test::writeFile(workFile(6), test::crlf({"one", "two"}));
    NoteWindow& note = paste(6);
    const std::string text = NoteWindowProbe(note).textArea.text();

    NoteWindowProbe(note).textArea.keyDown('R', {.ctrl = true});
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), "");
    // The text must count as modified, otherwise closing the note would not write the emptied text
    // and the old one would return.
    EXPECT_TRUE(NoteWindowProbe(note).textArea.modified());
    EXPECT_EQ(toolkit.board.text(), text);

    NoteWindowProbe(note).textArea.keyDown('V', {.ctrl = true});
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), text);
    EXPECT_TRUE(note.close());
    EXPECT_EQ(test::readFile(workFile(6)), test::crlf({"one", "two"}));
}

// The file must exist and be empty. Leaving the old file as it was would bring "one" back the next
// time the note is pasted.
TEST_F(NoteCommandsTest, ClearedTextIsWrittenAsAnEmptyFile) {
    test::writeFile(workFile(6), test::crlf({"one"}));
    NoteWindow& note = paste(6);
    NoteWindowProbe(note).menu.clearItem.click();
    EXPECT_TRUE(note.close());
    EXPECT_TRUE(test::fileExists(workFile(6)));
    EXPECT_EQ(test::readFile(workFile(6)), "");
}

TEST_F(NoteCommandsTest, ClearInPictureViewThenPasteRestoresThePicture) {
    writePicture(6, 20, 10, 'p');
    const std::string picture = test::readFile(pictureFile(6));
    // 200 x 100 is the size the text view keeps. The picture view is resized below, so the two can
    // be told apart after clearing.
    NoteWindow& note = paste(6, {.w = 200, .h = 100, .image = 1});
    ASSERT_TRUE(NoteWindowProbe(note).pictureImage.visible());
    note.setBounds({100, 100, 230, 110});  // the picture view's own size

    NoteWindowProbe(note).textArea.keyDown('R', {.ctrl = true});
    // The picture is on the clipboard although its file is deleted and the note has dropped it, so
    // this is now the copy that a paste can restore.
    EXPECT_EQ(toolkit.board.picture().bytes(), picture);
    EXPECT_FALSE(NoteWindowProbe(note).pictureImage.visible());
    EXPECT_TRUE(NoteWindowProbe(note).pictureImage.picture().empty());
    EXPECT_FALSE(test::fileExists(pictureFile(6)));
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteShowImage, 0);
    EXPECT_FALSE(NoteWindowProbe(note).menu.fitPictureItem.enabled());
    EXPECT_EQ(NoteWindowProbe(note).notePanel.hint(), sj("付箋番号：6番　テキスト"));
    // The label's colour shows the view: the button face colour for text, white for a picture, as
    // the check after the paste shows.
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.colour(), ui::colours::BtnFace);
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 200, 100}));  // the text view's size

    NoteWindowProbe(note).textArea.keyDown('V', {.ctrl = true});
    EXPECT_TRUE(NoteWindowProbe(note).pictureImage.visible());
    EXPECT_EQ(NoteWindowProbe(note).pictureImage.picture().bytes(), picture);
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteShowImage, 1);
    EXPECT_TRUE(NoteWindowProbe(note).menu.fitPictureItem.enabled());
    EXPECT_EQ(NoteWindowProbe(note).notePanel.hint(), sj("付箋番号：6番　イメージ"));
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.colour(), ui::colours::White);
    // The window keeps the text view's 200 x 100, so the picture area begins at (23, 4) and
    // measures 173 x 92.
    EXPECT_EQ(NoteWindowProbe(note).pictureImage.bounds(), (ui::Rect{23, 4, 200 - 27, 100 - 8}));
    EXPECT_TRUE(note.close());
    // Clearing had deleted this file, so closing the note must have written it anew from the
    // pasted picture.
    EXPECT_EQ(test::readFile(pictureFile(6)), picture);
    EXPECT_EQ(row(6).NoteShowImage, 1);
}

// While a note holds a template, a picture on the clipboard is ignored altogether: view, text,
// size and clipboard stay as they were.
TEST_F(NoteCommandsTest, APictureOnTheClipboardIsNotPastedIntoANoteWithATemplate) {
    const ui::Picture picture = ui::Picture::fromBitmapFile(notetest::bitmap(30, 20));
    toolkit.board.setPicture(picture);
    NoteWindow& note = paste(7, {.tpl = 3});
    typeText(note, "keep");
    NoteWindowProbe(note).textArea.keyDown('V', {.ctrl = true});
    EXPECT_FALSE(NoteWindowProbe(note).pictureImage.visible());
    EXPECT_TRUE(NoteWindowProbe(note).pictureImage.picture().empty());
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteShowImage, 0);
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), "keep");
    EXPECT_EQ(toolkit.board.picture(), picture);
    // 220 x 80 is the size that came with template 3, not the 180 x 60 of the default row.
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 220, 80}));
}

// Pasting switches to the text view even when there is nothing to insert. Unlike clearing, it does
// not drop the picture.
TEST_F(NoteCommandsTest, PasteWithAnEmptyClipboardShowsTheTextViewAndInsertsNothing) {
    writePicture(7, 20, 10);
    test::writeFile(workFile(7), "text");
    NoteWindow& note = paste(7, {.image = 1});
    NoteWindowProbe(note).menu.pasteTextItem.click();
    EXPECT_FALSE(NoteWindowProbe(note).pictureImage.visible());
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteShowImage, 0);
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), "text");
    EXPECT_FALSE(
        NoteWindowProbe(note).pictureImage.picture().empty());  // the picture is only hidden
}

// Fitting adds 27 to the picture's width and 8 to its height: 100 x 50 gives a note of 127 x 58,
// and 60 x 40 gives 87 x 48.
TEST_F(NoteCommandsTest, APastedPictureReplacesTheOldOneAndTheTextViewKeepsItsSize) {
    writePicture(7, 100, 50, 'a');
    NoteWindow& note = paste(7, {.w = 200, .h = 100, .image = 1});
    NoteWindowProbe(note).textArea.keyDown('J', {.ctrl = true});  // fit to the picture
    ASSERT_EQ(note.bounds(), (ui::Rect{100, 100, 127, 58}));
    const ui::Picture next = ui::Picture::fromBitmapFile(notetest::bitmap(60, 40, 'b'));
    // Fitting is still on when this picture is pasted, so the note must be fitted again without a
    // further command.
    toolkit.board.setPicture(next);

    NoteWindowProbe(note).textArea.keyDown('V', {.ctrl = true});
    EXPECT_EQ(NoteWindowProbe(note).pictureImage.picture(), next);
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 87, 48}));  // fitted to the new picture
    NoteWindowProbe(note).textArea.keyDown('J', {.ctrl = true});
    // Turning fitting off goes back to the size from before it was turned on, not to the one
    // fitted to the first picture.
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 200, 100}));
    // The double click changes to the text view. Its size must not have been overwritten by either
    // of the fitted ones.
    NoteWindowProbe(note).notePanel.dblClick();
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 200, 100}));
}

// ---- discard

const std::string kDiscardQuestion =
    "内容をはじめ、この付箋に関する一切を\r\n消して剥がします。いいですか？";

TEST_F(NoteCommandsTest, DiscardAnsweredCancelChangesNothing) {
    test::writeFile(workFile(8), "text");
    writePicture(8, 20, 10);
    NoteWindow& note = paste(8, {.x = 50, .y = 60, .tpl = 1});
    // A copy, not a reference, since row() returns the live row and comparing that with itself
    // would prove nothing.
    const NoteRow before = row(8);
    toolkit.expectDialog(kDiscardQuestion, ui::ModalResult::Cancel);

    NoteWindowProbe(note).textArea.keyDown('Y', {.ctrl = true});

    // The question sounds once, whatever the answer turns out to be.
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Question}));
    EXPECT_TRUE(note.visible());
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), "text");
    EXPECT_EQ(NoteWindowProbe(note).templateLabel.caption(), "1");
    // The place comes from the row, the size from template 1, which makes the note 200 x 90.
    EXPECT_EQ(note.bounds(), (ui::Rect{50, 60, 200, 90}));
    EXPECT_TRUE(test::fileExists(pictureFile(8)));
    EXPECT_EQ(row(8), before);
}

// Discarding hides the note, empties its text file, deletes its picture file and sets the row back
// to its defaults, but the desk keeps the window object.
TEST_F(NoteCommandsTest, DiscardAnsweredOkEmptiesAndResetsTheNote) {
    test::writeFile(workFile(8), "text");
    writePicture(8, 20, 10);
    // Place, colour, template and input method state all differ from the defaults, so a field left
    // out of the reset would be seen.
    NoteWindow& note = paste(8, {.x = 50, .y = 60, .colour = kColour4, .tpl = 1, .ime = 1});
    // A second pasted note, so the count on the desk has to end at 1.
    paste(9);
    toolkit.expectDialog(kDiscardQuestion, ui::ModalResult::Ok);

    NoteWindowProbe(note).textArea.keyDown('Y', {.ctrl = true});

    ASSERT_EQ(toolkit.dialogs.size(), 1u);
    EXPECT_EQ(toolkit.dialogs[0].kind, ui::DialogKind::Information);
    EXPECT_EQ(toolkit.dialogs[0].buttons, ui::DialogButtons::OkCancel);
    EXPECT_FALSE(note.visible());
    // The text file is emptied and not deleted, whereas the picture file goes.
    EXPECT_TRUE(test::fileExists(workFile(8)));
    EXPECT_EQ(test::readFile(workFile(8)), "");
    EXPECT_FALSE(test::fileExists(pictureFile(8)));
    // The whole row is compared: M size, place (0, 0), no template and colour No. 2, whatever
    // colour the note had.
    EXPECT_EQ(row(8), (NoteRow{.NoteX = 0,
                               .NoteY = 0,
                               .NoteW = 180,
                               .NoteH = 60,
                               .NotePasted = 0,
                               .NoteTemplate = 0,
                               .NoteIme = 0,
                               .NoteShowImage = 0,
                               .NoteColor = kColour2}));
    // The hidden window still stands in the desk's list under number 8, although it no longer
    // counts as a note on the screen.
    EXPECT_EQ(test::probe(*desk).noteWindows()[8], &note);
    EXPECT_EQ(desk->core().desk.NotesOnScreen, 1);

    // Pasted again, it is an empty M-size note in colour No. 2; placed nowhere, it opens
    // beside the desk (at the top-left corner) rather than over it.
    desk->core().desk.CurrentNote = 7;
    // The current note was set to 7, so this double click pastes number 8 again.
    test::probe(*desk).iconAreaDblClick();
    NoteWindow* again = desk->pastedNote(8);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->bounds(), (ui::Rect{desk->width() + 4, 0, 180, 60}));
    EXPECT_EQ(NoteWindowProbe(*again).textArea.text(), "");
    EXPECT_TRUE(NoteWindowProbe(*again).pictureImage.picture().empty());
    EXPECT_EQ(NoteWindowProbe(*again).templateLabel.caption(), "0");
    EXPECT_EQ(NoteWindowProbe(*again).notePanel.colour(), kColour2);
    EXPECT_FALSE(NoteWindowProbe(*again).textArea.imeOpen());
}

// ---- copy

struct CopyCase {
    // One view and selection, with the text the clipboard must then hold. The expected text stays
    // unused in the picture case.
    std::string name;
    bool picture = false;
    std::size_t selStart = 0, selLength = 0;
    std::string expected{};  // the clipboard's text afterwards (text view)
};
void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class CopyCommand : public NoteCommandsTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyCommand, CopiesTheSelectionOrThePictureAndNeverChangesTheNote) {
    const CopyCase& c = GetParam();
    // Picture and text exist in all cases, so the view shown decides which of the two is copied.
    writePicture(2, 20, 10, 'q');
    test::writeFile(workFile(2), "hello world");
    NoteWindow& note = paste(2, {.image = static_cast<std::int16_t>(c.picture ? 1 : 0)});
    NoteWindowProbe(note).textArea.setSelection(c.selStart, c.selLength);
    // A known text on the clipboard makes a copy that does nothing visible: without a selection
    // "before" must survive.
    toolkit.board.setText("before");
    const ui::Rect bounds = note.bounds();

    NoteWindowProbe(note).textArea.keyDown('C', {.ctrl = true});

    if (c.picture) {
        ASSERT_TRUE(toolkit.board.hasPicture());
        EXPECT_EQ(toolkit.board.picture(), NoteWindowProbe(note).pictureImage.picture());
    } else {
        EXPECT_EQ(toolkit.board.text(), c.expected);
    }
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), "hello world");
    // Copying must not mark the text as modified, as that would count as a change to save.
    EXPECT_FALSE(NoteWindowProbe(note).textArea.modified());
    EXPECT_EQ(NoteWindowProbe(note).pictureImage.visible(), c.picture);
    EXPECT_EQ(note.bounds(), bounds);
}

// In "hello world" the word "world" starts at 6 and has 5 characters, and 11 covers the whole
// text. The picture case selects "hello" as well, which must be ignored in favour of the picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyCommand,
    ::testing::Values(
        CopyCase{.name = "ASelectedWord", .selStart = 6, .selLength = 5, .expected = "world"},
        CopyCase{.name = "TheWholeTextSelected",
                 .selStart = 0,
                 .selLength = 11,
                 .expected = "hello world"},
        CopyCase{.name = "NoSelectionCopiesNothing",
                 .selStart = 3,
                 .selLength = 0,
                 .expected = "before"},
        CopyCase{
            .name = "PictureViewCopiesThePicture", .picture = true, .selStart = 0, .selLength = 5}),
    test::CaseName());

// ---- colours

struct ColourCase {
    // One colour command: how to reach its menu item, its position in the colour menu, the note
    // colour it sets and the text colour that goes with it.
    std::string name;
    // Called with a probe of the note, it gives the item to click. The table can thus name an item
    // before any note exists.
    NoteItem item;
    int index;  // 0 to 3
    std::int32_t colour;
    ui::Colour text;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class ColourCommand : public NoteCommandsTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourCommand, PaintsTheNoteMovesTheCheckMarkAndWritesTheRow) {
    const ColourCase& c = GetParam();
    NoteWindow& note = paste(3, {.colour = 0x404040});
    // Moves the note away from its row, so that the test can see whether the command writes place
    // and size along with the colour.
    note.setBounds({120, 130, 190, 75});
    // The colour set changes after the note was created: the command fetches it anew.
    desk->core().settings.SetColor1 = kColour1;
    desk->core().settings.SetColor4 = kColour4;
    // Spoils the note's own copies. A command that used them instead of asking the desk would
    // paint 0x123456.
    NoteWindowProbe(note).SetColor1 = NoteWindowProbe(note).SetColor4 = 0x123456;

    NoteWindowProbe probe(note);
    c.item(probe).click();

    EXPECT_EQ(NoteWindowProbe(note).notePanel.colour(), c.colour);
    EXPECT_EQ(NoteWindowProbe(note).textArea.colour(), c.colour);
    EXPECT_EQ(NoteWindowProbe(note).templateColumn.colour(), c.colour);
    EXPECT_EQ(NoteWindowProbe(note).textArea.font().colour, c.text);
    const std::vector<ui::MenuItem*>& items = NoteWindowProbe(note).menu.colourMenu.items();
    // Goes through all the items, so the old mark must have gone as well as the new one come.
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->checked(), static_cast<int>(i) == c.index) << "item " << i;
    }
    const NoteRow& r = row(3);
    EXPECT_EQ(r.NoteColor, c.colour);
    EXPECT_EQ((ui::Rect{r.NoteX, r.NoteY, r.NoteW, r.NoteH}), (ui::Rect{120, 130, 190, 75}));
    EXPECT_EQ(r.NotePasted, 1);
    // The command also makes its note the desk's current one.
    EXPECT_EQ(desk->core().desk.CurrentNote, 3);
}

// The text turns white on the two dark colours, No. 1 and No. 4, and black on the two light ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourCommand,
    ::testing::Values(
        ColourCase{"No1DarkBlue", ZELPA_NOTE_ITEM(colour1Item), 0, kColour1, ui::colours::White},
        ColourCase{"No2Yellow", ZELPA_NOTE_ITEM(colour2Item), 1, kColour2, ui::colours::Black},
        ColourCase{"No3LightRed", ZELPA_NOTE_ITEM(colour3Item), 2, kColour3, ui::colours::Black},
        ColourCase{"No4Blue", ZELPA_NOTE_ITEM(colour4Item), 3, kColour4, ui::colours::White}),
    test::CaseName());

// 12648447 is 0xC0FFFF, the colour template 1 brings. The mark stays at No. 3, because it records
// the last colour command and not the colour now shown.
TEST_F(NoteCommandsTest, ATemplateChosenLaterBringsItsColourAndTheCheckMarkStays) {
    NoteWindow& note = paste(3);
    NoteWindowProbe(note).menu.colour3Item.click();
    NoteWindowProbe(note).textArea.keyDown(ui::keys::F1, {.shift = true});  // template 1
    EXPECT_EQ(NoteWindowProbe(note).notePanel.colour(), 12648447);
    EXPECT_EQ(NoteWindowProbe(note).NoteRow.NoteColor, 12648447);
    EXPECT_TRUE(NoteWindowProbe(note).menu.colour3Item.checked());
    EXPECT_FALSE(NoteWindowProbe(note).menu.colour2Item.checked());
}

// ---- S, M and L

struct SizeCase {
    // A size key with the bounds the note must get and the one item left checked. The place must
    // stay at (100, 100).
    std::string name;
    char key;
    ui::Rect bounds;
    std::string checked;  // UTF-8
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class SizeCommand : public NoteCommandsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeCommand, SetsThisNoteOnlyAndLeavesOneCheckMarkInIt) {
    const SizeCase& c = GetParam();
    NoteWindow& one = paste(1, {.w = 150, .h = 70});
    NoteWindow& two = paste(2, {.w = 250, .h = 90});
    // Gives both notes a mark other than S, M or L and a common size, so a command that reached
    // past its own note would show in the second one.
    NoteWindowProbe(two).textArea.keyDown(
        'A', {.ctrl = true});  // both 250 x 90, "all the same size" checked

    NoteWindowProbe(one).textArea.keyDown(static_cast<std::uint16_t>(c.key), {.ctrl = true});

    EXPECT_EQ(one.bounds(), c.bounds);
    EXPECT_EQ(checkedSizeItems(one), (std::vector<std::string>{c.checked}));
    EXPECT_EQ(two.bounds(), (ui::Rect{100, 100, 250, 90}));
    EXPECT_EQ(checkedSizeItems(two), (std::vector<std::string>{"全てを同じサイズ(&A)"}));
    // The text view's size stays what it was.
    EXPECT_EQ(NoteWindowProbe(one).TextViewWidth, 150);
    EXPECT_EQ(NoteWindowProbe(one).TextViewHeight, 70);
}

// The sizes do not depend on what the note had before: each case starts from 250 x 90, which
// Ctrl+A has just set.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizeCommand,
    ::testing::Values(SizeCase{"SIsRaisedTo120x42", 'S', {100, 100, 120, 42}, "Ｓサイズ(&S)"},
                      SizeCase{"MIs180x60", 'M', {100, 100, 180, 60}, "Ｍサイズ(&M)"},
                      SizeCase{"LIs200x100", 'L', {100, 100, 200, 100}, "Ｌサイズ(&L)"}),
    test::CaseName());

// Template 2 fixes the note at 240 x 100. M does not change that, yet the check mark moves from S
// to M.
TEST_F(NoteCommandsTest, MOnANoteWithATemplateLeavesTheTemplateSize) {
    NoteWindow& note = paste(2, {.tpl = 2});
    NoteWindowProbe(note).textArea.keyDown('M', {.ctrl = true});
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 240, 100}));
    EXPECT_TRUE(NoteWindowProbe(note).menu.mediumSizeItem.checked());
    EXPECT_FALSE(NoteWindowProbe(note).menu.smallSizeItem.checked());
}

// L resizes the window but not the remembered text view size. Pasting text sets up the text view,
// which brings 150 x 70 back.
TEST_F(NoteCommandsTest, LThenPastedTextReturnsToTheTextViewSize) {
    NoteWindow& note = paste(2, {.w = 150, .h = 70});
    NoteWindowProbe(note).textArea.keyDown('L', {.ctrl = true});
    ASSERT_EQ(note.bounds(), (ui::Rect{100, 100, 200, 100}));
    toolkit.board.setText("abc");
    NoteWindowProbe(note).textArea.keyDown('V', {.ctrl = true});
    EXPECT_EQ(NoteWindowProbe(note).textArea.text(), "abc");
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 150, 70}));
}

// Fitting gives 100 + 27 by 50 + 8. While it is on, L is without effect, and turning it off
// restores the 210 x 95 from before.
TEST_F(NoteCommandsTest, FitToPictureOnAndOffReturnsToTheSizeAndLocksSML) {
    writePicture(2, 100, 50);
    NoteWindow& note = paste(2, {.w = 210, .h = 95, .image = 1});
    NoteWindowProbe(note).textArea.keyDown('J', {.ctrl = true});
    EXPECT_TRUE(NoteWindowProbe(note).menu.fitPictureItem.checked());
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 127, 58}));
    NoteWindowProbe(note).textArea.keyDown('L',
                                           {.ctrl = true});  // S, M and L are off while it fits
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 127, 58}));
    NoteWindowProbe(note).textArea.keyDown('J', {.ctrl = true});
    EXPECT_FALSE(NoteWindowProbe(note).menu.fitPictureItem.checked());
    // The edge of the strip has to be visible again once fitting ends.
    EXPECT_TRUE(NoteWindowProbe(note).stripEdge.visible());
    EXPECT_EQ(note.bounds(), (ui::Rect{100, 100, 210, 95}));

    NoteWindowProbe(note).notePanel.dblClick();  // text view: fit to picture is disabled there
    // The text view has the fit item disabled, so its key must not set the mark.
    NoteWindowProbe(note).textArea.keyDown('J', {.ctrl = true});
    EXPECT_FALSE(NoteWindowProbe(note).menu.fitPictureItem.checked());
}

// ---- all the same size, width, height

TEST_F(NoteCommandsTest, CtrlAGivesEveryPastedNoteTheSizeAndReleasesTemplatesAndFitting) {
    writePicture(3, 100, 50);
    // The notes differ in size and state on purpose: a plain one, one fitted to its picture, the
    // giving one and one with a template.
    NoteWindow& plain = paste(1, {.w = 150, .h = 50});
    NoteWindow& picture = paste(3, {.image = 1});
    NoteWindowProbe(picture).menu.fitPictureItem.click();
    ASSERT_TRUE(NoteWindowProbe(picture).menu.fitPictureItem.checked());
    NoteWindow& giver = paste(5, {.w = 200, .h = 100});
    // The note with a template is the active window when the command runs.
    NoteWindow& withTemplate = paste(2, {.tpl = 1});
    // Makes sure of the state described above: the command is given by a note other than the
    // active one.
    ASSERT_TRUE(withTemplate.active());
    paste(4);
    // The window is still there and just the table says it is peeled. The command must go by the
    // row, not by the list of windows.
    desk->core().NoteTable[4].NotePasted = 0;  // peeled in the table: not treated
    NoteWindow& peeled = *test::probe(*desk).noteWindows()[4];

    NoteWindowProbe(giver).textArea.keyDown('A', {.ctrl = true});
    // The second run meets notes already released and resized, and it must neither toggle a mark
    // nor change a size.
    NoteWindowProbe(giver).textArea.keyDown('A', {.ctrl = true});  // twice gives the same

    for (NoteWindow* n : {&plain, &picture, &giver, &withTemplate}) {
        // Names the note in a failure, which the loop variable alone would not.
        SCOPED_TRACE("note " + NoteWindowProbe(*n).numberLabel.caption());
        EXPECT_EQ(n->width(), 200);
        EXPECT_EQ(n->height(), 100);
        EXPECT_EQ(checkedSizeItems(*n), (std::vector<std::string>{"全てを同じサイズ(&A)"}));
    }
    EXPECT_EQ(NoteWindowProbe(withTemplate).templateLabel.caption(), "0");
    // The template number is held twice, in the note's own row and in the desk's table. Both must
    // be 0, or the template could come back from the other one.
    EXPECT_EQ(NoteWindowProbe(withTemplate).NoteRow.NoteTemplate, 0);
    EXPECT_EQ(row(2).NoteTemplate, 0);
    EXPECT_EQ(NoteWindowProbe(withTemplate).templateColumn.text(), "");
    EXPECT_EQ(NoteWindowProbe(withTemplate).templateColumn.width(), 0);
    // With the column gone, the text starts at 23, the left edge of the writing area, and takes
    // its full width of 173.
    EXPECT_EQ(NoteWindowProbe(withTemplate).textArea.bounds(),
              (ui::Rect{23, 4, 200 - 27, 100 - 8}));
    // Giving all notes one size must end the fitting, and with it the lock on S, M and L.
    EXPECT_FALSE(NoteWindowProbe(picture).menu.fitPictureItem.checked());
    EXPECT_TRUE(NoteWindowProbe(picture).menu.smallSizeItem.enabled() &&
                NoteWindowProbe(picture).menu.mediumSizeItem.enabled() &&
                NoteWindowProbe(picture).menu.largeSizeItem.enabled());
    EXPECT_TRUE(NoteWindowProbe(picture).stripEdge.visible());
    EXPECT_EQ(NoteWindowProbe(picture).pictureImage.bounds(),
              (ui::Rect{23, 4, 200 - 27, 100 - 8}));  // stretched
    // The peeled note keeps the 180 x 60 of its default row, and its menu gets no mark.
    EXPECT_EQ(peeled.bounds(), (ui::Rect{100, 100, 180, 60}));
    EXPECT_FALSE(NoteWindowProbe(peeled).menu.sameSizeItem.checked());

    // A later layout pass keeps the released note at its size, and its row says so.
    withTemplate.setBounds({100, 100, 210, 110});
    EXPECT_EQ(withTemplate.bounds(), (ui::Rect{100, 100, 210, 110}));
    EXPECT_TRUE(withTemplate.close());
    EXPECT_EQ(row(2).NoteTemplate, 0);
    // Closing writes the window's size into the row, so 210 here proves that the released note
    // really kept the new width.
    EXPECT_EQ(row(2).NoteW, 210);
}

struct EqualizeCase {
    // The key of one command, the bounds the two other notes must end with, and the item then
    // checked in all three.
    std::string name;
    char key;
    ui::Rect plain, withTemplate;  // what the two other notes become
    std::string checked;
};
void PrintTo(const EqualizeCase& c, std::ostream* os) {
    *os << c.name;
}

class EqualizeCommand : public NoteCommandsTest,
                        public ::testing::WithParamInterface<EqualizeCase> {};

TEST_P(EqualizeCommand, GivesEveryPastedNoteOneDimensionOfThisNote) {
    const EqualizeCase& c = GetParam();
    NoteWindow& plain = paste(1, {.w = 150, .h = 50});
    NoteWindow& withTemplate = paste(2, {.tpl = 1});  // 200 x 90
    NoteWindow& giver = paste(3, {.w = 220, .h = 70});
    // Ctrl+S puts the giving note's mark on S, so its later move can be seen. It also shrinks the
    // note to 120 x 42, which the next line undoes.
    NoteWindowProbe(giver).textArea.keyDown('S', {.ctrl = true});
    giver.setBounds({100, 100, 220, 70});

    NoteWindowProbe(giver).textArea.keyDown(static_cast<std::uint16_t>(c.key), {.ctrl = true});

    EXPECT_EQ(plain.bounds(), c.plain);
    EXPECT_EQ(withTemplate.bounds(), c.withTemplate);
    // The giving note supplies the dimension and keeps both of its own.
    EXPECT_EQ(giver.bounds(), (ui::Rect{100, 100, 220, 70}));
    for (NoteWindow* n : {&plain, &withTemplate, &giver}) {
        // The mark moves in all three notes, not just in the one that gave the command.
        EXPECT_EQ(checkedSizeItems(*n), (std::vector<std::string>{c.checked}))
            << "note " << NoteWindowProbe(*n).numberLabel.caption();
    }
    EXPECT_EQ(NoteWindowProbe(withTemplate).templateLabel.caption(), "0");
    EXPECT_EQ(NoteWindowProbe(withTemplate).templateColumn.width(), 0);
    // Changing a single dimension is enough to release the template.
    EXPECT_EQ(row(2).NoteTemplate, 0);
}

// The giving note is 220 x 70. Widths turn 150 x 50 into 220 x 50 and 200 x 90 into 220 x 90;
// heights turn them into 150 x 70 and 200 x 70.
INSTANTIATE_TEST_SUITE_P(Cases, EqualizeCommand,
                         ::testing::Values(EqualizeCase{"CtrlOWidths",
                                                        'O',
                                                        {100, 100, 220, 50},
                                                        {100, 100, 220, 90},
                                                        "全ての幅を合わせる(&O)"},
                                           EqualizeCase{"CtrlGHeights",
                                                        'G',
                                                        {100, 100, 150, 70},
                                                        {100, 100, 200, 70},
                                                        "全ての高さを合わせる(&G)"}),
                         test::CaseName());

// The note that gives the command holds a template itself: it keeps its size, so no resize
// lays it out again, and still its column goes at once and its text starts at the left.
struct CommandKey {
    std::string name;
    char key;
};
void PrintTo(const CommandKey& c, std::ostream* os) {
    *os << c.name;
}

class EqualizingFromATemplate : public NoteCommandsTest,
                                public ::testing::WithParamInterface<CommandKey> {};

TEST_P(EqualizingFromATemplate, TheGivingNoteLosesItsColumnAtOnce) {
    paste(1, {.w = 150, .h = 50});
    NoteWindow& giver = paste(2, {.tpl = 1});  // 200 x 90, a column of 40
    // The column must be there first, or the width of 0 checked below would prove nothing.
    ASSERT_GT(NoteWindowProbe(giver).templateColumn.width(), 0);
    NoteWindowProbe(giver).textArea.keyDown(static_cast<std::uint16_t>(GetParam().key),
                                            {.ctrl = true});
    EXPECT_EQ(giver.bounds(), (ui::Rect{100, 100, 200, 90}));
    EXPECT_EQ(NoteWindowProbe(giver).templateLabel.caption(), "0");
    EXPECT_EQ(NoteWindowProbe(giver).templateColumn.width(), 0);
    // The text area takes over the 40 of the column: it starts at 23 and is 200 - 27 = 173 wide,
    // with the window still 200 x 90.
    EXPECT_EQ(NoteWindowProbe(giver).textArea.bounds(), (ui::Rect{23, 4, 200 - 27, 90 - 8}));
    EXPECT_EQ(row(2).NoteTemplate, 0);
}

// All three commands have to pass, since each one leaves the giving note at its own size and so
// gives no resize to rely on.
INSTANTIATE_TEST_SUITE_P(Cases, EqualizingFromATemplate,
                         ::testing::Values(CommandKey{"CtrlOWidths", 'O'},
                                           CommandKey{"CtrlGHeights", 'G'},
                                           CommandKey{"CtrlAAllSizes", 'A'}),
                         test::CaseName());

}  // namespace
}  // namespace zelpa
