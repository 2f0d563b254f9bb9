/*
 * Checks the Qt peers in both directions: what the ui model sets has to show on the QWidgets, and
 * what the window system or the mouse does has to reach the model and its handlers. A test builds
 * its form, shows it and then asks QtToolkit::widgetOf for the widgets to inspect. Widgets belong
 * to a showing: closing the form deletes them while the model keeps its state, and the next show()
 * makes new ones. Pointers to widgets therefore must not be used across a close, except through
 * QPointer.
 */
#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "QtTestForms.h"
#include "platform/qt/QtClipboard.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

// Both types are built from left, top, width and height, so the values pass straight across.
QRect rectOf(ui::Rect r) {
    return QRect(r.left, r.top, r.width, r.height);
}

// The note is built but not shown, so a test can set colours and handlers before its widgets are
// asked for.
class QtWindowTest : public ::testing::Test {
protected:
    RecordingQtToolkit toolkit;
    NoteLikeWindow note{toolkit};
};

TEST_F(QtWindowTest, BorderlessFormAppearsAtItsBoundsWithThePanelColour) {
    note.panel.setColour(0x0080FFFF);  // 0x00BBGGRR: red FF, green FF, blue 80
    note.show();

    QWidget* window = QtToolkit::widgetOf(note);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(120, 80, 200, 150));
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->geometry(), QRect(120, 80, 200, 150));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Qt's window types share bits with one another, so the type is masked out and compared whole
    // instead of tested as a flag.
    EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QWidget* panel = QtToolkit::widgetOf(note.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), window);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 200, 150));
    QWidget* memo = QtToolkit::widgetOf(note.memo);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->parentWidget(), panel);
    // The memo's place is relative to the panel, its parent, and not to the screen.
    EXPECT_EQ(memo->geometry(), QRect(10, 90, 180, 50));

    const QImage shot = window->grab().toImage();
    // This point lies on the panel above the memo, which starts at 90, so it shows the panel's own
    // colour.
    EXPECT_EQ(shot.pixelColor(100, 40), QColor(0xFF, 0xFF, 0x80));
}

TEST_F(QtWindowTest, ModelBoundsMoveTheWindowAndTheWindowManagersMovesReachTheModel) {
    int resizes = 0;
    // Counting starts before show(), so the single resize expected after setBounds() also means
    // that showing raised none.
    note.OnResize = [&] { ++resizes; };
    note.show();
    QWidget* window = QtToolkit::widgetOf(note);
    ASSERT_NE(window, nullptr);

    note.setBounds({300, 210, 250, 100});
    EXPECT_EQ(window->geometry(), QRect(300, 210, 250, 100));
    EXPECT_EQ(resizes, 1);

    // Changing the window flags of a QWidget hides it, so the peer has to show it again, and in
    // the same place.
    note.setStayOnTop(true);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(300, 210, 250, 100));

    // The window system moves and resizes the window: the form follows, with its resize.
    window->windowHandle()->setGeometry(QRect(40, 50, 260, 90));
    // The new geometry comes back as events, and the form learns of it only when these are
    // processed.
    QApplication::processEvents();
    EXPECT_EQ(note.bounds(), (ui::Rect{40, 50, 260, 90}));
    EXPECT_EQ(resizes, 2);
}

TEST_F(QtWindowTest, ActivatingTheWindowActivatesTheForm) {
    ui::Form other(toolkit);
    other.setBounds({500, 500, 50, 50});
    int activations = 0, deactivations = 0;
    note.OnActivate = [&] { ++activations; };
    note.OnDeactivate = [&] { ++deactivations; };
    note.show();
    other.show();
    QApplication::processEvents();
    // Showing two windows can activate either of them along the way; the counts start afresh once
    // that has settled.
    activations = deactivations = 0;

    QApplication::setActiveWindow(QtToolkit::widgetOf(note));
    QApplication::processEvents();
    EXPECT_TRUE(note.active());
    EXPECT_FALSE(other.active());
    EXPECT_EQ(activations, 1);

    QApplication::setActiveWindow(QtToolkit::widgetOf(other));
    QApplication::processEvents();
    EXPECT_TRUE(other.active());
    EXPECT_FALSE(note.active());
    EXPECT_EQ(deactivations, 1);
}

