#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "store/DeskCore.h"
#include "store/NoteTable.h"
#include "notes/NoteLayout.h"
#include "notes/NoteSizes.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Toolkit.h"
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
    // A note has closed (after the store's NOTE_OFF): the arrange toolbar follows.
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
class TForm1 : public ui::Form {
public:
    TForm1(ui::Toolkit& toolkit, DeskCore& desk, const NoteIcons& icons);

    ui::Panel Panel1{this};
    ui::Bevel Bevel1{&Panel1};
    ui::Label Label1{&Panel1};  // the note number
    ui::Label Label2{&Panel1};  // the template number; a click cycles it
    ui::Image Image2{&Panel1};  // the view indicator
    ui::Image Image1{&Panel1};  // the note's picture, shown in picture view only
    ui::Memo Memo1{&Panel1};    // the note text
    ui::Memo Memo2{&Panel1};    // the template column

    // The note menu, in its order.
    ui::PopupMenu PopupMenu1{*this};
    ui::MenuItem K1{PopupMenu1, jp("付箋を貼る(&N)"), {'N', {.ctrl = true}}};
    ui::MenuItem KB3{PopupMenu1, jp("番号を指定して貼る(&B)"), {'B', {.ctrl = true}}};
    ui::MenuItem K8{PopupMenu1, "-"};
    ui::MenuItem K2{PopupMenu1, jp("付箋を剥がす(&U)"), {'U', {.ctrl = true}}};
    ui::MenuItem K3{PopupMenu1, jp("付箋内容消去(&R)"), {'R', {.ctrl = true}}};
    ui::MenuItem KX4{PopupMenu1, jp("付箋を破棄する(&Y)"), {'Y', {.ctrl = true}}};
    ui::MenuItem N9{PopupMenu1, "-"};
    ui::MenuItem N1{PopupMenu1, jp("コピー(&C)"), {'C', {.ctrl = true}}};
    ui::MenuItem K4{PopupMenu1, jp("ペースト(&V)"), {'V', {.ctrl = true}}};
    ui::MenuItem KX2{PopupMenu1, "-"};
    ui::MenuItem K15{PopupMenu1, jp("付箋データ送信(&F)"), {'F', {.ctrl = true}}};
    ui::MenuItem KB2{PopupMenu1, jp("データ編集ソフト起動(&E)"), {'E', {.ctrl = true}}};
    ui::MenuItem KK1{PopupMenu1, jp("画面キャプチャソフト起動(&K)"), {'K', {.ctrl = true}}};
    // A separator that owns Ctrl+X, so that the key goes down to no command; the text
    // area's key-up commands cut with it.
    ui::MenuItem KX3{PopupMenu1, "-", {'X', {.ctrl = true}}};
    ui::MenuItem KON1{PopupMenu1, jp("日本語 OFF→ON(&W)"), {'W', {.ctrl = true}}};
    ui::MenuItem K5{PopupMenu1, "-"};
    ui::MenuItem KS1{PopupMenu1, jp("付箋サイズ変更(&S)")};
    ui::MenuItem N2{KS1, jp("Ｓサイズ(&S)"), {'S', {.ctrl = true}}};
    ui::MenuItem K6{KS1, jp("Ｍサイズ(&M)"), {'M', {.ctrl = true}}};
    ui::MenuItem N3{KS1, jp("Ｌサイズ(&L)"), {'L', {.ctrl = true}}};
    ui::MenuItem N8{KS1, "-"};
    ui::MenuItem N7{KS1, jp("画像に合わせる(&J)"), {'J', {.ctrl = true}}};
    ui::MenuItem N6{KS1, "-"};
    ui::MenuItem K7{KS1, jp("全てを同じサイズ(&A)"), {'A', {.ctrl = true}}};
    ui::MenuItem KW2{KS1, jp("全ての幅を合わせる(&O)"), {'O', {.ctrl = true}}};
    ui::MenuItem KG1{KS1, jp("全ての高さを合わせる(&G)"), {'G', {.ctrl = true}}};
    ui::MenuItem KS2{PopupMenu1, jp("付箋の整列(&P)")};
    ui::MenuItem KW1{KS2, jp("横幅だけ揃えて縦詰め(&W)"), {'W', {.alt = true}}};
    ui::MenuItem KH1{KS2, jp("高さだけ揃えて横詰め(&T)"), {'T', {.alt = true}}};
    ui::MenuItem KA2{KS2, jp("サイズを揃えて縦詰め(&V)"), {'V', {.alt = true}}};
    ui::MenuItem KV1{KS2, jp("サイズを揃えて横詰め(&A)"), {'A', {.alt = true}}};
    ui::MenuItem KL1{PopupMenu1, jp("付箋色変更(&L)")};
    // Between "付箋色" and "No." stands one ideographic space.
    ui::MenuItem KU1{KL1, jp("付箋色\u3000No.1")};
    ui::MenuItem KX1{KL1, jp("付箋色\u3000No.2")};
    ui::MenuItem KB1{KL1, jp("付箋色\u3000No.3")};
    ui::MenuItem N4{KL1, jp("付箋色\u3000No.4")};
    ui::MenuItem K9{PopupMenu1, jp("テンプレート選択(&T)")};
    ui::MenuItem KR1{K9, jp("テンプレート解除(&R)"), {ui::keys::Delete, {.shift = true}}};
    ui::MenuItem N5{K9, "-"};
    ui::MenuItem K10{K9, jp("テンプレート１"), {ui::keys::F1, {.shift = true}}};
    ui::MenuItem K11{K9, jp("テンプレート２"), {ui::keys::F1 + 1, {.shift = true}}};
    ui::MenuItem K12{K9, jp("テンプレート３"), {ui::keys::F1 + 2, {.shift = true}}};
    ui::MenuItem K13{K9, jp("テンプレート４"), {ui::keys::F1 + 3, {.shift = true}}};
    ui::MenuItem K14{K9, jp("テンプレート５"), {ui::keys::F1 + 4, {.shift = true}}};

