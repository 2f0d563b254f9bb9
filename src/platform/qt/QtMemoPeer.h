#pragma once

// A memo's peer: a QPlainTextEdit. Its text, selection and edits go through TextPeer;
// this adds the memo's options (read-only, word wrap, tabs, border, the input method's
// mode) and the text area's own cursor. The right button is left to the program's menus.
// A long text is first shown only in part: the widget's document holds the lines that can
// be in sight (and a margin), the scroll bar is set as for the whole text, and the whole
// text goes in at the first touch (a key, the input method, a click, the wheel, a drop, a
// resize beyond the lines held, a screen reader's question), before the widget acts on
// it. Until then the note costs no document of all its lines: a desk of many long notes
// comes up without building and laying out text nobody sees.
// Not yet: scroll bars follow Qt's own rule (shown when needed) rather than a setting.
// Not yet: the text widget itself is made with the note, although a long note's part is
// all it shows until the first touch; a view drawing the lines in sight without one would
// spare at most about 80 KiB and a quarter of each such note's start-up (measured with no
// widget at all in its place; see the README's benchmarks).

#include <QPlainTextEdit>

#include "platform/qt/QtTextPeer.h"
#include "platform/ui/Memo.h"

namespace zelpa::qt {

class MemoPeer : public TextPeer {
public:
    MemoPeer(QtToolkit& toolkit, ui::Memo& memo, QWidget* parent);
    QPlainTextEdit* edit() const;
    // Whether the widget holds only the first lines of the text so far.
    bool showsPart() const { return showsPart_; }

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
    // The number of lines (paragraphs) the widget holds while it shows a part: enough to
    // fill its height twice over at the font's height, each paragraph at least one line.
    int linesInSight() const;
    // Shows the first linesInSight() lines of the model's text when it has more, converting
    // only those; false when the text is to be shown whole.
    bool showPart();
    // Puts the whole text into the widget, the selection as it was.
    void showWhole();
    // The scroll bar's range as for the whole text while a part is shown.
    void rangeAsForWholeText();
    bool isTouch(QObject* watched, const QEvent* event) const;

    ui::Memo& memo_;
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
