// The session end's signal handlers: an ignore the program was started with (nohup) is
// kept for the hangup, and every other ending signal is taken.
#include <csignal>

#include <gtest/gtest.h>

#include "app/Session.h"

namespace zelpa::test {
namespace {

using SignalHandler = void (*)(int);

SignalHandler currentHandler(int sig) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    return now.sa_handler;
}

void setHandler(int sig, SignalHandler handler) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
}

class SessionSignals : public ::testing::Test {
protected:
    void TearDown() override {
        for (int sig : {SIGHUP, SIGTERM, SIGINT}) setHandler(sig, SIG_DFL);
    }
};

TEST_F(SessionSignals, AnInheritedIgnoreOfTheHangupStays) {
    setHandler(SIGHUP, SIG_IGN);
    app::SessionEnd session({});
    EXPECT_EQ(currentHandler(SIGHUP), SIG_IGN);
    EXPECT_NE(currentHandler(SIGTERM), SIG_DFL);
    EXPECT_NE(currentHandler(SIGTERM), SIG_IGN);
}

TEST_F(SessionSignals, WithoutAnIgnoreTheHangupEndsTheSessionAsSigtermDoes) {
    app::SessionEnd session({});
    EXPECT_EQ(currentHandler(SIGHUP), currentHandler(SIGTERM));
    EXPECT_NE(currentHandler(SIGHUP), SIG_DFL);
    EXPECT_NE(currentHandler(SIGHUP), SIG_IGN);
}

}  // namespace
}  // namespace zelpa::test
