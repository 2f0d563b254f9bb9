#include "platform/qt/QtAccessible.h"

#include <algorithm>
#include <vector>

#include <QAccessibleWidget>
#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace zelpa::qt {
namespace {

constexpr char kRoleProperty[] = "zelpaAccessibleRole";
constexpr char kValueProperty[] = "zelpaAccessibleValue";
constexpr char kMinimumProperty[] = "zelpaAccessibleMinimum";
constexpr char kMaximumProperty[] = "zelpaAccessibleMaximum";
constexpr char kPartialProperty[] = "zelpaShowsPartOfText";

// A painted gauge read as a progress bar, with the value it shows.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return widget()->property(kValueProperty); }
    void setCurrentValue(const QVariant&) override {}  // the user does not set a gauge
    QVariant maximumValue() const override { return widget()->property(kMaximumProperty); }
    QVariant minimumValue() const override { return widget()->property(kMinimumProperty); }
    QVariant minimumStepSize() const override { return 1; }
};

// Asked for every class of an object, the most derived first: a widget of ours with a
// role given is a plain widget of that role.
QAccessibleInterface* plainWidgetOfRole(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    if (role.toInt() == QAccessible::ProgressBar) {
        return new GaugeAccessible(static_cast<QWidget*>(object));
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

void installFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(plainWidgetOfRole);
        return true;
    }();
    (void)installed;
}

}  // namespace

void giveAccessibleRole(QWidget* widget, QAccessible::Role role) {
    installFactoryOnce();
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

namespace {

// Nothing reads a widget before accessibility is active; when it turns active, every
// widget showing part of its text takes in the whole.
class WholeTextOnActivation : public QAccessible::ActivationObserver {
public:
    bool active = false;
    std::vector<ToldReadersLater*> waiting;
    void accessibilityActiveChanged(bool nowActive) override {
        active = nowActive;
        if (!active) return;
        for (QWidget* w : QApplication::allWidgets()) {
            if (!w->property(kPartialProperty).toBool()) continue;
            w->setProperty(kPartialProperty, false);
            QEvent before(beforeReadingEvent());
            QCoreApplication::sendEvent(w, &before);
        }
        // Each told once; one told may make others wait (a widget it makes), who are
        // told in turn.
        while (!waiting.empty()) {
            ToldReadersLater* next = waiting.back();
            waiting.pop_back();
            next->tellReaders();
        }
    }
};

WholeTextOnActivation& activation() {
    static WholeTextOnActivation* observer = [] {
        auto* o = new WholeTextOnActivation;  // lives as long as the program
        QAccessible::installActivationObserver(o);
        return o;
    }();
    return *observer;
}

}  // namespace

void followAccessibility() {
    activation();
}

void markReadLater(QWidget* widget, bool partial) {
    activation();
    widget->setProperty(kPartialProperty, partial);
}

bool mayBeRead() {
    return activation().active || QAccessible::isActive();
}

void tellReadersLater(ToldReadersLater* waiting) {
    std::vector<ToldReadersLater*>& w = activation().waiting;
    if (std::find(w.begin(), w.end(), waiting) == w.end()) w.push_back(waiting);
}

void forgetReadersLater(ToldReadersLater* waiting) {
    std::erase(activation().waiting, waiting);
}

QEvent::Type beforeReadingEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace zelpa::qt

namespace zelpa::qt {

void showAccessibleValue(QWidget* widget, int value, int minimum, int maximum) {
    giveAccessibleRole(widget, QAccessible::ProgressBar);
    const bool changed = widget->property(kValueProperty) != QVariant(value);
    widget->setProperty(kValueProperty, value);
    widget->setProperty(kMinimumProperty, minimum);
    widget->setProperty(kMaximumProperty, maximum);
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(widget, value);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace zelpa::qt
