#include "notes/NoteAutosave.h"

#include <utility>

#include "platform/text/Cp932.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {
namespace {

// The same writes as the close query's: durable, never through a link planted at the
// name.
constexpr files::WriteOptions kNoteFileWrite{.durable = true, .followLink = false};

}  // namespace

NoteAutosave::NoteAutosave(ui::Form& window, files::BackgroundWriter& writer, std::int16_t number,
                           std::string textFile, std::string pictureFile, Contents contents)
    : window_(window),
      writer_(writer),
      number_(number),
      textFile_(std::move(textFile)),
      pictureFile_(std::move(pictureFile)),
      contents_(std::move(contents)),
      timer_(window) {
    timer_.setEnabled(false);
    timer_.setInterval(kInterval);
    timer_.OnTimer = [this] { tick(); };
}

void NoteAutosave::soon(Changed what) {
    (what == Changed::Text ? textToWrite_ : pictureToWrite_) = true;
    if (!timer_.enabled()) timer_.setEnabled(true);
}

void NoteAutosave::stop() {
    timer_.setEnabled(false);
    textToWrite_ = pictureToWrite_ = asked_ = false;
    // The close has written the files itself (or said why it could not).
    writer_.takeFailure(textFile_);
    writer_.takeFailure(pictureFile_);
    failureTold_ = false;
}

void NoteAutosave::tick() {
    // A note hidden without its close (all notes discarded) keeps nothing any more.
    if (!contents_.shown()) {
        stop();
        return;
    }
    if (asked_ && !writer_.busy(textFile_) && !writer_.busy(pictureFile_)) {
        asked_ = false;
        std::string failure = writer_.takeFailure(textFile_);
        if (std::string f = writer_.takeFailure(pictureFile_); !f.empty()) {
            failure += (failure.empty() ? "" : "\r\n") + f;
        }
        if (failure.empty()) {
            failureTold_ = false;
        } else if (!failureTold_) {
            // Once, until a write succeeds again: the next change tries again, and the
            // close writes the files (and says why it cannot) in any case.
            failureTold_ = true;
            window_.toolkit().system().reportError(
                failure + "\r\n" + jp("付箋 ") + std::to_string(number_) +
                jp(" の内容をﾃﾞｨｽｸに保存できません。付箋を剥がすときと終"
                   "了するときに、もう一度保存します。"));
        }
    }
    if (textToWrite_) {
        if (std::optional<std::string> bytes = contents_.text()) {
            writer_.write(textFile_, std::move(*bytes), kNoteFileWrite);
            asked_ = true;
        }
    }
    if (pictureToWrite_) {
        if (std::optional<std::string> bytes = contents_.picture()) {
            writer_.write(pictureFile_, std::move(*bytes), kNoteFileWrite);
            asked_ = true;
        }
    }
    textToWrite_ = pictureToWrite_ = false;
    if (!asked_) timer_.setEnabled(false);
}

}  // namespace zelpa
