// The real desk and note windows with the Qt peers: the program's own windows, not stand-ins,
// with keys delivered to the note's native window as the window system delivers them.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QtTestForms.h"
#include "desk/DeskWindow.h"
#include "platform/qt/QtText.h"
#include "platform/text/Cp932.h"
#include "support/DeskProbe.h"
#include "support/NoteWindowProbe.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

// The Qt system services with the settings and program directories of the test, and every
// prompt recorded and answered with its default instead of shown.
class TestDirectories : public BeepRecorder {
public:
    // File names are appended to these directories directly, so each has to end in a slash.
    std::string settings;
    std::string program;
    std::vector<std::string> prompts;  // code page 932
    std::string settingsDirectory() override { return settings; }
    std::string programFile() override { return program + "zelpa"; }
    std::string programDirectory() override { return program; }
    // Cancel is the answer whatever the box offers, so no test waits on a dialog; the recorded
    // texts are checked by the fixture.
    MessageResult messageBox(const MessageBox& box) override {
        prompts.push_back(box.text);
        return MessageResult::Cancel;
    }
};

class RealWindowsToolkit : public QtToolkit {
public:
    // Public so that the fixture can set the directories before the desk asks for them.
    TestDirectories sys;
    SystemServices& system() override { return sys; }
};

// The colours of the first colour set, &HBBGGRR& in the settings file.
constexpr ui::Colour kSetColour[] = {0x4080C0, 0x10E0A0, 0xC02060, 0x30C0F0};

// Each test runs twice, once for each order of letting go of a chord; GetParam() is true when the
// modifier goes up first.
class QtRealNoteTest : public ::testing::TestWithParam<bool> {
protected:
    // The settings and the template are on disk before the desk is made, because its construction
    // already looks at the data directory and prompts. The note comes last, with its window active
    // and its text focused, ready for keys.
    void SetUp() override {
        toolkit.sys.settings = settingsDir.path();
        toolkit.sys.program = programDir.path();
        std::string ini = sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() +
                          "\r\nIcon X=600\r\nIcon Y=400\r\nColor Set=0\r\n";
        // Entry 1 becomes "Color Ex 01=&H4080C0&" and a line end: 23 characters, which fit the
        // buffer with their terminator.
        for (int n = 1; n <= 4; ++n) {
            char colour[32];
            std::snprintf(colour, sizeof colour, "Color Ex 0%d=&H%06X&\r\n", n,
                          static_cast<unsigned>(kSetColour[n - 1]));
            ini += colour;
        }
        writeFile(settingsDir.file("ZELPA.INI"), ini);
        copyFixture("templates/SAMPLE.TPL", programDir.file("DEFAULT.TPL"));
        desk = std::make_unique<DeskWindow>(toolkit, std::string{});
        // A data directory without an index: the store is made new, as the start says.
        ASSERT_EQ(toolkit.sys.prompts,
                  std::vector<std::string>{sj("ﾃﾞｰﾀ が無いので新規に作成します。")});
        // The expected prompt is taken out, so that TearDown can treat whatever is left as
        // unexpected.
        toolkit.sys.prompts.clear();
        desk->show();
        desk->pasteNew();  // paste new, as the desk's menu does
        // The first note pasted has number 1, which is also its index in NoteTable and the number
        // in its text file's name, ZEL_1.TMP.
        note = desk->pastedNote(1);
        ASSERT_NE(note, nullptr);
        edit = textWidgetOf(NoteWindowProbe(*note).textArea);
        ASSERT_NE(edit, nullptr);
        window = QtToolkit::widgetOf(*note)->windowHandle();
        ASSERT_NE(window, nullptr);
        // Keys are sent to the native window and Qt passes them on to the focus widget. The window
        // therefore has to be active and the text area focused before a test types.
        note->activate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        NoteWindowProbe(*note).textArea.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), edit);
    }

    // The message after a check is evaluated only when the check fails, so front() is never asked
    // of an empty list.
    void TearDown() override {
        EXPECT_TRUE(toolkit.sys.prompts.empty())
            << "unexpected prompt: " << cp932::toUtf8Lossy(toolkit.sys.prompts.front());
        EXPECT_TRUE(toolkit.sys.errors.empty())
            << "unexpected error: " << cp932::toUtf8Lossy(toolkit.sys.errors.front());
    }

    // ASCII typed key by key into the note's window.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
        QCoreApplication::processEvents();
    }

    // The modifier down, the key down, then both up: the key first, or (GetParam) the
    // modifier first. A command that closed the note took its window with it; the window
    // system then delivers the releases elsewhere.
    void chord(Qt::Key modifierKey, Qt::KeyboardModifiers modifier, Qt::Key key,
               Qt::KeyboardModifiers extra = {}) {
        // Each event carries the modifiers held just before it. For Ctrl+3, Ctrl goes down with
        // none and 3 goes down with Ctrl; if Ctrl is released first, its release still has Ctrl
        // and the release of 3 has none.
        QTest::keyPress(window, modifierKey, Qt::NoModifier);
        QTest::keyPress(window, key, modifier | extra);
        // The window is tested anew at each release, since the key press or the first release may
        // have deleted it.
        const auto release = [this](Qt::Key k, Qt::KeyboardModifiers m) {
            if (window) QTest::keyRelease(window, k, m);
        };
        if (GetParam()) {
            release(modifierKey, modifier);
            release(key, extra);
        } else {
            release(key, modifier | extra);
            release(modifierKey, modifier);
        }
        QCoreApplication::processEvents();
    }
    void ctrlChord(Qt::Key key, Qt::KeyboardModifiers extra = {}) {
        chord(Qt::Key_Control, Qt::ControlModifier, key, extra);
    }

    // Members are destroyed in reverse order, so the desk goes before the toolkit it uses and the
    // directories it writes to.
    TempDir settingsDir, programDir, dataDir;
    RealWindowsToolkit toolkit;
    std::unique_ptr<DeskWindow> desk;
    NoteWindow* note = nullptr;
    QPlainTextEdit* edit = nullptr;
    // Becomes null by itself when the window is deleted, which is how chord() knows to leave out
    // the releases.
    QPointer<QWindow> window;
};

