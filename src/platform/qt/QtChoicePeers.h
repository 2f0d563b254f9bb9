#pragma once

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>

#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/RadioButton.h"

namespace zelpa::qt {

// A check box's peer: the user's click flips the model's mark (and runs its handler);
// the box shows the model's mark.
class CheckBoxPeer : public WidgetPeer {
public:
    CheckBoxPeer(QtToolkit& toolkit, ui::CheckBox& box, QWidget* parent);
    QCheckBox* checkBox() const { return static_cast<QCheckBox*>(widget_.data()); }

protected:
    void mirror(ui::Aspect aspect) override;
    bool fillsBackground() const override { return false; }
    bool widgetUsesMouse() const override { return true; }

private:
    ui::CheckBox& box_;
};

// A list box's peer: the entries and the selection of the model; the user's selection
// goes back into it.
class ListBoxPeer : public WidgetPeer {
public:
    ListBoxPeer(QtToolkit& toolkit, ui::ListBox& list, QWidget* parent);
    QListWidget* listWidget() const { return static_cast<QListWidget*>(widget_.data()); }

protected:
    void mirror(ui::Aspect aspect) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }
    bool widgetUsesMouse() const override { return true; }

private:
    ui::ListBox& list_;
};

// A radio button's peer. Qt's own exclusive grouping is off: the model unchecks the
// other buttons of the group, and every button shows its model's mark.
class RadioButtonPeer : public WidgetPeer {
public:
    RadioButtonPeer(QtToolkit& toolkit, ui::RadioButton& button, QWidget* parent);
    QRadioButton* radioButton() const { return static_cast<QRadioButton*>(widget_.data()); }

protected:
    void mirror(ui::Aspect aspect) override;
    bool fillsBackground() const override { return false; }
    bool widgetUsesMouse() const override { return true; }

private:
    ui::RadioButton& button_;
};

}  // namespace zelpa::qt
