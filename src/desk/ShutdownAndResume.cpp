// Putting everything away when the program ends, and the resume step at the next start.
#include "desk/ShutdownAndResume.h"

#include <string>
#include <vector>

#include "desk/DeskWindowParts.h"
#include "platform/Error.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"

namespace zelpa {
namespace {

constexpr files::WriteOptions kDataDirWrite{.durable = true, .followLink = false};

}  // namespace

using deskparts::kHelpFileName;
using deskparts::kResumeFileName;

ShutdownAndResume::ShutdownAndResume(ui::Toolkit& toolkit, DeskCore& core, ui::Form& desk,
                                     NotePasting& pasting, SentNoteReceiver& receiver)
    : toolkit_(toolkit), core_(core), desk_(desk), pasting_(pasting), receiver_(receiver) {}

bool ShutdownAndResume::putAway() {
    SystemServices& system = toolkit_.system();
    // Stopped before the first question: a note sent in while one is open stays in its
    // command file, for the next start or for the receiver once the desk stays.
    receiver_.stop();
    const auto stay = [this] {
        receiver_.start();
        return false;
    };

    DeskState& d = core_.desk;
    std::vector<int> onScreen;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        const NoteWindow* note = window(n);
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
        if (answer != MessageResult::Yes) return stay();
    }

    bool allClosed = true;
    for (int n : onScreen) {
        NoteWindow* note = window(n);
        d.CurrentNote = static_cast<std::int16_t>(n);
        row(n).NoteX = numbers::clamp16(note->left());
        row(n).NoteY = numbers::clamp16(note->top());
        if (!note->close()) allClosed = false;
    }
    // A note that could not save its text has said why and stays on the screen; nothing
    // is saved over its work file, and the desk goes on running.
    if (!allClosed) return stay();

    storeDeskState();
    // The store has said why; its old index and the work files stay, and so does the
    // program, so that the user can make room and exit again.
    if (!core_.saveSettingsAndStore().ok()) return stay();
    system.quitHelp(d.ProgDir + kHelpFileName);
    return true;
}

void ShutdownAndResume::storeDeskState() {
    DeskState& d = core_.desk;
    d.CurrentNote = 0;
    d.NotesOnScreen = 0;
    d.QuestionX = lastQuestionX_;
    d.QuestionY = lastQuestionY_;
    d.IconX = numbers::clamp16(desk_.left());
    d.IconY = numbers::clamp16(desk_.top());
}

void ShutdownAndResume::resume() {
    const ResumeListPause resumeListPause(*this);
    receiver_.followDataDirectory();
    const std::string path = core_.desk.DataDir + kResumeFileName;
    if (core_.settings.Resume != 1 || !files::exists(path)) return;
    // The desk is on the screen before the notes it brings back.
    toolkit_.showEarly(desk_);
    int line = 0;
    try {
        files::TextReader in(path);
        while (!in.atEnd()) {
            ++line;
            const std::int16_t n = numbers::parseInt16(in.readLine());
            pasting_.paste(n - 1);
        }
    } catch (const Error& e) {
        // Said with the file and its line, so that the user can find what is wrong.
        toolkit_.system().reportError(jp("ファイル ") + path + jp(" の ") + std::to_string(line) +
                                      jp(" 行目: ") + e.message());
    }
}

// The list the shutdown writes, one number a line, of the notes pasted now. Written in
// the background: a peel of all notes asks for a hundred lists, of which the writer
// writes the newest. A list that cannot be written is not said here: the shutdown looks
// at the resume file before it closes any note, and says what it finds.
void ShutdownAndResume::keepResumeListCurrent() {
    if (resumeListPauses_ > 0) {
        resumeListStale_ = true;
        return;
    }
    resumeListStale_ = false;
    std::string list;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        if (row(n).NotePasted == 1) list += std::to_string(n) + "\r\n";
    }
    core_.backgroundWriter().write(core_.desk.DataDir + kResumeFileName, std::move(list),
                                   kDataDirWrite);
}

ShutdownAndResume::ResumeListPause::ResumeListPause(ShutdownAndResume& owner, const bool* closed)
    : owner_(owner), closed_(closed) {
    // A list still being written must not land after the shutdown's own.
    if (owner_.resumeListPauses_++ == 0) owner_.core_.backgroundWriter().settle();
}

ShutdownAndResume::ResumeListPause::~ResumeListPause() {
    if (--owner_.resumeListPauses_ > 0) return;
    // Once the shutdown has put everything away, its list stands.
    if (closed_ && *closed_) {
        owner_.resumeListStale_ = false;
        return;
    }
    if (owner_.resumeListStale_) owner_.keepResumeListCurrent();
}

// The shutdown's steps that need no window, in its order: every note on the screen writes
// its files and its row (its window stays as it is), the resume list, the desk's state,
// then the settings and the store. Where a note could not write its text, the store is
// not saved, as the shutdown would not: the work files stay, and the next start takes
// the newer ones. Everything that would be shown goes to the system's error report,
// which has no window to show it in by now.
void ShutdownAndResume::saveWithoutDisplay() {
    if (savedWithoutDisplay_) return;
    savedWithoutDisplay_ = true;
    SystemServices& system = toolkit_.system();
    core_.backgroundWriter().settle();
    DeskState& d = core_.desk;
    std::vector<int> onScreen;
    bool allSaved = true;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteWindow* note = window(n);
        if (!note || !note->visible()) continue;
        onScreen.push_back(n);
        d.CurrentNote = static_cast<std::int16_t>(n);
        row(n).NoteX = numbers::clamp16(note->left());
        row(n).NoteY = numbers::clamp16(note->top());
        if (!note->saveWithoutDisplay()) allSaved = false;
    }
    try {
        files::TextWriter resume(d.DataDir + kResumeFileName, kDataDirWrite);
        for (int n : onScreen) resume.writeLine(std::to_string(n));
        resume.commit();
    } catch (const Error& e) {
        system.reportError(e.message());
    }
    if (!allSaved) return;
    storeDeskState();
    core_.saveSettingsAndStore();
}

}  // namespace zelpa