TEST_F(QtWindowTest, ACloseRequestAsksTheFormAndReleaseDeletesTheWindow) {
    bool mayClose = false;
    note.OnCloseQuery = [&](bool& canClose) { canClose = mayClose; };
    note.panel.setColour(0x00336699);
    note.show();
    // QPointer turns null when its widget is deleted, which lets the test watch the deletion
    // without touching freed memory.
    QPointer<QWidget> first = QtToolkit::widgetOf(note);
    QPointer<QWidget> firstMemo = QtToolkit::widgetOf(note.memo);
    ASSERT_FALSE(first.isNull());

    // The form refuses: the window stays.
    first->close();
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(note.visible());

    // The form closes from inside the window's own close event: the window is hidden and
    // let go at once, and deleted as soon as that event is done with it.
    mayClose = true;
    first->close();
    EXPECT_FALSE(note.visible());
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());
    // A deferred deletion normally waits for the event loop. None runs here, so the pending
    // deletions are delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstMemo.isNull());
    EXPECT_EQ(note.peer(), nullptr);
    EXPECT_EQ(note.panel.peer(), nullptr);
    EXPECT_EQ(note.memo.peer(), nullptr);
    // Bounds and colour live in the model and outlast the widgets; the second showing is built
    // from them.
    EXPECT_EQ(note.bounds(), (ui::Rect{120, 80, 200, 150}));
    EXPECT_EQ(note.panel.colour(), 0x00336699);

    note.show();
    QWidget* second = QtToolkit::widgetOf(note);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->geometry(), rectOf(note.bounds()));
    // 0x00336699 is blue 33, green 66 and red 99, so Qt's red, green, blue order reads 99, 66, 33.
    EXPECT_EQ(second->grab().toImage().pixelColor(100, 40), QColor(0x99, 0x66, 0x33));

    // Closed by the program itself, the window goes before close() returns.
    QPointer<QWidget> secondWindow = second;
    // The form still asks OnCloseQuery, which now allows the close. No close event of the window
    // is running this time, so nothing has to be put off.
    EXPECT_TRUE(note.close());
    EXPECT_TRUE(secondWindow.isNull());
    EXPECT_EQ(QtToolkit::widgetOf(note.memo), nullptr);
}

TEST_F(QtWindowTest, PeersMirrorControlAspects) {
    note.show();
    QWidget* panel = QtToolkit::widgetOf(note.panel);
    ASSERT_NE(panel, nullptr);

    note.panel.setCursor(ui::Cursor::SizeNWSE);
    EXPECT_EQ(panel->cursor().shape(), Qt::SizeFDiagCursor);
    note.panel.setCursor(ui::Cursor::SizeNS);
    EXPECT_EQ(panel->cursor().shape(), Qt::SizeVerCursor);

    // A hint has a short and a long part with a bar between them; the tooltip shows the short part
    // only.
    note.panel.setHint(sj("付箋|長い説明"));
    note.panel.setShowHint(true);
    EXPECT_EQ(panel->toolTip(), QStringLiteral("付箋"));

    ui::Font f = note.memo.font();
    f.name = sj("ＭＳ 明朝");
    f.height = 15;
    note.memo.setFont(f);
    // The memo's widget is looked up afresh at each step, because the one standing for it can be
    // exchanged for another.
    const QFont shown = QtToolkit::widgetOf(note.memo)->font();
    EXPECT_EQ(shown.pixelSize(), 15);
    ASSERT_GE(shown.families().size(), 2);
    EXPECT_EQ(shown.families().front(), QStringLiteral("ＭＳ 明朝"));
    // The face the desktop lacks is followed by an installed mincho face.
    EXPECT_TRUE(shown.families()[1].contains(QStringLiteral("Mincho")))
        << shown.families()[1].toStdString();

    // Hiding a memo that has been shown keeps its widget, so its later changes can still be read
    // from it.
    note.memo.setVisible(false);
    EXPECT_FALSE(QtToolkit::widgetOf(note.memo)->isVisible());
    note.memo.setEnabled(false);
    EXPECT_FALSE(QtToolkit::widgetOf(note.memo)->isEnabled());
}

