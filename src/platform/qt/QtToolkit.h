#pragma once

// The Qt toolkit.
// Implements: a top-level window per form shown and a widget per control (through the
// peer factory), modal showings as nested event loops, popup menus, timers, the
// clipboard, the cursor position and the standard dialogs.
// Not yet: a form's main menu bar.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtSystem.h"
#include "platform/ui/Toolkit.h"

class QEventLoop;
class QScreen;
class QTimer;
class QWidget;

namespace zelpa::ui {
class Control;
}

namespace zelpa::qt {

class WidgetPeer;

// The windowing toolkit on Qt 6 Widgets: each form shown gets a top-level widget and
// each of its controls a child widget that mirrors it; modal showings run a nested event
// loop; timers are QTimers; dialogs are Qt's standard dialogs. Needs a QApplication.
class QtToolkit : public ui::Toolkit {
public:
    QtToolkit();
    ~QtToolkit() override;
    QtToolkit(const QtToolkit&) = delete;
    QtToolkit& operator=(const QtToolkit&) = delete;

    SystemServices& system() override { return system_; }
    QtSystem& qtSystem() { return system_; }
    void attach(ui::Form& form) override;
    void showEarly(ui::Form& form) override;
    void release(ui::Form& form) override;
    void activating(ui::Form& form) override;
    void runModal(ui::Form& form) override;
    void endModal(ui::Form& form) override;
    void popup(ui::PopupMenu& menu, int x, int y) override;
    void timerChanged(ui::Timer& timer) override;
    ui::Point cursorPos() override;
    ui::Clipboard& clipboard() override { return clipboard_; }
    ui::ModalResult messageDialog(const ui::MessageDialog& dialog) override;
    bool inputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override;
    std::optional<std::string> openDialog(const ui::FileDialog& dialog) override;
    std::optional<std::string> saveDialog(const ui::FileDialog& dialog) override;
    bool fontDialog(ui::Font& font) override;
    bool colourDialog(ui::Colour& colour) override;
    bool canDraw(const ui::Picture& picture) override;
    // A Wayland platform gives a client no say in where its windows go; on X11 the
    // window manager usually takes the place asked for, which the forms find out.
    bool placesWindows() const override;

    // The widget showing a control, or null while its form has no native window.
    static QWidget* widgetOf(const ui::Control& control);

    // Held by a peer while it reports input into the model: a native window released
    // meanwhile is deleted only when the event being handled is done with it.
    class Dispatch {
    public:
        explicit Dispatch(QtToolkit& t) : t_(t) { ++t_.dispatching_; }
        ~Dispatch() { --t_.dispatching_; }
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;

    private:
        QtToolkit& t_;
    };

    // Runs a call from a peer into the model, as a Dispatch does. An exception that
    // escapes the program's handlers is shown as a message and the event loop goes on:
    // none may unwind through Qt.
    template <class F>
    void deliver(F&& call) noexcept {
        Dispatch d(*this);
        try {
            call();
        } catch (...) {
            reportEscaped();
        }
    }

    // Ends every modal showing of a form, as if each was cancelled, and every pause (for
    // a session that ends).
    void endAllModal();
    bool pause(int ms) override;

    // A form's window was hidden: a modal showing of it ends.
    void formHidden(ui::Form& form);

    // The window system made a form's window the active one: the model is told, and no
    // activation is asked for in return.
    void windowActivated(ui::Form& form);

private:
    class LatePeer;
    struct Native {
        QWidget* window = nullptr;
        std::vector<WidgetPeer*> peers;
        std::vector<std::unique_ptr<LatePeer>> late;
    };
    void attachTree(Native& native, ui::Control& control, QWidget* parent);
    // The widget of a control whose LatePeer found it needed one now.
    void attachLate(const ui::Form& form, ui::Control& control, QWidget* parent);
    void quitLoops(const ui::Form& form);
    // Tells of a change of the screens once no further change has come for a moment:
    // unplugging a monitor moves and resizes the others one signal at a time.
    void watchScreens();
    void watchScreen(QScreen* screen);
    void reportEscaped() noexcept;  // only inside a catch block

    QtSystem system_;
    QtClipboard clipboard_;
    std::map<const ui::Form*, Native> native_;
    std::map<const ui::Timer*, QTimer*> timers_;
    std::map<const ui::Form*, std::vector<QEventLoop*>> loops_;
    std::vector<QEventLoop*> pauses_;
    std::unique_ptr<QTimer> screensSettled_;
    bool ending_ = false;
    int dispatching_ = 0;
    const ui::Form* activatedByWindowSystem_ = nullptr;
};

}  // namespace zelpa::qt
