#include "platform/qt/QtInputMethod.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QEvent>
#include <QWidget>

#include "platform/ui/TextControl.h"

namespace zelpa::qt {
namespace {

const QString kFcitxService = QStringLiteral("org.fcitx.Fcitx5");

class FocusFollower : public QObject {
public:
    FocusFollower(ui::TextControl& control, QWidget* widget) : QObject(widget), control_(control) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) setInputMethodOpen(control_.imeOpen());
        return false;
    }

private:
    ui::TextControl& control_;
};

// Whether fcitx5 is on the session bus: asked once, then kept up to date by a watch on
// its name, so that a change of focus (every note takes it once as the notes come up)
// costs no round trip on the bus.
class FcitxPresence : public QObject {
public:
    static bool present() {
        static FcitxPresence* presence = new FcitxPresence;  // lives as long as the bus
        return presence->present_;
    }

private:
    FcitxPresence() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        auto* watcher = new QDBusServiceWatcher(kFcitxService, bus,
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
        QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                         [this](const QString&, const QString&, const QString& owner) {
                             present_ = !owner.isEmpty();
                         });
        present_ = bus.interface() && bus.interface()->isServiceRegistered(kFcitxService);
    }

    bool present_ = false;
};

}  // namespace

void setInputMethodOpen(bool open) {
    if (!FcitxPresence::present()) return;
    // A plain call, not through an interface object (which would first ask the input
    // method to describe itself), and not waited for: the text area must not hang on a
    // busy input method.
    QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
        kFcitxService, QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"),
        open ? QStringLiteral("Activate") : QStringLiteral("Deactivate")));
}

void followInputMethodMode(ui::TextControl& control, QWidget* widget) {
    new FocusFollower(control, widget);
}

}  // namespace zelpa::qt