TEST_F(QtWindowTest, MouseOnAControlReachesItInItsOwnCoordinates) {
    struct Event {
        std::string what;
        // Clicks and double clicks carry no position and are recorded at 0, 0.
        int x, y;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> seen;
    note.panel.OnMouseDown = [&](ui::MouseButton b, ui::Shift s, int x, int y) {
        seen.push_back({b == ui::MouseButton::Right ? "down right"
                        : s.shift                   ? "down shift"
                                                    : "down",
                        x, y});
    };
    note.panel.OnMouseUp = [&](ui::MouseButton, ui::Shift, int x, int y) {
        seen.push_back({"up", x, y});
    };
    note.panel.OnClick = [&] { seen.push_back({"click", 0, 0}); };
    note.panel.OnDblClick = [&] { seen.push_back({"double", 0, 0}); };
    note.show();
    QWidget* panel = QtToolkit::widgetOf(note.panel);
    ASSERT_NE(panel, nullptr);

    QTest::mouseClick(panel, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 12));
    // A right click goes through the window (the panel fills it, so the points agree).
    QTest::mouseClick(QtToolkit::widgetOf(note)->windowHandle(), Qt::RightButton, {},
                      QPoint(40, 20));
    QTest::mouseDClick(QtToolkit::widgetOf(note)->windowHandle(), Qt::LeftButton, {}, QPoint(5, 6));
    // A left click arrives as down, click, up: the click comes before the mouse-up. The right
    // button gives no click. In a double click the second press gives double and then down, and
    // its release gives only up.
    const std::vector<Event> expected{{"down shift", 30, 12}, {"click", 0, 0}, {"up", 30, 12},
                                      {"down right", 40, 20}, {"up", 40, 20},  {"down", 5, 6},
                                      {"click", 0, 0},        {"up", 5, 6},    {"double", 0, 0},
                                      {"down", 5, 6},         {"up", 5, 6}};
    EXPECT_EQ(seen.size(), expected.size());
    // Only the common length is compared, so a missing or extra event fails the size check above
    // without reading past the end.
    for (std::size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
        EXPECT_EQ(seen[i], expected[i]) << i << ": " << seen[i].what;
    }
}

// A hidden picture without an area (a note's picture while the note shows its text) has
// no widget until it is to show: then it is made in the place it would have had among
// its siblings, below the text area after it, showing what it was given meanwhile.
TEST(QtLateWidget, AHiddenPictureGetsItsWidgetWhenShownBelowTheControlsAfterIt) {
    RecordingQtToolkit toolkit;
    ui::Form form{toolkit};
    form.setBounds({100, 100, 120, 80});
    ui::Panel panel{&form};
    panel.setBounds({0, 0, 120, 80});
    // Made before the memo, so its place among the panel's children is ahead of it, although its
    // widget comes later.
    ui::Image picture{&panel};
    picture.setStretch(true);
    picture.hide();
    ui::Memo text{&panel};
    text.setBounds({10, 10, 100, 60});
    form.show();
    EXPECT_EQ(QtToolkit::widgetOf(picture), nullptr);

    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    picture.setPicture(qt::fromQImage(red));
    // Receiving a picture does not make the widget; the picture waits in the model.
    EXPECT_EQ(QtToolkit::widgetOf(picture), nullptr);
    picture.setBounds({10, 10, 100, 60});
    picture.show();

    QWidget* shown = QtToolkit::widgetOf(picture);
    QWidget* area = QtToolkit::widgetOf(text);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->geometry(), QRect(10, 10, 100, 60));
    // Qt keeps sibling widgets in stacking order, the last on top, and adds a new child at the
    // end. Left there, the late picture would cover the text area.
    const QObjectList& order = QtToolkit::widgetOf(panel)->children();
    EXPECT_LT(order.indexOf(shown), order.indexOf(area));  // stacked below the text area
    // The 4 by 4 picture is stretched over 100 by 60, and the middle of that area is sampled.
    EXPECT_EQ(shown->grab().toImage().pixelColor(50, 30), QColor(Qt::red));
}

}  // namespace
}  // namespace zelpa::test

namespace zelpa {
namespace {

// The caption goes from code page 932 to the frame's title with its full-width spaces kept, both
// at the first showing and when changed while shown.
TEST(QtGroupBox, ShowsItsCaptionOnItsFrame) {
    test::RecordingQtToolkit toolkit;
    ui::Form form(toolkit, ui::BorderStyle::Dialog);
    form.setBounds({50, 50, 300, 120});
    ui::GroupBox group(&form);
    group.setBounds({8, 8, 280, 100});
    group.setCaption(test::sj("　テキストエディタ　"));
    form.show();
    // The cast gives null for another kind of widget, so the check below also proves that the peer
    // is a real QGroupBox.
    auto* box = qobject_cast<QGroupBox*>(qt::QtToolkit::widgetOf(group));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QString::fromUtf8("　テキストエディタ　"));
    group.setCaption(test::sj("画像"));
    EXPECT_EQ(box->title(), QString::fromUtf8("画像"));
    form.close();
}

}  // namespace
}  // namespace zelpa
