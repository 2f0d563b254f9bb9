#pragma once

#include <QPlainTextEdit>

#include "platform/qt/QtPeers.h"
#include "platform/ui/Memo.h"

namespace zelpa::qt {

// A memo's peer: a plain text area showing the memo's code page 932 text. The model's
// bytes stay as they are until the user changes the text; an edit is offered to the memo
// as code page 932, and one the memo refuses (or that code page 932 cannot hold) is
// undone on the screen by showing the model's text again.
class MemoPeer : public WidgetPeer {
public:
    MemoPeer(QtToolkit& toolkit, ui::Memo& memo, QWidget* parent);
    QPlainTextEdit* edit() const;

protected:
    void mirror(ui::Aspect aspect) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }
    bool widgetUsesMouse() const override { return true; }

private:
    void showText();
    void showSelection();
    void userChangedText();
    void userMovedSelection();
    // The byte offset in the model's text of a position in the shown text.
    std::size_t bytesBefore(int position) const;
    // The position in the shown text of a byte offset in the model's text.
    int positionOf(std::size_t bytes) const;

    ui::Memo& memo_;
};

}  // namespace zelpa::qt
