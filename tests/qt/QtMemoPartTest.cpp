// A long text is first shown in part (the lines that can be in sight): the first touch of
// any kind brings in the whole text before the widget acts on it, so that it acts exactly
// as on a memo that held the whole text from the start.
#include <functional>
#include <memory>
#include <string>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "QtTestForms.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

// 300 lines of mixed Japanese and ASCII, long enough to wrap in a narrow memo.
std::string longText() {
    std::string t;
    for (int i = 1; i <= 300; ++i) {
        t += sj("行") + std::to_string(i) + " the quick brown fox " + sj("会議のメモ") + "\r\n";
    }
    return t;
}

// A window with one memo holding the long text.
struct MemoWindow : ui::Form {
    explicit MemoWindow(ui::Toolkit& t) : ui::Form(t) {
        setBounds({100, 100, 200, 140});
        memo.setBounds({10, 10, 180, 120});
        memo.setText(longText());
        show();
    }
    QPlainTextEdit* edit() { return qobject_cast<QPlainTextEdit*>(QtToolkit::widgetOf(memo)); }
    ui::Memo memo{this};
};

struct Touch {
    const char* name;
    std::function<void(QPlainTextEdit*)> touch;
};

void PrintTo(const Touch& t, std::ostream* os) {
    *os << t.name;
}

QPoint inLineThree(QPlainTextEdit* e) {
    const int line = e->fontMetrics().height();
    return {60, line * 2 + line / 2 + 4};
}

void wheelDown(QPlainTextEdit* e) {
    const QPoint at = inLineThree(e);
    QWheelEvent wheel(at, e->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e->viewport(), &wheel);
}

const Touch kTouches[] = {
    {"ClickInTheText",
     [](QPlainTextEdit* e) {
         QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, inLineThree(e));
     }},
    {"DoubleClickSelectsAWord",
     [](QPlainTextEdit* e) {
         QTest::mouseDClick(e->viewport(), Qt::LeftButton, {}, inLineThree(e));
     }},
    {"ShiftClickSelects",
     [](QPlainTextEdit* e) {
         QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::ShiftModifier, inLineThree(e));
     }},
    {"KeyCtrlEnd", [](QPlainTextEdit* e) { QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier); }},
    {"KeyPageDownThenType",
     [](QPlainTextEdit* e) {
         QTest::keyClick(e, Qt::Key_PageDown);
         QTest::keyClicks(e, QStringLiteral("x"));
     }},
    {"InputMethodCommit",
     [](QPlainTextEdit* e) {
         QInputMethodEvent event;
         event.setCommitString(QStringLiteral("日本"));
         QApplication::sendEvent(e, &event);
     }},
    {"Wheel", wheelDown},
    {"ScrollBarPageStep",
     [](QPlainTextEdit* e) {
         QScrollBar* bar = e->verticalScrollBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
     }},
};

// Two memos with the same long text: `fresh` untouched, `whole` made while a screen reader
// could read it (so holding its whole text from the start).
class QtMemoPartTest : public ::testing::TestWithParam<Touch> {
protected:
    void SetUp() override {
        QAccessible::setActive(true);
        wholeWindow = std::make_unique<MemoWindow>(toolkit);
        QAccessible::setActive(false);
        freshWindow = std::make_unique<MemoWindow>(toolkit);
        fresh = freshWindow->edit();
        whole = wholeWindow->edit();
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(whole, nullptr);
        ASSERT_EQ(whole->document()->blockCount(), 301);
        // Both drawn, as on the screen (the lines in sight laid out).
        fresh->grab();
        whole->grab();
    }

    RecordingQtToolkit toolkit;
    std::unique_ptr<MemoWindow> wholeWindow;
    std::unique_ptr<MemoWindow> freshWindow;
    QPlainTextEdit* fresh = nullptr;
    QPlainTextEdit* whole = nullptr;
};

TEST_F(QtMemoPartTest, AnUntouchedLongTextIsHeldInPartWithTheScrollBarOfTheWhole) {
    EXPECT_LT(fresh->document()->blockCount(), 60);
    // Drawn the same as the whole text.
    EXPECT_EQ(fresh->grab().toImage(), whole->grab().toImage());
    EXPECT_EQ(fresh->toPlainText(), whole->toPlainText().left(fresh->toPlainText().size()));
    const QScrollBar* bar = fresh->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
    // At least one line for each paragraph left out.
    EXPECT_GE(bar->maximum(), 300 - fresh->height() / fresh->fontMetrics().height());
    // The model's text and selection are as set.
    EXPECT_EQ(freshWindow->memo.text(), longText());
    EXPECT_EQ(freshWindow->memo.selStart(), 0u);
}

TEST_F(QtMemoPartTest, WhenAScreenReaderMayReadTheWholeTextGoesIn) {
    QAccessible::setActive(true);
    EXPECT_EQ(fresh->document()->blockCount(), 301);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(fresh);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->textInterface(), nullptr);
    EXPECT_EQ(read->textInterface()->characterCount(), whole->toPlainText().size());
    QAccessible::setActive(false);
}

TEST_F(QtMemoPartTest, TheModelSelectingFarDownBringsInTheWholeText) {
    const std::string t = longText();
    freshWindow->memo.setSelection(t.size() - 4, 0);
    wholeWindow->memo.setSelection(t.size() - 4, 0);
    EXPECT_EQ(fresh->toPlainText(), whole->toPlainText());
    EXPECT_EQ(fresh->textCursor().position(), whole->textCursor().position());
    EXPECT_GT(fresh->verticalScrollBar()->value(), 0);
    EXPECT_EQ(fresh->cursorForPosition(QPoint(0, 0)).position(),
              whole->cursorForPosition(QPoint(0, 0)).position());
}

TEST_P(QtMemoPartTest, TheFirstTouchActsAsOnTheWholeText) {
    GetParam().touch(whole);
    GetParam().touch(fresh);
    EXPECT_EQ(fresh->toPlainText(), whole->toPlainText());
    EXPECT_EQ(fresh->textCursor().anchor(), whole->textCursor().anchor());
    EXPECT_EQ(fresh->textCursor().position(), whole->textCursor().position());
    // The same line at the top of the text area.
    EXPECT_EQ(fresh->cursorForPosition(QPoint(0, 0)).position(),
              whole->cursorForPosition(QPoint(0, 0)).position());
    EXPECT_EQ(freshWindow->memo.text(), wholeWindow->memo.text());
    EXPECT_EQ(freshWindow->memo.selStart(), wholeWindow->memo.selStart());
    EXPECT_EQ(freshWindow->memo.selLength(), wholeWindow->memo.selLength());
    EXPECT_EQ(freshWindow->memo.modified(), wholeWindow->memo.modified());
}

INSTANTIATE_TEST_SUITE_P(Touches, QtMemoPartTest, ::testing::ValuesIn(kTouches),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zelpa::test
