#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/Places.h"
#include "platform/ui/Control.h"

namespace zelpa::ui {

// A drive list linked to a directory list, as one control: a list of places (the home
// directory, the root, mounted media and network shares) over a tree of the chosen
// place's directories. The chosen directory always ends with "/". Choosing a place shows
// its tree with the place itself chosen; either choice by the user runs OnChange.
class DirectoryChooser : public Control {
public:
    using Control::Control;

    const std::vector<places::Place>& places() const { return places_; }
    void setPlaces(std::vector<places::Place> list);
    // The place whose tree is shown.
    std::size_t placeIndex() const { return placeIndex_; }
    // The chosen directory (code page 932, ends with "/"); empty until one is set.
    const std::string& directory() const { return directory_; }
    // Shows `dir` chosen in the tree of the place holding it; runs nothing.
    void setDirectory(const std::string& dir);

    // The user's choices, as the peer reports them (and tests make them).
    void userChoosePlace(std::size_t i);
    void userChooseDirectory(const std::string& dir);

    std::function<void()> OnChange;

protected:
    // The peer reports the widget's own choice; a press and release is no click here.
    bool clicksOnRelease() const override { return false; }

private:
    std::vector<places::Place> places_;
    std::size_t placeIndex_ = 0;
    std::string directory_;
};

}  // namespace zelpa::ui
