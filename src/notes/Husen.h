#pragma once

#include <cstdint>
#include <string>

#include "desk/DeskCore.h"
#include "desk/NoteTable.h"
#include "notes/NoteLayout.h"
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

    ui::PopupMenu PopupMenu1{*this};
    ui::MenuItem KK1{PopupMenu1, jp("画面キャプチャソフト起動(&K)"), {'K', {.ctrl = true}}};
    ui::MenuItem KON1{PopupMenu1, jp("日本語 OFF→ON(&W)"), {'W', {.ctrl = true}}};
    ui::MenuItem KS1{PopupMenu1, jp("付箋サイズ変更(&S)")};
    ui::MenuItem N2{KS1, jp("Ｓサイズ(&S)"), {'S', {.ctrl = true}}};
    ui::MenuItem K6{KS1, jp("Ｍサイズ(&M)"), {'M', {.ctrl = true}}};
    ui::MenuItem N3{KS1, jp("Ｌサイズ(&L)"), {'L', {.ctrl = true}}};
    ui::MenuItem N8{KS1, "-"};
    ui::MenuItem N7{KS1, jp("画像に合わせる(&J)"), {'J', {.ctrl = true}}};
    ui::MenuItem K9{PopupMenu1, jp("テンプレート選択(&T)")};
    ui::MenuItem KR1{K9, jp("テンプレート解除(&R)"), {ui::keys::Delete, {.shift = true}}};
    ui::MenuItem N5{K9, "-"};
    ui::MenuItem K10{K9, jp("テンプレート１"), {ui::keys::F1, {.shift = true}}};
    ui::MenuItem K11{K9, jp("テンプレート２"), {ui::keys::F1 + 1, {.shift = true}}};
    ui::MenuItem K12{K9, jp("テンプレート３"), {ui::keys::F1 + 2, {.shift = true}}};
    ui::MenuItem K13{K9, jp("テンプレート４"), {ui::keys::F1 + 3, {.shift = true}}};
    ui::MenuItem K14{K9, jp("テンプレート５"), {ui::keys::F1 + 4, {.shift = true}}};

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

    // ---- published operations
    void TXT_COL();
    // Reads the template file the desk names into the own table; a file that cannot be
    // read is reported and the table keeps what it held.
    void GET_TP();
    // Applies the template whose number the template label shows.
    void LOD_TP();

    // The template number the template label shows (0 when it shows no number 0 to 5).
    int templateLabelNumber() const;
    bool pictureView() const { return NoteRow.NoteShowImage == 1; }

private:
    void layoutPass();
    void makeCurrent();
    void refreshSettings();
    void setViewHint(bool picture);
    void pressed(int downX, int downY);

    DeskCore& desk_;
    NoteIcons icons_;
    bool layoutRunning_ = false;
    bool layoutAgain_ = false;
};

}  // namespace zelpa
