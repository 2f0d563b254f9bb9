#include "platform/qt/QtAccessible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace zelpa::qt {
namespace {

constexpr char kRoleProperty[] = "zelpaAccessibleRole";

// Asked for every class of an object, the most derived first: a widget of ours with a
// role given is a plain widget of that role.
QAccessibleInterface* plainWidgetOfRole(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void giveAccessibleRole(QWidget* widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(plainWidgetOfRole);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace zelpa::qt
