#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "notes/NoteLayout.h"
#include "notes/NoteSizes.h"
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

// The desk window's two 13 x 13 view indicators, shown on a note in picture view: a page
// with lines when the note has text behind its picture, a blank page when it has none.
struct NoteIcons {
    ui::Picture withText;
    ui::Picture blank;
};

// The desk window's commands a note's menu and keys run: pasting further notes, peeling
// all of them, the exit, the operations over all pasted notes, About and help. The desk
// hands itself to every note it pastes.
class DeskCommands {
public:
    virtual ~DeskCommands() = default;
    virtual void pasteNew() = 0;
    virtual void pasteByNumber() = 0;
    virtual void peelAll() = 0;
    virtual void exitProgram() = 0;
    // Every pasted note takes this size, width or height (and loses its template).
    virtual void allSize(int width, int height) = 0;
    virtual void equalizeWidths(int width) = 0;
    virtual void equalizeHeights(int height) = 0;
    // The notes in rows below the arrange toolbar (each row `rowHeight` below the one
    // before) or in columns to its right, from position `start` of the sort order.
    virtual void tileInRows(int rowHeight, int start) = 0;
    virtual void tileInColumns(int columnWidth, int start) = 0;
    // A note has closed (after the store's markNoteClosed): the arrange toolbar follows.
    virtual void noteClosed() = 0;
    virtual void showAbout() = 0;
    virtual void showHelp() = 0;
    // The send dialog on the current note, once the desk has one.
    virtual bool canSend() { return false; }
    virtual void sendNote() {}
};

// A sticky note: a borderless window whose whole area is one coloured panel with the
// number strip on the left, the template column and the text area, or the picture in
// place of the text area. The desk creates one each time it pastes a note, and reaches
// the note's controls directly; the note reaches the desk only through its routines.
class NoteWindow : public ui::Form {
public:
    NoteWindow(ui::Toolkit& toolkit, DeskCore& desk, const NoteIcons& icons);

    ui::Panel notePanel{this};
    ui::Bevel stripEdge{&notePanel};
    ui::Label numberLabel{&notePanel};    // the note number
    ui::Label templateLabel{&notePanel};  // the template number; a click cycles it
    ui::Image viewIndicator{&notePanel};  // the view indicator
    ui::Image pictureImage{&notePanel};   // the note's picture, shown in picture view only
    ui::Memo textArea{&notePanel};        // the note text
    ui::Memo templateColumn{&notePanel};  // the template column

