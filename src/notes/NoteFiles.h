#pragma once

#include <cstdint>
#include <string>

#include "notes/NoteAutosave.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"

namespace zelpa {

// A note's two files in the data directory: the work file with its text and the picture
// file. The text is written when it was modified and the picture when there is one; each
// write first waits for the autosave's writes under way, so that an older autosave never
// lands after it. A file that cannot be written is reported through the system's error
// report.
class NoteFiles {
public:
    NoteFiles(ui::Form& window, files::BackgroundWriter& writer, const std::string& dataDir,
              const std::int16_t& number, ui::Memo& textArea, const ui::Image& pictureImage)
        : window_(window),
          writer_(writer),
          DataDir(dataDir),
          NoteNo(number),
          textArea_(textArea),
          pictureImage_(pictureImage) {}

    std::string workFilePath() const;
    std::string pictureFilePath() const;

    // The close's write: the text, which then counts as saved, and the picture. False,
    // and nothing more written, when a file could not be written.
    bool writeForClose();
    // The same without touching the modified flag, for a send, which reads the files.
    bool writeForSend();
    // Both files, each whatever became of the other: for a program that has lost its
    // display. False when either could not be written.
    bool writeBoth();
    // The files into `dir` under the note's file names; throws Error when one cannot be
    // written.
    void writeTo(const std::string& dir) const;
    // The picture file goes; one that cannot go stays, and the note goes on without its
    // picture.
    void removePicture();

    // What the autosave writes: the same as the close, while the window shows.
    NoteAutosave::Contents autosaveContents();

private:
    ui::Form& window_;
    files::BackgroundWriter& writer_;
    const std::string& DataDir;
    const std::int16_t& NoteNo;
    ui::Memo& textArea_;
    const ui::Image& pictureImage_;
};

}  // namespace zelpa