    // The desk's commands; the desk sets it when it pastes the note (none: the commands
    // that need it do nothing).
    DeskCommands* Commands = nullptr;

    // Brings the text and the picture to the disk shortly after they changed, so that a
    // run that ends without its shutdown loses at most the last second of typing
    // (HusenAutosave.cpp). Runs only while there is something to write or to hear back.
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
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormResize();  // the layout pass
    void Panel1Resize();
    void FormCloseQuery(bool& canClose);
    void FormClose(ui::CloseAction& action);
    void Panel1MouseDown(ui::MouseButton button, ui::Shift shift, int x, int y);
    void Label1MouseDown(ui::MouseButton button, ui::Shift shift, int x, int y);
    void Image2MouseDown(ui::MouseButton button, ui::Shift shift, int x, int y);
    void Panel1MouseMove(ui::Shift shift, int x, int y);
    void Panel1MouseUp(ui::MouseButton button, ui::Shift shift, int x, int y);
    void Memo1MouseUp(ui::MouseButton button, ui::Shift shift, int x, int y);
    void Image1MouseMove(ui::Shift shift, int x, int y);
    void Image1Click();
    void Panel1DblClick();  // the view switch
    void Label2Click();
    // Template 1 to 5 (K10 to K14), and the release of the template (KR1).
    void chooseTemplate(int n);
    void KR1Click();
    void N7Click();
    void KON1Click();
    void AutosaveTimerTimer();

    // The menu and its commands.
    void PopupMenu1Popup();
    void K1Click();   // paste new
    void KB3Click();  // paste by number
    void K2Click();   // peel
    void K3Click();   // clear contents
    void KX4Click();  // discard
    void N1Click();   // copy
    void K4Click();   // paste
    void KB2Click();  // the editor on the text or the picture
    void KK1Click();  // the screen-capture program
    void K15Click();  // send the note
    void Image1DblClick();
    // The key commands, on the key's release in the text area.
    void Memo1KeyUp(std::uint16_t key, ui::Shift shift);
    void KU1Click() { chooseColour(1); }
    void KX1Click() { chooseColour(2); }
    void KB1Click() { chooseColour(3); }
    void N4Click() { chooseColour(4); }
    // Colour c (1 to 4) of the current colour set.
    void chooseColour(int c);

    // Sizes: S, M, L, and the commands over all pasted notes.
    void N2Click() { standardSize(notesizes::SizeMark::Small); }
    void K6Click() { standardSize(notesizes::SizeMark::Medium); }
    void N3Click() { standardSize(notesizes::SizeMark::Large); }
    void K7Click();
    void KW2Click();
    void KG1Click();
    // The arrangements: equalize, then tile from the first note of the order.
    void KW1Click();  // the same width, in columns
    void KH1Click();  // the same height, in rows
    void KA2Click();  // the same size, in columns
    void KV1Click();  // the same size, in rows
    // This note's part of a command over all pasted notes: fit to picture and the
    // template are released, the size is set and the command's item checked.
    void takeCommonSize(const notesizes::CommonSize& size);
    // The size item of the mark.
    ui::MenuItem& sizeItem(notesizes::SizeMark mark);

    // ---- published operations
    void TXT_COL();
    // Reads the template file the desk names into the own table; a file that cannot be
    // read is reported and the table keeps what it held.
    void GET_TP();
    // Applies the template whose number the template label shows.
    void LOD_TP();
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
