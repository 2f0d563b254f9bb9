/*
 * Drives a note-like window through its Qt peers and checks how menus, keys, timers and file
 * filters cross between the ui model and Qt. The fixture shows the window and sends synthetic keys
 * to the memo's text widget; each key either runs a menu item, which bumps a counter, or reaches
 * the memo's OnKeyDown, which records it. The other tests build a QMenu from the model, run a
 * modal dialog until a timer ends it, and convert file filter strings.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "QtTestForms.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtMenus.h"

namespace zelpa::ui {
// Google Test finds this by argument-dependent lookup, so it has to stand in ShortCut's own
// namespace. Ctrl+V prints as "key 0x56 ctrl".
void PrintTo(const ShortCut& s, std::ostream* os) {
    *os << "key 0x" << std::hex << s.key << (s.shift.shift ? " shift" : "")
        << (s.shift.ctrl ? " ctrl" : "") << (s.shift.alt ? " alt" : "");
}
}  // namespace zelpa::ui

namespace zelpa::test {
namespace {

using qt::QtToolkit;

class QtMenuTest : public ::testing::Test {
protected:
    // The window is shown before its text widget is looked up. A failed ASSERT here keeps the test
    // body from running with a null edit.
    void SetUp() override {
        note.Paste.OnClick = [&] { ++pastes; };
        note.Bold.OnClick = [&] { ++bolds; };
        // The key comes by reference and is left unchanged, so recording it does not keep the memo
        // from acting on it.
        note.memo.OnKeyDown = [&](std::uint16_t& key, ui::Shift s) {
            // The modifier keys come down on their own first; the test looks past them.
            if (key < 0x10 || key > 0x12) keys.push_back({key, s});
        };
        note.show();
        edit = textWidgetOf(note.memo);
        ASSERT_NE(edit, nullptr);
        QGuiApplication::clipboard()->setText(QStringLiteral("貼る文字"));
    }

    // Declared before note, which is built on it, and so destroyed after it.
    RecordingQtToolkit toolkit;
    NoteLikeWindow note{toolkit};
    QPlainTextEdit* edit = nullptr;
    int pastes = 0;
    int bolds = 0;
    std::vector<ui::ShortCut> keys;
};

// The Paste item's handler only counts, so text appearing in the memo can come only from the
// memo's own paste.
TEST_F(QtMenuTest, AShortcutPressedInTheMemoRunsTheItemAndTheMemoDoesNotGetTheKey) {
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes, 1);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(note.memo.text(), "");
    EXPECT_EQ(edit->toPlainText(), QString());

    // With the item disabled the key is the memo's again: it pastes.
    note.Paste.setEnabled(false);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(keys, (std::vector<ui::ShortCut>{{'V', {.ctrl = true}}}));
    EXPECT_EQ(note.memo.text(), sj("貼る文字"));
}

TEST_F(QtMenuTest, ADisabledItemsShortcutDoesNothing) {
    note.Bold.setEnabled(false);
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(bolds, 0);
    EXPECT_EQ(keys, (std::vector<ui::ShortCut>{{'B', {.ctrl = true}}}));

    note.Bold.setEnabled(true);
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(bolds, 1);
    // Still the one key from the disabled press: the second Ctrl+B went to the item.
    EXPECT_EQ(keys.size(), 1u);
}

// Codes name the key and not the character: A without Shift is still 'A', and 5 with Shift stays
// '5' with the shift flag set.
TEST_F(QtMenuTest, KeysReachTheMemoAsVirtualKeyCodes) {
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_5, Qt::ShiftModifier | Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_F3);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(keys, (std::vector<ui::ShortCut>{{'A', {}},
                                               {'5', {.shift = true, .alt = true}},
                                               {0x72, {}},
                                               {ui::keys::Delete, {}},
                                               {ui::keys::Escape, {}}}));
}

TEST_F(QtMenuTest, TheMenuShowsCaptionsShortcutsChecksAndSubmenusWithoutShortcutsOfItsOwn) {
    note.Bold.setChecked(true);
    note.Paste.setEnabled(false);
    QMenu menu;
    std::map<const QAction*, ui::MenuItem*> items;
    qt::buildMenu(menu, note.menu.items(), items);

    const QList<QAction*> actions = menu.actions();
    // Paste, the separator, Bold and Colours; Red belongs to the submenu and is counted there.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("貼り付け(&P)\tCtrl+V"));
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("太字(&B)\tCtrl+B"));
    EXPECT_TRUE(actions[2]->isChecked());
    ASSERT_NE(actions[3]->menu(), nullptr);
    EXPECT_EQ(actions[3]->text(), QStringLiteral("色(&L)"));
    const QList<QAction*> sub = actions[3]->menu()->actions();
    ASSERT_EQ(sub.size(), 1);
    EXPECT_EQ(sub[0]->text(), QStringLiteral("赤(&R)\tCtrl+Shift+R"));
    EXPECT_EQ(items.at(sub[0]), &note.Red);
    EXPECT_EQ(items.at(actions[2]), &note.Bold);
    // The shortcut is only text after the tab. No action holds a key sequence, so Qt itself has
    // nothing to trigger.
    for (const QAction* a : actions + sub) EXPECT_TRUE(a->shortcut().isEmpty());
}

TEST_F(QtMenuTest, TimersTickDuringAModalShowing) {
    ui::Form dialog(toolkit, ui::BorderStyle::Dialog);
    dialog.setBounds({100, 100, 160, 90});
    ui::Timer timer(dialog);
    timer.setInterval(10);
    int ticks = 0;
    timer.OnTimer = [&] {
        // The third tick sets the result, which ends the loop inside showModal().
        if (++ticks == 3) dialog.setModalResult(ui::ModalResult::Ok);
    };
    bool wasModal = false;
    // Asked while the dialog is showing, since showModal() returns only once it is hidden again.
    dialog.OnShow = [&] { wasModal = dialog.modal(); };
    // Should the loop never end, the test fails rather than hangs.
    QTimer::singleShot(20000, [&] { dialog.close(); });
    EXPECT_EQ(dialog.showModal(), ui::ModalResult::Ok);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(QtToolkit::widgetOf(dialog), nullptr);
}

// Captions and patterns alternate between bars. Each pattern gains a lower-case twin, for file
// systems that tell case apart, while *.* stays single; a semicolon between patterns becomes a
// space.
TEST(QtFileDialogTest, TheProgramsFilterBecomesQtsFilter) {
    EXPECT_EQ(qt::fileFilter(sj("テンプレート (*.TPL)|*.TPL|すべてのファイル (*.*)|*.*")),
              QStringLiteral("テンプレート (*.TPL *.tpl);;すべてのファイル (*.*)"));
    EXPECT_EQ(qt::fileFilter(sj("画像|*.BMP;*.DIB")),
              QStringLiteral("画像 (*.BMP *.bmp *.DIB *.dib)"));
}

}  // namespace
}  // namespace zelpa::test
