/*
 * Splits a form's window into a menu bar at the top and a client area below, and keeps the bar in
 * step with the model's menu. Building the menus also fills a map from Qt actions to model items;
 * when an action is triggered, it is looked up there and the item is clicked through the toolkit.
 * A content change queues a rebuild on the event loop, while a resize of the window places both
 * parts again at once.
 */
#include "platform/qt/QtMenuBarPeer.h"

#include <map>

#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtMenus.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/ui/Menu.h"

namespace zelpa::qt {
namespace {

class MenuBarPeer : public QObject, public ui::ControlPeer {
public:
    MenuBarPeer(QtToolkit& toolkit, ui::MainMenu& menu, QWidget* window)
        : QObject(window), toolkit_(toolkit), menu_(menu), window_(window) {
        bar_ = new QMenuBar(window);
        bar_->setAccessibleName(QStringLiteral("メニューバー"));
        client_ = new QWidget(window);
        // The window's inside under the menu bar: a pane named after the window.
        giveAccessibleRole(client_, QAccessible::Pane);
        client_->setAccessibleName(window->windowTitle());
        QObject::connect(window, &QWidget::windowTitleChanged, client_,
                         [this](const QString& title) { client_->setAccessibleName(title); });
        // The filter and the two calls after it use bar_ and client_, so both widgets must exist
        // by now.
        window->installEventFilter(this);
        rebuild();
        place();
    }
    QWidget* client() const { return client_; }
    // An item changed (a check mark set by the item's own click, say): the menus are
    // built again once the event that changed it is over, never under an open menu's feet.
    void changed(ui::Aspect aspect) override {
        // Several changes during one event share a single rebuild: pending_ stays set until the
        // timer fires.
        if (aspect != ui::Aspect::Content || pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            rebuild();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Resize) place();
        return false;
    }

private:
    void place() {
        if (!window_) return;
        const int h = ui::MainMenu::kHeight;
        bar_->setGeometry(0, 0, window_->width(), h);
        // A window lower than the bar gives the client area height 0 instead of a negative one.
        client_->setGeometry(0, h, window_->width(), std::max(0, window_->height() - h));
    }
    void rebuild() {
        bar_->clear();
        actions_.clear();
        for (ui::MenuItem* top : menu_.items()) {
            if (!top->visible()) continue;
            QMenu* sub = bar_->addMenu(fromCp932(top->caption()));
            sub->setEnabled(top->enabled());
            buildMenu(*sub, top->items(), actions_);
            // Qt also emits triggered on the top menu for actions in its submenus, so one
            // connection per top-level menu is enough.
            QObject::connect(sub, &QMenu::triggered, this, [this](QAction* a) {
                const auto it = actions_.find(a);
                if (it == actions_.end()) return;
                ui::MenuItem* item = it->second;
                toolkit_.deliver([&] { item->click(); });
            });
        }
    }

    QtToolkit& toolkit_;
    ui::MainMenu& menu_;
    QPointer<QWidget> window_;
    QMenuBar* bar_ = nullptr;
    QWidget* client_ = nullptr;
    std::map<const QAction*, ui::MenuItem*> actions_;
    bool pending_ = false;
};

}  // namespace

QWidget* attachMenuBar(QtToolkit& toolkit, ui::MainMenu& menu, QWidget* window) {
    auto* peer = new MenuBarPeer(toolkit, menu, window);
    menu.setPeer(peer);
    return peer->client();
}

}  // namespace zelpa::qt
