/*
 * Sizes a note's window, panel, template column, text area and picture from the row, the template
 * table and the fit-to-picture state, and switches between text and picture view. The resize
 * handlers and the view switches go through layOut, which repeats layoutPass until a pass asks for
 * no more or the limit is reached. A switch to the picture records the text view's size before the
 * picture can change the window, and the state a pass reads is set before the pass runs.
 */
#include "notes/NoteView.h"

#include <string>

#include "colours/NoteColours.h"
#include "notes/NoteWindowParts.h"
#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

// The layout pass sets the window and panel sizes, which runs the pass again from the
// resize handlers; a pass that changes nothing ends the series. A template or picture
// always gives the same size, so two or three passes suffice; the bound only guards
// against sizes the window system refuses to take.
constexpr int kLayoutPassLimit = 8;

}  // namespace

namespace nl = notelayout;
using noteparts::atLeastZero;
using noteparts::setFontColour;

NoteView::NoteView(ui::Form& window, const NoteControls& controls, NoteMenu& menu,
                   const NoteTemplates& templates, const NoteDrag& drag, const NoteIcons& icons,
                   zelpa::NoteRow& row, const std::int32_t& colour2, const std::int16_t& number)
    : window_(window),
      c_(controls),
      menu_(menu),
      templates_(templates),
      drag_(drag),
      icons_(icons),
      NoteRow(row),
      SetColor2(colour2),
      NoteNo(number) {}

void NoteView::layOut() {
    if (layoutRunning_) {
        // A resize handler called from within a pass ends up here: it asks the running loop for
        // one more pass instead of nesting a second one.
        layoutAgain_ = true;
        return;
    }
    layoutRunning_ = true;
    for (int pass = 0; pass < kLayoutPassLimit; ++pass) {
        layoutAgain_ = false;
        layoutPass();
        if (!layoutAgain_) break;
    }
    layoutRunning_ = false;
}

void NoteView::layoutPass() {
    if (drag_.dragging()) return;
    ui::Form& w = window_;
    const int t = NoteRow.NoteTemplate >= 0 && NoteRow.NoteTemplate <= kTemplateCount
                      ? NoteRow.NoteTemplate
                      : 0;

    const nl::Size minimum = nl::atLeastMinimum({w.width(), w.height()});
    w.setBounds({w.left(), w.top(), minimum.width, minimum.height});

    const bool picture = c_.pictureImage.visible();
    if (picture) {
        c_.viewIndicator.setPicture(c_.textArea.lineCount() > 0 ? icons_.withText : icons_.blank);
    } else {
        c_.viewIndicator.setPicture(c_.pictureImage.picture());
    }

    if (t == 0) {
        c_.templateColumn.setBounds(
            {nl::kColumnLeft, c_.templateColumn.top(), 0, c_.templateColumn.height()});
        // A window 180 wide gives a text area 153 wide. The panel still has its height from before
        // this pass; when the end of the pass changes it, its resize handler asks for another
        // pass, which uses the new height.
        c_.textArea.setBounds({nl::kColumnLeft, nl::kColumnTop, atLeastZero(w.width() - 27),
                               atLeastZero(c_.notePanel.height() - 8)});
    } else {
        layOutTemplate(templates_[t]);
    }

    if (picture) {
        if (!menu_.fitsPicture()) {
            c_.pictureImage.setStretch(true);
            c_.pictureImage.setBounds(c_.textArea.bounds());
        } else {
            const ui::Picture& p = c_.pictureImage.picture();
            const nl::Size area = nl::fittedPictureArea(p.width(), p.height());
            c_.pictureImage.setStretch(false);
            c_.pictureImage.setCenter(false);
            c_.pictureImage.setBounds({nl::kColumnLeft, nl::kColumnTop, area.width, area.height});
            const nl::Size fitted = nl::fittedWindow(p.width(), p.height());
            w.setBounds({w.left(), w.top(), fitted.width, fitted.height});
        }
        // Takes the text area out of sight by its width. This comes after the stretched picture
        // has taken the text area's bounds, and the next pass sets those anew.
        c_.textArea.setWidth(0);
    }

    // Runs after the template branch, which may just have put its colour into the row; without a
    // value the controls keep their present colours.
    if (const auto colour = notecolours::paintColour(NoteRow.NoteColor, SetColor2)) {
        paint(*colour);
    }

    // Placed from the window's size at this point, since a template or a fitted picture may have
    // changed it above. In a window 60 high the template label's top is 45.
    c_.notePanel.setBounds({0, 0, w.width(), w.height()});
    c_.stripEdge.setBounds({nl::kStripRight, 0, c_.stripEdge.width(), c_.notePanel.height()});
    c_.numberLabel.setBounds({3, 3, c_.numberLabel.width(), c_.numberLabel.height()});
    c_.templateLabel.setBounds({4, w.height() - 12 - 3, 13, 12});
    c_.viewIndicator.setBounds(
        {4, c_.templateLabel.top() - c_.viewIndicator.height() - 1, 13, c_.viewIndicator.height()});
}

