#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "notes/NoteFixture.h"
#include "notes/NoteWindow.h"
#include "platform/files/Files.h"
#include "platform/ui/Picture.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"

namespace zelpa::notetest {

// Notes pasted as the desk pastes them, on a bare store: with the test template file,
// the test colour set and the note's files in the data directory.
class BareDeskFixture : public NoteFixture {
protected:
    BareDeskFixture() {
        desk.desk.DataDir = dataDir.path();
        desk.desk.ProgDir = dataDir.path();
        desk.settings.SetColor1 = 0xFFFF00;
        desk.settings.SetColor2 = kColour2;
        desk.settings.SetColor3 = 0xC0C0FF;
        desk.settings.SetColor4 = 0xA00000;
        desk.settings.TemplateFileName = dataDir.file("NOTE.TPL");
        test::writeFile(dataDir.file("NOTE.TPL"), templateFile());
        icons.withText = ui::Picture::fromBitmapFile(bitmap(13, 13, 'L'));
        icons.blank = ui::Picture::fromBitmapFile(bitmap(13, 13, 'B'));
    }

    // Pastes note n as the desk does: its row, the current note, a new window painted,
    // placed and filled from the note's files, its labels set, shown and activated.
    NoteWindow& paste(int n, const Stored& s, DeskCore* from = nullptr) {
        DeskCore& d = from ? *from : desk;
        NoteRow& row = d.NoteTable[static_cast<std::size_t>(n)];
        if (!from) s.storeInto(row);
        DeskState state = d.deskState();
        state.CurrentNote = static_cast<std::int16_t>(n);
        d.setDeskState(state);
        windows.push_back(std::make_unique<NoteWindow>(toolkit, d, commands, icons,
                                                       static_cast<std::int16_t>(n), row));
        NoteWindow& note = *windows.back();
        note.paintNote(s.panel.value_or(row.NoteColor));
        note.setBounds({row.NoteX, row.NoteY, row.NoteW, row.NoteH});
        const std::string notesDir = d.desk.DataDir;
        if (files::exists(notesDir + noteindex::workFileName(n))) {
            NoteWindowProbe(note).textArea.loadFromFile(notesDir + noteindex::workFileName(n));
        }
        if (files::exists(notesDir + noteindex::pictureFileName(n))) {
            note.showPicture(ui::Picture::load(notesDir + noteindex::pictureFileName(n)));
        }
        note.show();
        row.NotePasted = 1;
        d.desk.NotesOnScreen = static_cast<std::int16_t>(d.desk.NotesOnScreen + 1);
        note.activate();
        return note;
    }

    DeskCore desk{toolkit.sys};
    RecordedCommands commands;
    NoteIcons icons;
    std::deque<std::unique_ptr<NoteWindow>> windows;
};

}  // namespace zelpa::notetest
