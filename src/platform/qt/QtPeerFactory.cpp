/*
 * Chooses the peer for a control by testing its run-time type, one kind after another; the first
 * match wins. Some kinds are built here directly, while others are left to helper functions that
 * return null for a control they do not handle. A control that matches nothing gets a base peer on
 * an empty widget, so the result is not null.
 */
#include "platform/qt/QtPeerFactory.h"

#include "platform/qt/QtCaptionPanelPeer.h"
#include "platform/qt/QtChoicePeers.h"
#include "platform/qt/QtChooserPeer.h"
#include "platform/qt/QtComboBoxPeer.h"
#include "platform/qt/QtEditPeer.h"
#include "platform/qt/QtGaugePeer.h"
#include "platform/qt/QtMemoPeer.h"
#include "platform/qt/QtPaintedPeers.h"
#include "platform/qt/QtPlainPeers.h"
#include "platform/qt/QtScrollBarPeer.h"
#include "platform/qt/QtShapePeer.h"
#include "platform/qt/QtSpeedButtonPeer.h"
#include "platform/qt/QtTabSetPeer.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TabSet.h"

namespace zelpa::qt {

// A dynamic_cast also accepts classes derived from the one tested, so a new kind that derives from
// another listed here must be tested before it.
WidgetPeer* makePeer(QtToolkit& toolkit, ui::Control& control, QWidget* parent) {
    if (auto* m = dynamic_cast<ui::Memo*>(&control)) return new MemoPeer(toolkit, *m, parent);
    if (auto* e = dynamic_cast<ui::Edit*>(&control)) return new EditPeer(toolkit, *e, parent);
    if (auto* g = dynamic_cast<ui::Gauge*>(&control)) return new GaugePeer(toolkit, *g, parent);
    if (auto* s = dynamic_cast<ui::Shape*>(&control)) return makeShapePeer(toolkit, *s, parent);
    if (auto* t = dynamic_cast<ui::TabSet*>(&control)) return makeTabSetPeer(toolkit, *t, parent);
    // Before the plain panel: a caption panel is a panel too.
    if (auto* c = dynamic_cast<ui::CaptionPanel*>(&control)) {
        return new CaptionPanelPeer(toolkit, *c, parent);
    }
    if (auto* c = dynamic_cast<ui::CheckBox*>(&control)) {
        return new CheckBoxPeer(toolkit, *c, parent);
    }
    if (auto* l = dynamic_cast<ui::ListBox*>(&control)) return new ListBoxPeer(toolkit, *l, parent);
    if (auto* d = dynamic_cast<ui::DirectoryChooser*>(&control)) {
        return new ChooserPeer(toolkit, *d, parent);
    }
    if (auto* r = dynamic_cast<ui::RadioButton*>(&control)) {
        return new RadioButtonPeer(toolkit, *r, parent);
    }
    // The helpers test several kinds themselves; the tests below them run just for controls that
    // both helpers passed over.
    if (WidgetPeer* p = makePlainPeer(toolkit, control, parent)) return p;
    if (WidgetPeer* p = makePaintedPeer(toolkit, control, parent)) return p;
    if (auto* c = dynamic_cast<ui::ComboBox*>(&control))
        return new ComboBoxPeer(toolkit, *c, parent);
    if (auto* s = dynamic_cast<ui::ScrollBar*>(&control))
        return new ScrollBarPeer(toolkit, *s, parent);
    if (auto* b = dynamic_cast<ui::SpeedButton*>(&control)) {
        return new SpeedButtonPeer(toolkit, *b, parent);
    }
    // A kind without a widget of its own still holds and places its children.
    return new WidgetPeer(toolkit, control, new QWidget(parent));
}

}  // namespace zelpa::qt
