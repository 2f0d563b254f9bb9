// The note window's layout pass, its colours and the switch between text and picture view.
#include "notes/Husen.h"

#include <cstdint>

#include "colours/NoteColours.h"
#include "notes/HusenParts.h"
#include "notes/NoteNames.h"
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

void TForm1::FormResize() {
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

void TForm1::Panel1Resize() {
    FormResize();
}

void TForm1::layoutPass() {
    if (Dragging) return;
    const int t = NoteRow.NoteTemplate >= 0 && NoteRow.NoteTemplate <= kTemplateCount
                      ? NoteRow.NoteTemplate
                      : 0;

    const nl::Size minimum = nl::atLeastMinimum({width(), height()});
    setBounds({left(), top(), minimum.width, minimum.height});

    const bool picture = Image1.visible();
    if (picture) {
        Image2.setPicture(Memo1.lineCount() > 0 ? icons_.withText : icons_.blank);
    } else {
        Image2.setPicture(Image1.picture());
    }

    if (t == 0) {
        Memo2.setBounds({nl::kColumnLeft, Memo2.top(), 0, Memo2.height()});
        Memo1.setBounds({nl::kColumnLeft, nl::kColumnTop, atLeastZero(width() - 27),
                         atLeastZero(Panel1.height() - 8)});
    } else {
        layOutTemplate(TemplateTable[static_cast<std::size_t>(t)]);
    }

    if (picture) {
        if (!N7.checked()) {
            Image1.setStretch(true);
            Image1.setBounds(Memo1.bounds());
        } else {
            const ui::Picture& p = Image1.picture();
            const nl::Size area = nl::fittedPictureArea(p.width(), p.height());
            Image1.setStretch(false);
            Image1.setCenter(false);
            Image1.setBounds({nl::kColumnLeft, nl::kColumnTop, area.width, area.height});
            const nl::Size window = nl::fittedWindow(p.width(), p.height());
            setBounds({left(), top(), window.width, window.height});
        }
        Memo1.setWidth(0);
    }

    if (const auto colour = notecolours::paintColour(NoteRow.NoteColor, SetColor2)) {
        paintNote(*colour);
    }

    Panel1.setBounds({0, 0, width(), height()});
    Bevel1.setBounds({nl::kStripRight, 0, Bevel1.width(), Panel1.height()});
    Label1.setBounds({3, 3, Label1.width(), Label1.height()});
    Label2.setBounds({4, height() - 12 - 3, 13, 12});
    Image2.setBounds({4, Label2.top() - Image2.height() - 1, 13, Image2.height()});
}

void TForm1::paintNote(ui::Colour colour) {
    Panel1.setColour(colour);
    Memo1.setColour(colour);
    Memo2.setColour(colour);
}

void TForm1::TXT_COL() {
    const notecolours::TextColours c = notecolours::textColoursFor(Memo1.colour());
    setFontColour(Memo1, c.text);
    setFontColour(Memo2, c.secondary);
    setFontColour(Label1, c.secondary);
}

void TForm1::Panel1DblClick() {
    if (templateLabelNumber() == 0 && !Image1.visible()) {
        Bevel1.setVisible(!N7.checked());
        TextViewHeight = static_cast<std::int16_t>(height());
        TextViewWidth = static_cast<std::int16_t>(width());
        setView(View::Picture);
    } else {
        Bevel1.show();
        setView(View::Text);
    }
}

// The switch between the two views. Text view takes back the size the text view had.
void TForm1::setView(View view) {
    const bool picture = view == View::Picture;
    Image1.setVisible(picture);
    setViewHint(picture);
    NoteRow.NoteShowImage = picture ? 1 : 0;
    N7.setEnabled(picture);
    if (!picture) setBounds({left(), top(), TextViewWidth, TextViewHeight});
    FormResize();
    Label2.setColour(picture ? ui::colours::White : ui::colours::BtnFace);
}

void TForm1::setViewHint(bool picture) {
    Panel1.setHint(jp("付箋番号：") + std::to_string(NoteNo) +
                   (picture ? jp("番　イメージ") : jp("番　テキスト")));
}

void TForm1::nameForReaders() {
    Memo1.setAccessibleName(notenames::textAreaName(NoteNo));
    Memo2.setAccessibleName(notenames::textAreaName(NoteNo) + jp(" テンプレート項目"));
    setAccessibleName(notenames::windowName(NoteNo, Memo1.text()));
}

void TForm1::N7Click() {
    if (!Image1.visible()) return;
    if (!N7.checked()) {
        N7.setChecked(true);
        N2.setEnabled(false);
        K6.setEnabled(false);
        N3.setEnabled(false);
        TextViewHeight = static_cast<std::int16_t>(height());
        TextViewWidth = static_cast<std::int16_t>(width());
        Bevel1.hide();
    } else {
        N7.setChecked(false);
        N2.setEnabled(true);
        K6.setEnabled(true);
        N3.setEnabled(true);
        setBounds({left(), top(), TextViewWidth, TextViewHeight});
        Bevel1.show();
    }
    FormResize();
}

void TForm1::Image1MouseMove(ui::Shift, int, int) {
    Image1.setCursor(ui::Cursor::Arrow);
}

// Clicking the picture keeps the keyboard commands working in picture view.
void TForm1::Image1Click() {
    Memo1.setFocus();
}

}  // namespace zelpa