    // The note menu, in its order.
    ui::PopupMenu noteMenu{*this};
    ui::MenuItem pasteNewItem{noteMenu, jp("付箋を貼る(&N)"), {'N', {.ctrl = true}}};
    ui::MenuItem pasteByNumberItem{noteMenu, jp("番号を指定して貼る(&B)"), {'B', {.ctrl = true}}};
    ui::MenuItem pasteSeparator{noteMenu, "-"};
    ui::MenuItem peelItem{noteMenu, jp("付箋を剥がす(&U)"), {'U', {.ctrl = true}}};
    ui::MenuItem clearItem{noteMenu, jp("付箋内容消去(&R)"), {'R', {.ctrl = true}}};
    ui::MenuItem discardItem{noteMenu, jp("付箋を破棄する(&Y)"), {'Y', {.ctrl = true}}};
    ui::MenuItem discardSeparator{noteMenu, "-"};
    ui::MenuItem copyItem{noteMenu, jp("コピー(&C)"), {'C', {.ctrl = true}}};
    ui::MenuItem pasteTextItem{noteMenu, jp("ペースト(&V)"), {'V', {.ctrl = true}}};
    ui::MenuItem clipboardSeparator{noteMenu, "-"};
    ui::MenuItem sendItem{noteMenu, jp("付箋データ送信(&F)"), {'F', {.ctrl = true}}};
    ui::MenuItem editorItem{noteMenu, jp("データ編集ソフト起動(&E)"), {'E', {.ctrl = true}}};
    ui::MenuItem screenCaptureItem{
        noteMenu, jp("画面キャプチャソフト起動(&K)"), {'K', {.ctrl = true}}};
    // A separator that owns Ctrl+X, so that the key goes down to no command; the text
    // area's key-up commands cut with it.
    ui::MenuItem cutKeyItem{noteMenu, "-", {'X', {.ctrl = true}}};
    ui::MenuItem imeItem{noteMenu, jp("日本語 OFF→ON(&W)"), {'W', {.ctrl = true}}};
    ui::MenuItem programsSeparator{noteMenu, "-"};
    ui::MenuItem sizeMenu{noteMenu, jp("付箋サイズ変更(&S)")};
    ui::MenuItem smallSizeItem{sizeMenu, jp("Ｓサイズ(&S)"), {'S', {.ctrl = true}}};
    ui::MenuItem mediumSizeItem{sizeMenu, jp("Ｍサイズ(&M)"), {'M', {.ctrl = true}}};
    ui::MenuItem largeSizeItem{sizeMenu, jp("Ｌサイズ(&L)"), {'L', {.ctrl = true}}};
    ui::MenuItem standardSizesSeparator{sizeMenu, "-"};
    ui::MenuItem fitPictureItem{sizeMenu, jp("画像に合わせる(&J)"), {'J', {.ctrl = true}}};
    ui::MenuItem fitPictureSeparator{sizeMenu, "-"};
    ui::MenuItem sameSizeItem{sizeMenu, jp("全てを同じサイズ(&A)"), {'A', {.ctrl = true}}};
    ui::MenuItem sameWidthItem{sizeMenu, jp("全ての幅を合わせる(&O)"), {'O', {.ctrl = true}}};
    ui::MenuItem sameHeightItem{sizeMenu, jp("全ての高さを合わせる(&G)"), {'G', {.ctrl = true}}};
    ui::MenuItem arrangeMenu{noteMenu, jp("付箋の整列(&P)")};
    ui::MenuItem widthInColumnsItem{
        arrangeMenu, jp("横幅だけ揃えて縦詰め(&W)"), {'W', {.alt = true}}};
    ui::MenuItem heightInRowsItem{
        arrangeMenu, jp("高さだけ揃えて横詰め(&T)"), {'T', {.alt = true}}};
    ui::MenuItem sizeInColumnsItem{
        arrangeMenu, jp("サイズを揃えて縦詰め(&V)"), {'V', {.alt = true}}};
    ui::MenuItem sizeInRowsItem{arrangeMenu, jp("サイズを揃えて横詰め(&A)"), {'A', {.alt = true}}};
    ui::MenuItem colourMenu{noteMenu, jp("付箋色変更(&L)")};
    // Between "付箋色" and "No." stands one ideographic space.
    ui::MenuItem colour1Item{colourMenu, jp("付箋色\u3000No.1")};
    ui::MenuItem colour2Item{colourMenu, jp("付箋色\u3000No.2")};
    ui::MenuItem colour3Item{colourMenu, jp("付箋色\u3000No.3")};
    ui::MenuItem colour4Item{colourMenu, jp("付箋色\u3000No.4")};
    ui::MenuItem templateMenu{noteMenu, jp("テンプレート選択(&T)")};
    ui::MenuItem releaseTemplateItem{
        templateMenu, jp("テンプレート解除(&R)"), {ui::keys::Delete, {.shift = true}}};
    ui::MenuItem templateSeparator{templateMenu, "-"};
    ui::MenuItem template1Item{templateMenu, jp("テンプレート１"), {ui::keys::F1, {.shift = true}}};
    ui::MenuItem template2Item{
        templateMenu, jp("テンプレート２"), {ui::keys::F1 + 1, {.shift = true}}};
    ui::MenuItem template3Item{
        templateMenu, jp("テンプレート３"), {ui::keys::F1 + 2, {.shift = true}}};
    ui::MenuItem template4Item{
        templateMenu, jp("テンプレート４"), {ui::keys::F1 + 3, {.shift = true}}};
    ui::MenuItem template5Item{
        templateMenu, jp("テンプレート５"), {ui::keys::F1 + 4, {.shift = true}}};

