// A long text is first shown by a light view (the lines that can be in sight, drawn
// without a text widget): the first touch of any kind makes the text widget with the
// whole text before it acts on the touch, so that it acts exactly as on a memo that held
// the whole text from the start, and nothing on the screen changes when it does.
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
#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtText.h"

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

// A window with one memo holding the long text: given before the window shows, or (for
// the text widget to compare with) once it shows, so that its text widget lays it out at
// the size it is shown at.
struct MemoWindow : ui::Form {
    MemoWindow(ui::Toolkit& t, bool textOnceShown) : ui::Form(t) {
        setBounds({100, 100, 200, 140});
        memo.setBounds({10, 10, 180, 120});
        if (!textOnceShown) memo.setText(longText());
        show();
        if (textOnceShown) {
            memo.setText(longText());
            // Its scroll bar shown for the text, on the next turn of the event loop.
            QApplication::processEvents();
        }
    }
    // The memo's widget as it is now: the light view, or the text widget once made.
    QWidget* widget() { return QtToolkit::widgetOf(memo); }
    QPlainTextEdit* edit() { return qobject_cast<QPlainTextEdit*>(widget()); }
    ui::Memo memo{this};
};

// Where in a memo's widget a touch goes: the widget's coordinates, which are the same for
// the light view and the text widget it stands in for. The places are found on the text
// widget of the memo holding the whole text.
struct Place {
    QPoint inLineThree;
    QPoint onTheScrollBarsLowEnd;
};

struct Touch {
    const char* name;
    // Touches the memo whose widget `memo` gives (asked again after each step).
    std::function<void(const std::function<QWidget*()>& memo, const Place& at)> touch;
};

void PrintTo(const Touch& t, std::ostream* os) {
    *os << t.name;
}

// The child of the memo's widget at `at` (the viewport or the scroll bar of a text widget,
// the view itself for a light view), and `at` in its coordinates.
QWidget* partAt(QWidget* memo, QPoint& at) {
    if (QWidget* child = memo->childAt(at)) {
        at = child->mapFrom(memo, at);
        return child;
    }
    return memo;
}

void click(QWidget* memo, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = partAt(memo, at);
    QTest::mouseClick(target, Qt::LeftButton, modifiers, at);
}

const Touch kTouches[] = {
    {"ClickInTheText", [](const auto& memo, const Place& p) { click(memo(), p.inLineThree); }},
    {"DoubleClickSelectsAWord",
     [](const auto& memo, const Place& p) {
         QPoint at = p.inLineThree;
         QWidget* target = partAt(memo(), at);
         QTest::mouseDClick(target, Qt::LeftButton, {}, at);
     }},
    {"ShiftClickSelects",
     [](const auto& memo, const Place& p) { click(memo(), p.inLineThree, Qt::ShiftModifier); }},
    {"KeyCtrlEnd", [](const auto& memo,
                      const Place&) { QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier); }},
    {"KeyPageDownThenType",
     [](const auto& memo, const Place&) {
         QTest::keyClick(memo(), Qt::Key_PageDown);
         QTest::keyClicks(memo(), QStringLiteral("x"));
     }},
    {"InputMethodCommit",
     [](const auto& memo, const Place&) {
         QInputMethodEvent event;
         event.setCommitString(QStringLiteral("日本"));
         QApplication::sendEvent(memo(), &event);
     }},
    {"Wheel",
     [](const auto& memo, const Place& p) {
         QPoint at = p.inLineThree;
         QWidget* target = partAt(memo(), at);
         QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(target, &wheel);
     }},
    {"ScrollBarPageStep",
     [](const auto& memo, const Place& p) { click(memo(), p.onTheScrollBarsLowEnd); }},
};

