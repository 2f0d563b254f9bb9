#include "app/Session.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace zelpa::app {
namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// While a shutdown waits: how often the modal loops still open are looked at again.
constexpr int kRetryMilliseconds = 50;

}  // namespace

SessionEnd::SessionEnd(std::function<void()> endModalForms)
    : endModalForms_(std::move(endModalForms)) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, [this] {
            char buf[16];
            while (::read(signalPipe[0], buf, sizeof buf) > 0) {
            }
            requested();
        });
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
            // A hangup ignored by whoever started the program (nohup, a detached start)
            // stays ignored: the program outlives its terminal as it was asked to.
            struct sigaction inherited {};
            if (sig == SIGHUP && ::sigaction(sig, nullptr, &inherited) == 0 &&
                inherited.sa_handler == SIG_IGN) {
                continue;
            }
            ::sigaction(sig, &sa, nullptr);
        }
    }
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app) {
        QObject::connect(app, &QGuiApplication::commitDataRequest,
                         [this](QSessionManager&) { requested(); });
    }
}

SessionEnd::~SessionEnd() {
    delete notifier_;
}

void SessionEnd::ready(std::function<void()> shutdown) {
    shutdown_ = std::move(shutdown);
    if (pending_) attempt();
}

void SessionEnd::requested() {
    if (running_) {
        // A further signal while the shutdown shows a message or asks a question gives
        // that its cancelling answer, as a signal does for every other modal loop: a box
        // nobody is there to answer never keeps the program from ending.
        endModalLoops();
        return;
    }
    pending_ = true;
    attempt();
}

void SessionEnd::attempt() {
    if (!pending_ || running_) return;
    endModalLoops();
    // The shutdown runs from the main loop alone: from inside a modal loop it would close
    // the windows under the handler that opened it, and before the main loop runs the
    // program could not end.
    if (!shutdown_ || QThread::currentThread()->loopLevel() != 1) {
        if (!retryQueued_) {
            retryQueued_ = true;
            QTimer::singleShot(kRetryMilliseconds, [this] {
                retryQueued_ = false;
                attempt();
            });
        }
        return;
    }
    pending_ = false;
    running_ = true;
    shutdown_();
    running_ = false;
}

void SessionEnd::endModalLoops() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || !dialog->isVisible()) continue;
        dialog->reject();  // a message box closed so gives its cancelling answer
    }
    if (endModalForms_) endModalForms_();
}

}  // namespace zelpa::app
