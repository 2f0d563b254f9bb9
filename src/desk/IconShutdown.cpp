// Putting everything away when the program ends, and the resume step at the next start.
#include "desk/Icon.h"

#include <algorithm>
#include <string>

#include "desk/DeskRules.h"
#include "desk/IconParts.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"

namespace zelpa {
namespace {

constexpr const char* kResumeFileName = "ZEL_AUTO.DAT";
constexpr files::WriteOptions kDataDirWrite{.durable = true, .followLink = false};

}  // namespace

using deskparts::kHelpFileName;

void TForm2::FormCloseQuery(bool& canClose) {
    SystemServices& system = toolkit().system();
    if (arranger_) arranger_->hideToolbar();
    Timer1.setInterval(0);
    Timer1.setEnabled(false);

    DeskState& d = Core.desk;
    bool allClosed = true;
    try {
        files::TextWriter resume(d.DataDir + kResumeFileName, kDataDirWrite);
        for (int n = kFirstNote; n <= kLastNote; ++n) {
            TForm1* note = NoteWindow[static_cast<std::size_t>(n)];
            if (!note || !note->visible()) continue;
            resume.writeLine(std::to_string(n));
            d.CurrentNote = static_cast<std::int16_t>(n);
            row(n).NoteX = deskrules::clamp16(note->left());
            row(n).NoteY = deskrules::clamp16(note->top());
            if (!note->close()) allClosed = false;
        }
        resume.commit();
    } catch (const Error& e) {
        system.reportError(e.message());
        canClose = false;
        return;
    }
    if (!allClosed) {
        // A note that could not save its text has said why and stays on the screen;
        // nothing is saved over its work file, and the desk goes on running.
        canClose = false;
        Timer1.setInterval(deskrules::kTimerInterval);
        Timer1.setEnabled(true);
        return;
    }

    d.CurrentNote = 0;
    d.NotesOnScreen = 0;
    d.QuestionX = LastQuestionX;
    d.QuestionY = LastQuestionY;
    d.IconX = deskrules::clamp16(left());
    d.IconY = deskrules::clamp16(top());
    Core.SET_INI();
    HelpPath = d.ProgDir + kHelpFileName;
    system.quitHelp(HelpPath);
    canClose = true;
}

void TForm2::FormShow() {
    const std::string path = Core.desk.DataDir + kResumeFileName;
    if (Core.settings.Resume != 1 || !files::exists(path)) return;
    int line = 0;
    try {
        files::TextReader in(path);
        while (!in.atEnd()) {
            ++line;
            const std::int16_t n = numbers::parseInt16(in.readLine());
            setCurrentNote(n - 1);
            Image1DblClick();
        }
    } catch (const Error& e) {
        // Said with the file and its line, so that the user can find what is wrong.
        toolkit().system().reportError(jp("ファイル ") + path + jp(" の ") + std::to_string(line) +
                                       jp(" 行目: ") + e.message());
    }
}

}  // namespace zelpa
