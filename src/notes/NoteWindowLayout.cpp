// The note window's layout pass, its colours and the switch between text and picture view.
#include "notes/NoteWindow.h"

#include <cstdint>

#include "colours/NoteColours.h"
#include "notes/NoteNames.h"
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

void NoteWindow::windowResize() {
    if (layoutRunning_) {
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

void NoteWindow::notePanelResize() {
    windowResize();
}

void NoteWindow::layoutPass() {
    if (drag_.dragging()) return;
    const int t = NoteRow.NoteTemplate >= 0 && NoteRow.NoteTemplate <= kTemplateCount
                      ? NoteRow.NoteTemplate
                      : 0;

    const nl::Size minimum = nl::atLeastMinimum({width(), height()});
    setBounds({left(), top(), minimum.width, minimum.height});

    const bool picture = pictureImage.visible();
    if (picture) {
        viewIndicator.setPicture(textArea.lineCount() > 0 ? icons_.withText : icons_.blank);
    } else {
        viewIndicator.setPicture(pictureImage.picture());
    }

    if (t == 0) {
        templateColumn.setBounds(
            {nl::kColumnLeft, templateColumn.top(), 0, templateColumn.height()});
        textArea.setBounds({nl::kColumnLeft, nl::kColumnTop, atLeastZero(width() - 27),
                            atLeastZero(notePanel.height() - 8)});
    } else {
        layOutTemplate(templates_[t]);
    }

    if (picture) {
        if (!menu_.fitPictureItem.checked()) {
            pictureImage.setStretch(true);
            pictureImage.setBounds(textArea.bounds());
        } else {
            const ui::Picture& p = pictureImage.picture();
            const nl::Size area = nl::fittedPictureArea(p.width(), p.height());
            pictureImage.setStretch(false);
            pictureImage.setCenter(false);
            pictureImage.setBounds({nl::kColumnLeft, nl::kColumnTop, area.width, area.height});
            const nl::Size window = nl::fittedWindow(p.width(), p.height());
            setBounds({left(), top(), window.width, window.height});
        }
        textArea.setWidth(0);
    }

    if (const auto colour = notecolours::paintColour(NoteRow.NoteColor, SetColor2)) {
        paintNote(*colour);
    }

    notePanel.setBounds({0, 0, width(), height()});
    stripEdge.setBounds({nl::kStripRight, 0, stripEdge.width(), notePanel.height()});
    numberLabel.setBounds({3, 3, numberLabel.width(), numberLabel.height()});
    templateLabel.setBounds({4, height() - 12 - 3, 13, 12});
    viewIndicator.setBounds(
        {4, templateLabel.top() - viewIndicator.height() - 1, 13, viewIndicator.height()});
}

void NoteWindow::paintNote(ui::Colour colour) {
    notePanel.setColour(colour);
    textArea.setColour(colour);
    templateColumn.setColour(colour);
}

void NoteWindow::setTextColours() {
    const notecolours::TextColours c = notecolours::textColoursFor(textArea.colour());
    setFontColour(textArea, c.text);
    setFontColour(templateColumn, c.secondary);
    setFontColour(numberLabel, c.secondary);
}

void NoteWindow::notePanelDblClick() {
    if (templateLabelNumber() == 0 && !pictureImage.visible()) {
        enterPictureView();
    } else {
        stripEdge.show();
        setView(View::Text);
    }
}

// A note with a template shows its text whatever its row says.
void NoteWindow::restoreView() {
    if (NoteRow.NoteShowImage == 1 && templateLabelNumber() == 0) {
        enterPictureView();
    } else {
        stripEdge.show();
        setView(View::Text);
    }
}

// Picture view, coming from text view, whose size it records.
void NoteWindow::enterPictureView() {
    stripEdge.setVisible(!menu_.fitPictureItem.checked());
    TextViewHeight = static_cast<std::int16_t>(height());
    TextViewWidth = static_cast<std::int16_t>(width());
    setView(View::Picture);
}

// The switch between the two views. Text view takes back the size the text view had.
void NoteWindow::setView(View view) {
    const bool picture = view == View::Picture;
    pictureImage.setVisible(picture);
    setViewHint(picture);
    NoteRow.NoteShowImage = picture ? 1 : 0;
    menu_.fitPictureItem.setEnabled(picture);
    if (!picture) setBounds({left(), top(), TextViewWidth, TextViewHeight});
    windowResize();
    templateLabel.setColour(picture ? ui::colours::White : ui::colours::BtnFace);
}

void NoteWindow::setViewHint(bool picture) {
    notePanel.setHint(jp("付箋番号：") + std::to_string(NoteNo) +
                      (picture ? jp("番　イメージ") : jp("番　テキスト")));
}

void NoteWindow::nameForReaders() {
    textArea.setAccessibleName(notenames::textAreaName(NoteNo));
    templateColumn.setAccessibleName(notenames::textAreaName(NoteNo) + jp(" テンプレート項目"));
    setAccessibleName(notenames::windowName(NoteNo, textArea.text()));
}

void NoteWindow::fitPictureItemClick() {
    if (!pictureImage.visible()) return;
    if (!menu_.fitPictureItem.checked()) {
        menu_.showFitPicture(true);
        TextViewHeight = static_cast<std::int16_t>(height());
        TextViewWidth = static_cast<std::int16_t>(width());
        stripEdge.hide();
    } else {
        menu_.showFitPicture(false);
        setBounds({left(), top(), TextViewWidth, TextViewHeight});
        stripEdge.show();
    }
    windowResize();
}

void NoteWindow::pictureImageMouseMove(ui::Shift, int, int) {
    pictureImage.setCursor(ui::Cursor::Arrow);
}

// Clicking the picture keeps the keyboard commands working in picture view.
void NoteWindow::pictureImageClick() {
    textArea.setFocus();
}

}  // namespace zelpa
