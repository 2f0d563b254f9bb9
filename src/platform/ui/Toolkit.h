#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/system/System.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Types.h"

namespace zelpa::ui {

class Form;
class PopupMenu;
class Timer;

// The desktop clipboard: text (code page 932) or a picture.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool hasText() = 0;
    // The text as code page 932, less any character code page 932 cannot hold.
    virtual std::string text() = 0;
    // Whether text() left out such characters.
    virtual bool textLeavesOut() { return false; }
    virtual void setText(const std::string& cp932) = 0;
    virtual bool hasPicture() = 0;
    virtual Picture picture() = 0;
    virtual void setPicture(const Picture& p) = 0;
};

enum class DialogKind { Warning, Error, Information, Confirmation };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortIgnore, AbortRetryIgnore };

struct MessageDialog {
    std::string text;  // code page 932
    DialogKind kind = DialogKind::Information;
    DialogButtons buttons = DialogButtons::Ok;
    int helpContext = 0;
};

struct FileDialog {
    std::string title;   // code page 932
    std::string filter;  // "テンプレート (*.TPL)|*.TPL|..." as the program writes it
    std::string initialDirectory;  // ends with "/"
    std::string fileName;
    // Choosing a program: the first filter lists only files the user may run, and an
    // existing file is taken without a question about replacing it.
    bool programs = false;
};

// What a window of the program needs from the windowing toolkit besides its controls:
// the native windows of forms, modal loops, menus, dialogs, the clipboard and the cursor.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    virtual SystemServices& system() = 0;

    // Gives a form being shown its native window (and its controls theirs); nothing when
    // it has one or the backend has none.
    virtual void attach(Form& form) = 0;
    // Puts a form whose show handler is still running on the screen now, so that a long
    // handler (the desk's resume step) does not keep its window off the screen; the form
    // itself turns visible when the handler has finished, as always.
    virtual void showEarly(Form& form) { attach(form); }
    // Releases a form's native window; the form keeps its state.
    virtual void release(Form& form) = 0;
    // A form is becoming the active window (the one active before is already
    // deactivated): the backend brings its native window forward.
    virtual void activating(Form& form) = 0;
    // Runs until the form ends its modal showing; endModal asks that of the loop.
    virtual void runModal(Form& form) = 0;
    virtual void endModal(Form& form) = 0;
    // Lets `ms` milliseconds pass without holding up the windows: they are drawn and the
    // timers tick meanwhile. False when the program is being ended (every modal showing
    // was asked to end): the caller then stops waiting. The headless backend has no time
    // to let pass and returns at once.
    virtual bool pause(int ms) {
        (void)ms;
        return true;
    }
    virtual void popup(PopupMenu& menu, int x, int y) = 0;
    // A timer changed its interval or enabled state.
    virtual void timerChanged(Timer& timer) = 0;

    virtual Point cursorPos() = 0;
    virtual Clipboard& clipboard() = 0;

    virtual ModalResult messageDialog(const MessageDialog& dialog) = 0;
    // The one-line input dialog: true with the entered text on OK.
    virtual bool inputQuery(const std::string& caption, const std::string& prompt,
                            std::string& value) = 0;
    virtual std::optional<std::string> openDialog(const FileDialog& dialog) = 0;
    virtual std::optional<std::string> saveDialog(const FileDialog& dialog) = 0;
    virtual bool fontDialog(Font& font) = 0;
    virtual bool colourDialog(Colour& colour) = 0;
    // Whether the backend can draw the picture: a bitmap whose header reads well may
    // still hold pixel data the backend cannot decode.
    virtual bool canDraw(const Picture&) { return true; }

    // Whether the window system puts a frameless form where the program asks: a backend
    // that knows it cannot says so, and any backend finds it out when the window system
    // has placed a form elsewhere as it mapped it (Form::windowSystemMoved).
    virtual bool placesWindows() const { return !placedElsewhere_; }

    // Runs when the monitors have changed (one came or went, or the area one leaves to
    // windows changed), once the change has settled: system().screenAreas() then tells
    // the areas.
    std::function<void()> OnScreensChanged;

    // What the keyboard holds, for every form of this toolkit.
    Keyboard& keyboard() { return keyboard_; }
    // The active form: at most one; activating a form deactivates the one before.
    Form* activeForm() const { return activeForm_; }

private:
    friend class Form;
    Keyboard keyboard_;
    Form* activeForm_ = nullptr;
    bool placedElsewhere_ = false;
};

}  // namespace zelpa::ui
