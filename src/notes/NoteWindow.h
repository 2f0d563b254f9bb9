#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "notes/DeskCommands.h"
#include "notes/NoteAutosave.h"
#include "notes/NoteControlSet.h"
#include "notes/NoteDrag.h"
#include "notes/NoteFiles.h"
#include "notes/NoteKeys.h"
#include "notes/NoteLayout.h"
#include "notes/NoteMenu.h"
#include "notes/NoteMenuCommands.h"
#include "notes/NoteMouse.h"
#include "notes/NoteRowWriter.h"
#include "notes/NoteSettings.h"
#include "notes/NoteSizes.h"
#include "notes/NoteSizing.h"
#include "notes/NoteTemplateChoice.h"
#include "notes/NoteTemplates.h"
#include "notes/NoteView.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"
#include "store/NoteTable.h"
#include "templates/TemplateFile.h"

namespace zelpa {

// A sticky note: a borderless window whose whole area is one coloured panel with the
// number strip on the left, the template column and the text area, or the picture in
// place of the text area. The desk creates one each time it pastes a note, with the
// note's number, its row and the desk's commands, fills it through the operations below
// before it shows it, and reaches it afterwards only through them; the note reaches the
// desk only through the store and its commands.
class NoteWindow : public ui::Form {
public:
    NoteWindow(ui::Toolkit& toolkit, DeskCore& desk, DeskCommands& commands, const NoteIcons& icons,
               std::int16_t number, const zelpa::NoteRow& row);

    std::int16_t number() const { return NoteNo; }

    // ---- filling the note before it shows
    // Paints the panel, the text area and the template column in one colour.
    void paintNote(ui::Colour colour) { view_.paint(colour); }
    // The face, size and style of `font` on the panel, the text area and the template
    // column, each of which keeps its own text colour.
    void takeFace(const ui::Font& font);
    // The template column shows these labels (none: an empty column), the caret after
    // their first character.
    void showTemplateLabels(const std::string& labels);
    const std::string& text() const;
    // Neither text nor picture.
    bool isEmpty() const;
    // The note moved to `place` by the desk (its monitor gone): its own row keeps the place.
    void moveTo(const ui::Rect& place);
    void loadText(const std::string& text);
    // The caret after the first character of the text, which is what the note's work
    // file holds: nothing to save.
    void leaveTextAsLoaded();
    void showPicture(ui::Picture picture);

    // ---- the desk's commands over all notes
    // Clears the text and the picture (the desk removes the files).
    void clearContents();
    // Hidden at (0, 0) in this size without its template, then closed: the discard of
    // every note.
    void closeDiscarded(int width, int height);
    // Writes the text when it was modified and the picture when there is one into `dir`,
    // under the note's file names; throws Error when a file cannot be written.
    void saveFilesTo(const std::string& dir) const;
    // The template the desk read anew: its layout, labels and colour (painted in `paint`
    // when given) and the text colours for it.
    void applyTemplate(const Template& tpl, std::optional<ui::Colour> paint);
    // This note's part of a command over all pasted notes: fit to picture and the
    // template are released, the size is set and the command's item checked.
    void takeCommonSize(const notesizes::CommonSize& size) { sizing_.takeCommonSize(size); }
    // After the note was tiled: the arrangement item that matches its size item is
    // checked (rows: the arrangements in rows, else those in columns).
    void checkArrangementItem(bool rows) { menu_.checkArrangement(rows); }

    // Writes what the note holds into its files and its row, as its close query does,
    // without closing the window or showing or asking anything: for a program that has
    // lost its display. False when a file could not be written (reported through the
    // system's error report).
    bool saveWithoutDisplay();
    // Makes the note the current one and writes its text and picture into their files, as
    // the send command does before the send dialog opens. False when a file could not be
    // written (reported through the system's error report).
    bool prepareToSend() { return menuCommands_.prepareToSend(); }

    // The template number the template label shows (0 when it shows no number 0 to 5).
    int templateLabelNumber() const { return templateChoice_.labelNumber(); }
    bool pictureView() const { return NoteRow.NoteShowImage == 1; }

private:
    // Tests reach the controls and the state through this one door (tests/support).
    friend class NoteWindowProbe;

    NoteControlSet c_{*this};

    // Moving and resizing the note by the panel and the strip.
    NoteDrag drag_{*this, c_.notePanel};

    // The note menu and its states.
    NoteMenu menu_{*this};

    DeskCommands& commands_;
    DeskCore& desk_;

    // ---- state
    std::int16_t NoteNo;
    NoteSettings settings_;
    NoteFiles files_{*this,       desk_.backgroundWriter(), settings_.DataDir, NoteNo,
                     c_.textArea, c_.pictureImage};
    // Brings the text and the picture to the disk shortly after they changed.
    NoteAutosave autosave_;
    zelpa::NoteRow NoteRow;  // the own copy of this note's row
    NoteTemplates templates_;
    NoteRowWriter rowWriter_{*this, desk_, NoteRow, NoteNo};
    NoteIcons icons_;
    // The row the desk stored for the note when it pasted it; the note takes it when it shows.
    const zelpa::NoteRow pastedRow_;

    // ---- the parts that carry out the note's commands
    // The layout pass and the switch between text and picture view.
    NoteView view_{*this,   c_.refs(),           menu_, templates_, drag_, icons_,
                   NoteRow, settings_.SetColor2, NoteNo};
    // The mouse on the note's controls.
    NoteMouse mouse_{*this, desk_, c_.refs(), drag_, view_, menu_};
    // The size commands.
    NoteSizing sizing_{*this, commands_, menu_, c_.refs(), view_, NoteRow};
    NoteTemplateChoice templateChoice_{*this, desk_,     settings_, templates_,
                                       menu_, c_.refs(), view_,     NoteRow};
    NoteMenuCommands menuCommands_{{*this, desk_, commands_, menu_, c_.refs(), view_, autosave_,
                                    files_, rowWriter_, settings_, templates_, templateChoice_,
                                    NoteRow}};
    NoteKeys keys_{{*this, desk_, commands_, menu_, c_.refs(), settings_, menuCommands_, NoteRow}};

    // ---- handlers
    void windowCreate();
    void windowShow();
    void windowActivate();
    void windowCloseQuery(bool& canClose);
    // The names a screen reader says for the note and its text area.
    void nameForReaders();
};

}  // namespace zelpa
