// The font preload as the program starts it: the font configuration read on a thread of
// its own before the application object exists, Qt's list of faces made there once it
// does. Its own test program, since the preload must begin before the application object.
// Run with --print-without-preload, the program prints what a start without the preload
// finds, for the comparison.
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QProcess>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "platform/qt/QtFontPreload.h"
#include "platform/qt/QtText.h"
#include "platform/ui/Types.h"

namespace {

// The installed faces and the faces the notes' Japanese names and an installed name get,
// one a line.
QString facesFound() {
    QStringList lines = QFontDatabase::families();
    for (const char* name : {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "IPAGothic"}) {
        lines << QString::fromUtf8(name) + QStringLiteral(" -> ") +
                     zelpa::qt::toQFont(zelpa::ui::pixelFont(name, 12)).families().join(u',');
    }
    return lines.join(u'\n');
}

// The desk's first text waits for the preload, and finds what a start without it finds.
TEST(QtFontPreload, TheFirstFaceLookedUpWaitsForItAndFindsWhatAStartWithoutItFinds) {
    ASSERT_TRUE(zelpa::qt::fontpreload::running());
    const QString withPreload = facesFound();
    EXPECT_FALSE(zelpa::qt::fontpreload::running());

    QProcess without;
    without.start(QCoreApplication::applicationFilePath(), {"--print-without-preload"});
    ASSERT_TRUE(without.waitForFinished(60000));
    ASSERT_EQ(without.exitCode(), 0);
    const QString withoutPreload = QString::fromUtf8(without.readAllStandardOutput());
    EXPECT_GT(withPreload.count(u'\n'), 4);  // faces were found at all
    EXPECT_EQ(withPreload, withoutPreload);
}

// An end before the application object was ready (an early exit) stops the thread
// without it touching Qt's font database; a second start and end work the same.
TEST(QtFontPreload, EndedBeforeTheListItStopsAndCanBeStartedAgain) {
    for (int round = 0; round < 2; ++round) {
        zelpa::qt::fontpreload::start();
        EXPECT_TRUE(zelpa::qt::fontpreload::running());
        zelpa::qt::fontpreload::finish();
        EXPECT_FALSE(zelpa::qt::fontpreload::running());
    }
    zelpa::qt::fontpreload::finish();  // nothing running: returns at once
    EXPECT_FALSE(zelpa::qt::fontpreload::running());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool print = argc > 1 && std::strcmp(argv[1], "--print-without-preload") == 0;
    if (print) {
        QApplication app(argc, argv);
        std::fputs(facesFound().toUtf8().constData(), stdout);
        return 0;
    }
    zelpa::qt::fontpreload::start();
    QApplication app(argc, argv);
    zelpa::qt::fontpreload::applicationReady();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    zelpa::qt::fontpreload::finish();
    return result;
}
