/*
 * Typing goes into the Qt line edit of a small form, and the tests compare the model's text,
 * selection and modified flag with what the field shows; the gauge is checked by the pixels it
 * paints. SetUp shows the window and fetches both widgets, which the helpers type and shot then
 * use. The parameterised tests reuse this fixture to try input that the field must refuse.
 * Positions and limits on the model count bytes of code page 932, while Qt counts characters.
 */
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestForms.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Gauge.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

// A small dialog-like window: a number field and a progress bar.
struct NumberWindow : ui::Form {
    explicit NumberWindow(ui::Toolkit& t) : ui::Form(t) {
        setBounds({100, 100, 240, 80});
        Edit1.setBounds({10, 10, 100, 24});
        Gauge1.setBounds({20, 50, 200, 20});
        Gauge1.setForeColour(0x800080);
        Gauge1.setColour(ui::colours::White);
    }
    ui::Edit Edit1{this};
    ui::Gauge Gauge1{this};
};

class QtEditGaugeTest : public ::testing::Test {
protected:
    // A failed assertion in SetUp keeps GoogleTest from running the test body, so the tests can
    // use both pointers without checking them.
    void SetUp() override {
        window.show();
        edit = qobject_cast<QLineEdit*>(QtToolkit::widgetOf(window.Edit1));
        gauge = QtToolkit::widgetOf(window.Gauge1);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(gauge, nullptr);
    }
    // Keys for ASCII text; what an input method commits for anything else.
    void type(const QString& text) {
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(edit, text);
            return;
        }
        // The whole string arrives in one event, and sendEvent returns only after it was handled,
        // so the result can be checked at once.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }
    QImage shot() const { return gauge->grab().toImage(); }

    RecordingQtToolkit toolkit;
    NumberWindow window{toolkit};
    QLineEdit* edit = nullptr;
    QWidget* gauge = nullptr;
};

TEST_F(QtEditGaugeTest, TypingReachesTheModelAndMarksItModified) {
    int changes = 0;
    window.Edit1.OnChange = [&] { ++changes; };
    type(QStringLiteral("12"));
    EXPECT_EQ(window.Edit1.text(), "12");
    EXPECT_TRUE(window.Edit1.modified());
    // keyClicks sends one key per character, so "12" makes two changes.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(window.Edit1.selStart(), 2u);
    EXPECT_TRUE(toolkit.sys.beeps.empty());

    type(QStringLiteral("番"));
    EXPECT_EQ(window.Edit1.text(), "12" + sj("番"));
}

