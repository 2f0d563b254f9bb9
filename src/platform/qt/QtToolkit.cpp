#include "platform/qt/QtToolkit.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <vector>

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/Error.h"
#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtFormPeer.h"
#include "platform/qt/QtMenuBarPeer.h"
#include "platform/qt/QtMenus.h"
#include "platform/qt/QtPeerFactory.h"
#include "platform/qt/QtText.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menu.h"

namespace zelpa::qt {

namespace {

// How long the screens must stay as they are before the program is told of a change.
constexpr int kScreensSettleMs = 200;

}  // namespace

QtToolkit::QtToolkit() {
    watchScreens();
    // Accessibility may turn active at any time from now on (a screen reader starts).
    followAccessibility();
}

QtToolkit::~QtToolkit() {
    for (auto& [timer, q] : timers_) delete q;
    while (!native_.empty()) release(*const_cast<ui::Form*>(native_.begin()->first));
}

void QtToolkit::watchScreens() {
    screensSettled_ = std::make_unique<QTimer>();
    screensSettled_->setSingleShot(true);
    screensSettled_->setInterval(kScreensSettleMs);
    QObject::connect(screensSettled_.get(), &QTimer::timeout, [this] {
        deliver([this] {
            if (OnScreensChanged) OnScreensChanged();
        });
    });
    for (QScreen* s : QGuiApplication::screens()) watchScreen(s);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, screensSettled_.get(),
                     [this](QScreen* s) {
                         watchScreen(s);
                         screensSettled_->start();
                     });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, screensSettled_.get(),
                     [this] { screensSettled_->start(); });
}

