#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "notes/DeskCommands.h"
#include "notes/NoteAutosave.h"
#include "notes/NoteDrag.h"
#include "notes/NoteLayout.h"
#include "notes/NoteMenu.h"
#include "notes/NoteSizes.h"
#include "notes/NoteSizing.h"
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
    void paintNote(ui::Colour colour);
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
    void takeCommonSize(const notesizes::CommonSize& size);
    // After the note was tiled: the arrangement item that matches its size item is
    // checked (rows: the arrangements in rows, else those in columns).
    void checkArrangementItem(bool rows);

    // Writes what the note holds into its files and its row, as its close query does,
    // without closing the window or showing or asking anything: for a program that has
    // lost its display. False when a file could not be written (reported through the
    // system's error report).
    bool saveWithoutDisplay();
    // Makes the note the current one and writes its text and picture into their files, as
    // the send command does before the send dialog opens. False when a file could not be
    // written (reported through the system's error report).
    bool prepareToSend();

    // The template number the template label shows (0 when it shows no number 0 to 5).
    int templateLabelNumber() const;
    bool pictureView() const { return NoteRow.NoteShowImage == 1; }

private:
    // Tests reach the controls and the state through this one door (tests/support).
    friend class NoteWindowProbe;

    ui::Panel notePanel{this};
    ui::Bevel stripEdge{&notePanel};
    ui::Label numberLabel{&notePanel};    // the note number
    ui::Label templateLabel{&notePanel};  // the template number; a click cycles it
    ui::Image viewIndicator{&notePanel};  // the view indicator
    ui::Image pictureImage{&notePanel};   // the note's picture, shown in picture view only
    ui::Memo textArea{&notePanel};        // the note text
    ui::Memo templateColumn{&notePanel};  // the template column

    // Moving and resizing with the mouse.
    NoteDrag drag_{*this, notePanel};

    // The note menu and its states.
    NoteMenu menu_{*this};

    // The desk's commands.
    DeskCommands& commands_;

    // Brings the text and the picture to the disk shortly after they changed.
    NoteAutosave autosave_;

    // ---- state
    std::int16_t NoteNo = 0;
    std::int32_t SetColor1 = 0, SetColor2 = 0, SetColor3 = 0, SetColor4 = 0;
    std::int16_t ColorSet = 0;
    OptionValues Options;  // the settings copy
    std::string DataDir, ProgDir;
    zelpa::NoteRow NoteRow;  // the own copy of this note's row
    NoteTemplates templates_;
    std::int16_t HintPopup = 0;

    // ---- handlers
    void windowCreate();
    void windowShow();
    void windowActivate();
    void windowResize();  // the layout pass (view_)
    void notePanelResize();
    void windowCloseQuery(bool& canClose);
    void windowClose(ui::CloseAction& action);
    void notePanelMouseDown(ui::MouseButton button, ui::Shift shift, int x, int y);
    void numberLabelMouseDown(ui::MouseButton button, ui::Shift shift, int x, int y);
    void viewIndicatorMouseDown(ui::MouseButton button, ui::Shift shift, int x, int y);
    void notePanelMouseMove(ui::Shift shift, int x, int y);
    void notePanelMouseUp(ui::MouseButton button, ui::Shift shift, int x, int y);
    void textAreaMouseUp(ui::MouseButton button, ui::Shift shift, int x, int y);
    void pictureImageMouseMove(ui::Shift shift, int x, int y);
    void pictureImageClick();
    void notePanelDblClick();  // the view switch
    void templateLabelClick();
    // Template 1 to 5 (template1Item to template5Item), and the release of the template
    // (releaseTemplateItem).
    void chooseTemplate(int n);
    void releaseTemplateItemClick();
    void fitPictureItemClick();
    void imeItemClick();

    // The menu and its commands.
    void noteMenuPopup();
    void pasteNewItemClick();       // paste new
    void pasteByNumberItemClick();  // paste by number
    void peelItemClick();           // peel
    void clearItemClick();          // clear contents
    void discardItemClick();        // discard
    void copyItemClick();           // copy
    void pasteTextItemClick();      // paste
    void editorItemClick();         // the editor on the text or the picture
    void screenCaptureItemClick();  // the screen-capture program
    void sendItemClick();           // send the note
    void pictureImageDblClick();
    // The key commands, on the key's release in the text area.
    void textAreaKeyUp(std::uint16_t key, ui::Shift shift);
    void colour1ItemClick() { chooseColour(1); }
    void colour2ItemClick() { chooseColour(2); }
    void colour3ItemClick() { chooseColour(3); }
    void colour4ItemClick() { chooseColour(4); }
    // Colour c (1 to 4) of the current colour set.
    void chooseColour(int c);

    // ---- the note's own operations
    // Reads the template file the desk names into the own table; a file that cannot be
    // read is reported and the table keeps what it held.
    void readTemplates();
    // Applies the template whose number the template label shows.
    void applyLabelledTemplate();
    void makeCurrent();
    void refreshSettings();
    // The colours of the current set, from the desk.
    void refreshColours();
    // The names a screen reader says for the note and its text area.
    void nameForReaders();
    void buttonUp(ui::MouseButton button);
    void storeRow();
    void removePictureFile();
    using View = NoteView::View;
    bool closeOrStayPasted();
    using Changed = NoteAutosave::Changed;
    // What the autosave writes.
    NoteAutosave::Contents autosaveContents();
    std::string workFilePath() const;
    std::string pictureFilePath() const;

    DeskCore& desk_;
    NoteIcons icons_;
    // The row the desk stored for the note when it pasted it; the note takes it when it shows.
    const zelpa::NoteRow pastedRow_;
    // The layout pass and the switch between text and picture view.
    NoteView view_{*this,
                   {notePanel, stripEdge, numberLabel, templateLabel, viewIndicator, pictureImage,
                    textArea, templateColumn},
                   menu_,
                   templates_,
                   drag_,
                   icons_,
                   NoteRow,
                   SetColor2,
                   NoteNo};
    // The size commands.
    NoteSizing sizing_{*this,
                       commands_,
                       menu_,
                       {notePanel, stripEdge, numberLabel, templateLabel, viewIndicator,
                        pictureImage, textArea, templateColumn},
                       view_,
                       NoteRow};
};

}  // namespace zelpa
