#include "app/Session.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

namespace zelpa::app {
namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

SessionEnd::SessionEnd(std::function<void()> shutdown) : shutdown_(std::move(shutdown)) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, [this] {
            char buf[16];
            while (::read(signalPipe[0], buf, sizeof buf) > 0) {
            }
            run();
        });
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
    }
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app) {
        QObject::connect(app, &QGuiApplication::commitDataRequest,
                         [this](QSessionManager&) { run(); });
    }
}

SessionEnd::~SessionEnd() { delete notifier_; }

void SessionEnd::run() {
    if (done_) return;
    done_ = true;
    shutdown_();
}

}  // namespace zelpa::app