void NoteView::layOutTemplate(const Template& tpl) {
    ui::Form& w = window_;
    // A template smaller than the smallest note would fight the minimum at every pass;
    // it takes the minimum instead.
    const nl::Size size = nl::atLeastMinimum({tpl.TplWidth, tpl.TplHeight});
    w.setBounds({w.left(), w.top(), size.width, size.height});
    const int ph = atLeastZero(c_.notePanel.height() - 8);
    c_.templateColumn.setBounds({nl::kColumnLeft, nl::kColumnTop, atLeastZero(tpl.ColWidth), ph});
    // With a column 60 wide in a window 200 wide, the text area starts at 84 and is 112 wide, so
    // it ends 4 short of the window's edge.
    c_.textArea.setBounds(
        {tpl.ColWidth + 24, nl::kColumnTop, atLeastZero(w.width() - tpl.ColWidth - 28), ph});
    NoteRow.NoteColor = tpl.Color;
}

void NoteView::paint(ui::Colour colour) {
    c_.notePanel.setColour(colour);
    c_.textArea.setColour(colour);
    c_.templateColumn.setColour(colour);
}

void NoteView::setTextColours() {
    // Derived from the text area's present colour, so a repaint has to come first.
    const notecolours::TextColours colours = notecolours::textColoursFor(c_.textArea.colour());
    setFontColour(c_.textArea, colours.text);
    setFontColour(c_.templateColumn, colours.secondary);
    setFontColour(c_.numberLabel, colours.secondary);
}

int NoteView::templateLabelNumber() const {
    return NoteTemplates::numberOf(c_.templateLabel.caption());
}

void NoteView::switchView() {
    if (templateLabelNumber() == 0 && !c_.pictureImage.visible()) {
        enterPictureView();
    } else {
        c_.stripEdge.show();
        setView(View::Text);
    }
}

// A note with a template shows its text whatever its row says.
void NoteView::restoreView() {
    if (NoteRow.NoteShowImage == 1 && templateLabelNumber() == 0) {
        enterPictureView();
    } else {
        c_.stripEdge.show();
        setView(View::Text);
    }
}

void NoteView::enterPictureView() {
    c_.stripEdge.setVisible(!menu_.fitsPicture());
    // Comes before setView, whose layout pass may give the window the picture's size; recorded
    // later, that size would come back as the text view's.
    recordTextViewSize();
    setView(View::Picture);
}

// Text view takes back the size the text view had.
void NoteView::setView(View view) {
    const bool picture = view == View::Picture;
    c_.pictureImage.setVisible(picture);
    setViewHint(picture);
    NoteRow.NoteShowImage = picture ? 1 : 0;
    menu_.enableFitPicture(picture);
    // The picture is already hidden here: this resize can run a layout pass, which with a visible,
    // fitted picture would set the picture's size again.
    if (!picture) window_.setBounds({window_.left(), window_.top(), TextViewWidth, TextViewHeight});
    layOut();
    c_.templateLabel.setColour(picture ? ui::colours::White : ui::colours::BtnFace);
}

void NoteView::setViewHint(bool picture) {
    c_.notePanel.setHint(jp("付箋番号：") + std::to_string(NoteNo) +
                         (picture ? jp("番　イメージ") : jp("番　テキスト")));
}

void NoteView::toggleFitPicture() {
    if (!c_.pictureImage.visible()) return;
    if (!menu_.fitsPicture()) {
        menu_.showFitPicture(true);
        recordTextViewSize();
        c_.stripEdge.hide();
    } else {
        // Cleared before the window is resized, because a pass run by that resize would otherwise
        // fit the window to the picture again.
        menu_.showFitPicture(false);
        window_.setBounds({window_.left(), window_.top(), TextViewWidth, TextViewHeight});
        c_.stripEdge.show();
    }
    layOut();
}

void NoteView::setTextViewSize(int width, int height) {
    TextViewWidth = static_cast<std::int16_t>(width);
    TextViewHeight = static_cast<std::int16_t>(height);
}

void NoteView::recordTextViewSize() {
    setTextViewSize(window_.width(), window_.height());
}

void NoteView::followDrag(const nl::DragStep& step) {
    // A drag of the width alone leaves the recorded height as it was, and the other way round.
    if (step.widthSet) TextViewWidth = static_cast<std::int16_t>(window_.width());
    if (step.heightSet) TextViewHeight = static_cast<std::int16_t>(window_.height());
}

}  // namespace zelpa
