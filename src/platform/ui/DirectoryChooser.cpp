/*
 * Keeps the shown place and the chosen directory together. The program's setters run no handler,
 * while the user's choices end in OnChange, after the state is stored and the peer notified.
 */
#include "platform/ui/DirectoryChooser.h"

#include "platform/text/Paths.h"

namespace zelpa::ui {

void DirectoryChooser::setPlaces(std::vector<places::Place> list) {
    places_ = std::move(list);
    placeIndex_ = directory_.empty() ? 0 : places::placeOf(places_, directory_);
    notify(Aspect::Content);
}

void DirectoryChooser::setDirectory(const std::string& dir) {
    directory_ = dir.empty() ? std::string() : paths::withTrailingSlash(dir);
    // The place is looked up from the normalised text, so "/home" is searched as "/home/".
    placeIndex_ = places::placeOf(places_, directory_);
    notify(Aspect::Content);
}

void DirectoryChooser::userChoosePlace(std::size_t i) {
    if (!enabled() || i >= places_.size()) return;
    placeIndex_ = i;
    directory_ = places_[i].path;
    notify(Aspect::Content);
    if (OnChange) OnChange();
}

void DirectoryChooser::userChooseDirectory(const std::string& dir) {
    if (!enabled() || dir.empty()) return;
    // The tree stays on its place: a directory deeper in it may also lie in another place.
    directory_ = paths::withTrailingSlash(dir);
    // Only the choice within the tree changed, so the peer is not told that the content did.
    notify(Aspect::Selection);
    if (OnChange) OnChange();
}

}  // namespace zelpa::ui
