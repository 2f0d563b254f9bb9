#include "platform/qt/QtSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtDeskBus.h"
#include "platform/qt/QtDesktopSettings.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFontPreload.h"
#include "platform/qt/QtSounds.h"
#include "platform/qt/QtText.h"
#include "platform/system/Posix.h"
#include "platform/system/ProgramDirectory.h"
#include "platform/text/Cp932.h"

namespace zelpa::qt {
namespace {

QMessageBox::StandardButtons toButtons(MessageButtons b) {
    switch (b) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case MessageButtons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toIcon(MessageIcon i) {
    switch (i) {
        case MessageIcon::None:
            return QMessageBox::NoIcon;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Stop:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

MessageResult fromButton(int b, MessageButtons shown) {
    switch (b) {
        case QMessageBox::Ok:
            return MessageResult::Ok;
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        case QMessageBox::Retry:
            return MessageResult::Retry;
        case QMessageBox::Abort:
            return MessageResult::Abort;
        case QMessageBox::Ignore:
            return MessageResult::Ignore;
        case QMessageBox::Cancel:
            return MessageResult::Cancel;
        default:
            break;
    }
    // Closed without a button: the box's cancelling answer.
    return shown == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
}

// A directory watched through QFileSystemWatcher (inotify on Linux).
class QtDirectoryWatch : public DirectoryWatch {
public:
    QtDirectoryWatch() {
        QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { changed(); });
    }

protected:
    void retarget() override {
        if (const QStringList old = watcher_.directories(); !old.isEmpty()) {
            watcher_.removePaths(old);
        }
        if (directory().empty()) return;
        try {
            QString path = QString::fromStdString(files::nativePath(directory()));
            while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
            // A directory that cannot be watched is only looked at by the program itself.
            watcher_.addPath(path);
        } catch (const Error&) {
            // A name the file system cannot take is no directory to watch.
        }
    }

private:
    QFileSystemWatcher watcher_;
};

}  // namespace

std::string QtSystem::settingsDirectory() {
    return posix::settingsDirectory();
}

std::string QtSystem::programFile() {
    return posix::programFile();
}

std::string QtSystem::programDirectory() {
    return posix::programDirectory();
}

ScreenSize QtSystem::screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    const QRect g = s->geometry();
    return {g.width(), g.height()};
}

ScreenSize QtSystem::desktopExtent() {
    ScreenSize extent = screenSize();
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        extent.width = std::max(extent.width, g.x() + g.width());
        extent.height = std::max(extent.height, g.y() + g.height());
    }
    return extent;
}

std::vector<ui::Rect> QtSystem::screenAreas() {
    QList<QScreen*> screens = QGuiApplication::screens();
    // The primary screen first, where the rule for windows off every screen looks first.
    std::stable_partition(screens.begin(), screens.end(),
                          [](const QScreen* s) { return s == QGuiApplication::primaryScreen(); });
    std::vector<ui::Rect> areas;
    for (const QScreen* s : screens) {
        const QRect g = s->availableGeometry();
        areas.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    return areas;
}

void QtSystem::beep(Beep kind) {
    if (displayGone_) return;
    sounds_->play(kind);
}

namespace {

// What would have been shown, for the standard error: code page 932 made UTF-8.
void tellStandardError(const std::string& titleCp932, const std::string& textCp932) {
    std::string line =
        "zelpa: " + cp932::toUtf8Lossy(titleCp932) + ": " + cp932::toUtf8Lossy(textCp932);
    for (char& c : line) {
        if (c == '\r') c = ' ';
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

void QtSystem::displayGone() {
    displayGone_ = true;
}

MessageResult QtSystem::messageBox(const MessageBox& box) {
    if (displayGone_) {
        tellStandardError(box.title, box.text);
        return fromButton(QMessageBox::NoButton, box.buttons);
    }
    QMessageBox m(toIcon(box.icon), fromCp932(box.title), fromCp932(box.text),
                  toButtons(box.buttons));
    fitMessageBox(m, box.secondButtonDefault);
    m.exec();
    return fromButton(m.standardButton(m.clickedButton()), box.buttons);
}

void QtSystem::reportError(const std::string& messageCp932) {
    if (displayGone_) {
        tellStandardError("Zelpa", messageCp932);
        return;
    }
    QMessageBox m(QMessageBox::Critical, QStringLiteral("Zelpa"), fromCp932(messageCp932),
                  QMessageBox::Ok);
    fitMessageBox(m);
    m.exec();
}

void QtSystem::exitProgram(int code) {
    if (displayGone_) {
        // Already inside the process's exit: it cannot be entered a second time.
        std::_Exit(1);
    }
    if (BeforeExitProgram) BeforeExitProgram();
    sounds_.reset();        // its thread ends before the process does
    fontpreload::finish();  // and so does the font preload's
    std::exit(code);
}

QtSystem::QtSystem()
    : sounds_(std::make_unique<DesktopSounds>(desktopAllowsEventSounds, ringXBell)) {}
QtSystem::~QtSystem() = default;

std::unique_ptr<DirectoryWatch> QtSystem::directoryWatch() {
    return std::make_unique<QtDirectoryWatch>();
}

bool QtSystem::showRunningCopy(const std::string& dataDirectoryCp932) {
    return deskbus::showDeskOf(dataDirectoryCp932);
}

void QtSystem::dataDirectoryTaken(const std::string& dataDirectoryCp932) {
    if (DataDirectoryTaken) DataDirectoryTaken(dataDirectoryCp932);
}

std::int32_t QtSystem::desktopColour() {
    // The desktop's own background is not known to an X11 client; the desktop theme's
    // window colour is what the title is read against.
    const QColor c = QApplication::palette().color(QPalette::Window);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

namespace {

// Where the help window opens: within the screen of `anchor` (the window the help was
// asked from), beside it on the right, or on the left when there is no room there.
QRect helpGeometry(const QWidget* anchor) {
    const QScreen* screen =
        anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    // Room for a window manager's frame around the window; a manager that takes the
    // position as that of its frame puts the title bar above it once more.
    constexpr int kFrame = 8, kTitle = 32, kGap = 4;
    const int width = std::min(560, area.width() - 2 * kFrame);
    const int height = std::min(640, area.height() - 2 * kTitle - 2 * kFrame);
    const QRect beside = anchor ? anchor->frameGeometry() : QRect(area.topLeft(), QSize(0, 0));
    int x = beside.right() + 1 + kGap + kFrame;
    if (x + width + kFrame > area.right() + 1) x = beside.left() - kGap - kFrame - width;
    x = std::clamp(x, area.left() + kFrame,
                   std::max(area.left() + kFrame, area.right() + 1 - kFrame - width));
    const int y =
        std::clamp(beside.top() + kTitle, area.top() + kTitle,
                   std::max(area.top() + kTitle, area.bottom() + 1 - kTitle - kFrame - height));
    return {x, y, width, height};
}

}  // namespace

void QtSystem::showHelp(const std::string& helpFileCp932) {
    const QString path = fromCp932(helpFileCp932);
    if (!QFileInfo(path).isFile()) {
        QMessageBox m(QMessageBox::Warning, QStringLiteral("Zelpa ヘルプ"),
                      QStringLiteral("ヘルプファイル %1 が見つかりません。").arg(path),
                      QMessageBox::Ok);
        fitMessageBox(m);
        m.exec();
        return;
    }
    // Beside the window it was asked from: the active one, or (with no window manager to
    // tell, after a popup menu) the one under the pointer.
    QWidget* anchor = QApplication::activeWindow();
    if (!anchor) {
        if (QWidget* under = QApplication::widgetAt(QCursor::pos())) anchor = under->window();
    }
    if (!help_) {
        // A window holding the page, so that a screen reader meets a window and then the
        // page's text in it (a browser on its own is read as one long label).
        help_ = std::make_unique<QWidget>();
        giveAccessibleRole(help_.get(), QAccessible::Window);
        auto* layout = new QVBoxLayout(help_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        helpText_ = new QTextBrowser(help_.get());
        helpText_->setOpenExternalLinks(false);
        helpText_->setAccessibleName(QStringLiteral("ヘルプの本文"));
        for (QScrollBar* bar : {helpText_->horizontalScrollBar(), helpText_->verticalScrollBar()}) {
            bar->setAccessibleName(QStringLiteral("ヘルプの本文 のスクロールバー"));
        }
        layout->addWidget(helpText_);
        help_->setGeometry(helpGeometry(anchor));
    }
    help_->setWindowTitle(QStringLiteral("Zelpa ヘルプ"));
    helpText_->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void QtSystem::quitHelp(const std::string&) {
    help_.reset();
    helpText_ = nullptr;
}

}  // namespace zelpa::qt
