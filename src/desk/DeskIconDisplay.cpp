/*
 * Keeps the desk's icon place and colours up to date. The picture and the pair of labels replace
 * each other, and the picture's visibility is the only record of which form is showing. show
 * compares it with the wanted form, so controls are switched only on a change, while the label
 * texts are renewed on each call in the clock form.
 */
#include "desk/DeskIconDisplay.h"

#include "desk/DeskRules.h"
#include "notes/NoteWindowParts.h"

namespace zelpa {
namespace {

// The font left as it is when it has the colour already: the timer asks every second.
void keepFontColour(ui::Control& c, ui::Colour colour) {
    if (c.font().colour != colour) noteparts::setFontColour(c, colour);
}

}  // namespace

DeskIconDisplay::DeskIconDisplay(SystemServices& system, ui::Form& desk, ui::Image& picture,
                                 ui::Label& title, ui::Label& clock, ui::Label& resource)
    : system_(system),
      desk_(desk),
      picture_(picture),
      title_(title),
      clock_(clock),
      resource_(resource) {
    for (ui::Label* l : {&clock_, &resource_}) {
        l->setAlignment(ui::Alignment::Center);
        l->setColour(ui::colours::White);
    }
    clock_.setCaption("24:00");
    resource_.setCaption("00%");
}

void DeskIconDisplay::layOut(const ui::Control& iconArea) {
    clock_.setBounds({1, 1, iconArea.width() - 2, iconArea.height() / 2 - 2});
    // Uses the clock's new bounds, so the clock must be placed first: an icon area of 35 by 40
    // gives the clock 33 by 18 at top 1 and the percentage the same size at top 19.
    resource_.setBounds({1, clock_.top() + clock_.height(), clock_.width(), clock_.height()});
}

void DeskIconDisplay::setFonts() {
    clock_.setFont(ui::pointFont("Arial", 9, {.bold = true, .underline = true}));
    // The percentage in the clock's size: at 11 points " 39%" fills the 33 pixels to the
    // edge and "100%" does not fit at all.
    resource_.setFont(ui::pointFont("Arial", 9, {.bold = true}));
}

void DeskIconDisplay::showForm(bool clock) {
    clock_.setVisible(clock);
    resource_.setVisible(clock);
    picture_.setVisible(!clock);
}

void DeskIconDisplay::followDesktop() {
    const std::int32_t desktop = system_.desktopColour();
    desk_.setColour(desktop);
    keepFontColour(title_, deskrules::titleColour(desktop));
}

void DeskIconDisplay::show(std::int16_t iconForm) {
    if (iconForm == 0) {
        if (!picture_.visible()) {
            clock_.hide();
            resource_.hide();
            picture_.show();
        }
        return;
    }
    if (picture_.visible()) {
        picture_.hide();
        clock_.show();
        resource_.show();
    }
    clock_.setCaption(deskrules::clockText(system_.localTime()));
    const FreeResources r = system_.freeResources();
    const int lowest = deskrules::lowestResource(r.system, r.user, r.graphics);
    // When the rule gives no colour for this value, the label keeps the one it had.
    if (const auto c = deskrules::resourceColour(lowest)) keepFontColour(resource_, *c);
    resource_.setCaption(deskrules::resourceText(lowest));
}

}  // namespace zelpa
