#include "platform/qt/QtSystem.h"

#include <cstdlib>

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include "platform/qt/QtSounds.h"
#include "platform/qt/QtText.h"
#include "platform/system/Posix.h"
#include "platform/system/ProgramDirectory.h"

namespace zelpa::qt {
namespace {

QMessageBox::StandardButtons toButtons(MessageButtons b) {
    switch (b) {
        case MessageButtons::Ok: return QMessageBox::Ok;
        case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case MessageButtons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toIcon(MessageIcon i) {
    switch (i) {
        case MessageIcon::None: return QMessageBox::NoIcon;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

MessageResult fromButton(int b, MessageButtons shown) {
    switch (b) {
        case QMessageBox::Ok: return MessageResult::Ok;
        case QMessageBox::Yes: return MessageResult::Yes;
        case QMessageBox::No: return MessageResult::No;
        case QMessageBox::Retry: return MessageResult::Retry;
        case QMessageBox::Abort: return MessageResult::Abort;
        case QMessageBox::Ignore: return MessageResult::Ignore;
        case QMessageBox::Cancel: return MessageResult::Cancel;
        default: break;
    }
    // Closed without a button: the box's cancelling answer.
    return shown == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
}

}  // namespace

std::string QtSystem::settingsDirectory() { return posix::settingsDirectory(); }

std::string QtSystem::programFile() { return posix::programFile(); }

std::string QtSystem::programDirectory() { return posix::programDirectory(); }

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

void QtSystem::beep(Beep kind) { sounds_->play(kind); }

MessageResult QtSystem::messageBox(const MessageBox& box) {
    QMessageBox m(toIcon(box.icon), fromCp932(box.title), fromCp932(box.text),
                  toButtons(box.buttons));
    m.exec();
    return fromButton(m.standardButton(m.clickedButton()), box.buttons);
}

void QtSystem::reportError(const std::string& messageCp932) {
    QMessageBox m(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                  fromCp932(messageCp932), QMessageBox::Ok);
    m.exec();
}

void QtSystem::exitProgram(int code) {
    sounds_.reset();  // its thread ends before the process does
    std::exit(code);
}

QtSystem::QtSystem() : sounds_(std::make_unique<DesktopSounds>()) {}
QtSystem::~QtSystem() = default;

std::int32_t QtSystem::desktopColour() {
    // The desktop's own background is not known to an X11 client; the desktop theme's
    // window colour is what the title is read against.
    const QColor c = QApplication::palette().color(QPalette::Window);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void QtSystem::showHelp(const std::string& helpFileCp932) {
    if (!help_) {
        help_ = std::make_unique<QTextBrowser>();
        help_->setOpenExternalLinks(false);
        help_->resize(560, 640);
    }
    const QString path = fromCp932(helpFileCp932);
    help_->setWindowTitle(QStringLiteral("Zelpa ヘルプ"));
    help_->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void QtSystem::quitHelp(const std::string&) { help_.reset(); }

}  // namespace zelpa::qt
