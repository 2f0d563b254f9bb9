#include "platform/qt/QtToolkit.h"

#include <algorithm>

#include <QCursor>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "platform/qt/QtMenus.h"
#include "platform/qt/QtFormPeer.h"
#include "platform/qt/QtMenuBarPeer.h"
#include "platform/qt/QtPeerFactory.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

namespace zelpa::qt {

QtToolkit::QtToolkit() = default;

QtToolkit::~QtToolkit() {
    for (auto& [timer, q] : timers_) delete q;
    while (!native_.empty()) release(*const_cast<ui::Form*>(native_.begin()->first));
}

QWidget* QtToolkit::widgetOf(const ui::Control& control) {
    auto* peer = dynamic_cast<WidgetPeer*>(control.peer());
    return peer ? peer->widget() : nullptr;
}

void QtToolkit::attach(ui::Form& form) {
    if (native_.count(&form)) return;
    Native& n = native_[&form];
    auto* peer = new FormPeer(*this, form);
    n.window = peer->widget();
    n.peers.push_back(peer);
    peer->mirrorAll();
    form.setPeer(peer);
    // A main menu takes the window's top edge; the controls go on the area below it.
    QWidget* client = n.window;
    if (ui::MainMenu* menu = form.mainMenu()) client = attachMenuBar(*this, *menu, n.window);
    for (ui::Control* child : form.children()) attachTree(n, *child, client);
}

void QtToolkit::attachTree(Native& native, ui::Control& control, QWidget* parent) {
    WidgetPeer* peer = makePeer(*this, control, parent);
    native.peers.push_back(peer);
    peer->mirrorAll();
    control.setPeer(peer);
    for (ui::Control* child : control.children()) attachTree(native, *child, peer->widget());
}

namespace {

// Forgets the peers of a form's controls that still exist.
void clearPeers(ui::Control& c) {
    c.setPeer(nullptr);
    for (ui::Control* child : c.children()) clearPeers(*child);
}

}  // namespace

void QtToolkit::release(ui::Form& form) {
    auto it = native_.find(&form);
    if (it == native_.end()) return;
    Native n = std::move(it->second);
    native_.erase(it);
    quitLoops(form);
    clearPeers(form);
    // The menu bar goes with the window.
    if (ui::MainMenu* menu = form.mainMenu()) menu->setPeer(nullptr);
    for (WidgetPeer* p : n.peers) p->detach();
    if (dispatching_ > 0) {
        // An event of this window is still being handled further up the stack.
        n.window->hide();
        for (WidgetPeer* p : n.peers) p->deleteLater();
        n.window->deleteLater();
    } else {
        for (WidgetPeer* p : n.peers) delete p;
        delete n.window;
    }
}

void QtToolkit::activating(ui::Form& form) {
    if (QWidget* w = widgetOf(form); w && w->isVisible() && !w->isActiveWindow()) {
        w->raise();
        w->activateWindow();
    }
}

void QtToolkit::runModal(ui::Form& form) {
    if (!form.visible() || form.modalResult() != ui::ModalResult::None) return;
    QEventLoop loop;
    loops_[&form].push_back(&loop);
    loop.exec(QEventLoop::DialogExec);
    auto& mine = loops_[&form];
    mine.erase(std::remove(mine.begin(), mine.end(), &loop), mine.end());
    if (mine.empty()) loops_.erase(&form);
}

void QtToolkit::endModal(ui::Form& form) { quitLoops(form); }

// A modal form that hides itself for a moment (the colour-set dialog while the colour
// dialog is open) keeps its loop; a close has set the result first.
void QtToolkit::formHidden(ui::Form& form) {
    if (form.modalResult() != ui::ModalResult::None) quitLoops(form);
}

void QtToolkit::quitLoops(const ui::Form& form) {
    auto it = loops_.find(&form);
    if (it == loops_.end()) return;
    for (QEventLoop* l : it->second) l->quit();
}

void QtToolkit::popup(ui::PopupMenu& menu, int x, int y) {
    QMenu q;
    std::map<const QAction*, ui::MenuItem*> actions;
    buildMenu(q, menu.items(), actions);
    const QAction* chosen = q.exec(QPoint(x, y));
    if (!chosen) return;
    auto it = actions.find(chosen);
    if (it != actions.end()) it->second->click();
}

void QtToolkit::timerChanged(ui::Timer& timer) {
    auto it = timers_.find(&timer);
    if (!timer.enabled() || timer.interval() <= 0) {
        // A timer being destroyed also reports itself disabled: forget it.
        if (it != timers_.end()) {
            it->second->stop();
            it->second->deleteLater();
            timers_.erase(it);
        }
        return;
    }
    QTimer* q = it == timers_.end() ? nullptr : it->second;
    if (!q) {
        q = new QTimer;
        ui::Timer* t = &timer;
        QObject::connect(q, &QTimer::timeout, q, [t] { t->tick(); });
        timers_[&timer] = q;
    }
    q->start(timer.interval());
}

ui::Point QtToolkit::cursorPos() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

}  // namespace zelpa::qt
