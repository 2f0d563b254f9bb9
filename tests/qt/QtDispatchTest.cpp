// An exception that escapes a handler of the program never unwinds through Qt: the peer
// that called into the model reports it as a message and the event loop goes on.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "QtTestForms.h"
#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

// A failure to throw from a handler and the text that has to be reported for it.
struct EscapeCase {
    std::string name;
    std::function<void()> fail;
    std::string message;  // UTF-8
};
void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapingHandler : public ::testing::TestWithParam<EscapeCase> {
protected:
    // Runs the event loop until `done` holds, for at most a few seconds of events.
    static bool runUntil(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Asked once more, so a condition met in the last slice of events still counts even if the
        // time ran out meanwhile.
        return done();
    }

    RecordingQtToolkit toolkit;
    NoteLikeWindow note{toolkit};
};

TEST_P(EscapingHandler, AtATimerTickIsReportedAndTheTimerTicksOn) {
    ui::Timer timer(note);
    int ticks = 0;
    timer.OnTimer = [&] {
        // Counted before the throw, because nothing after fail() is reached.
        ++ticks;
        GetParam().fail();
    };
    timer.setInterval(1);
    timer.setEnabled(true);
    // One tick would only show that the handler ran. The second proves that the timer survived the
    // first exception.
    ASSERT_TRUE(runUntil([&] { return ticks >= 2; }));
    timer.setEnabled(false);
    // Several ticks can fall into one slice of events, so two reports are the least to expect, not
    // the exact number.
    ASSERT_GE(toolkit.sys.errors.size(), 2u);
    EXPECT_EQ(toolkit.sys.errors.front(), sj(GetParam().message));
}

TEST_P(EscapingHandler, AtAMouseClickIsReportedAndTheNextClickArrives) {
    note.show();
    QWidget* panel = QtToolkit::widgetOf(note.panel);
    ASSERT_NE(panel, nullptr);
    int presses = 0;
    note.panel.OnMouseDown = [&](ui::MouseButton, ui::Shift, int, int) {
        // Only the first press fails, so the second click shows whether the panel still receives
        // input after the report.
        if (++presses == 1) GetParam().fail();
    };
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_EQ(toolkit.sys.errors.size(), 1u);
    EXPECT_EQ(toolkit.sys.errors.front(), sj(GetParam().message));
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(presses, 2);
    // Still one error: the second press was handled normally and reported nothing.
    EXPECT_EQ(toolkit.sys.errors.size(), 1u);
}

// An Error is reported with its own text. Running out of memory has a fixed message, and any other
// exception gets a general one, so the "unexpected" of the logic_error never reaches the user.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EscapingHandler,
    ::testing::Values(EscapeCase{"ProgramError",
                                 [] { throw Error(cp932::fromUtf8("ファイルが壊れています")); },
                                 "ファイルが壊れています"},
                      EscapeCase{"OutOfMemory", [] { throw std::bad_alloc(); },
                                 "ﾒﾓﾘが足りないため、この操作は途中で止めました。"},
                      EscapeCase{"AnyOther", [] { throw std::logic_error("unexpected"); },
                                 "予期しないｴﾗｰのため、この操作は途中で止めました。"}),
    CaseName());

}  // namespace
}  // namespace zelpa::test
