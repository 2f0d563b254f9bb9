/*
 * Stands in for the system services in tests, with queued answers, settable fields and recorded
 * calls. Message boxes and error reports share one queue, so they must appear in the order they
 * were expected; takeExpected checks the front entry, runs its step and hands back the answer.
 * Directory watches are listed here by raw pointer and remove themselves when destroyed, so this
 * object must outlive them.
 */
#include "platform/headless/HeadlessSystem.h"

#include <algorithm>
#include <memory>

#include "platform/text/Cp932.h"

namespace zelpa::headless {

void HeadlessSystem::expectMessage(const std::string& textUtf8, MessageResult answer,
                                   WhileOpen whileOpen) {
    expected_.push_back({false, cp932::fromUtf8(textUtf8), answer, std::move(whileOpen)});
}

void HeadlessSystem::expectError(const std::string& textUtf8, WhileOpen whileOpen) {
    // The Ok only fills the field: reportError ignores the answer.
    expected_.push_back({true, cp932::fromUtf8(textUtf8), MessageResult::Ok, std::move(whileOpen)});
}

std::vector<std::string> HeadlessSystem::pendingPrompts() const {
    std::vector<std::string> out;
    for (const auto& e : expected_) out.push_back(cp932::toUtf8Lossy(e.text));
    return out;
}

HeadlessSystem::Expected HeadlessSystem::takeExpected(bool isError, const std::string& shown) {
    const char* kind = isError ? "error report" : "message box";
    if (expected_.empty()) {
        throw UnexpectedPrompt(std::string("unexpected ") + kind + ": " +
                               cp932::toUtf8Lossy(shown));
    }
    Expected e = std::move(expected_.front());
    // Both texts are code page 932 here and must be equal byte for byte.
    if (e.isError != isError || e.text != shown) {
        throw UnexpectedPrompt(std::string(kind) + " \"" + cp932::toUtf8Lossy(shown) +
                               "\" where \"" + cp932::toUtf8Lossy(e.text) + "\" was expected");
    }
    expected_.pop_front();
    // Taken off the queue first: a prompt the step opens is the next one expected.
    if (e.whileOpen) e.whileOpen();
    return e;
}

MessageResult HeadlessSystem::messageBox(const MessageBox& box) {
    // Recorded before the check, so a box that throws as unexpected is still in the list.
    messages.push_back(box);
    return takeExpected(false, box.text).answer;
}

void HeadlessSystem::reportError(const std::string& messageCp932) {
    errors.push_back(messageCp932);
    takeExpected(true, messageCp932);
}

ScreenSize HeadlessSystem::desktopExtent() {
    if (desktop.width > 0) return desktop;
    if (screens.empty()) return screen;
    ScreenSize extent{};
    // Takes the furthest right and bottom edges: two 640 x 480 monitors side by side, the second
    // at left 640, give 1280 x 480.
    for (const ui::Rect& s : screens) {
        extent.width = std::max(extent.width, s.left + s.width);
        extent.height = std::max(extent.height, s.top + s.height);
    }
    return extent;
}

std::vector<ui::Rect> HeadlessSystem::screenAreas() {
    if (screens.empty()) return SystemServices::screenAreas();
    return screens;
}

int HeadlessSystem::startProgram(const std::string& commandLine, const std::string& file) {
    programsStarted.push_back({commandLine, file});
    return startResult;
}

HeadlessDirectoryWatch::~HeadlessDirectoryWatch() {
    std::erase(system_.watches, this);
}

std::unique_ptr<DirectoryWatch> HeadlessSystem::directoryWatch() {
    if (!watchesDirectories) return nullptr;
    auto w = std::make_unique<HeadlessDirectoryWatch>(*this);
    // The caller owns the watch; this pointer stays valid because the watch's destructor erases
    // it.
    watches.push_back(w.get());
    return w;
}

}  // namespace zelpa::headless
