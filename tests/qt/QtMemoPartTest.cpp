// A long text is first shown in part (the lines that can be in sight): the first touch of
// any kind brings in the whole text before the widget acts on it, so that it acts exactly
// as on a memo that held the whole text from the start.
#include <functional>
#include <string>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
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

// Two memos side by side with the same long text: `fresh` untouched, `whole` holding its
// whole text already (a screen reader asked for it).
struct TwoMemos : ui::Form {
    explicit TwoMemos(ui::Toolkit& t) : ui::Form(t) {
        setBounds({100, 100, 420, 200});
        fresh.setBounds({10, 10, 180, 120});
        whole.setBounds({220, 10, 180, 120});
    }
    ui::Memo fresh{this};
    ui::Memo whole{this};
};

struct Touch {
    const char* name;
    std::function<void(QPlainTextEdit*)> touch;
};

void PrintTo(const Touch& t, std::ostream* os) { *os << t.name; }

QPoint inLineThree(QPlainTextEdit* e) {
    const int line = e->fontMetrics().height();
    return {60, line * 2 + line / 2 + 4};
}

void wheelDown(QPlainTextEdit* e) {
    const QPoint at = inLineThree(e);
    QWheelEvent wheel(at, e->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e->viewport(), &wheel);
}

const Touch kTouches[] = {
    {"ClickInTheText",
     [](QPlainTextEdit* e) { QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, inLineThree(e)); }},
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

class QtMemoPartTest : public ::testing::TestWithParam<Touch> {
protected:
    void SetUp() override {
        forms.fresh.setText(longText());
        forms.whole.setText(longText());
        forms.show();
        fresh = qobject_cast<QPlainTextEdit*>(QtToolkit::widgetOf(forms.fresh));
        whole = qobject_cast<QPlainTextEdit*>(QtToolkit::widgetOf(forms.whole));
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(whole, nullptr);
        // Asked for by a screen reader, the memo takes in its whole text.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(whole);
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->textInterface(), nullptr);
        EXPECT_EQ(read->textInterface()->characterCount(), whole->toPlainText().size());
        ASSERT_EQ(whole->document()->blockCount(), 301);
    }

    RecordingQtToolkit toolkit;
    TwoMemos forms{toolkit};
    QPlainTextEdit* fresh = nullptr;
    QPlainTextEdit* whole = nullptr;
};

TEST_F(QtMemoPartTest, AnUntouchedLongTextIsHeldInPartWithTheScrollBarOfTheWhole) {
    EXPECT_LT(fresh->document()->blockCount(), 60);
    EXPECT_EQ(fresh->toPlainText(), whole->toPlainText().left(fresh->toPlainText().size()));
    const QScrollBar* bar = fresh->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
    // At least one line for each paragraph left out.
    EXPECT_GE(bar->maximum(), 300 - fresh->height() / fresh->fontMetrics().height());
    // The model's text and selection are as set.
    EXPECT_EQ(forms.fresh.text(), longText());
    EXPECT_EQ(forms.fresh.selStart(), 0u);
}

TEST_F(QtMemoPartTest, TheModelSelectingFarDownBringsInTheWholeText) {
    const std::string t = longText();
    forms.fresh.setSelection(t.size() - 4, 0);
    forms.whole.setSelection(t.size() - 4, 0);
    EXPECT_EQ(fresh->toPlainText(), whole->toPlainText());
    EXPECT_EQ(fresh->textCursor().position(), whole->textCursor().position());
    EXPECT_EQ(fresh->verticalScrollBar()->value(), whole->verticalScrollBar()->value());
    EXPECT_GT(fresh->verticalScrollBar()->value(), 0);
}

TEST_P(QtMemoPartTest, TheFirstTouchActsAsOnTheWholeText) {
    GetParam().touch(whole);
    GetParam().touch(fresh);
    EXPECT_EQ(fresh->toPlainText(), whole->toPlainText());
    EXPECT_EQ(fresh->textCursor().anchor(), whole->textCursor().anchor());
    EXPECT_EQ(fresh->textCursor().position(), whole->textCursor().position());
    EXPECT_EQ(fresh->verticalScrollBar()->value(), whole->verticalScrollBar()->value());
    EXPECT_EQ(fresh->verticalScrollBar()->maximum(), whole->verticalScrollBar()->maximum());
    EXPECT_EQ(forms.fresh.text(), forms.whole.text());
    EXPECT_EQ(forms.fresh.selStart(), forms.whole.selStart());
    EXPECT_EQ(forms.fresh.selLength(), forms.whole.selLength());
    EXPECT_EQ(forms.fresh.modified(), forms.whole.modified());
}

INSTANTIATE_TEST_SUITE_P(Touches, QtMemoPartTest, ::testing::ValuesIn(kTouches),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zelpa::test
