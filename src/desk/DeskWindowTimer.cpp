// The desk's one-second timer: the clock, the free resources, the z-order hold, and the
// receiver's part (SentNoteReceiver).
#include "desk/DeskWindow.h"

#include <cstdio>
#include <string>

#include "desk/DeskRules.h"
#include "notes/NoteWindowParts.h"
#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

// The font left as it is when it has the colour already: the timer asks every second.
void keepFontColour(ui::Control& c, ui::Colour colour) {
    if (c.font().colour != colour) noteparts::setFontColour(c, colour);
}

}  // namespace

// Asked at every tick: a window system that places windows itself shows this only once
// it has put a window elsewhere, some time after the window was shown. The notes and the
// desk keep their stored places all the same (the forms do not take such a place), so the
// message only says why they do not appear there.
void DeskWindow::tellWhenWindowsCannotBePlaced() {
    if (toldWindowsCannotBePlaced_) return;
    // Told only when it still holds a tick later: a window manager may show a window at
    // a passing place before it puts it where asked.
    if (toolkit().placesWindows()) {
        windowsPlacedElsewhereTicks_ = 0;
        return;
    }
    if (++windowsPlacedElsewhereTicks_ < 2) return;
    toldWindowsCannotBePlaced_ = true;
    const std::string first = jp("このﾃﾞｨｽﾌﾟﾚｲｻｰﾊﾞｰでは、付箋を元の位置に置けません。");
    const std::string second = jp("記憶している位置は、付箋を動かした時だけ変わります。");
    std::fprintf(stderr, "zelpa: %s %s\n", cp932::toUtf8(first).c_str(),
                 cp932::toUtf8(second).c_str());
    const std::string text = first + "\r\n" + second;
    toolkit().messageDialog({text, ui::DialogKind::Information, ui::DialogButtons::Ok});
}

void DeskWindow::deskTimerTick() {
    tellWhenWindowsCannotBePlaced();
    SystemServices& system = toolkit().system();
    const std::int32_t desktop = system.desktopColour();
    setColour(desktop);
    keepFontColour(titleLabel, deskrules::titleColour(desktop));

    if (!receiver_.tick()) return;

    const deskrules::TopHoldStep hold = deskrules::topHoldStep(Core.TopHold);
    Core.TopHold = hold.next;
    if (hold.setZOrder) setStayOnTop(Core.settings.TopPosition == 1);

    if (Core.settings.IconForm == 0) {
        if (!iconPicture.visible()) {
            clockLabel.hide();
            resourceLabel.hide();
            iconPicture.show();
        }
        return;
    }
    if (iconPicture.visible()) {
        iconPicture.hide();
        clockLabel.show();
        resourceLabel.show();
    }
    clockLabel.setCaption(deskrules::clockText(system.localTime()));
    const FreeResources r = system.freeResources();
    const int lowest = deskrules::lowestResource(r.system, r.user, r.graphics);
    if (const auto c = deskrules::resourceColour(lowest)) keepFontColour(resourceLabel, *c);
    resourceLabel.setCaption(deskrules::resourceText(lowest));
}

}  // namespace zelpa
