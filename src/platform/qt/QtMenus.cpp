/*
 * Walks a tree of menu items recursively and turns the visible ones into separators, submenus or
 * actions. The map is added to and not cleared here, so one map can serve several menus.
 */
#include "platform/qt/QtMenus.h"

#include "platform/qt/QtText.h"
#include "platform/ui/Accessible.h"

namespace zelpa::qt {

void buildMenu(QMenu& menu, const std::vector<ui::MenuItem*>& items,
               std::map<const QAction*, ui::MenuItem*>& actions) {
    for (ui::MenuItem* item : items) {
        if (!item->visible()) continue;
        if (item->isSeparator()) {
            menu.addSeparator();
            continue;
        }
        const QString caption = fromCp932(item->caption());
        if (!item->items().empty()) {
            QMenu* sub = menu.addMenu(caption);
            sub->setAccessibleName(fromCp932(ui::readableCaption(item->caption())));
            sub->setEnabled(item->enabled());
            buildMenu(*sub, item->items(), actions);
            continue;
        }
        QString text = caption;
        const QString keys = shortCutText(item->shortCut());
        if (!keys.isEmpty()) text += QLatin1Char('\t') + keys;
        QAction* a = menu.addAction(text);
        // An unchecked item is not checkable, so Qt puts no mark on it by itself when it is
        // chosen; the mark comes from the model.
        a->setCheckable(item->checked());
        a->setChecked(item->checked());
        a->setEnabled(item->enabled());
        actions[a] = item;
    }
}

}  // namespace zelpa::qt
