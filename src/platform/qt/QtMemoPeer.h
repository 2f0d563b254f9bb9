#pragma once

// A memo's peer: a QPlainTextEdit. Its text, selection and edits go through TextPeer;
// this adds the memo's options (read-only, word wrap, tabs, border, the input method's
// mode) and the text area's own cursor. The right button is left to the program's menus.
// A text that wraps at the area's width is first shown by a light view (QtMemoLightView.h):
// no text widget, the text drawn as the text widget would draw it: a short one whole, a
// long one (more lines than twice the area's height holds) by the lines that can be in
// sight, the scroll bar as for the whole text. A text the program changes meanwhile (put
// in, pasted, cleared) is drawn anew; a memo that stops wrapping gets its text widget.
// It takes the focus as the text widget would; the first touch (a key, the input method,
// a click, the wheel, a drop, a resize beyond the lines held, a selection beyond the first
// line, a screen reader turning up, or the focus staying past the turn of the event loop
// it came in) makes the text widget in its place with the whole text, shown at the same
// place and scroll position, and hands it the touch, so that the click lands where it was
// made and the key goes in where the caret is. A note's start-up and memory are spared the
// text widget and its layout until then; while a screen reader may read the widgets, every
// memo has its text widget with the whole text from the start.
// A text that grows long in a memo that has its text widget without a touch (one made
// without word wrap) is held in it in part (the lines in sight) until the first touch, the
// same way.
// Not yet: scroll bars follow Qt's own rule (shown when needed) rather than a setting.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <QPlainTextEdit>
#include <QPointer>

#include "platform/qt/QtMemoLightView.h"
#include "platform/qt/QtTextPeer.h"
#include "platform/ui/Memo.h"

namespace zelpa::qt {

class MemoPeer : public TextPeer {
public:
    MemoPeer(QtToolkit& toolkit, ui::Memo& memo, QWidget* parent);
    // The text widget; none while a light view stands in for it.
    QPlainTextEdit* edit() const;
    // Whether the widget holds only the first lines of the text so far.
    bool showsPart() const { return showsPart_ || light_; }

protected:
    void mirror(ui::Aspect aspect) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString widgetText() const override;
    void setWidgetText(const QString& text) override;
    std::pair<int, int> widgetSelection() const override;
    void setWidgetSelection(int start, int end) override;
    int widgetCaret() const override;
    QString fromModel(std::string_view cp932) const override;
    std::optional<std::string> toModel(const QString& text) const override;
    bool showsPartOfModelText() override;

private:
    // Where the part of the model's text ends: the lines a part holds, the byte offset of
    // the end of the part's last line, and the number of paragraphs left out.
    struct PartCut {
        int lines = 0;
        std::size_t end = 0;
        int linesLeftOut = 0;
    };
    // The number of lines (paragraphs) the widget holds while it shows a part: enough to
    // fill its height twice over at the font's height, each paragraph at least one line.
    int linesInSight() const;
    // The part of the model's text to be shown now; none when it is to be shown whole.
    std::optional<PartCut> cutPart() const;
    // The widget the memo starts with: a light view when its text would be shown in part.
    static QWidget* firstWidget(ui::Memo& memo, QWidget* parent);
    // Connects a text widget to the memo.
    void setUpEdit(QPlainTextEdit* e);
    void applyOptions(QPlainTextEdit& e) const;
    // The light view's stand-in dressed as the memo's text widget showing the part: its
    // options and scroll bar, then its text and selection.
    void dressStandInOptions(QPlainTextEdit& standIn) const;
    void dressStandInText(QPlainTextEdit& standIn) const;
    // Shows the text in the light view: the part when it is long, else the whole text;
    // false when the memo is to have its text widget.
    bool showInLight();
    // Makes the text widget in the light view's place, with the whole text.
    void handOver();
    // Hands over and gives the event to the widget now under it: true (taken).
    bool handOverWith(QEvent* event);
    // Gives a mouse event the light view got to the text widget's part under it.
    void forwardMouse(QEvent* event);
    // Shows the first linesInSight() lines of the model's text when it has more, converting
    // only those; false when the text is to be shown whole.
    bool showPart();
    // Puts the whole text into the widget, the selection as it was.
    void showWhole();
    // The scroll bar's range as for the whole text while a part is shown.
    void rangeAsForWholeText();
    bool isTouch(QObject* watched, const QEvent* event) const;
    // The model's text the light view shows.
    std::string_view lightPart() const;

    ui::Memo& memo_;
    // While the light view stands in: it, and the part it shows.
    QPointer<MemoLightView> light_;
    // The end of the part in the model's text (npos: all of it), and whether it was cut
    // from the text of partRevision_.
    std::size_t lightPartEnd_ = 0;
    bool lightShown_ = false;
    // The options the view was last drawn with that change what it shows.
    using LightOptions = std::pair<bool, bool>;  // read-only, borderless
    std::optional<LightOptions> lightOptions_;
    // A light view handed over in the middle of a press still gets that press's events.
    QPointer<QWidget> retired_;
    bool showsPart_ = false;
    bool touched_ = false;  // the whole text has gone in: no part is shown again
    bool rangeAdjusting_ = false;
    // While a part is shown: the model's text revision shown, the selection in the whole
    // text, the number of paragraphs held and the number left out.
    std::uint64_t partRevision_ = 0;
    std::pair<int, int> partSelection_{0, 0};
    int partLines_ = 0;
    int linesLeftOut_ = 0;
};

}  // namespace zelpa::qt
