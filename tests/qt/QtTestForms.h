#pragma once

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtToolkit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menu.h"
#include "support/TestSupport.h"

namespace zelpa::test {

// The Qt toolkit with its beeps and error reports recorded instead of sounded and shown.
class BeepRecorder : public qt::QtSystem {
public:
    std::vector<Beep> beeps;
    std::vector<std::string> errors;  // code page 932
    void beep(Beep kind) override { beeps.push_back(kind); }
    void reportError(const std::string& messageCp932) override { errors.push_back(messageCp932); }
};

class RecordingQtToolkit : public qt::QtToolkit {
public:
    BeepRecorder sys;
    SystemServices& system() override { return sys; }
};

// A note-like window: a borderless form, a panel filling it, a memo on the panel and a
// right-click menu with shortcuts.
struct NoteLikeWindow : ui::Form {
    explicit NoteLikeWindow(ui::Toolkit& t) : ui::Form(t) {
        setBounds({120, 80, 200, 150});
        panel.setBounds({0, 0, 200, 150});
        memo.setBounds({10, 90, 180, 50});
        memo.setBorderless(true);
    }
    ui::Panel panel{this};
    ui::Memo memo{&panel};
    ui::PopupMenu menu{*this};
    ui::MenuItem Paste{menu, sj("貼り付け(&P)"), {'V', {.ctrl = true}}};
    ui::MenuItem Line{menu, "-"};
    ui::MenuItem Bold{menu, sj("太字(&B)"), {'B', {.ctrl = true}}};
    ui::MenuItem Colours{menu, sj("色(&L)")};
    ui::MenuItem Red{Colours, sj("赤(&R)"), {'R', {.shift = true, .ctrl = true}}};
};

// A memo's text widget, made now when a light view still stands in for it, as a screen
// reader turning up would make it (a touch that moves nothing).
inline QPlainTextEdit* textWidgetOf(ui::Memo& memo) {
    QWidget* w = qt::QtToolkit::widgetOf(memo);
    if (w && !qobject_cast<QPlainTextEdit*>(w)) {
        QEvent reading(qt::beforeReadingEvent());
        QCoreApplication::sendEvent(w, &reading);
        w = qt::QtToolkit::widgetOf(memo);
    }
    return qobject_cast<QPlainTextEdit*>(w);
}

}  // namespace zelpa::test
