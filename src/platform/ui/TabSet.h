#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace zelpa::ui {

// A row of tabs, one of them selected. Setting the selection from the program is silent;
// the user's choice of a tab (`choose`) selects it first and then runs OnChange, so the
// handler reads the new index.
class TabSet : public Control {
public:
    using Control::Control;

    const std::vector<std::string>& tabs() const { return tabs_; }
    void setTabs(std::vector<std::string> captions);
    // The caption of one tab (code page 932); an index outside the tabs does nothing.
    void setTab(int index, std::string caption);
    int count() const { return static_cast<int>(tabs_.size()); }

    // -1 when there are no tabs.
    int tabIndex() const { return tabIndex_; }
    // An index outside the tabs is ignored.
    void setTabIndex(int index);

    // The colour of the tabs not selected (the selected one takes the control's colour).
    Colour unselectedColour() const { return unselectedColour_; }
    void setUnselectedColour(Colour c);
    // Whether the tabs hang from the control's top edge (false: they stand at the bottom,
    // as under a frame).
    bool atTop() const { return atTop_; }
    void setAtTop(bool v);

    std::function<void()> OnChange;
    // The user picked tab `index` (by mouse or key): a disabled set or an index outside
    // the tabs does nothing; picking the selected tab again runs no OnChange.
    void choose(int index);

private:
    std::vector<std::string> tabs_;
    int tabIndex_ = -1;
    Colour unselectedColour_ = colours::BtnFace;
    bool atTop_ = false;
};

}  // namespace zelpa::ui
