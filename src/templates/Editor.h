#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TabSet.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"
#include "templates/TemplateFile.h"

namespace zelpa {

// The template editor: the five templates of a template file, one at a time on a
// life-size preview note, with a tab per template, a handle for the column's width, a
// handle for the note's size and a main menu of file, edit and colour commands. Created
// once at start-up and shown modally from the desk menu; when it closes it hands its
// file name to the desk as the template file.
class TForm4 : public ui::Form {
public:
    TForm4(ui::Toolkit& toolkit, DeskCore& desk);

    ui::Bevel Bevel2{this};
    ui::Shape Shape1{this};  // the new outline while the size handle is dragged
    ui::Panel Panel1{this};  // the preview note
    ui::Bevel Bevel1{&Panel1};
    ui::Label Label1{&Panel1};  // the note number
    ui::Label Label2{&Panel1};  // the template number
    ui::Memo Memo1{&Panel1};    // the note's text field: no input here
    ui::Memo Memo2{&Panel1};    // the template column, edited here
    ui::Panel Panel3{this};     // the column-width handle
    ui::Panel Panel7{this};     // the note-size handle
    ui::TabSet TabSet1{this};
    ui::Panel Panel2{this};  // the status bar
    ui::Bevel Bevel3{&Panel2};
    ui::Panel Panel4{&Panel2};  // the file name
    ui::Panel Panel6{&Panel2};  // the sizes
    ui::Panel Panel5{&Panel2};  // the font

    ui::MainMenu MainMenu1{*this};
    ui::MenuItem F1{MainMenu1, ""};
    ui::MenuItem KN1{F1, "", {'N', {.ctrl = true}}};
    ui::MenuItem KL1{F1, "", {'L', {.ctrl = true}}};
    ui::MenuItem N3{F1, "-"};
    ui::MenuItem KS1{F1, "", {'S', {.ctrl = true}}};
    ui::MenuItem KA2{F1, "", {'O', {.ctrl = true}}};
    ui::MenuItem N1{F1, "-"};
    ui::MenuItem KD1{F1, ""};
    ui::MenuItem N4{F1, "-"};
    ui::MenuItem KQ1{F1, "", {'Q', {.ctrl = true}}};
    ui::MenuItem KE1{MainMenu1, ""};
    ui::MenuItem KC1{KE1, "", {'C', {.ctrl = true}}};
    ui::MenuItem KP1{KE1, "", {'V', {.ctrl = true}}};
    ui::MenuItem KD2{KE1, "", {'X', {.ctrl = true}}};
    ui::MenuItem K4{KE1, "", {'R', {.ctrl = true}}};
    ui::MenuItem N5{KE1, "-"};
    ui::MenuItem K3{KE1, ""};
    ui::MenuItem KT1{MainMenu1, ""};
    ui::MenuItem KNo11{KT1, "", {ui::keys::F1, {.shift = true}}};
    ui::MenuItem KNo221{KT1, "", {ui::keys::F1 + 1, {.shift = true}}};
    ui::MenuItem KNo331{KT1, "", {ui::keys::F1 + 2, {.shift = true}}};
    ui::MenuItem KNo441{KT1, "", {ui::keys::F1 + 3, {.shift = true}}};

    // ---- state
    zelpa::TemplateTable TemplateTable{};
    std::string FileName;  // "無題" or empty: untitled
    int CurrentSlot = 1;
    std::string ProgDir;
    OptionValues Options;  // the desk's block, handed back with the file name on closing
    bool ColumnDragging = false;
    int GrabX = 0, GrabY = 0;

    // What lies between the form's bounds and its client area: the menu bar. The title
    // bar and the frame are the window manager's, outside the bounds.
    static constexpr int kTitleBarHeight = 0, kMenuBarHeight = ui::MainMenu::kHeight,
                         kFrameWidth = 0, kFrameHeight = 0;

    // ---- handlers
    void FormShow();
    void FormResize();
    void FormCloseQuery(bool& canClose);
    void TabSet1Click();
    void Panel3MouseDown(ui::MouseButton, ui::Shift, int x, int y);
    void Panel3MouseMove(ui::Shift, int x, int y);
    void Panel3MouseUp(ui::MouseButton, ui::Shift, int x, int y);
    void Panel7MouseDown(ui::MouseButton, ui::Shift, int x, int y);
    void Panel7MouseMove(ui::Shift, int x, int y);
    void Panel7MouseUp(ui::MouseButton, ui::Shift, int x, int y);
    void KN1Click();  // new set
    void KL1Click();  // load
    void KS1Click();  // save as
    void KA2Click();  // save
    void KD1Click();  // delete a file
    void KQ1Click() { close(); }
    void KC1Click() { Memo2.copyToClipboard(); }
    void KP1Click() { Memo2.pasteFromClipboard(); }
    void KD2Click() { Memo2.cutToClipboard(); }
    void K4Click();  // delete the current template
    void K3Click();  // rename the current template
    void colourCommand(int k);

    // ---- operations
    void GET_TP();
    // Writes the table to the file name; false when nothing was written.
    bool SET_TP();
    void MAKUP();
    void DAT_PUT();

    bool untitled() const;
    Template& slot(int n) { return TemplateTable[static_cast<std::size_t>(n)]; }

private:
    void storePreview();
    void refreshCaptions();
    void restSizeHandle();
    void showSizes(int colWidth, int width, int height);
    void heightRule();
    void afterLoad();
    ui::FileDialog fileDialog(std::string title) const;

    DeskCore& desk_;
    bool inHeightRule_ = false;
};

}  // namespace zelpa
