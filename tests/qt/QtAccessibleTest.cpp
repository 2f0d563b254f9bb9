// What the Qt peers hand to the accessibility interface: names, descriptions and roles.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "QtTestForms.h"
#include "platform/qt/QtAccessible.h"
#include "platform/ui/Edit.h"

namespace zelpa::test {
namespace {

using qt::QtToolkit;

QAccessibleInterface* readerOf(const ui::Control& c) {
    QWidget* w = QtToolkit::widgetOf(c);
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

QString nameOf(const ui::Control& c) {
    QAccessibleInterface* i = readerOf(c);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

struct Dialog : ui::Form {
    explicit Dialog(ui::Toolkit& t) : ui::Form(t, ui::BorderStyle::Dialog) {
        setCaption(sj("外部ソフト設定"));
        setBounds({50, 50, 300, 200});
        Button.setBounds({10, 10, 80, 24});
        Button.setCaption(sj("参照(&R)"));
        Label.setBounds({10, 40, 80, 16});
        Label.setCaption("&3");
        Label.setHint(sj("この付箋の番号|左の帯"));
        Edit.setBounds({10, 60, 200, 24});
        Picture.setBounds({10, 90, 32, 32});
        Line.setBounds({10, 130, 200, 2});
    }
    ui::Button Button{this};
    ui::Label Label{this};
    ui::Edit Edit{this};
    ui::Image Picture{this};
    ui::Bevel Line{this};
};

// A screen reader reading while the test's windows are made and used.
struct ReaderReading {
    ReaderReading() {
        qt::followAccessibility();
        QAccessible::setActive(true);
    }
    ~ReaderReading() { QAccessible::setActive(false); }
};

class QtAccessibleTest : public ::testing::Test {
protected:
    ReaderReading reader;
    RecordingQtToolkit toolkit;
    NoteLikeWindow note{toolkit};
    Dialog dialog{toolkit};
};

// Nothing reads the windows before a screen reader turns up (Qt builds and keeps an
// interface for every widget given a name); the names it finds are those the controls
// have by then, the changes made meanwhile too.
TEST(QtAccessibleLaterTest, AScreenReaderTurningUpLaterFindsEveryNameAndDescription) {
    RecordingQtToolkit toolkit;
    QAccessible::setActive(false);
    Dialog dialog{toolkit};
    dialog.Edit.setAccessibleName(sj("テキストエディタ"));
    dialog.show();
    dialog.Button.setCaption(sj("開く(&O)"));
    QWidget* button = QtToolkit::widgetOf(dialog.Button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), QString());

    QAccessible::setActive(true);
    EXPECT_EQ(nameOf(dialog.Button), QStringLiteral("開く"));
    EXPECT_EQ(nameOf(dialog.Edit), QStringLiteral("テキストエディタ"));
    EXPECT_EQ(readerOf(dialog.Label)->text(QAccessible::Description), QStringLiteral("左の帯"));
    // From then on a change reaches the reader at once.
    dialog.Button.setCaption(sj("閉じる(&C)"));
    EXPECT_EQ(nameOf(dialog.Button), QStringLiteral("閉じる"));
    QAccessible::setActive(false);
}

TEST_F(QtAccessibleTest, ANoteWindowAndItsTextAreaTakeTheNamesTheModelGives) {
    note.setAccessibleName(sj("付箋 1 会議のメモ"));
    note.memo.setAccessibleName(sj("付箋 1"));
    note.show();
    // A screen reader turning up finds the text area's text widget.
    ASSERT_NE(textWidgetOf(note.memo), nullptr);
    EXPECT_EQ(nameOf(note), QStringLiteral("付箋 1 会議のメモ"));
    EXPECT_EQ(readerOf(note)->role(), QAccessible::Window);
    EXPECT_EQ(nameOf(note.memo), QStringLiteral("付箋 1"));
    EXPECT_EQ(readerOf(note.memo)->role(), QAccessible::EditableText);
    EXPECT_EQ(readerOf(note.panel)->role(), QAccessible::Pane);

    // A name given while the window shows reaches the reader as well.
    note.setAccessibleName(sj("付箋 1 電話"));
    EXPECT_EQ(nameOf(note), QStringLiteral("付箋 1 電話"));
}

TEST_F(QtAccessibleTest, DialogControlsAreNamedByCaptionsAndHintsWithoutAccelerators) {
    dialog.Edit.setAccessibleName(sj("テキストエディタ Ctrl +E"));
    dialog.Picture.setAccessibleName("Zelpa");
    dialog.show();
    EXPECT_EQ(readerOf(dialog)->role(), QAccessible::Dialog);
    EXPECT_EQ(nameOf(dialog), QStringLiteral("外部ソフト設定"));
    EXPECT_EQ(nameOf(dialog.Button), QStringLiteral("参照"));
    EXPECT_EQ(readerOf(dialog.Button)->role(), QAccessible::Button);
    EXPECT_EQ(nameOf(dialog.Label), QStringLiteral("3"));
    EXPECT_EQ(readerOf(dialog.Label)->text(QAccessible::Description), QStringLiteral("左の帯"));
    EXPECT_EQ(nameOf(dialog.Edit), QStringLiteral("テキストエディタ Ctrl +E"));
    EXPECT_EQ(readerOf(dialog.Picture)->role(), QAccessible::Graphic);
    EXPECT_EQ(nameOf(dialog.Picture), QStringLiteral("Zelpa"));
    EXPECT_EQ(readerOf(dialog.Line)->role(), QAccessible::Separator);

    // A caption changed later renames the control.
    dialog.Button.setCaption(sj("開く(&O)"));
    EXPECT_EQ(nameOf(dialog.Button), QStringLiteral("開く"));
}

// A screen reader runs a menu item through its action, which the menu itself never chooses:
// the item's command runs once and the menu closes.
TEST_F(QtAccessibleTest, AMenuItemRunThroughItsAccessibleActionRunsItsCommand) {
    int pastes = 0;
    note.Paste.OnClick = [&] { ++pastes; };
    note.setAccessibleName(sj("付箋 1"));
    note.show();
    QString menuName;
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return;
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
        menuName = menu->text(QAccessible::Name);
        QAccessibleInterface* item = menu->child(0);
        if (item && item->actionInterface()) {
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
    });
    // Should the menu stay open, the test fails rather than hangs.
    QTimer::singleShot(10000, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    note.menu.popup(10, 10);
    EXPECT_EQ(menuName, QStringLiteral("付箋 1 のメニュー"));
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace zelpa::test
