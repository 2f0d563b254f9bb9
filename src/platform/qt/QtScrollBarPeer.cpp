/*
 * Keeps a QScrollBar and its model in step in both directions. A change of the widget's value goes
 * to the model through toolkit_.deliver, and mirror writes the model's range, steps and position
 * back, with mirroring_ set so that this is not reported as a user's move.
 */
#include "platform/qt/QtScrollBarPeer.h"

#include "platform/qt/QtToolkit.h"

namespace zelpa::qt {

ScrollBarPeer::ScrollBarPeer(QtToolkit& toolkit, ui::ScrollBar& bar, QWidget* parent)
    : WidgetPeer(toolkit, bar, new QScrollBar(parent)), bar_(bar) {
    QObject::connect(scrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (mirroring_ || detached_ || value == bar_.position()) return;
        toolkit_.deliver([&] { bar_.userScroll(value); });
        // The model may keep another position (or a handler may have moved it).
        if (!detached_ && scrollBar()->value() != bar_.position()) mirror(ui::Aspect::Content);
    });
}

QScrollBar* ScrollBarPeer::scrollBar() const {
    return static_cast<QScrollBar*>(widget_.data());
}

void ScrollBarPeer::mirror(ui::Aspect aspect) {
    QScrollBar* s = scrollBar();
    switch (aspect) {
        case ui::Aspect::Content: {
            // Setting the range can itself emit valueChanged: a bar at 80 cut to 0..50 jumps to 50
            // before setValue runs. The old flag is restored, not cleared, so a nested call leaves
            // the outer one guarded.
            const bool wasMirroring = mirroring_;
            mirroring_ = true;
            s->setRange(bar_.min(), bar_.max());
            s->setSingleStep(bar_.smallChange());
            s->setPageStep(bar_.largeChange());
            s->setValue(bar_.position());
            mirroring_ = wasMirroring;
            return;
        }
        case ui::Aspect::Options:
            s->setOrientation(bar_.kind() == ui::ScrollBarKind::Horizontal ? Qt::Horizontal
                                                                           : Qt::Vertical);
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

}  // namespace zelpa::qt
