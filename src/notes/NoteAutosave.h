#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/BackgroundWriter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace zelpa {

// Brings a note's text and picture to the disk shortly after they changed, so that a run
// that ends without its shutdown loses at most the last second of typing.
//
// The close query writes the files when the note is peeled or the program ends; until
// then a typed text lived in memory only. Now a change starts the timer, and its tick
// hands the text and the picture, as the close query would write them, to the desk's
// background writer, which writes them durably on a thread of its own: a durable write
// waits for the disk (tens of milliseconds on a busy one), which typing must never feel.
// The timer is not restarted by further changes, so a user who types on and on still has
// the text on the disk at most one interval after any change; while the writes are out,
// the ticks go on until their outcome is known, then the timer stops. A failed write is
// reported once, until one succeeds again.
//
// Nothing of the close's rules changes: the modified flag stays as the user left it, so
// the close still writes the text (the same bytes again) and the index at the end is
// what it always was. Whoever touches the note's files directly (the close, the send,
// the removal of the picture, the store's load and save) first waits for the writes
// under way.
class NoteAutosave {
public:
    static constexpr int kInterval = 1000;

    // What the note would write now: the text's file bytes when it was modified, the
    // picture's bytes when it has one (none: nothing to write).
    struct Contents {
        std::function<bool()> shown;
        std::function<std::optional<std::string>()> text;
        std::function<std::optional<std::string>()> picture;
    };

    NoteAutosave(ui::Form& window, files::BackgroundWriter& writer, std::int16_t number,
                 std::string textFile, std::string pictureFile, Contents contents);

    enum class Changed { Text, Picture };
    // The text or the picture changed: it is written within the interval.
    void soon(Changed what);
    // No autosave is waiting any more (the note closed and wrote its files itself).
    void stop();
    // Whether a tick is due.
    bool waiting() const { return timer_.enabled(); }

private:
    friend class NoteWindowProbe;
    void tick();

    ui::Form& window_;
    files::BackgroundWriter& writer_;
    const std::int16_t number_;
    const std::string textFile_, pictureFile_;
    Contents contents_;
    ui::Timer timer_;
    bool textToWrite_ = false;
    bool pictureToWrite_ = false;
    // Writes asked for whose outcome is not known yet.
    bool asked_ = false;
    bool failureTold_ = false;
};

}  // namespace zelpa
