#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace zelpa::ui {

// A row of tabs (code page 932 captions) with one selected.
class TabSet : public Control {
public:
    using Control::Control;

    const std::vector<std::string>& tabs() const { return tabs_; }
    void setTabs(std::vector<std::string> tabs);
    // The selected tab, -1 while there is none. Setting it runs nothing.
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i);
    // The user selected tab i (the peer reports it): a different tab becomes the
    // selected one, then OnClick runs.
    void userSelect(int i);

protected:
    // The peer reports the widget's own choice; a press and release is no click here.
    bool clicksOnRelease() const override { return false; }

private:
    std::vector<std::string> tabs_;
    int tabIndex_ = -1;
};

}  // namespace zelpa::ui
