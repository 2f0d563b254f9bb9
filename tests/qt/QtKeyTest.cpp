// Keys as the window system delivers them: to the note's native window, pressed and
// released as separate events in both orders. What the user sees is checked: the memo's
// text, the note's colour, the dialog shown.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "QtTestForms.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

constexpr ui::Colour kColour3 = 0x00FF00FF;

class QtKeyTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // A key table run on the key's release, as a note has.
        note.memo.OnKeyUp = [&](std::uint16_t& key, ui::Shift s) {
            if (s == ui::Shift{.ctrl = true} && key == '3') note.memo.setColour(kColour3);
            if (s == ui::Shift{.ctrl = true} && key == 'D') {
                note.memo.setSelection(note.memo.selStart(), 0);
                note.memo.replaceSelection(" 12/20/26 ");
            }
            if (s == ui::Shift{.alt = true} && key == 'I') about.show();
        };
        note.Paste.OnClick = [&] { ++pastes; };
        note.show();
        note.activate();
        note.memo.setFocus();
        edit = qobject_cast<QPlainTextEdit*>(QtToolkit::widgetOf(note.memo));
        ASSERT_NE(edit, nullptr);
        window = QtToolkit::widgetOf(note)->windowHandle();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_EQ(QApplication::focusWidget(), edit);
    }

    // Modifier down, key down, then both up: the key first, or (GetParam) the modifier.
    void chord(Qt::Key modifierKey, Qt::KeyboardModifiers modifier, Qt::Key key,
               Qt::KeyboardModifiers extra = {}) {
        QTest::keyPress(window, modifierKey, Qt::NoModifier);
        QTest::keyPress(window, key, modifier | extra);
        if (GetParam()) {
            QTest::keyRelease(window, modifierKey, modifier);
            QTest::keyRelease(window, key, extra);
        } else {
            QTest::keyRelease(window, key, modifier | extra);
            QTest::keyRelease(window, modifierKey, modifier);
        }
    }

    RecordingQtToolkit toolkit;
    NoteLikeWindow note{toolkit};
    ui::Form about{toolkit, ui::BorderStyle::Dialog};
    QPlainTextEdit* edit = nullptr;
    QWindow* window = nullptr;
    int pastes = 0;
};

TEST_P(QtKeyTest, CtrlDigitChoosesTheColourAndTypesNothing) {
    chord(Qt::Key_Control, Qt::ControlModifier, Qt::Key_3);
    EXPECT_EQ(note.memo.colour(), kColour3);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0xFF, 0x00, 0xFF));
    EXPECT_EQ(edit->toPlainText(), QString());
}

TEST_P(QtKeyTest, CtrlKeypadDigitTypesNothingAndChoosesNoColour) {
    const ui::Colour before = note.memo.colour();
    chord(Qt::Key_Control, Qt::ControlModifier, Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(note.memo.colour(), before);
    EXPECT_EQ(edit->toPlainText(), QString());
}

TEST_P(QtKeyTest, CtrlDPutsTheDateBeforeTheSelectionAndDeletesNothing) {
    for (const char c : std::string("abcdef")) QTest::keyClick(window, c);
    ASSERT_EQ(edit->toPlainText(), QStringLiteral("abcdef"));
    note.memo.setSelection(3, 3);
    chord(Qt::Key_Control, Qt::ControlModifier, Qt::Key_D);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("abc 12/20/26 def"));
    EXPECT_EQ(note.memo.text(), "abc 12/20/26 def");
    // With the caret inside the word no letter is lost either.
    note.memo.setSelection(1, 0);
    chord(Qt::Key_Control, Qt::ControlModifier, Qt::Key_D);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("a 12/20/26 bc 12/20/26 def"));
}

TEST_P(QtKeyTest, AltLetterShowsTheDialogAndTypesNothing) {
    chord(Qt::Key_Alt, Qt::AltModifier, Qt::Key_I);
    EXPECT_TRUE(about.visible());
    QWidget* shown = QtToolkit::widgetOf(about);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(edit->toPlainText(), QString());
    about.hide();
    chord(Qt::Key_Alt, Qt::AltModifier, Qt::Key_Q);  // no command: still nothing typed
    EXPECT_EQ(edit->toPlainText(), QString());
}

TEST_P(QtKeyTest, AMenuShortcutRunsOnceAndTheMemoNeverGetsTheKey) {
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    chord(Qt::Key_Control, Qt::ControlModifier, Qt::Key_V);
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(edit->toPlainText(), QString());
}

INSTANTIATE_TEST_SUITE_P(Orders, QtKeyTest, ::testing::Values(false, true), [](const auto& row) {
    return std::string(row.param ? "ModifierUpFirst" : "KeyUpFirst");
});

}  // namespace
}  // namespace zelpa::test