// Two memos with the same long text: `fresh` untouched, `whole` made while a screen reader
// could read it (so holding its whole text in a text widget from the start).
class QtMemoPartTest : public ::testing::TestWithParam<Touch> {
protected:
    void SetUp() override {
        QAccessible::setActive(true);
        wholeWindow = std::make_unique<MemoWindow>(toolkit, true);
        QAccessible::setActive(false);
        freshWindow = std::make_unique<MemoWindow>(toolkit, false);
        whole = wholeWindow->edit();
        ASSERT_NE(whole, nullptr);
        ASSERT_EQ(whole->document()->blockCount(), 301);
        // Both drawn, as on the screen (the lines in sight laid out).
        freshWindow->widget()->grab();
        whole->grab();
        const int line = whole->fontMetrics().height();
        place.inLineThree = whole->viewport()->mapTo(whole, QPoint(60, line * 2 + line / 2 + 4));
        const QScrollBar* bar = whole->verticalScrollBar();
        place.onTheScrollBarsLowEnd =
            bar->mapTo(whole, QPoint(bar->width() / 2, bar->height() - 4));
    }

    // The fresh memo's text widget, made by its first touch.
    QPlainTextEdit* fresh() { return freshWindow->edit(); }
    // Neither memo with the focus (and so with no caret drawn), to compare their looks.
    void unfocus() {
        whole->clearFocus();
        freshWindow->widget()->clearFocus();
    }
    QImage look(QWidget* w) { return w->grab().toImage(); }

    RecordingQtToolkit toolkit;
    std::unique_ptr<MemoWindow> wholeWindow;
    std::unique_ptr<MemoWindow> freshWindow;
    QPlainTextEdit* whole = nullptr;
    Place place;
};

TEST_F(QtMemoPartTest, AnUntouchedLongTextIsDrawnWithoutATextWidgetAsTheWholeText) {
    EXPECT_EQ(fresh(), nullptr);
    EXPECT_EQ(freshWindow->widget()->findChildren<QWidget*>().size(), 0);
    unfocus();
    // Drawn the same as the whole text, the scroll bar as for the whole text.
    EXPECT_EQ(look(freshWindow->widget()), look(whole));
    // The model's text and selection are as set.
    EXPECT_EQ(freshWindow->memo.text(), longText());
    EXPECT_EQ(freshWindow->memo.selStart(), 0u);
}

TEST_F(QtMemoPartTest, TheTextWidgetTakesOverWithoutAPixelChanging) {
    unfocus();
    const QImage before = look(freshWindow->widget());
    // A screen reader turning up is a touch that moves nothing.
    QEvent reading(qt::beforeReadingEvent());
    QApplication::sendEvent(freshWindow->widget(), &reading);
    ASSERT_NE(fresh(), nullptr);
    EXPECT_EQ(fresh()->geometry(), whole->geometry());
    EXPECT_EQ(look(fresh()), before);
    EXPECT_EQ(fresh()->toPlainText(), whole->toPlainText());
    EXPECT_EQ(fresh()->verticalScrollBar()->value(), 0);
    EXPECT_GE(fresh()->verticalScrollBar()->maximum(),
              300 - fresh()->height() / fresh()->fontMetrics().height());
}

TEST_F(QtMemoPartTest, ASelectionInTheFirstLineIsDrawnAndOneFurtherDownMakesTheTextWidget) {
    unfocus();
    freshWindow->memo.setSelection(2, 3);
    wholeWindow->memo.setSelection(2, 3);
    EXPECT_EQ(fresh(), nullptr);
    EXPECT_EQ(look(freshWindow->widget()), look(whole));
    const std::string t = longText();
    freshWindow->memo.setSelection(t.size() - 4, 0);
    wholeWindow->memo.setSelection(t.size() - 4, 0);
    ASSERT_NE(fresh(), nullptr);
    EXPECT_EQ(fresh()->toPlainText(), whole->toPlainText());
    EXPECT_EQ(fresh()->textCursor().position(), whole->textCursor().position());
    EXPECT_GT(fresh()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(fresh()->cursorForPosition(QPoint(0, 0)).position(),
              whole->cursorForPosition(QPoint(0, 0)).position());
}

TEST_F(QtMemoPartTest, WhenAScreenReaderMayReadItReadsTheModelsWholeText) {
    QAccessible::setActive(true);
    ASSERT_NE(fresh(), nullptr);
    EXPECT_EQ(fresh()->document()->blockCount(), 301);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(fresh());
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->textInterface(), nullptr);
    const QString said = read->textInterface()->text(0, read->textInterface()->characterCount());
    EXPECT_EQ(said, qt::textFromCp932(freshWindow->memo.text()));
    EXPECT_EQ(said, whole->toPlainText());
    QAccessible::setActive(false);
}

