#pragma once

// An edit field's peer: a QLineEdit. Its text, selection and edits go through TextPeer;
// this adds read-only and the frame. The byte limit is the model's: the line edit has
// none of its own.
// Not yet: a password character.

#include <QLineEdit>

#include "platform/qt/QtTextPeer.h"
#include "platform/ui/Edit.h"

namespace zelpa::qt {

class EditPeer : public TextPeer {
public:
    EditPeer(QtToolkit& toolkit, ui::Edit& edit, QWidget* parent);
    QLineEdit* lineEdit() const;

protected:
    void mirror(ui::Aspect aspect) override;
    QString widgetText() const override;
    void setWidgetText(const QString& text) override;
    std::pair<int, int> widgetSelection() const override;
    void setWidgetSelection(int start, int end) override;
    int widgetCaret() const override;
    QString fromModel(std::string_view cp932) const override;
    std::optional<std::string> toModel(const QString& text) const override;

private:
    ui::Edit& edit_;
};

}  // namespace zelpa::qt