// maxLength counts bytes, and 0 means no limit. The cases with 0 still take "12" at the end of the
// test.
struct RefusedCase {
    std::string name;
    std::size_t maxLength;
    bool readOnly;
    QString typed;     // after "12"
    std::string kept;  // what the field holds afterwards
    bool beeps;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class QtEditRefuses : public QtEditGaugeTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(QtEditRefuses, TheRefusedPartStaysOffTheScreenAndOutOfTheModel) {
    const RefusedCase& c = GetParam();
    window.Edit1.setText("12");
    window.Edit1.setMaxLength(c.maxLength);
    window.Edit1.setReadOnly(c.readOnly);
    // Puts the caret at the end with nothing selected, so that typed text is appended to "12" and
    // replaces nothing.
    edit->end(false);
    type(c.typed);
    EXPECT_EQ(window.Edit1.text(), c.kept);
    // Text set by the program does not mark the field modified; only typing that really got in
    // does.
    EXPECT_EQ(window.Edit1.modified(), c.kept != "12");
    // The kept texts are plain ASCII, so reading them as UTF-8 gives the same characters as code
    // page 932.
    EXPECT_EQ(edit->text(), QString::fromStdString(c.kept));
    EXPECT_EQ(toolkit.sys.beeps.size(), c.beeps ? 1u : 0u);

    // A refusal leaves the field working: what it can take still goes in.
    window.Edit1.setReadOnly(false);
    // The length limit stays in force: "12" needs 2 bytes and fits the limit of 3.
    window.Edit1.setText("1");
    edit->end(false);
    type(QStringLiteral("2"));
    EXPECT_EQ(window.Edit1.text(), "12");
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

// With a limit of 3, "34" after "12" gets its 3 in and loses the 4, leaving "123". 番 takes two
// bytes, which would make 4, so it is refused whole. Only a character outside the code page beeps.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtEditRefuses,
    ::testing::Values(
        RefusedCase{"FourthDigitBeyondThreeBytes", 3, false, QStringLiteral("34"), "123", false},
        RefusedCase{"KanjiNeedsTwoBytes", 3, false, QStringLiteral("番"), "12", false},
        RefusedCase{"ReadOnly", 0, true, QStringLiteral("3"), "12", false},
        RefusedCase{"NotInCodePage932", 0, false, QStringLiteral("😀"), "12", true}),
    CaseName());

TEST_F(QtEditGaugeTest, ARefusedKeyLeavesTheCaretWhereItWas) {
    window.Edit1.setText("123");
    window.Edit1.setMaxLength(3);
    // The caret stands between 1 and 2, away from the end, so a field that rewrites its text on
    // refusal and lets the caret jump would be noticed.
    edit->setCursorPosition(1);
    EXPECT_EQ(window.Edit1.selStart(), 1u);
    type(QStringLiteral("9"));
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(window.Edit1.selStart(), 1u);
}

TEST_F(QtEditGaugeTest, TheFieldMirrorsTheModel) {
    EXPECT_TRUE(edit->hasFrame());
    window.Edit1.setBordered(false);
    EXPECT_FALSE(edit->hasFrame());
    window.Edit1.setReadOnly(true);
    EXPECT_TRUE(edit->isReadOnly());
    // Colours hold red in the lowest byte, then green, then blue: 0x00FFFF is full red and green,
    // hence yellow, and 0x0000FF below is red.
    window.Edit1.setColour(0x00FFFF);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::yellow));
    ui::Font font = window.Edit1.font();
    font.colour = 0x0000FF;
    font.height = 15;
    window.Edit1.setFont(font);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(edit->font().pixelSize(), 15);

    // The model's bytes show as text; selections go both ways, counted in bytes.
    window.Edit1.setText(sj("番号12"));
    EXPECT_EQ(edit->text(), QStringLiteral("番号12"));
    window.Edit1.selectAll();
    EXPECT_EQ(edit->selectedText(), QStringLiteral("番号12"));
    // Qt counts characters here: one is skipped, two are selected. 番 takes 2 bytes, so the model's
    // start is 2; 号 and 1 take 2 + 1 bytes, so its length is 3.
    edit->setSelection(1, 2);
    EXPECT_EQ(window.Edit1.selStart(), 2u);
    EXPECT_EQ(window.Edit1.selLength(), 3u);
    EXPECT_EQ(window.Edit1.selText(), sj("号1"));
    EXPECT_FALSE(window.Edit1.modified());
}

TEST_F(QtEditGaugeTest, TheGaugePaintsTheBarOverTheBackground) {
    const QColor purple(0x80, 0x00, 0x80);
    const QColor white(Qt::white);
    // On a width of 200 pixels, 25% ends near x = 50, so x = 40 lies in the bar and x = 160 in the
    // background.
    window.Gauge1.setProgress(25);
    QImage image = shot();
    ASSERT_EQ(image.width(), 200);
    // The top row keeps clear of the "25%" in the middle.
    EXPECT_EQ(image.pixelColor(40, 1), purple);  // 20% of the width
    EXPECT_EQ(image.pixelColor(160, 1), white);  // 80% of the width
    EXPECT_EQ(image.pixelColor(40, 18), purple);

    // Now the bar ends near x = 180: 160 has changed to the bar's colour and 185 has not.
    window.Gauge1.setProgress(90);
    image = shot();
    EXPECT_EQ(image.pixelColor(160, 1), purple);
    EXPECT_EQ(image.pixelColor(185, 1), white);

    // A new background colour tells a repaint from leftovers of the white one. Upright, 90% of the
    // 20 rows is about 18 counted from the bottom, so row 18 is bar and row 0 is background.
    window.Gauge1.setColour(0x00FF00);
    window.Gauge1.setHorizontal(false);  // grows upwards
    image = shot();
    EXPECT_EQ(image.pixelColor(1, 18), purple);
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::green));
}

}  // namespace
}  // namespace zelpa::test