// No digit repeats, so each chord after the first has to change the colour to pass. Ctrl+3 takes
// the third entry, 0xC02060, which is red 60, green 20 and blue C0.
TEST_P(QtRealNoteTest, CtrlAndADigitPaintTheNoteWithThatColourOfTheSet) {
    for (const auto& [key, n] : {std::pair{Qt::Key_3, 3}, std::pair{Qt::Key_1, 1},
                                 std::pair{Qt::Key_4, 4}, std::pair{Qt::Key_2, 2}}) {
        ctrlChord(key);
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(qt::toQColor(kSetColour[n - 1])))
            << "Ctrl+" << n;
        EXPECT_EQ(desk->core().NoteTable[1].NoteColor, kSetColour[n - 1]) << "Ctrl+" << n;
    }
    EXPECT_TRUE(edit->toPlainText().isEmpty()) << "a chord typed into the note";
}

TEST_P(QtRealNoteTest, TypedKeysReachTheTextAndCtrlDInsertsTheDateAtTheCaret) {
    type("ab");
    ctrlChord(Qt::Key_D);
    // The letter lands behind the date, so the insertion has to leave the caret there.
    type("c");
    const QString text = edit->toPlainText();
    ASSERT_TRUE(text.startsWith(QStringLiteral("ab "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" c"))) << text.toStdString();
    // " 12/20/26 ": the short date between two spaces.
    EXPECT_EQ(text.size(), 2 + 10 + 1) << text.toStdString();
    // The model holds the same text as the widget, in code page 932.
    EXPECT_EQ(cp932::toUtf8(NoteWindowProbe(*note).textArea.text()), text.toStdString());
}

TEST_P(QtRealNoteTest, CtrlUPeelsTheRealNoteAndItsTextIsKept) {
    type("kept");
    ctrlChord(Qt::Key_U);
    EXPECT_FALSE(note->visible());
    EXPECT_EQ(desk->pastedNote(1), nullptr);
    // The text was typed without a line end; the file has one added.
    EXPECT_EQ(readFile(dataDir.file("ZEL_1.TMP")), "kept\r\n");
}

TEST_P(QtRealNoteTest, CtrlAndAKeypadDigitTypesNothingAndChoosesNoColour) {
    const QColor before = edit->palette().color(QPalette::Base);
    const std::int32_t stored = desk->core().NoteTable[1].NoteColor;
    // Qt gives a keypad digit the same key value as the one in the top row; only the keypad
    // modifier tells them apart.
    ctrlChord(Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(edit->palette().color(QPalette::Base), before);
    EXPECT_EQ(desk->core().NoteTable[1].NoteColor, stored);
    EXPECT_TRUE(edit->toPlainText().isEmpty()) << edit->toPlainText().toStdString();
}

TEST_P(QtRealNoteTest, CtrlDPutsTheDateBeforeTheSelectionAndDeletesNothing) {
    type("abcdef");
    ASSERT_EQ(edit->toPlainText(), QStringLiteral("abcdef"));
    NoteWindowProbe(*note).textArea.setSelection(3, 3);
    ctrlChord(Qt::Key_D);
    const QString text = edit->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("abc "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" def"))) << text.toStdString();
    // Six characters typed and ten inserted. A date that replaced the selection would leave fewer
    // than 16.
    EXPECT_EQ(text.size(), 6 + 10) << text.toStdString();
}

TEST_P(QtRealNoteTest, AMenuShortcutRunsOnceAndTheTextNeverGetsTheKey) {
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    ctrlChord(Qt::Key_V);
    // If the item ran twice, or the text area also pasted on the key, this would read "clipclip".
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("clip"));
}

TEST_P(QtRealNoteTest, AnAltLetterWithoutACommandTypesNothing) {
    chord(Qt::Key_Alt, Qt::AltModifier, Qt::Key_X);
    EXPECT_TRUE(edit->toPlainText().isEmpty()) << edit->toPlainText().toStdString();
    EXPECT_TRUE(note->visible());
}

TEST_P(QtRealNoteTest, CtrlQPeelsEveryNoteAndKeepsTheirTexts) {
    type("first");
    test::probe(*desk).pasteNewItemClick();
    NoteWindow* second = desk->pastedNote(2);
    ASSERT_NE(second, nullptr);
    // Pasting the second note may have moved the activation, so the first is made active and
    // focused again, as in SetUp, before the chord.
    note->activate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    NoteWindowProbe(*note).textArea.setFocus();
    ctrlChord(Qt::Key_Q);
    EXPECT_EQ(desk->pastedNote(1), nullptr);
    EXPECT_EQ(desk->pastedNote(2), nullptr);
    EXPECT_EQ(readFile(dataDir.file("ZEL_1.TMP")), "first\r\n");
}

INSTANTIATE_TEST_SUITE_P(ReleaseOrders, QtRealNoteTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             // Google Test takes only letters, digits and underscores in these
                             // suffixes.
                             return row.param ? std::string("CtrlUpFirst")
                                              : std::string("KeyUpFirst");
                         });

}  // namespace
}  // namespace zelpa::test
