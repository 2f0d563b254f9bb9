#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRect>

#include <gtest/gtest.h>

#include "platform/qt/QtText.h"
#include "platform/text/Cp932.h"
#include "support/TestSupport.h"

namespace zelpa::test {
namespace {

ui::Font face(const char* nameUtf8, int height, ui::FontStyle style = {}) {
    return ui::pixelFont(nameUtf8, height, style);
}

struct FallbackCase {
    const char* name;
    const char* face;      // UTF-8
    const char* expected;  // the installed face that follows it
};

class QtFontFallback : public ::testing::TestWithParam<FallbackCase> {};

// The notes' Japanese faces are not on this desktop: each is followed by the installed
// face of its kind, asked for the first time or again.
TEST_P(QtFontFallback, AMissingJapaneseFaceIsFollowedByAnInstalledOneOfItsKind) {
    ASSERT_FALSE(QFontDatabase::hasFamily(QString::fromUtf8(GetParam().face)));
    for (int ask = 0; ask < 2; ++ask) {
        const QFont q = qt::toQFont(face(GetParam().face, 12 + ask));
        ASSERT_EQ(q.families().size(), 2);
        EXPECT_EQ(q.families()[0], QString::fromUtf8(GetParam().face));
        EXPECT_EQ(q.families()[1], QString::fromUtf8(GetParam().expected));
        EXPECT_EQ(q.pixelSize(), 12 + ask);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, QtFontFallback,
    ::testing::Values(FallbackCase{"Mincho", "ＭＳ 明朝", "IPAMincho"},
                      FallbackCase{"Gothic", "ＭＳ ゴシック", "IPAGothic"},
                      FallbackCase{"ProportionalMincho", "ＭＳ Ｐ明朝", "IPAPMincho"},
                      FallbackCase{"ProportionalGothic", "ＭＳ Ｐゴシック", "IPAPGothic"}),
    CaseName());

TEST(QtFont, AnInstalledFaceGoesAlone) {
    EXPECT_EQ(qt::toQFont(face("IPAGothic", 12)).families(), QStringList{"IPAGothic"});
}

TEST(QtFont, TheSameFaceInAnotherSizeOrStyleGetsThatSizeAndStyle) {
    const QFont plain = qt::toQFont(face("Arial", 12));
    const QFont bold = qt::toQFont(face("Arial", 12, {.bold = true}));
    const QFont larger = qt::toQFont(face("Arial", 15, {.italic = true, .underline = true}));
    const QFont points = qt::toQFont(ui::pointFont("Arial", 11, {.strikeOut = true}));
    EXPECT_FALSE(plain.bold());
    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(bold.pixelSize(), 12);
    EXPECT_EQ(larger.pixelSize(), 15);
    EXPECT_TRUE(larger.italic());
    EXPECT_TRUE(larger.underline());
    EXPECT_FALSE(larger.bold());
    EXPECT_EQ(points.pointSize(), 11);
    EXPECT_TRUE(points.strikeOut());
    EXPECT_FALSE(points.italic());
    EXPECT_EQ(qt::toQFont(face("Arial", 12)), plain);
}

// A font without a face or a size is the application's font of the moment.
TEST(QtFont, AFontWithoutFaceFollowsTheApplicationFont) {
    const QFont before = QApplication::font();
    ui::Font unnamed;
    EXPECT_EQ(qt::toQFont(unnamed).pointSize(), before.pointSize());
    QFont changed = before;
    changed.setPointSize(before.pointSize() + 7);
    QApplication::setFont(changed);
    EXPECT_EQ(qt::toQFont(unnamed).pointSize(), before.pointSize() + 7);
    QApplication::setFont(before);
    EXPECT_EQ(qt::toQFont(unnamed).pointSize(), before.pointSize());
}

// The note's template number: a 13-pixel fixed-pitch gothic in a 13 x 12 box. A
// monospace face with tall line metrics cuts the digit off at the bottom; the face
// that stands in is one whose "0" fits.
TEST(QtFontDigit, TheTemplateNumberDigitFitsItsBox) {
    const QFont q = qt::toQFont(face("ＭＳ ゴシック", 13));
    const QFontMetrics m(q);
    const QRect ink = m.tightBoundingRect(QStringLiteral("0"));
    EXPECT_LE(m.horizontalAdvance(QLatin1Char('0')), 13);
    EXPECT_GE(m.ascent() + ink.top(), 0);
    EXPECT_LE(m.ascent() + ink.bottom(), 11);
}

// A face whose digit does not fit is passed over for the next that fits.
TEST(QtFontDigit, AFaceWhoseDigitDoesNotFitIsPassedOver) {
    const QString tall = QStringLiteral("Nimbus Sans");  // its ascent alone is 14 pixels
    const QString fits = QStringLiteral("IPAGothic");
    ASSERT_TRUE(QFontDatabase::hasFamily(tall));
    ASSERT_TRUE(QFontDatabase::hasFamily(fits));
    EXPECT_FALSE(qt::digitFits(tall, 13));
    EXPECT_TRUE(qt::digitFits(fits, 13));
    EXPECT_EQ(qt::fittingFamily({tall, fits}, 13), fits);
    EXPECT_EQ(qt::fittingFamily({tall}, 13), tall);  // none fits: the first stays
}

}  // namespace
}  // namespace zelpa::test
