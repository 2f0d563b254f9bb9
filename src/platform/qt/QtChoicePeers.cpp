/*
 * Connects Qt's check box, list and radio button to their models in both directions. A user's
 * action goes to the model through the toolkit's deliver, and mirror copies the model's state into
 * the widget. The model decides: after a click its mark is written back over the one Qt set by
 * itself.
 */
#include "platform/qt/QtChoicePeers.h"

#include <QButtonGroup>

#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"

namespace zelpa::qt {

CheckBoxPeer::CheckBoxPeer(QtToolkit& toolkit, ui::CheckBox& box, QWidget* parent)
    : WidgetPeer(toolkit, box, new QCheckBox(parent)), box_(box) {
    QObject::connect(checkBox(), &QCheckBox::clicked, this, [this] {
        if (detached_ || mirroring_) return;
        // The model's click handler may detach this peer, which is why detached_ is tested again
        // afterwards.
        toolkit_.deliver([&] { box_.click(); });
        // The model may keep its mark (a disabled box): the screen follows the model.
        if (!detached_) changed(ui::Aspect::Content);
    });
}

void CheckBoxPeer::mirror(ui::Aspect aspect) {
    switch (aspect) {
        case ui::Aspect::Caption:
            // Each "&" is taken out, so "&Print" shows as "Print" and Qt makes no shortcut of it.
            checkBox()->setText(fromCp932(box_.caption()).remove(QLatin1Char('&')));
            checkBox()->setAccessibleName(checkBox()->text().trimmed());
            return;
        case ui::Aspect::Content:
            checkBox()->setChecked(box_.checked());
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

ListBoxPeer::ListBoxPeer(QtToolkit& toolkit, ui::ListBox& list, QWidget* parent)
    : WidgetPeer(toolkit, list, new QListWidget(parent)), list_(list) {
    listWidget()->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(listWidget(), &QListWidget::currentRowChanged, this, [this](int row) {
        // Unlike clicked, currentRowChanged also fires when code moves the row, as clear() and
        // setCurrentRow() do in mirror. Without these tests, refilling the list could reach the
        // model as a user's selection.
        if (detached_ || mirroring_ || row == list_.itemIndex()) return;
        toolkit_.deliver([&] { list_.userSelect(row); });
    });
}

void ListBoxPeer::mirror(ui::Aspect aspect) {
    QListWidget* w = listWidget();
    switch (aspect) {
        case ui::Aspect::Content:
            // Clearing loses the current row, so new content must go on into the selection case to
            // set it again.
            w->clear();
            for (const std::string& item : list_.items()) w->addItem(fromCp932(item));
            [[fallthrough]];
        case ui::Aspect::Selection:
            w->setCurrentRow(list_.itemIndex());
            // An index below zero means no entry is selected, so no row may stay highlighted.
            if (list_.itemIndex() < 0) w->clearSelection();
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

RadioButtonPeer::RadioButtonPeer(QtToolkit& toolkit, ui::RadioButton& button, QWidget* parent)
    : WidgetPeer(toolkit, button, new QRadioButton(parent)), button_(button) {
    // The model keeps one button of a group checked. A group of the button's own that is
    // not exclusive lets the model's choice through, and the button stays auto-exclusive,
    // which is what makes the accessibility interface read it as a radio button.
    auto* own = new QButtonGroup(radioButton());
    // An exclusive group would refuse to uncheck its checked button, and setChecked(false) from
    // the model would have no effect.
    own->setExclusive(false);
    own->addButton(radioButton());
    QObject::connect(radioButton(), &QRadioButton::clicked, this, [this] {
        if (detached_ || mirroring_) return;
        toolkit_.deliver([&] { button_.click(); });
        // Qt has already checked the button by now; this puts back the model's mark if the model
        // did not take the click.
        if (!detached_) changed(ui::Aspect::Content);
    });
}

void RadioButtonPeer::mirror(ui::Aspect aspect) {
    switch (aspect) {
        case ui::Aspect::Caption:
            radioButton()->setText(fromCp932(button_.caption()).remove(QLatin1Char('&')));
            radioButton()->setAccessibleName(radioButton()->text().trimmed());
            return;
        case ui::Aspect::Content:
            radioButton()->setChecked(button_.checked());
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

}  // namespace zelpa::qt
