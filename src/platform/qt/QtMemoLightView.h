#pragma once

// A note's text area until its first touch: a plain widget that shows what the text
// widget would, without one of its own. One stand-in text widget, shared by all of them
// and never on the screen, is dressed as the note's text widget would be (its size, font,
// colours, options, the lines in sight, the scroll bar as for the whole text) and draws
// into it, so that it looks the same to the pixel from its first drawing. A view is drawn
// anew only when what it shows changes. The memo's peer dresses the stand-in and makes the
// real text widget in the view's place at the first touch.

#include <functional>
#include <utility>

#include <QWidget>

class QPlainTextEdit;

namespace zelpa::qt {

class MemoLightView : public QWidget {
public:
    explicit MemoLightView(QWidget* parent);
    // How the stand-in is dressed as the memo's text widget: `options` puts in the memo's
    // options and the scroll bar's range for the part, `text` its text and selection.
    // Until it is given, nothing is drawn.
    struct Dress {
        std::function<void(QPlainTextEdit&)> options;
        std::function<void(QPlainTextEdit&)> text;
    };
    void setDress(Dress dress) { dress_ = std::move(dress); }
    // The paragraphs of the text after the part it shows.
    void setLinesLeftOut(int lines) { linesLeftOut_ = lines; }
    // Whether it shows the whole text (a short one), whose scroll bar is shown only when
    // its lines do not fit.
    void setShowsWhole(bool whole) { showsWhole_ = whole; }
    bool showsWhole() const { return showsWhole_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The view draws no caret (the text widget made for a focus that stays does), so the
    // focus coming and going asks for no new drawing.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Dress dress_;
    int linesLeftOut_ = 0;
    bool showsWhole_ = false;
};

// Lays out a text widget's paragraphs from the top down to the bottom of its viewport, as
// drawing it would: a first scroll then counts the same lines as on a text shown from the
// start, and a line wider than any before sets the scroll bars' ranges now, not as drawn.
void layOutLinesInSight(QPlainTextEdit& e);

}  // namespace zelpa::qt
