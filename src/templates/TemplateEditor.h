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
class TemplateEditor : public ui::Form {
public:
    TemplateEditor(ui::Toolkit& toolkit, DeskCore& desk);

    ui::Bevel menuEdge{this};
    ui::Shape sizeOutline{this};  // the new outline while the size handle is dragged
    ui::Panel previewNote{this};  // the preview note
    ui::Bevel stripEdge{&previewNote};
    ui::Label numberLabel{&previewNote};    // the note number
    ui::Label templateLabel{&previewNote};  // the template number
    ui::Memo textArea{&previewNote};        // the note's text field: no input here
    ui::Memo templateColumn{&previewNote};  // the template column, edited here
    ui::Panel columnHandle{this};           // the column-width handle
    ui::Panel sizeHandle{this};             // the note-size handle
    ui::TabSet templateTabs{this};
    ui::Panel statusBar{this};  // the status bar
    ui::Bevel statusEdge{&statusBar};
    ui::Panel fileNamePanel{&statusBar};  // the file name
    ui::Panel sizesPanel{&statusBar};     // the sizes
    ui::Panel fontPanel{&statusBar};      // the font

    ui::MainMenu menuBar{*this};
    ui::MenuItem fileMenu{menuBar, ""};
    ui::MenuItem newSetItem{fileMenu, "", {'N', {.ctrl = true}}};
    ui::MenuItem loadItem{fileMenu, "", {'L', {.ctrl = true}}};
    ui::MenuItem loadSeparator{fileMenu, "-"};
    ui::MenuItem saveAsItem{fileMenu, "", {'S', {.ctrl = true}}};
    ui::MenuItem saveItem{fileMenu, "", {'O', {.ctrl = true}}};
    ui::MenuItem saveSeparator{fileMenu, "-"};
    ui::MenuItem deleteFileItem{fileMenu, ""};
    ui::MenuItem deleteFileSeparator{fileMenu, "-"};
    ui::MenuItem quitItem{fileMenu, "", {'Q', {.ctrl = true}}};
    ui::MenuItem editMenu{menuBar, ""};
    ui::MenuItem copyItem{editMenu, "", {'C', {.ctrl = true}}};
    ui::MenuItem pasteItem{editMenu, "", {'V', {.ctrl = true}}};
    ui::MenuItem cutItem{editMenu, "", {'X', {.ctrl = true}}};
    ui::MenuItem deleteTemplateItem{editMenu, "", {'R', {.ctrl = true}}};
    ui::MenuItem editSeparator{editMenu, "-"};
    ui::MenuItem renameTemplateItem{editMenu, ""};
    ui::MenuItem colourMenu{menuBar, ""};
    ui::MenuItem colour1Item{colourMenu, "", {ui::keys::F1, {.shift = true}}};
    ui::MenuItem colour2Item{colourMenu, "", {ui::keys::F1 + 1, {.shift = true}}};
    ui::MenuItem colour3Item{colourMenu, "", {ui::keys::F1 + 2, {.shift = true}}};
    ui::MenuItem colour4Item{colourMenu, "", {ui::keys::F1 + 3, {.shift = true}}};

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
    void windowShow();
    void windowResize();
    void windowCloseQuery(bool& canClose);
    void templateTabsClick();
    void columnHandleMouseDown(ui::MouseButton, ui::Shift, int x, int y);
    void columnHandleMouseMove(ui::Shift, int x, int y);
    void columnHandleMouseUp(ui::MouseButton, ui::Shift, int x, int y);
    void sizeHandleMouseDown(ui::MouseButton, ui::Shift, int x, int y);
    void sizeHandleMouseMove(ui::Shift, int x, int y);
    void sizeHandleMouseUp(ui::MouseButton, ui::Shift, int x, int y);
    void newSetItemClick();      // new set
    void loadItemClick();        // load
    void saveAsItemClick();      // save as
    void saveItemClick();        // save
    void deleteFileItemClick();  // delete a file
    void quitItemClick() { close(); }
    void copyItemClick() { templateColumn.copyToClipboard(); }
    void pasteItemClick() { templateColumn.pasteFromClipboard(); }
    void cutItemClick() { templateColumn.cutToClipboard(); }
    void deleteTemplateItemClick();  // delete the current template
    void renameTemplateItemClick();  // rename the current template
    void colourCommand(int k);

    // ---- operations
    void readTemplates();
    // Writes the table to the file name; false when nothing was written.
    bool writeTemplates();
    // Writes the table to `path`, which becomes the file name once the file is written; a
    // write that fails keeps the file name it had, a refused set becomes untitled.
    bool writeTemplatesTo(const std::string& path);
    void layOutPreview();
    void fillPreview();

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