TEST_F(QtMemoPartTest, TheFocusPassingThroughMakesNoTextWidgetButAFocusThatStaysDoes) {
    QWidget* view = freshWindow->widget();
    view->activateWindow();
    view->setFocus();
    view->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(fresh(), nullptr);
    view->setFocus();
    QApplication::processEvents();
    ASSERT_NE(fresh(), nullptr);
    EXPECT_TRUE(fresh()->hasFocus());
    EXPECT_EQ(fresh()->textCursor().position(), 0);
}

TEST_F(QtMemoPartTest, ALongTextGivenToAMemoWithItsTextWidgetIsHeldThereInPart) {
    // A memo made with a short text has its text widget; a long text given to it later,
    // while untouched, goes into that widget in part.
    struct ShortFirst : ui::Form {
        explicit ShortFirst(ui::Toolkit& t) : ui::Form(t) {
            setBounds({100, 100, 200, 140});
            memo.setBounds({10, 10, 180, 120});
            memo.setText("short");
            show();
            memo.setText(longText());
            QApplication::processEvents();
        }
        ui::Memo memo{this};
    } window(toolkit);
    auto* e = qobject_cast<QPlainTextEdit*>(QtToolkit::widgetOf(window.memo));
    ASSERT_NE(e, nullptr);
    EXPECT_LT(e->document()->blockCount(), 60);
    unfocus();
    e->clearFocus();
    EXPECT_EQ(look(e), look(whole));
    click(e, place.inLineThree);
    click(whole, place.inLineThree);
    EXPECT_EQ(e->document()->blockCount(), 301);
    EXPECT_EQ(e->textCursor().position(), whole->textCursor().position());
    EXPECT_EQ(window.memo.selStart(), wholeWindow->memo.selStart());
}

TEST_P(QtMemoPartTest, TheFirstTouchActsAsOnTheWholeText) {
    GetParam().touch([&] { return wholeWindow->widget(); }, place);
    GetParam().touch([&] { return freshWindow->widget(); }, place);
    ASSERT_NE(fresh(), nullptr);
    EXPECT_EQ(fresh()->toPlainText(), whole->toPlainText());
    EXPECT_EQ(fresh()->textCursor().anchor(), whole->textCursor().anchor());
    EXPECT_EQ(fresh()->textCursor().position(), whole->textCursor().position());
    // The same line at the top of the text area.
    EXPECT_EQ(fresh()->cursorForPosition(QPoint(0, 0)).position(),
              whole->cursorForPosition(QPoint(0, 0)).position());
    EXPECT_EQ(fresh()->verticalScrollBar()->value(), whole->verticalScrollBar()->value());
    EXPECT_EQ(freshWindow->memo.text(), wholeWindow->memo.text());
    EXPECT_EQ(freshWindow->memo.selStart(), wholeWindow->memo.selStart());
    EXPECT_EQ(freshWindow->memo.selLength(), wholeWindow->memo.selLength());
    EXPECT_EQ(freshWindow->memo.modified(), wholeWindow->memo.modified());
}

INSTANTIATE_TEST_SUITE_P(Touches, QtMemoPartTest, ::testing::ValuesIn(kTouches),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zelpa::test
