#pragma once

#include <QScrollBar>

#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/ScrollBar.h"

namespace zelpa::qt {

// A scroll bar's peer: the user's moves (arrows, track, thumb) go into the model's
// position, which runs its change handler.
class ScrollBarPeer : public WidgetPeer {
public:
    ScrollBarPeer(QtToolkit& toolkit, ui::ScrollBar& bar, QWidget* parent);
    QScrollBar* scrollBar() const;

protected:
    bool fillsBackground() const override { return false; }
    bool widgetUsesMouse() const override { return true; }
    void mirror(ui::Aspect aspect) override;

private:
    ui::ScrollBar& bar_;
};

}  // namespace zelpa::qt
