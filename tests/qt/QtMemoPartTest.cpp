// A text is first shown by a light view (a long one's lines that can be in sight, a short
// one whole, drawn without a text widget): the first touch of any kind makes the text
// widget with the whole text before it acts on the touch, so that it acts exactly as on a
// memo that held the whole text from the start, and nothing on the screen changes when it
// does.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// A typical note: five short lines of mixed Japanese and ASCII.
std::string shortText() {
    return sj("買い物") + " milk, eggs\r\n" + sj("会議") + " 10:30 room B\r\n" + sj("電話する") +
           "\r\nTODO: " + sj("請求書") + "\r\n" + sj("おわり") + "\r\n";
}

std::string emptyText() {
    return {};
}

// Three paragraphs, too few to be held in part, that wrap to more lines than the area holds.
std::string wrappedText() {
    std::string t;
    for (int i = 1; i <= 3; ++i) {
        for (int n = 0; n < 12; ++n) t += sj("段落") + std::to_string(i) + " wraps " + sj("長い");
        t += "\r\n";
    }
    return t;
}

// A window with one memo holding a text: given before the window shows, or (for
// the text widget to compare with) once it shows, so that its text widget lays it out at
// the size it is shown at.
struct MemoWindow : ui::Form {
    MemoWindow(ui::Toolkit& t, bool textOnceShown, const std::string& text = longText())
        : ui::Form(t) {
        setBounds({100, 100, 200, 140});
        memo.setBounds({10, 10, 180, 120});
        if (!textOnceShown) memo.setText(text);
        show();
        if (textOnceShown) {
            memo.setText(text);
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
    std::string name;
    // Touches the memo whose widget `memo` gives (asked again after each step).
    std::function<void(const std::function<QWidget*()>& memo, const Place& at)> touch;
    // The text both memos hold.
    std::string (*text)() = longText;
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

// Every touch on a long text, and on a short, an empty and a wrapped one (all shown whole),
// whose text widget is also made at the first touch.
std::vector<Touch> touchesOnTexts() {
    std::vector<Touch> rows(std::begin(kTouches), std::end(kTouches));
    for (const Touch& t : kTouches) {
        rows.push_back({"ShortText" + t.name, t.touch, shortText});
        rows.push_back({"EmptyText" + t.name, t.touch, emptyText});
        rows.push_back({"WrappedText" + t.name, t.touch, wrappedText});
    }
    return rows;
}

// Two memos with the same text (the long one, or the row's): `fresh` untouched, `whole`
// made while a screen reader could read it (so holding its whole text in a text widget
// from the start).
class QtMemoPartTest : public ::testing::TestWithParam<Touch> {
protected:
    void SetUp() override {
        const bool isRow = ::testing::UnitTest::GetInstance()->current_test_info()->value_param();
        const std::string text = isRow ? GetParam().text() : longText();
        QAccessible::setActive(true);
        wholeWindow = std::make_unique<MemoWindow>(toolkit, true, text);
        QAccessible::setActive(false);
        freshWindow = std::make_unique<MemoWindow>(toolkit, false, text);
        whole = wholeWindow->edit();
        ASSERT_NE(whole, nullptr);
        ASSERT_EQ(whole->document()->blockCount(), std::count(text.begin(), text.end(), '\n') + 1);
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
    // A memo made without word wrap has its text widget; a long text given to it later,
    // once it wraps, while untouched, goes into that widget in part.
    struct ShortFirst : ui::Form {
        explicit ShortFirst(ui::Toolkit& t) : ui::Form(t) {
            setBounds({100, 100, 200, 140});
            memo.setBounds({10, 10, 180, 120});
            memo.setText("short");
            memo.setWordWrap(false);
            show();
            memo.setWordWrap(true);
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

TEST_F(QtMemoPartTest, AShortTextIsDrawnWholeWithoutATextWidgetAlsoWhenTheProgramChangesIt) {
    QAccessible::setActive(true);
    MemoWindow shortWhole(toolkit, true, shortText());
    QAccessible::setActive(false);
    MemoWindow shortFresh(toolkit, false, shortText());
    ASSERT_NE(shortWhole.edit(), nullptr);
    shortWhole.edit()->clearFocus();
    shortFresh.widget()->clearFocus();
    int step = 0;
    const auto sameLook = [&] {
        ++step;
        // The text widget's scroll bar shown or hidden for its text, as on the next turn
        // (the turn itself would hand the view that has the focus over).
        QCoreApplication::sendPostedEvents(shortWhole.edit(), QEvent::MetaCall);
        EXPECT_EQ(shortFresh.edit(), nullptr) << "step " << step;
        EXPECT_EQ(look(shortFresh.widget()), look(shortWhole.edit())) << "step " << step;
    };
    sameLook();
    // The program's own changes: a text put in (a template), a paste at the caret, cleared.
    for (ui::Memo* m : {&shortWhole.memo, &shortFresh.memo}) m->setText(longText());
    sameLook();
    for (ui::Memo* m : {&shortWhole.memo, &shortFresh.memo}) {
        m->setText(shortText());
        m->setSelection(0, 0);
        m->replaceSelection(sj("貼った") + " text");
    }
    sameLook();
    EXPECT_EQ(shortFresh.memo.text(), shortWhole.memo.text());
    for (ui::Memo* m : {&shortWhole.memo, &shortFresh.memo}) m->setText("");
    sameLook();
    // Read-only, as the text widget draws it.
    for (ui::Memo* m : {&shortWhole.memo, &shortFresh.memo}) {
        m->setText(shortText());
        m->setReadOnly(true);
    }
    sameLook();
    // Resized: the whole text drawn at the new width.
    for (MemoWindow* w : {&shortWhole, &shortFresh}) w->memo.setBounds({10, 10, 120, 60});
    sameLook();
    // Made no-wrap, the memo has its text widget, with the text.
    shortFresh.memo.setWordWrap(false);
    ASSERT_NE(shortFresh.edit(), nullptr);
    EXPECT_EQ(shortFresh.edit()->toPlainText(), qt::textFromCp932(shortText()));
}

TEST_F(QtMemoPartTest, EachViewDrawnOnceLooksAsItsTextWidgetWhateverWidthWasDrawnBefore) {
    // The views of one window are drawn by one stand-in in turn: narrow after wide and wide
    // after narrow, each drawn once only, as when the notes come up.
    struct Row {
        int width;
        std::string (*text)();
    };
    const Row rows[] = {{70, shortText},  {250, wrappedText}, {70, longText},  {180, wrappedText},
                        {120, shortText}, {250, longText},    {90, emptyText}, {70, wrappedText}};
    struct Memos : ui::Form {
        // As MemoWindow: the text given before the window shows, or once it shows.
        Memos(ui::Toolkit& t, const Row (&rows)[8], bool textOnceShown) : ui::Form(t) {
            setBounds({100, 100, 800, 300});
            int x = 0;
            for (int i = 0; i < 8; ++i) {
                auto& m = *memos.emplace_back(std::make_unique<ui::Memo>(this));
                m.setBounds({x, 10, rows[i].width, 100 + 20 * (i % 3)});
                if (!textOnceShown) m.setText(rows[i].text());
                x += rows[i].width + 2;
            }
            show();
            if (!textOnceShown) return;
            for (int i = 0; i < 8; ++i) memos[i]->setText(rows[i].text());
            // The scroll bars shown for the texts, on the next turn of the event loop.
            QApplication::processEvents();
        }
        std::vector<std::unique_ptr<ui::Memo>> memos;
    };
    QAccessible::setActive(true);
    Memos wholes(toolkit, rows, true);
    QAccessible::setActive(false);
    Memos fresh(toolkit, rows, false);
    for (int i = 0; i < 8; ++i) {
        auto* edit = qobject_cast<QPlainTextEdit*>(QtToolkit::widgetOf(*wholes.memos[i]));
        QWidget* view = QtToolkit::widgetOf(*fresh.memos[i]);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(qobject_cast<QPlainTextEdit*>(view), nullptr) << "row " << i;
        edit->clearFocus();
        view->clearFocus();
        EXPECT_EQ(look(view), look(edit)) << "row " << i << ", " << rows[i].width << " wide";
    }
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

INSTANTIATE_TEST_SUITE_P(Touches, QtMemoPartTest, ::testing::ValuesIn(touchesOnTexts()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace zelpa::test