void QtToolkit::watchScreen(QScreen* screen) {
    QObject::connect(screen, &QScreen::availableGeometryChanged, screensSettled_.get(),
                     [this] { screensSettled_->start(); });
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

void QtToolkit::showEarly(ui::Form& form) {
    attach(form);
    // Mapped now, ahead of the windows the rest of the show handler opens; the model's
    // visibility is mirrored onto the same window when the handler has finished.
    native_[&form].window->show();
}

// A text area without an area of its own that takes no input (a note's template column
// while the note has no template) gets its widget only once it has an area or is
// enabled, and a hidden picture without an area (a note's picture while it shows text)
// once it has an area or is shown: until then it shows nothing, and each note is spared
// the widget. What the model tells it meanwhile is shown by the widget's first mirroring.
class QtToolkit::LatePeer : public ui::ControlPeer {
public:
    LatePeer(QtToolkit& toolkit, const ui::Form& form, ui::Control& control, QWidget* parent)
        : toolkit_(toolkit), form_(form), control_(control), parent_(parent) {}

    static bool wanted(const ui::Control& c) {
        const ui::Rect r = c.bounds();
        const bool hasArea = r.width > 0 && r.height > 0;
        if (dynamic_cast<const ui::Image*>(&c)) return hasArea || c.visible();
        return hasArea || c.enabled();
    }
    static bool deferrable(const ui::Control& c) {
        return (dynamic_cast<const ui::Memo*>(&c) || dynamic_cast<const ui::Image*>(&c)) &&
               c.children().empty() && !wanted(c);
    }

    void changed(ui::Aspect) override {
        if (made_ || !wanted(control_) || !parent_) return;
        made_ = true;
        toolkit_.attachLate(form_, control_, parent_);
    }

private:
    QtToolkit& toolkit_;
    const ui::Form& form_;
    ui::Control& control_;
    QPointer<QWidget> parent_;
    bool made_ = false;
};

void QtToolkit::attachLate(const ui::Form& form, ui::Control& control, QWidget* parent) {
    auto it = native_.find(&form);
    if (it == native_.end()) return;
    WidgetPeer* peer = makePeer(*this, control, parent);
    it->second.peers.push_back(peer);
    // In the place among its siblings it would have had from the start: below the first
    // control after it that has its widget.
    if (const ui::Control* up = control.parent()) {
        const std::vector<ui::Control*>& siblings = up->children();
        auto after = std::find(siblings.begin(), siblings.end(), &control);
        if (after != siblings.end()) ++after;
        for (; after != siblings.end(); ++after) {
            if (QWidget* above = widgetOf(**after); above && above->parentWidget() == parent) {
                peer->widget()->stackUnder(above);
                break;
            }
        }
    }
    peer->mirrorAll();
    control.setPeer(peer);
}

void QtToolkit::attachTree(Native& native, ui::Control& control, QWidget* parent) {
    if (LatePeer::deferrable(control)) {
        auto late = std::make_unique<LatePeer>(*this, *control.form(), control, parent);
        control.setPeer(late.get());
        native.late.push_back(std::move(late));
        return;
    }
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

// Every activation the model asks for reaches the window system, also for a window that
// Qt still holds to be the active one: Qt learns of focus changes only when the window
// system reports them, so after the program activated several windows in a row (a
// tiling) the window it activates last may look active already while the keyboard is on
// its way to another.
void QtToolkit::activating(ui::Form& form) {
    if (&form == activatedByWindowSystem_) return;
    if (QWidget* w = widgetOf(form); w && w->isVisible()) {
        w->raise();
        w->activateWindow();
    }
}

void QtToolkit::windowActivated(ui::Form& form) {
    activatedByWindowSystem_ = &form;
    deliver([&form] { form.activate(); });
    activatedByWindowSystem_ = nullptr;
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

void QtToolkit::endModal(ui::Form& form) {
    quitLoops(form);
}

void QtToolkit::endAllModal() {
    ending_ = true;
    for (auto& [form, loops] : loops_) {
        for (QEventLoop* l : loops) l->quit();
    }
    for (QEventLoop* l : pauses_) l->quit();
}

bool QtToolkit::pause(int ms) {
    if (ending_) return false;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    pauses_.push_back(&loop);
    loop.exec();
    pauses_.erase(std::remove(pauses_.begin(), pauses_.end(), &loop), pauses_.end());
    return !ending_;
}

// A modal form that hides itself for a moment (the colour-set dialog while the colour
// dialog is open) keeps its loop; a close has set the result first.
void QtToolkit::formHidden(ui::Form& form) {
    if (form.modalResult() != ui::ModalResult::None) quitLoops(form);
}

void QtToolkit::reportEscaped() noexcept {
    try {
        std::string text;
        try {
            throw;
        } catch (const Error& e) {
            text = e.message();
        } catch (const std::bad_alloc&) {
            text = cp932::fromUtf8("ﾒﾓﾘが足りないため、この操作は途中で止めました。");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zelpa: %s\n", e.what());
            text = cp932::fromUtf8("予期しないｴﾗｰのため、この操作は途中で止めました。");
        } catch (...) {
            text = cp932::fromUtf8("予期しないｴﾗｰのため、この操作は途中で止めました。");
        }
        system().reportError(text);
    } catch (...) {
        // Not even the message could be shown: the event loop goes on all the same.
        std::fputs("zelpa: an operation failed and its message could not be shown\n", stderr);
    }
}

void QtToolkit::quitLoops(const ui::Form& form) {
    auto it = loops_.find(&form);
    if (it == loops_.end()) return;
    for (QEventLoop* l : it->second) l->quit();
}

void QtToolkit::popup(ui::PopupMenu& menu, int x, int y) {
    QMenu q;
    // Read out as the menu of its window: "付箋 1 のメニュー".
    q.setAccessibleName(fromCp932(ui::readableName(menu.owner()) + jp(" のメニュー")));
    std::map<const QAction*, ui::MenuItem*> actions;
    buildMenu(q, menu.items(), actions);
    // An item a screen reader runs through its action is triggered without the menu
    // choosing it: it is taken, and the menu closed, all the same.
    const QAction* triggered = nullptr;
    QObject::connect(&q, &QMenu::triggered, &q, [&q, &triggered](const QAction* a) {
        triggered = a;
        q.close();
    });
    const QAction* chosen = q.exec(QPoint(x, y));
    if (!chosen) chosen = triggered;
    if (!chosen) return;
    auto it = actions.find(chosen);
    if (it != actions.end()) deliver([&] { it->second->click(); });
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
        QObject::connect(q, &QTimer::timeout, q, [this, t] { deliver([t] { t->tick(); }); });
        timers_[&timer] = q;
    }
    q->start(timer.interval());
}

bool QtToolkit::canDraw(const ui::Picture& picture) {
    return !toQImage(picture).isNull();
}

bool QtToolkit::placesWindows() const {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
    return ui::Toolkit::placesWindows();
}

ui::Point QtToolkit::cursorPos() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

}  // namespace zelpa::qt
