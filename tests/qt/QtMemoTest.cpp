/*
 * Drives a memo through the text widget that shows it and checks that model and widget agree after
 * each edit. User input goes in as Qt key and input method events sent to the widget, program
 * changes go in through the memo's setters, and each side is then read back. The model counts code
 * page 932 bytes with CR LF line ends, while the widget counts UTF-16 units with a single line
 * feed, so positions and lengths differ between them.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestForms.h"
#include "platform/text/Cp932.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

class QtMemoTest : public ::testing::Test {
protected:
    // The widget is looked up only after the note is shown. A null here fails fatally, so the test
    // body does not run.
    void SetUp() override {
        note.show();
        edit = textWidgetOf(note.memo);
        ASSERT_NE(edit, nullptr);
    }
    // What an input method hands over when the user commits a composition.
    void commit(const QString& text) {
        // sendEvent delivers at once, so a test can check the result on its next line without
        // running the event loop.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }

    // Declared before the note, which is built on it and must be destroyed first.
    RecordingQtToolkit toolkit;
    NoteLikeWindow note{toolkit};
    QPlainTextEdit* edit = nullptr;
};

TEST_F(QtMemoTest, TypingPutsCodePage932IntoTheModelAndMarksItModified) {
    int changes = 0;
    note.memo.OnChange = [&] { ++changes; };
    commit(QStringLiteral("日本語"));
    EXPECT_TRUE(note.memo.modified());
    EXPECT_EQ(note.memo.text(), sj("日本語"));

    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("c"));
    EXPECT_EQ(note.memo.text(), sj("日本語ab\r\nc"));
    // 11 bytes: six for the three kanji, two for "ab", two for the line end, one for "c".
    EXPECT_EQ(note.memo.selStart(), sj("日本語ab\r\nc").size());
    EXPECT_EQ(note.memo.selLength(), 0u);
    // One for the whole commit, however many characters it holds, then one for each of the four
    // keys.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("日本語ab\nc"));
    EXPECT_TRUE(toolkit.sys.beeps.empty());
}

TEST_F(QtMemoTest, TheModelsBytesStayAsLoadedUntilTheUserEdits) {
    // 0xED 0x40 is a duplicate code: converted back it would become 0xFA 0x5C.
    const std::string loaded = std::string("\xED\x40", 2) + sj("メモ\r\n二行目");
    note.memo.setText(loaded);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("纊メモ\n二行目"));

    QTest::keyClick(edit, Qt::Key_End);
    // Both lines are three full-width characters long, so Down from the end of the first lands at
    // the end of the second.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(note.memo.text(), loaded);
    // 14 bytes were loaded, so the last two-byte character starts at 12.
    EXPECT_FALSE(note.memo.modified());
    // The selection is the last character of the second line, counted in bytes.
    EXPECT_EQ(note.memo.selStart(), loaded.size() - 2);
    EXPECT_EQ(note.memo.selLength(), 2u);

    // The model selects: the screen follows.
    note.memo.setSelection(2, 4);
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("メモ"));

    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_TRUE(note.memo.modified());
    EXPECT_EQ(note.memo.text(), cp932::fromUtf8("纊") + sj("x\r\n二行目"));
}

TEST_F(QtMemoTest, ACharacterCodePage932CannotHoldIsRefusedWithABeep) {
    note.memo.setText(sj("メモ"));
    edit->moveCursor(QTextCursor::End);
    commit(QStringLiteral("😀"));
    EXPECT_EQ(note.memo.text(), sj("メモ"));
    EXPECT_FALSE(note.memo.modified());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("メモ"));
    EXPECT_EQ(toolkit.sys.beeps.size(), 1u);

    // Text that can be held still goes in afterwards.
    edit->moveCursor(QTextCursor::End);
    commit(QStringLiteral("帳"));
    EXPECT_EQ(note.memo.text(), sj("メモ帳"));
}

TEST_F(QtMemoTest, TextBeyondTheMaximumLengthIsRefused) {
    note.memo.setMaxLength(4);
    note.memo.setText("ab");
    edit->moveCursor(QTextCursor::End);
    // The limit counts bytes: "c" and "d" fill it to four and "e" is refused.
    QTest::keyClicks(edit, QStringLiteral("cde"));
    EXPECT_EQ(note.memo.text(), "abcd");
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("abcd"));
    // A double-byte character would need two more bytes.
    note.memo.setMaxLength(5);
    commit(QStringLiteral("字"));
    EXPECT_EQ(note.memo.text(), "abcd");
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("abcd"));
}

TEST_F(QtMemoTest, OptionsAreMirrored) {
    note.memo.setReadOnly(true);
    EXPECT_TRUE(edit->isReadOnly());
    note.memo.setWordWrap(false);
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Checked before the setter as well, so that the later check proves a change.
    EXPECT_TRUE(edit->tabChangesFocus());
    note.memo.setWantTabs(true);
    EXPECT_FALSE(edit->tabChangesFocus());
    EXPECT_EQ(edit->frameShape(), QFrame::NoFrame);
    note.memo.setBorderless(false);
    EXPECT_NE(edit->frameShape(), QFrame::NoFrame);
    note.memo.setColour(0x00FFFFFF);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
}

}  // namespace
}  // namespace zelpa::test
