#pragma once

#include <QLineEdit>

#include "platform/qt/QtPeers.h"
#include "platform/ui/Edit.h"

namespace zelpa::qt {

// An edit field's peer: a one-line edit showing the field's code page 932 text. As with
// the memo, the model's bytes stay until the user changes the text, and an edit the
// field refuses (or that code page 932 cannot hold) is undone by showing the model's
// text again. The byte limit is the model's: the line edit has none of its own.
class EditPeer : public WidgetPeer {
public:
    EditPeer(QtToolkit& toolkit, ui::Edit& edit, QWidget* parent);
    QLineEdit* lineEdit() const;

protected:
    void mirror(ui::Aspect aspect) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }
    bool widgetUsesMouse() const override { return true; }

private:
    void showText();
    void showSelection();
    void userChangedText(const QString& text);
    void userMovedSelection();
    // The byte offset in the model's text of a position in the shown text.
    std::size_t bytesBefore(int position) const;
    // The position in the shown text of a byte offset in the model's text.
    int positionOf(std::size_t bytes) const;

    ui::Edit& edit_;
};

}  // namespace zelpa::qt
