// The program block: creates the windows in their order, runs the message loop, and ends
// when the desk window has closed.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>

#include "app/DeskBus.h"
#include "app/Session.h"
#include "app/UnexpectedExit.h"
#include "arrange/ArrangeToolbar.h"
#include "arrange/KeywordDialog.h"
#include "colours/ColourSetDialog.h"
#include "desk/DeskPictures.h"
#include "desk/DeskTransfer.h"
#include "desk/DeskWindow.h"
#include "desk/DirectoryDialog.h"
#include "desk/RestoreDialog.h"
#include "desk/ScriptCommands.h"
#include "dialogs/AboutBox.h"
#include "dialogs/ExitDialog.h"
#include "dialogs/NoteNumberDialog.h"
#include "dialogs/SoftwareDialog.h"
#include "exchange/SendDialog.h"
#include "exchange/TransferDialog.h"
#include "platform/Error.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtFontPreload.h"
#include "platform/qt/QtToolkit.h"
#include "platform/text/Cp932.h"
#include "templates/TemplateEditor.h"

namespace {

// The first command-line parameter as code page 932; a parameter code page 932 cannot
// hold is refused, since it could only name a wrong directory or file.
std::string firstParameter(int argc, char** argv, zelpa::SystemServices& system) {
    if (argc < 2) return {};
    try {
        return zelpa::cp932::fromUtf8(argv[1]);
    } catch (const zelpa::EncodingError& e) {
        system.reportError(e.message());
        system.exitProgram(0);
    }
    return {};
}

// Zelpa places its borderless windows itself, which a Wayland compositor does not let a
// client do: under a Wayland session it runs through XWayland. A platform chosen on
// purpose for something other than Wayland (offscreen, vnc) stays.
void preferXWayland() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        (platform.isEmpty() || platform.startsWith("wayland"))) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

// The X11 platform, which the program runs on (see preferXWayland), needs a display to
// connect to; without one Qt would abort with a core dump and a message about platform
// plug-ins. Says so in both languages instead and ends with a failure. A platform chosen
// on purpose (offscreen, vnc, wayland) is left to Qt.
bool displayMissing() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb") return false;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    std::fputs(
        "zelpa: 画面(ﾃﾞｨｽﾌﾟﾚｲ)がないため実行できません。終了します。\n"
        "zelpa: no display to show the windows on: DISPLAY is not set. Zelpa needs an X\n"
        "display (under Wayland, XWayland); scripts/run.sh starts a virtual one.\n",
        stderr);
    return true;
}

// The windows' icon: the installed icons beside the program, in the sizes a window
// manager shows (every window carries each of them), else the desk's picture itself. The
// files are named rather than looked up in the icon theme, which reads every theme
// directory first: a tenth of an empty start. Desktops find the larger sizes through the
// desktop entry.
QIcon windowIcon(const zelpa::ui::Picture& picture) {
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons/hicolor/");
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        const QString file = installed + QStringLiteral("%1x%1/apps/zelpa.png").arg(size);
        if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
    }
    if (!icon.isNull()) return icon;
    return QIcon(QPixmap::fromImage(zelpa::qt::toQImage(picture)));
}

}  // namespace

