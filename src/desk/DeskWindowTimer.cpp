// The desk's one-second timer: the clock, the free resources, the z-order hold and
// receiving notes sent into the data directory.
#include "desk/DeskWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "desk/DeskRules.h"
#include "exchange/CommandFile.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/files/StaleTemporaries.h"
#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

constexpr int kIncompleteTickLimit = 5;
// How often the data directory is cleared of the temporary files that writers which
// died (a sender killed mid-send, a transfer cut short) left there: once a minute.
constexpr int kCleanupTicks = 60;

void setFontColour(ui::Control& c, ui::Colour colour) {
    if (c.font().colour == colour) return;
    ui::Font f = c.font();
    f.colour = colour;
    c.setFont(f);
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
    setFontColour(titleLabel, deskrules::titleColour(desktop));

    // A dialog that set the timer going again has not started the receiver.
    if (receiverRunning_) {
        watchDataDirectory();
        if (++cleanupTicks_ >= kCleanupTicks) {
            cleanupTicks_ = 0;
            files::removeStaleTemporaryFiles(Core.desk.DataDir);
        }
        bool skipRest = false;
        receiveSentNote(skipRest);
        if (skipRest) return;
    }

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
    if (const auto c = deskrules::resourceColour(lowest)) setFontColour(resourceLabel, *c);
    resourceLabel.setCaption(deskrules::resourceText(lowest));
}

void DeskWindow::stopReceiver() {
    receiverRunning_ = false;
    deskTimer.setInterval(0);
    deskTimer.setEnabled(false);
    if (dataDirWatch_) dataDirWatch_->watch({});
}

void DeskWindow::startReceiver() {
    receiverRunning_ = true;
    deskTimer.setInterval(deskrules::kTimerInterval);
    deskTimer.setEnabled(true);
    if (dataDirWatch_) watchDataDirectory();
}

void DeskWindow::watchDataDirectory() {
    if (!receiverRunning_) return;
    if (!dataDirWatch_) {
        dataDirWatch_ = toolkit().system().directoryWatch();
        if (!dataDirWatch_) return;
        dataDirWatch_->OnChange = [this] {
            // A change reported late, after the receiver stopped, waits for its start.
            if (!receiverRunning_) return;
            bool skipRest = false;
            receiveSentNote(skipRest, /*watched=*/true);
        };
    }
    dataDirWatch_->watch(Core.desk.DataDir);
}

// A sent note: the command file is read whole and deleted before the note is pasted, so
// that a question the paste asks (the timer ticks on under it) never sees it again. A
// file still being written is left for the next ticks, but not for ever.
void DeskWindow::receiveSentNote(bool& skipRest, bool watched) {
    if (receiving_) return;
    const std::string path = Core.desk.DataDir + std::string(commandfile::kFileName);
    const files::FileKind kind = files::kindOf(path);
    if (kind != files::FileKind::Regular) {
        if (!watched) incompleteTicks_ = 0;
        if (kind == files::FileKind::Missing) {
            commandNameReported_ = false;
            return;
        }
        // A directory, a FIFO or a link at the name is never read and never taken away
        // (it is not this program's): no note can arrive until it is gone, which the
        // user is told once.
        if (!commandNameReported_) {
            commandNameReported_ = true;
            toolkit().system().reportError(
                files::notRegularFileText(path, kind) + "\r\n" +
                jp("これを取り除くまで、送られた付箋は受信できません。"));
        }
        return;
    }
    commandNameReported_ = false;
    struct Receiving {
        bool& flag;
        explicit Receiving(bool& f) : flag(f) { flag = true; }
        ~Receiving() { flag = false; }
    } receiving{receiving_};

    SystemServices& system = toolkit().system();
    // Never through a link, never blocking on a FIFO, never more than a command file holds.
    commandfile::Parsed parsed = commandfile::readFile(path);
    // A file still being written, or one that will not read, is the timer's to judge.
    if (watched && parsed.status != commandfile::Status::Ready) return;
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
        // The sent row brings every stored column; whether the note is on the screen stays
        // this desk's.
        NoteRow& r = row(n);
        const std::int16_t pasted = r.NotePasted;
        r = parsed.sent.row;
        r.NotePasted = pasted;
        // A sender's size is taken only as far as the monitors reach.
        limitNoteSize(r, system.desktopExtent());
    }
    setCurrentNote(n - 1);
    system.beep(Beep::Exclamation);
    iconAreaDblClick();
}

}  // namespace zelpa
