#pragma once

// The toolkit without a display, for the tests.
// Implements: forms without native windows, scripted modal showings and dialogs,
// recorded popups, timers ticked by the test, an in-memory clipboard. Input is the
// control's entry points, called by the test (no peers at all).
// Not yet: nothing is drawn, so nothing about pixels can be checked here.

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessSystem.h"
#include "platform/ui/Toolkit.h"

namespace zelpa::headless {

class HeadlessClipboard : public ui::Clipboard {
public:
    bool hasText() override { return text_.has_value(); }
    std::string text() override { return text_.value_or(""); }
    bool textLeavesOut() override { return leavesOut; }
    // Set by a test: the text stands for another program's text of which only these
    // bytes converted.
    bool leavesOut = false;
    void setText(const std::string& cp932) override {
        text_ = cp932;
        picture_.reset();
    }
    bool hasPicture() override { return picture_.has_value(); }
    ui::Picture picture() override { return picture_.value_or(ui::Picture{}); }
    void setPicture(const ui::Picture& p) override {
        picture_ = p;
        text_.reset();
    }

private:
    std::optional<std::string> text_;
    std::optional<ui::Picture> picture_;
};

// The toolkit without a display: forms have no native windows, modal forms run the
// test's script, every dialog's answer is queued by the test, timers tick when the test
// says, and the clipboard is in memory.
class HeadlessToolkit : public ui::Toolkit {
public:
    HeadlessSystem sys;
    HeadlessClipboard board;
    ui::Point cursor{0, 0};

    // What the next modal showing does; it must end the showing (set a modal result or
    // close the form).
    void expectModal(std::function<void(ui::Form&)> script);
    // What a test does while a dialog is open, before it is answered (see
    // HeadlessSystem::WhileOpen; a modal form's script can do the same itself).
    using WhileOpen = HeadlessSystem::WhileOpen;
    // The next message dialog must have this text; it is answered with `result`.
    void expectDialog(const std::string& textUtf8, ui::ModalResult result = ui::ModalResult::Ok,
                      WhileOpen whileOpen = {});
    // The next input dialog must have this caption; nullopt answers Cancel.
    void expectInput(const std::string& captionUtf8, std::optional<std::string> answerUtf8,
                     WhileOpen whileOpen = {});
    // The next file, font or colour dialog: nullopt answers Cancel.
    void expectOpen(std::optional<std::string> pathCp932);
    void expectSave(std::optional<std::string> pathCp932);
    void expectFont(std::optional<ui::Font> font);
    void expectColour(std::optional<ui::Colour> colour);
    std::vector<std::string> pendingPrompts() const;

    // The monitors change to these areas for windows, and the program is told.
    void changeScreens(std::vector<ui::Rect> areas) {
        sys.screens = std::move(areas);
        if (OnScreensChanged) OnScreensChanged();
    }

    // Ticks every enabled timer once.
    void tickTimers();
    bool attached(const ui::Form& f) const { return attached_.count(&f) != 0; }
    // The forms in the order they were given their windows (a released one stays listed).
    std::vector<const ui::Form*> attachOrder;

    std::vector<ui::MessageDialog> dialogs;  // as shown
    struct PopupShown {
        ui::PopupMenu* menu;
        int x, y;
    };
    std::vector<PopupShown> popups;
    std::vector<ui::FileDialog> fileDialogs;
    std::vector<ui::Colour> colourDialogStarts;  // the colour each colour dialog started with

    SystemServices& system() override { return sys; }
    void attach(ui::Form& form) override {
        if (attached_.insert(&form).second) attachOrder.push_back(&form);
    }
    void release(ui::Form& form) override;
    void activating(ui::Form&) override {}
    void runModal(ui::Form& form) override;
    void endModal(ui::Form&) override {}
    void popup(ui::PopupMenu& menu, int x, int y) override { popups.push_back({&menu, x, y}); }
    void timerChanged(ui::Timer& timer) override;
    ui::Point cursorPos() override { return cursor; }
    ui::Clipboard& clipboard() override { return board; }
    ui::ModalResult messageDialog(const ui::MessageDialog& dialog) override;
    bool inputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override;
    std::optional<std::string> openDialog(const ui::FileDialog& dialog) override;
    std::optional<std::string> saveDialog(const ui::FileDialog& dialog) override;
    bool fontDialog(ui::Font& font) override;
    bool colourDialog(ui::Colour& colour) override;
    // Whether pictures count as drawable (a test sets it off for pixels that cannot be
    // decoded).
    bool drawsPictures = true;
    bool canDraw(const ui::Picture&) override { return drawsPictures; }

private:
    enum class Kind { Modal, Dialog, Input, Open, Save, Font, Colour };
    struct Expected {
        explicit Expected(Kind k) : kind(k) {}
        Kind kind;
        std::string text;  // code page 932, for dialogs and inputs
        ui::ModalResult result = ui::ModalResult::Ok;
        std::optional<std::string> answer;
        std::optional<ui::Font> font;
        std::optional<ui::Colour> colour;
        std::function<void(ui::Form&)> script;
        WhileOpen whileOpen;
    };
    Expected take(Kind kind, const std::string& shown);
    std::deque<Expected> expected_;
    std::set<const ui::Form*> attached_;
    std::vector<ui::Timer*> timers_;
};

}  // namespace zelpa::headless
