// The peers of the check box, radio button, list box, tab set and directory chooser
// under the offscreen platform: what the user does reaches the model, and the model's
// state shows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "QtTestForms.h"
#include "platform/files/Files.h"
#include "platform/qt/QtChooserPeer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DirectoryChooser.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/TabSet.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

struct ChoiceWindow : ui::Form {
    // The controls are members built with this form as their parent, after the base class and
    // before this body runs, so the body can already set them up.
    explicit ChoiceWindow(ui::Toolkit& t) : ui::Form(t, ui::BorderStyle::Dialog) {
        setBounds({50, 50, 500, 400});
        Check.setBounds({10, 10, 150, 20});
        Check.setCaption(sj(" リスト全員に同報送信"));
        Radio1.setBounds({10, 40, 150, 20});
        Radio2.setBounds({10, 64, 150, 20});
        // One radio button is checked from the start, so that a click on the other has something
        // to clear.
        Radio1.setChecked(true);
        List.setBounds({200, 10, 150, 100});
        List.add("/a/");
        List.add("/b/");
        Tabs.setBounds({10, 360, 300, 28});
        Tabs.setTabs({sj(" 送り出し "), sj(" 受け入れ ")});
        Tabs.setTabIndex(0);
        Chooser.setBounds({10, 120, 220, 230});
    }
    ui::CheckBox Check{this};
    ui::RadioButton Radio1{this}, Radio2{this};
    ui::ListBox List{this};
    ui::TabSet Tabs{this};
    ui::DirectoryChooser Chooser{this};
};

class QtChoiceTest : public ::testing::Test {
protected:
    // The window is shown before each test body, so handlers set in a test see none of the changes
    // made while the form was set up.
    void SetUp() override { window.show(); }
    template <class W>
    W* widget(const ui::Control& c) {
        // The cast yields null when the control's widget is not a W, so W must be the Qt class
        // that the peer really uses.
        return qobject_cast<W*>(QtToolkit::widgetOf(c));
    }
    RecordingQtToolkit toolkit;
    ChoiceWindow window{toolkit};
};

TEST_F(QtChoiceTest, ClicksAndSelectionsReachTheModel) {
    int checkClicks = 0;
    window.Check.OnClick = [&] { ++checkClicks; };
    auto* check = widget<QCheckBox>(window.Check);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), QString::fromUtf8(" リスト全員に同報送信"));
    // The point lies near the left edge at half height, on the box itself, because a check box
    // ignores clicks beyond its box and label.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    EXPECT_TRUE(window.Check.checked());
    EXPECT_EQ(checkClicks, 1);

    QTest::mouseClick(widget<QRadioButton>(window.Radio2), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(window.Radio2.checked());
    EXPECT_FALSE(window.Radio1.checked());
    // The model clears Radio1 when Radio2 is chosen, and the widget of Radio1 has to show that
    // too.
    EXPECT_FALSE(widget<QRadioButton>(window.Radio1)->isChecked());

    auto* list = widget<QListWidget>(window.List);
    ASSERT_EQ(list->count(), 2);
    // Rows count from 0 on both sides, so row 1 is "/b/". Selecting it in the widget stands for
    // the user's choice.
    list->setCurrentRow(1);
    EXPECT_EQ(window.List.itemIndex(), 1);
    // This goes the other way: the item is removed from the model and the widget's list must
    // shrink from 2 rows to 1.
    window.List.remove(1);
    EXPECT_EQ(list->count(), 1);

    int tabClicks = 0;
    window.Tabs.OnChange = [&] { ++tabClicks; };
    // The form starts on tab 0, so this is a real change. Setting the current index again would
    // emit no signal and leave the click count at 0.
    widget<QTabBar>(window.Tabs)->setCurrentIndex(1);
    EXPECT_EQ(window.Tabs.tabIndex(), 1);
    EXPECT_EQ(tabClicks, 1);
}

TEST_F(QtChoiceTest, TheChooserShowsTheModelsDirectoryAndTakesATypedOne) {
    test::TempDir dir;
    window.Chooser.setPlaces({{"/", "/"}});
    window.Chooser.setDirectory(dir.path());
    // The chooser consists of several widgets, so the test goes through the peer to reach the path
    // field and the box of places.
    auto* peer = dynamic_cast<qt::ChooserPeer*>(window.Chooser.peer());
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->location()->text(), QString::fromUtf8(dir.path().c_str()));
    EXPECT_EQ(peer->placesBox()->count(), 1);

    std::vector<std::string> changes;
    // Set only after the program's own setDirectory, so the list holds just the directories that
    // the user's typing brings about.
    window.Chooser.OnChange = [&] { changes.push_back(window.Chooser.directory()); };
    // The directory has to exist before its path is entered, since a path that is no directory is
    // refused, as the second entry shows.
    files::createDirectories(dir.file("sub"));
    peer->location()->setText(QString::fromUtf8((dir.path() + "sub").c_str()));
    QTest::keyClick(peer->location(), Qt::Key_Return);
    // Not a directory: refused with a beep.
    peer->location()->setText(QString::fromUtf8(dir.file("none").c_str()));
    QTest::keyClick(peer->location(), Qt::Key_Return);
    // The first path was typed without a closing slash, yet the model reports it with one: "sub"
    // becomes "sub/". The refused path must not call the handler at all.
    EXPECT_EQ(changes, (std::vector<std::string>{dir.path() + "sub/"}));
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Default}));
}

}  // namespace
}  // namespace zelpa::test
