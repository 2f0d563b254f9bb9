/*
 * Keeps a QTabBar and a tab set model in step. A pick in the bar goes through the toolkit's
 * deliver to the model's choose, and the bar is then put back if the model holds another index. In
 * the other direction, mirror copies one aspect of the model at a time into the bar, with the
 * bar's signals blocked wherever tabs or the selection change. The model's index, not the bar's,
 * decides which tab is coloured as selected.
 */
#include "platform/qt/QtTabSetPeer.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/TabSet.h"

namespace zelpa::qt {
namespace {

class TabSetPeer : public WidgetPeer {
public:
    TabSetPeer(QtToolkit& t, ui::TabSet& tabs, QWidget* parent)
        : WidgetPeer(t, tabs, new QTabBar(parent)), tabs_(tabs) {
        auto* bar = static_cast<QTabBar*>(widget_.data());
        bar->setDrawBase(false);
        bar->setExpanding(false);
        bar->setUsesScrollButtons(true);
        QObject::connect(bar, &QTabBar::currentChanged, this, [this](int index) {
            if (detached_ || mirroring_) return;
            // Delivery can run code that detaches this peer, so detached_ is read again
            // afterwards.
            toolkit_.deliver([&] { tabs_.choose(index); });
            // The model may keep its selection (a disabled set): show what it holds.
            if (!detached_ && tabs_.tabIndex() != index) changed(ui::Aspect::Selection);
        });
    }

protected:
    bool fillsBackground() const override { return false; }
    bool widgetUsesMouse() const override { return true; }
    void mirror(ui::Aspect a) override {
        auto* bar = static_cast<QTabBar*>(widget_.data());
        switch (a) {
            case ui::Aspect::Content: {
                // Adding or removing tabs can move the bar's current index; unblocked,
                // currentChanged would report that to the model as a user's pick.
                const QSignalBlocker block(bar);
                // Surplus tabs go from the end, so the rest keep their indexes: with five tabs and
                // three captions, 4 and 3 are removed and 0 to 2 are renamed below.
                while (bar->count() > static_cast<int>(tabs_.tabs().size())) {
                    bar->removeTab(bar->count() - 1);
                }
                for (int i = 0; i < tabs_.count(); ++i) {
                    const QString caption = fromCp932(tabs_.tabs()[static_cast<std::size_t>(i)]);
                    if (i < bar->count()) {
                        bar->setTabText(i, caption);
                    } else {
                        bar->addTab(caption);
                    }
                    bar->setTabToolTip(i, bar->toolTip());
                }
                // Only after the tabs exist, since QTabBar ignores an index out of range.
                bar->setCurrentIndex(tabs_.tabIndex());
                paintTabs();
                return;
            }
            case ui::Aspect::Selection: {
                const QSignalBlocker block(bar);
                bar->setCurrentIndex(tabs_.tabIndex());
                paintTabs();
                return;
            }
            case ui::Aspect::Options:
                bar->setShape(tabs_.atTop() ? QTabBar::RoundedNorth : QTabBar::RoundedSouth);
                paintTabs();
                return;
            case ui::Aspect::Colours:
                paintTabs();
                WidgetPeer::mirror(a);
                return;
            case ui::Aspect::Hint:
                bar->setAccessibleName(fromCp932(tabs_.hint()));
                WidgetPeer::mirror(a);
                return;
            default:
                WidgetPeer::mirror(a);
        }
    }

private:
    // The tabs not selected carry the unselected colour in their text's shade, which a
    // style keeps readable where it draws its own tab faces.
    void paintTabs() {
        auto* bar = static_cast<QTabBar*>(widget_.data());
        const QColor unselected = toQColor(tabs_.unselectedColour());
        const QColor text = toQColor(tabs_.font().colour);
        for (int i = 0; i < bar->count(); ++i) {
            // A factor of 150 divides the brightness by 1.5, so a grey of 192 becomes 128.
            bar->setTabTextColor(i, i == tabs_.tabIndex() ? text : unselected.darker(150));
        }
    }

    // Held by reference: the model must outlive its use here.
    ui::TabSet& tabs_;
};

}  // namespace

WidgetPeer* makeTabSetPeer(QtToolkit& toolkit, ui::TabSet& tabs, QWidget* parent) {
    return new TabSetPeer(toolkit, tabs, parent);
}

}  // namespace zelpa::qt
