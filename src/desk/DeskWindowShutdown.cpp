// Putting everything away when the program ends, and the resume step at the next start.
#include "desk/DeskWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "desk/DeskRules.h"
#include "desk/DeskWindowParts.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"

namespace zelpa {
namespace {

constexpr files::WriteOptions kDataDirWrite{.durable = true, .followLink = false};

}  // namespace

using deskparts::kHelpFileName;
using deskparts::kResumeFileName;

void DeskWindow::windowCloseQuery(bool& canClose) {
    const ResumeListPause resumeListPause(*this, &canClose);
    SystemServices& system = toolkit().system();
    if (arranger_) arranger_->hideToolbar();
    // Stopped before the first question: a note sent in while one is open stays in its
    // command file, for the next start or for the receiver once the desk stays.
    stopReceiver();
    const auto stay = [this, &canClose] {
        canClose = false;
        startReceiver();
    };

    DeskState& d = Core.desk;
    std::vector<int> onScreen;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        const NoteWindow* note = noteWindows[static_cast<std::size_t>(n)];
        if (note && note->visible()) onScreen.push_back(n);
    }
    // Written before any note closes: once they have, staying would leave an empty desk.
    // Only the whole write, flushed to the disk, tells a full disk, a failing one or a
    // directory gone from one that can still take a file.
    const std::string resumePath = d.DataDir + kResumeFileName;
    try {
        files::TextWriter resume(resumePath, kDataDirWrite);
        for (int n : onScreen) resume.writeLine(std::to_string(n));
        resume.commit();
    } catch (const Error& e) {
        system.beep(Beep::Exclamation);
        const MessageResult answer = system.messageBox(
            {e.message() + "\r\n\r\n" + jp("貼ってある付箋を次の起動で開き直すﾌｧｲﾙを作れません。") +
                 "\r\n" + jp("このまま終了しますか？（付箋の内容と設定は保存します）"),
             jp("確認"), MessageButtons::YesNo, MessageIcon::Question});
        if (answer != MessageResult::Yes) {
            stay();
            return;
        }
    }

    bool allClosed = true;
    for (int n : onScreen) {
        NoteWindow* note = noteWindows[static_cast<std::size_t>(n)];
        d.CurrentNote = static_cast<std::int16_t>(n);
        row(n).NoteX = numbers::clamp16(note->left());
        row(n).NoteY = numbers::clamp16(note->top());
        if (!note->close()) allClosed = false;
    }
    if (!allClosed) {
        // A note that could not save its text has said why and stays on the screen;
        // nothing is saved over its work file, and the desk goes on running.
        stay();
        return;
    }

    d.CurrentNote = 0;
    d.NotesOnScreen = 0;
    d.QuestionX = LastQuestionX;
    d.QuestionY = LastQuestionY;
    d.IconX = numbers::clamp16(left());
    d.IconY = numbers::clamp16(top());
    if (!Core.saveSettingsAndStore().ok()) {
        // The store has said why; its old index and the work files stay, and so does the
        // program, so that the user can make room and exit again.
        stay();
        return;
    }
    HelpPath = d.ProgDir + kHelpFileName;
    system.quitHelp(HelpPath);
    canClose = true;
}

void DeskWindow::windowShow() {
    const ResumeListPause resumeListPause(*this);
    watchDataDirectory();
    const std::string path = Core.desk.DataDir + kResumeFileName;
    if (Core.settings.Resume != 1 || !files::exists(path)) return;
    // The desk is on the screen before the notes it brings back.
    toolkit().showEarly(*this);
    int line = 0;
    try {
        files::TextReader in(path);
        while (!in.atEnd()) {
            ++line;
            const std::int16_t n = numbers::parseInt16(in.readLine());
            setCurrentNote(n - 1);
            iconAreaDblClick();
        }
    } catch (const Error& e) {
        // Said with the file and its line, so that the user can find what is wrong.
        toolkit().system().reportError(jp("ファイル ") + path + jp(" の ") + std::to_string(line) +
                                       jp(" 行目: ") + e.message());
    }
}

}  // namespace zelpa
