#pragma once

#include <cstdint>

#include "notes/NoteControlSet.h"
#include "notes/NoteDrag.h"
#include "notes/NoteLayout.h"
#include "notes/NoteMenu.h"
#include "notes/NoteTemplates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Picture.h"
#include "store/NoteTable.h"
#include "templates/TemplateFile.h"

namespace zelpa {

// The desk window's two 13 x 13 view indicators, shown on a note in picture view: a page
// with lines when the note has text behind its picture, a blank page when it has none.
struct NoteIcons {
    ui::Picture withText;
    ui::Picture blank;
};

// A note's layout and its two views: the layout pass that sizes the window, the strip,
// the template column and the text area or the picture after every change, the colours,
// and the switch between text view and picture view, which keeps the size the text view
// had. It works on the note's controls, its own row and its template table, which the
// note window owns.
class NoteView {
public:
    enum class View { Text, Picture };

    NoteView(ui::Form& window, const NoteControls& controls, NoteMenu& menu,
             const NoteTemplates& templates, const NoteDrag& drag, const NoteIcons& icons,
             zelpa::NoteRow& row, const std::int32_t& colour2, const std::int16_t& number);

    // The layout pass, run again while it changes sizes (the window's and the panel's
    // resize handlers run it).
    void layOut();
    // Paints the panel, the text area and the template column in one colour.
    void paint(ui::Colour colour);
    // The text and number colours that go with the text area's colour.
    void setTextColours();
    // The window's size and the column and text areas for a template, and the note
    // colour the template gives; the layout pass and the desk's re-apply both use it.
    void layOutTemplate(const Template& tpl);

    // The view the note's row holds, set when the note shows.
    void restoreView();
    // A double click: picture view from text view without a template, else text view.
    void switchView();
    // Picture view, coming from text view, whose size it records.
    void enterPictureView();
    void setView(View view);
    // The panel hint that names the note and its view.
    void setViewHint(bool picture);
    // The fit-to-picture item: the window takes the picture's size, or the text view's back.
    void toggleFitPicture();

    // The size the text view returns to.
    void setTextViewSize(int width, int height);
    // The window's size as the text view's.
    void recordTextViewSize();
    // The width or height a drag gave the note is the text view's.
    void followDrag(const notelayout::DragStep& step);

private:
    friend class NoteWindowProbe;

    void layoutPass();
    int templateLabelNumber() const;

    ui::Form& window_;
    NoteControls c_;
    NoteMenu& menu_;
    const NoteTemplates& templates_;
    const NoteDrag& drag_;
    const NoteIcons& icons_;
    zelpa::NoteRow& NoteRow;
    const std::int32_t& SetColor2;
    const std::int16_t& NoteNo;

    std::int16_t TextViewWidth = 0, TextViewHeight = 0;
    bool layoutRunning_ = false;
    bool layoutAgain_ = false;
};

}  // namespace zelpa
