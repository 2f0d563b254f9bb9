#pragma once

#include <QComboBox>

#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/ComboBox.h"

namespace zelpa::qt {

// A drop-down combo box's peer: an editable combo box whose edit shows the model's code
// page 932 text. An edit the model refuses (too long) or that code page 932 cannot hold
// is undone by showing the model's text again; choosing a list entry is an edit too.
class ComboBoxPeer : public WidgetPeer {
public:
    ComboBoxPeer(QtToolkit& toolkit, ui::ComboBox& combo, QWidget* parent);
    QComboBox* comboBox() const;

protected:
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }
    bool widgetUsesMouse() const override { return true; }
    void mirror(ui::Aspect aspect) override;
    // Enter and Escape in the edit field go to the combo box, so that they reach the
    // dialog's default and cancel buttons as from any other field.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The edit field and the drop-down list are read by the combo box's name.
    void showReadableName() override;

private:
    void showText();
    void showItems();
    void userChangedText(const QString& text);

    ui::ComboBox& combo_;
};

}  // namespace zelpa::qt
