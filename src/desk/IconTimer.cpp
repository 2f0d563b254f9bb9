// The desk's one-second timer: the clock, the free resources, the z-order hold and
// receiving notes sent into the data directory.
#include "desk/Icon.h"

#include <algorithm>
#include <string>

#include "desk/DeskRules.h"
#include "exchange/CommandFile.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

constexpr int kIncompleteTickLimit = 5;

void setFontColour(ui::Control& c, ui::Colour colour) {
    if (c.font().colour == colour) return;
    ui::Font f = c.font();
    f.colour = colour;
    c.setFont(f);
}

}  // namespace

void TForm2::Timer1Timer() {
    SystemServices& system = toolkit().system();
    const std::int32_t desktop = system.desktopColour();
    setColour(desktop);
    setFontColour(Label1, deskrules::titleColour(desktop));

    bool skipRest = false;
    receiveSentNote(skipRest);
    if (skipRest) return;

    const deskrules::TopHoldStep hold = deskrules::topHoldStep(Core.TopHold);
    Core.TopHold = hold.next;
    if (hold.setZOrder) setStayOnTop(Core.settings.TopPosition == 1);

    if (Core.settings.IconForm == 0) {
        if (!Image2.visible()) {
            Label3.hide();
            Label4.hide();
            Image2.show();
        }
        return;
    }
    if (Image2.visible()) {
        Image2.hide();
        Label3.show();
        Label4.show();
    }
    Label3.setCaption(deskrules::clockText(system.localTime()));
    const FreeResources r = system.freeResources();
    const int lowest = deskrules::lowestResource(r.system, r.user, r.graphics);
    if (const auto c = deskrules::resourceColour(lowest)) setFontColour(Label4, *c);
    Label4.setCaption(deskrules::resourceText(lowest));
}

// A sent note: the command file is read whole and deleted before the note is pasted, so
// that a question the paste asks (the timer ticks on under it) never sees it again. A
// file still being written is left for the next ticks, but not for ever.
void TForm2::receiveSentNote(bool& skipRest) {
    if (receiving_) return;
    const std::string path = Core.desk.DataDir + std::string(commandfile::kFileName);
    if (!files::exists(path)) {
        incompleteTicks_ = 0;
        return;
    }
    struct Receiving {
        bool& flag;
        explicit Receiving(bool& f) : flag(f) { flag = true; }
        ~Receiving() { flag = false; }
    } receiving{receiving_};

    SystemServices& system = toolkit().system();
    commandfile::Parsed parsed;
    try {
        parsed = commandfile::parse(files::readAll(path));
    } catch (const Error& e) {
        parsed.status = commandfile::Status::Damaged;
        parsed.problem = e.message();
    }
    if (parsed.status == commandfile::Status::Damaged &&
        parsed.problem.find(path) == std::string::npos) {
        parsed.problem = jp("ファイル ") + path + ": " + parsed.problem;
    }
    if (parsed.status == commandfile::Status::Incomplete) {
        if (++incompleteTicks_ <= kIncompleteTickLimit) return;
        parsed.status = commandfile::Status::Damaged;
        parsed.problem = jp("ファイル ") + path + jp(" が途中で終わっています");
    }
    incompleteTicks_ = 0;
    try {
        files::remove(path);
    } catch (const Error& e) {
        // A file that cannot go would be taken again at every tick.
        system.reportError(e.message());
        skipRest = true;
        return;
    }
    if (parsed.status == commandfile::Status::Damaged) {
        system.reportError(parsed.problem);
        skipRest = true;
        return;
    }
    const int n = parsed.sent.note;
    if (n >= kFirstNote && n <= kLastNote) {
        NoteRow& r = row(n);
        const NoteRow& sent = parsed.sent.row;
        r.NoteX = sent.NoteX;
        r.NoteY = sent.NoteY;
        r.NoteW = sent.NoteW;
        r.NoteH = sent.NoteH;
        r.NoteTemplate = sent.NoteTemplate;
        r.NoteIme = sent.NoteIme;
        r.NoteShowImage = sent.NoteShowImage;
        r.NoteColor = sent.NoteColor;
    }
    setCurrentNote(n - 1);
    system.beep(Beep::Exclamation);
    Image1DblClick();
}

}  // namespace zelpa