int main(int argc, char** argv) {
    preferXWayland();
    if (displayMissing()) return 1;
    // The font configuration is read while the application object connects to the
    // display, and Qt's list of faces made once it exists: the desk's text needs both.
    zelpa::qt::fontpreload::start();
    QApplication app(argc, argv);
    zelpa::qt::fontpreload::applicationReady();
    struct FontPreloadEnd {
        ~FontPreloadEnd() { zelpa::qt::fontpreload::finish(); }
    } fontPreloadEnd;  // before the application object goes
    QApplication::setApplicationName("zelpa");
    // No display name: Qt would add it to every window title ("確認 — Zelpa"). Qt's own
    // buttons and dialogs speak Japanese with the rest of the program, whatever the locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTranslator qtJapanese;
    if (qtJapanese.load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtJapanese);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    const zelpa::ui::Picture icon = zelpa::deskpictures::deskIcon();
    QApplication::setWindowIcon(windowIcon(icon));
    QGuiApplication::setDesktopFileName("zelpa");

    zelpa::qt::QtToolkit toolkit;
    // A logout or a kill puts everything away as the exit command does; one that comes
    // during the start-up is kept for its end.
    zelpa::app::SessionEnd sessionEnd([&toolkit] { toolkit.endAllModal(); });
    // The desk window first: its creation reads the settings, settles the data directory
    // and loads the notes, before any other window exists.
    zelpa::DeskWindow desk(toolkit, firstParameter(argc, argv, toolkit.system()));
    zelpa::AboutBox aboutBox(toolkit);
    zelpa::ColourSetDialog colourSetDialog(toolkit, desk.core());
    zelpa::ExitDialog exitDialog(toolkit, [&desk](std::int16_t v) { desk.confirmExit(v); });
    zelpa::NoteNumberDialog noteNumberDialog(toolkit, desk.core());
    zelpa::TemplateEditor templateEditor(toolkit, desk.core());
    zelpa::SoftwareDialog softwareDialog(toolkit, desk.core());
    zelpa::DeskTransfer deskTransfer(desk);
    zelpa::TransferDialog transferDialog(toolkit, desk.core(), desk.timer(), deskTransfer);
    zelpa::SendDialog sendDialog(toolkit, desk.core(), desk.timer());
    zelpa::ArrangeToolbar toolbar(toolkit, desk.core());
    zelpa::KeywordDialog keywordDialog(toolkit, desk.core());
    zelpa::DirectoryDialog directoryDialog(toolkit, desk);
    zelpa::RestoreDialog restoreDialog(toolkit, desk);
    for (zelpa::ui::Image* i : {&aboutBox.programIcon, &exitDialog.programIcon})
        i->setPicture(icon);
    toolbar.keywordDialog = &keywordDialog;
    desk.setDialogs({.noteNumber = &noteNumberDialog,
                     .exit = &exitDialog,
                     .about = &aboutBox,
                     .software = &softwareDialog,
                     .send = &sendDialog,
                     .directory = &directoryDialog,
                     .transfer = &transferDialog,
                     .colourSets = &colourSetDialog,
                     .templateEditor = &templateEditor,
                     .restore = &restoreDialog,
                     .toolbar = &toolbar});
    // The dialogs go before the desk does.
    struct DialogsRelease {
        zelpa::DeskWindow& desk;
        ~DialogsRelease() { desk.setDialogs({}); }
    } dialogsRelease{desk};

    // exit(), not quit(): quit() would first ask every window to close once more. The
    // shutdown has saved everything by now.
    desk.OnClose = [](zelpa::ui::CloseAction&) {
        zelpa::app::noSaveAtExit();
        QCoreApplication::exit(0);
    };

    desk.show();  // runs the resume step
    desk.activate();
    // Other programs reach the desk once it is ready.
    zelpa::ScriptCommands scriptCommands(desk, sendDialog);
    zelpa::app::DeskBus deskBus(scriptCommands, toolkit.qtSystem());
    sessionEnd.ready([&desk] { desk.close(); });
    // From here on an exit the program did not ask for (the X connection broke) saves
    // everything first; an end the program chooses without saving stays one.
    zelpa::qt::QtSystem& system = toolkit.qtSystem();
    system.BeforeExitProgram = [] { zelpa::app::noSaveAtExit(); };
    zelpa::app::saveAtUnexpectedExit([&desk, &system] {
        system.displayGone();
        desk.saveWithoutDisplay();
    });
    // Disarmed before the windows it saves from go, however main is left.
    struct Disarm {
        ~Disarm() { zelpa::app::noSaveAtExit(); }
    } disarm;
    return QApplication::exec();
}
