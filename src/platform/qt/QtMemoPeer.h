#pragma once

// A memo's peer: a QPlainTextEdit. Its text, selection and edits go through TextPeer;
// this adds the memo's options (read-only, word wrap, tabs, border, the input method's
// mode) and the text area's own cursor. The right button is left to the program's menus.
// Not yet: scroll bars follow Qt's own rule (shown when needed) rather than a setting.

#include <QPlainTextEdit>

#include "platform/qt/QtTextPeer.h"
#include "platform/ui/Memo.h"

namespace zelpa::qt {

class MemoPeer : public TextPeer {
public:
    MemoPeer(QtToolkit& toolkit, ui::Memo& memo, QWidget* parent);
    QPlainTextEdit* edit() const;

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
    ui::Memo& memo_;
};

}  // namespace zelpa::qt
