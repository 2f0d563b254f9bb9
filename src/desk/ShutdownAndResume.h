#pragma once

#include <cstdint>

#include "desk/NotePasting.h"
#include "desk/SentNoteReceiver.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// Putting everything away when the program ends, bringing the notes back at the next
// start (the resume list), and keeping that list current while the program runs.
class ShutdownAndResume {
public:
    // `desk` is the desk's form, whose place is stored and which shows before the notes
    // it brings back.
    ShutdownAndResume(ui::Toolkit& toolkit, DeskCore& core, ui::Form& desk, NotePasting& pasting,
                      SentNoteReceiver& receiver);
    ShutdownAndResume(const ShutdownAndResume&) = delete;
    ShutdownAndResume& operator=(const ShutdownAndResume&) = delete;

    // The shutdown sequence: the resume list, every note closed, the settings and the
    // store. False where the desk stays (a question answered so, a note or the store that
    // could not save), with the receiver running again.
    bool putAway();
    // The resume step: the notes of the resume list pasted again.
    void resume();
    // Writes everything the program holds as the shutdown does (the notes' texts and
    // pictures, the resume list, the settings and the index), without closing, showing or
    // asking anything: for a program whose display has gone. Runs at most once.
    void saveWithoutDisplay();
    // The notes on the screen, written as the resume list in the background, so that a
    // run that ends without its shutdown is resumed with them.
    void keepResumeListCurrent();
    // Where the note-number question was last asked, stored at the end.
    void questionAskedAt(std::int16_t x, std::int16_t y) {
        lastQuestionX_ = x;
        lastQuestionY_ = y;
    }
    std::int16_t lastQuestionX() const { return lastQuestionX_; }
    std::int16_t lastQuestionY() const { return lastQuestionY_; }

    // While the shutdown, the resume step or the reload after a take-in runs, the resume
    // list is theirs: the shutdown writes it, the resume step reads it, a take-in brings
    // it in. A note pasted or closed meanwhile is written into it when they end, unless
    // the shutdown has put everything away.
    class ResumeListPause {
    public:
        // `closed`: the shutdown's answer, read when the pause ends.
        explicit ResumeListPause(ShutdownAndResume& owner, const bool* closed = nullptr);
        ~ResumeListPause();
        ResumeListPause(const ResumeListPause&) = delete;
        ResumeListPause& operator=(const ResumeListPause&) = delete;

    private:
        ShutdownAndResume& owner_;
        const bool* closed_;
    };

private:
    NoteRow& row(int n) { return core_.NoteTable[static_cast<std::size_t>(n)]; }
    NoteWindow* window(int n) { return pasting_.windows()[static_cast<std::size_t>(n)]; }
    // The desk's part of the store at the end: no note current or on the screen, the
    // question's and the desk's places.
    void storeDeskState();

    ui::Toolkit& toolkit_;
    DeskCore& core_;
    ui::Form& desk_;
    NotePasting& pasting_;
    SentNoteReceiver& receiver_;
    std::int16_t lastQuestionX_ = 0, lastQuestionY_ = 0;
    int resumeListPauses_ = 0;
    bool resumeListStale_ = false;
    bool savedWithoutDisplay_ = false;
};

}  // namespace zelpa
