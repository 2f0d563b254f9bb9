/*
 * Plays the user for modal forms, dialogs and timers from answers a test lays down in advance. The
 * expect functions fill a queue; when the program opens a prompt, take compares it with the front
 * entry, runs the step stored with it and returns the prepared result, or throws UnexpectedPrompt.
 * The prompts of the system object wait in a queue of their own, so the order between the two
 * queues is not checked. Timers advance when tickTimers is called, with no clock involved.
 */
#include "platform/headless/HeadlessToolkit.h"

#include <algorithm>

#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace zelpa::headless {
namespace {

const char* kindName(int k) {
    // Indexed by the value of Kind, so a new kind needs its name at the same position.
    static const char* names[] = {"modal form",  "message dialog", "input dialog", "open dialog",
                                  "save dialog", "font dialog",    "colour dialog"};
    return names[k];
}

}  // namespace

void HeadlessToolkit::expectModal(std::function<void(ui::Form&)> script) {
    Expected e(Kind::Modal);
    e.script = std::move(script);
    expected_.push_back(std::move(e));
}

void HeadlessToolkit::expectDialog(const std::string& textUtf8, ui::ModalResult result,
                                   WhileOpen whileOpen) {
    Expected e(Kind::Dialog);
    e.text = cp932::fromUtf8(textUtf8);
    e.result = result;
    e.whileOpen = std::move(whileOpen);
    expected_.push_back(std::move(e));
}

void HeadlessToolkit::expectInput(const std::string& captionUtf8,
                                  std::optional<std::string> answerUtf8, WhileOpen whileOpen) {
    Expected e(Kind::Input);
    e.whileOpen = std::move(whileOpen);
    e.text = cp932::fromUtf8(captionUtf8);
    // Left unset, the answer means that the user cancels, and inputQuery then returns false. An
    // empty string is an answer like any other.
    if (answerUtf8) e.answer = cp932::fromUtf8(*answerUtf8);
    expected_.push_back(std::move(e));
}

void HeadlessToolkit::expectOpen(std::optional<std::string> pathCp932) {
    Expected e(Kind::Open);
    // The path is already in code page 932 and is stored as it is; nullopt stands for a cancelled
    // dialog.
    e.answer = std::move(pathCp932);
    expected_.push_back(std::move(e));
}

void HeadlessToolkit::expectSave(std::optional<std::string> pathCp932) {
    Expected e(Kind::Save);
    e.answer = std::move(pathCp932);
    expected_.push_back(std::move(e));
}

void HeadlessToolkit::expectFont(std::optional<ui::Font> font) {
    Expected e(Kind::Font);
    e.font = std::move(font);
    expected_.push_back(std::move(e));
}

void HeadlessToolkit::expectColour(std::optional<ui::Colour> colour) {
    Expected e(Kind::Colour);
    e.colour = colour;
    expected_.push_back(std::move(e));
}

std::vector<std::string> HeadlessToolkit::pendingPrompts() const {
    // The system's prompts come first, whatever order the test expected them in across the two
    // queues.
    std::vector<std::string> out = sys.pendingPrompts();
    for (const auto& e : expected_) {
        out.push_back(std::string(kindName(static_cast<int>(e.kind))) + " " +
                      cp932::toUtf8Lossy(e.text));
    }
    return out;
}

HeadlessToolkit::Expected HeadlessToolkit::take(Kind kind, const std::string& shown) {
    const std::string what = std::string(kindName(static_cast<int>(kind)));
    if (expected_.empty()) {
        throw UnexpectedPrompt("unexpected " + what + " " + cp932::toUtf8Lossy(shown));
    }
    Expected e = std::move(expected_.front());
    // The other kinds are queued without a text, so comparing it would reject them. For a file
    // dialog the shown title serves only to make the error message readable.
    const bool textMatters = kind == Kind::Dialog || kind == Kind::Input;
    if (e.kind != kind || (textMatters && e.text != shown)) {
        throw UnexpectedPrompt(what + " \"" + cp932::toUtf8Lossy(shown) + "\" where " +
                               kindName(static_cast<int>(e.kind)) + " \"" +
                               cp932::toUtf8Lossy(e.text) + "\" was expected");
    }
    expected_.pop_front();
    // Taken off the queue first: a prompt the step opens is the next one expected.
    if (e.whileOpen) e.whileOpen();
    return e;
}

void HeadlessToolkit::release(ui::Form& form) {
    attached_.erase(&form);
}

void HeadlessToolkit::runModal(ui::Form& form) {
    Expected e = take(Kind::Modal, {});
    // The script runs in place of the user and must finish with the form hidden or with a modal
    // result set; either one counts as closed. A form still visible with the result None would
    // wait forever in a real run, so it is an error here.
    e.script(form);
    if (form.visible() && form.modalResult() == ui::ModalResult::None) {
        throw UnexpectedPrompt("the test's script left the modal form open");
    }
}

void HeadlessToolkit::timerChanged(ui::Timer& timer) {
    // A timer may report several changes while enabled; the search keeps it in the list once, so
    // that one round does not tick it twice. One that is disabled and enabled again goes to the
    // end.
    if (std::find(timers_.begin(), timers_.end(), &timer) == timers_.end()) {
        timers_.push_back(&timer);
    }
    if (!timer.enabled()) {
        // A timer being destroyed reports itself disabled; forget it.
        timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
    }
}

void HeadlessToolkit::tickTimers() {
    // Works on a copy because a tick may enable or disable timers, which changes timers_ and would
    // invalidate the loop. A timer enabled during the round gets its first tick in the next one.
    const auto timers = timers_;
    for (ui::Timer* t : timers) t->tick();
}

ui::ModalResult HeadlessToolkit::messageDialog(const ui::MessageDialog& dialog) {
    dialogs.push_back(dialog);
    return take(Kind::Dialog, dialog.text).result;
}

bool HeadlessToolkit::inputQuery(const std::string& caption, const std::string&,
                                 std::string& value) {
    Expected e = take(Kind::Input, caption);
    // On cancel the caller's value stays untouched; the font and colour dialogs keep to the same
    // rule.
    if (!e.answer) return false;
    value = *e.answer;
    return true;
}

std::optional<std::string> HeadlessToolkit::openDialog(const ui::FileDialog& dialog) {
    fileDialogs.push_back(dialog);
    return take(Kind::Open, dialog.title).answer;
}

std::optional<std::string> HeadlessToolkit::saveDialog(const ui::FileDialog& dialog) {
    fileDialogs.push_back(dialog);
    return take(Kind::Save, dialog.title).answer;
}

bool HeadlessToolkit::fontDialog(ui::Font& font) {
    Expected e = take(Kind::Font, {});
    if (!e.font) return false;
    font = *e.font;
    return true;
}

bool HeadlessToolkit::colourDialog(ui::Colour& colour) {
    // Keeps the colour the dialog was opened with, before an answer overwrites it through the same
    // reference.
    colourDialogStarts.push_back(colour);
    Expected e = take(Kind::Colour, {});
    if (!e.colour) return false;
    colour = *e.colour;
    return true;
}

}  // namespace zelpa::headless
