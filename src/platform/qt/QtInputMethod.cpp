#include "platform/qt/QtInputMethod.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QEvent>
#include <QWidget>

#include "platform/ui/TextControl.h"

namespace zelpa::qt {
namespace {

constexpr const char* kFcitxService = "org.fcitx.Fcitx5";

class FocusFollower : public QObject {
public:
    FocusFollower(ui::TextControl& control, QWidget* widget)
        : QObject(widget), control_(control) {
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

}  // namespace

void setInputMethodOpen(bool open) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(kFcitxService)) {
        return;
    }
    QDBusInterface controller(kFcitxService, "/controller", "org.fcitx.Fcitx.Controller1", bus);
    // Not waited for: the text area must not hang on a busy input method.
    controller.asyncCall(open ? "Activate" : "Deactivate");
}

void followInputMethodMode(ui::TextControl& control, QWidget* widget) {
    new FocusFollower(control, widget);
}

}  // namespace zelpa::qt
