#pragma once

// What the text area's and the one-line field's peers share: the model's code page 932
// text shown as Qt text, the user's edits and selection reported back in bytes. The
// model's bytes stay as they are until the user changes the text; an edit the control
// refuses (too long, read-only, or holding what code page 932 cannot) is undone on the
// screen because the control shows its own text again.
// Not yet: the widget's own undo history is not the model's (an undo may bring back text
// the program has replaced since).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/TextControl.h"

namespace zelpa::qt {

class TextPeer : public WidgetPeer {
public:
    TextPeer(QtToolkit& toolkit, ui::TextControl& control, QWidget* widget);

protected:
    void mirror(ui::Aspect aspect) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }
    bool widgetUsesMouse() const override { return true; }

    // The widget's side, for each kind.
    virtual QString widgetText() const = 0;
    virtual void setWidgetText(const QString& text) = 0;
    // The selection as positions in the shown text; start == end is the caret.
    virtual std::pair<int, int> widgetSelection() const = 0;
    virtual void setWidgetSelection(int start, int end) = 0;
    virtual int widgetCaret() const = 0;
    // The model's text as shown, and back (nothing when code page 932 cannot hold it).
    virtual QString fromModel(std::string_view cp932) const = 0;
    virtual std::optional<std::string> toModel(const QString& text) const = 0;
    // A kind that may show a long text in part shows the model's text so, without
    // converting the whole of it; false when it shows the whole text instead.
    virtual bool showsPartOfModelText() { return false; }

    // Connected by the kinds to their widget's signals.
    void userChangedText();
    void userMovedSelection();

private:
    void showText();
    void showSelection();
    // Whether the widget shows the model's text as it is now.
    bool showsModelText() const;
    // The byte offset in the model's text of a position in the shown text.
    std::size_t bytesBefore(int position) const;
    // The position in the shown text of a byte offset in the model's text.
    int positionOf(std::size_t bytes) const;

    ui::TextControl& text_;
    // The widget shows the conversion of the model's text of this revision, until the user
    // changes it or another aspect is mirrored. Only the revision is kept, not the text.
    std::uint64_t shownRevision_ = 0;
    bool inStep_ = false;
};

}  // namespace zelpa::qt