    // The desk's commands; the desk sets it when it pastes the note (none: the commands
    // that need it do nothing).
    DeskCommands* Commands = nullptr;

    // Brings the text and the picture to the disk shortly after they changed, so that a
    // run that ends without its shutdown loses at most the last second of typing
    // (NoteWindowAutosave.cpp). Runs only while there is something to write or to hear back.
    ui::Timer AutosaveTimer{*this};
    static constexpr int kAutosaveInterval = 1000;

    // ---- state
    std::int16_t NoteNo = 0;
    std::int32_t SetColor1 = 0, SetColor2 = 0, SetColor3 = 0, SetColor4 = 0;
    std::int16_t ColorSet = 0;
    OptionValues Options;  // the settings copy
    std::string DataDir, ProgDir;
    zelpa::NoteRow NoteRow;  // the own copy of this note's row
    std::int16_t TextViewWidth = 0, TextViewHeight = 0;
    zelpa::TemplateTable TemplateTable{};
    bool Dragging = false;
    notelayout::DragStart Drag;
    std::int16_t HintPopup = 0;

    // ---- handlers
    void windowCreate();
    void windowShow();
    void windowActivate();
    void windowResize();  // the layout pass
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
    void AutosaveTimerTimer();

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

    // Sizes: S, M, L, and the commands over all pasted notes.
    void smallSizeItemClick() { standardSize(notesizes::SizeMark::Small); }
    void mediumSizeItemClick() { standardSize(notesizes::SizeMark::Medium); }
    void largeSizeItemClick() { standardSize(notesizes::SizeMark::Large); }
    void sameSizeItemClick();
    void sameWidthItemClick();
    void sameHeightItemClick();
    // The arrangements: equalize, then tile from the first note of the order.
    void widthInColumnsItemClick();  // the same width, in columns
    void heightInRowsItemClick();    // the same height, in rows
    void sizeInColumnsItemClick();   // the same size, in columns
    void sizeInRowsItemClick();      // the same size, in rows
    // This note's part of a command over all pasted notes: fit to picture and the
    // template are released, the size is set and the command's item checked.
    void takeCommonSize(const notesizes::CommonSize& size);
    // The size item of the mark.
    ui::MenuItem& sizeItem(notesizes::SizeMark mark);

    // ---- published operations
    void setTextColours();
    // Reads the template file the desk names into the own table; a file that cannot be
    // read is reported and the table keeps what it held.
    void readTemplates();
    // Applies the template whose number the template label shows.
    void applyLabelledTemplate();
    // The window's size and the column and text areas for a template, and the note
    // colour the template gives; the layout pass and the desk's re-apply both use it.
    void layOutTemplate(const Template& tpl);
    // Paints the panel, the text area and the template column in one colour.
    void paintNote(ui::Colour colour);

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
    void layoutPass();
    void makeCurrent();
    void refreshSettings();
    // The colours of the current set, from the desk.
    void refreshColours();
    void setViewHint(bool picture);
    // The names a screen reader says for the note and its text area.
    void nameForReaders();
    void pressed(int downX, int downY);
    void buttonUp(ui::MouseButton button);
    void standardSize(notesizes::SizeMark mark);
    void checkSizeItem(notesizes::SizeMark mark);
    void storeRow();
    void removePictureFile();
    enum class View { Text, Picture };
    void setView(View view);
    bool closeOrStayPasted();
    // The text or the picture changed: it is written within the autosave interval.
    enum class Changed { Text, Picture };
    void autosaveSoon(Changed what);
    // No autosave is waiting any more (the note closed and wrote its files itself).
    void stopAutosave();
    std::string workFilePath() const;
    std::string pictureFilePath() const;

    DeskCore& desk_;
    NoteIcons icons_;
    bool layoutRunning_ = false;
    bool layoutAgain_ = false;
    bool textToAutosave_ = false;
    bool pictureToAutosave_ = false;
    // Writes asked for whose outcome is not known yet.
    bool autosaveAsked_ = false;
    // A failed autosave is told once, until one succeeds again.
    bool autosaveFailureTold_ = false;
};

}  // namespace zelpa
