#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "QtTestForms.h"
#include "platform/qt/QtClipboard.h"

namespace zelpa::test {
namespace {

TEST(QtClipboardTest, TextGoesThroughAsCodePage932WithCrLfLines) {
    qt::QtClipboard board;
    board.setText(sj("付箋の①\r\n二行目"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("付箋の①\n二行目"));
    EXPECT_TRUE(board.hasText());
    EXPECT_FALSE(board.hasPicture());
    EXPECT_EQ(board.text(), sj("付箋の①\r\n二行目"));

    EXPECT_FALSE(board.textLeavesOut());

    // Another program's text with characters code page 932 cannot hold: the rest is
    // the text, and the clipboard says something was left out.
    QGuiApplication::clipboard()->setText(QStringLiteral("絵文字😀と\n한글x"));
    EXPECT_TRUE(board.hasText());
    EXPECT_EQ(board.text(), sj("絵文字と\r\nx"));
    EXPECT_TRUE(board.textLeavesOut());
}

TEST(QtClipboardTest, APictureGoesThroughAsAWindowsBitmap) {
    QImage drawn(7, 5, QImage::Format_RGB32);
    drawn.fill(QColor(0x10, 0x20, 0x30));
    drawn.setPixelColor(3, 2, QColor(0xFF, 0x00, 0x00));
    const ui::Picture picture = qt::fromQImage(drawn);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.bytes().substr(0, 2), "BM");

    qt::QtClipboard board;
    board.setPicture(picture);
    EXPECT_TRUE(board.hasPicture());
    EXPECT_FALSE(board.hasText());
    const ui::Picture back = board.picture();
    EXPECT_EQ(back.width(), 7);
    EXPECT_EQ(back.height(), 5);
    const QImage shown = qt::toQImage(back);
    EXPECT_EQ(shown.pixelColor(3, 2), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0x10, 0x20, 0x30));

    // An image another program put there, in whatever format, reads as a bitmap.
    QImage other(4, 9, QImage::Format_ARGB32);
    other.fill(QColor(0, 0x80, 0));
    QGuiApplication::clipboard()->setImage(other);
    const ui::Picture taken = board.picture();
    EXPECT_EQ(taken.bytes().substr(0, 2), "BM");
    EXPECT_EQ(taken.width(), 4);
    EXPECT_EQ(taken.height(), 9);
}

}  // namespace
}  // namespace zelpa::test
