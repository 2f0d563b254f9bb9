#pragma once

#include <cstdint>
#include <string>

#include "platform/text/Cp932.h"
#include "platform/ui/CaptionPanel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The routines over all pasted notes the toolbar runs after a move or resize, a scroll
// or a sort button; the desk's arranger carries them out.
class TileCommands {
public:
    virtual ~TileCommands() = default;
    virtual void EqualizeWidths(std::int16_t width) = 0;
    virtual void EqualizeHeights(std::int16_t height) = 0;
    virtual void TileInRows(std::int16_t rowHeight, std::int16_t start) = 0;
    virtual void TileInColumns(std::int16_t columnWidth, std::int16_t start) = 0;
};

// The arrange toolbar: a small borderless window beside the tiled notes, horizontal with
// the notes in rows below it or vertical with them in columns to its right. It carries
// the four sort buttons, the button that removes it, the scroll bar that chooses the
// first note tiled, the first note's number and the count of pasted notes, and a click
// area on its grip that folds it to a thin strip. Dragging it moves it (or, at its ends,
// resizes it), and every move, resize, scroll or sort tiles the notes again.
class ArrangeToolbar : public ui::Form {
public:
    ArrangeToolbar(ui::Toolkit& toolkit, DeskCore& desk);

    ui::Panel barPanel{this};
    ui::Image horizontalGrip{&barPanel};  // the horizontal grip
    ui::Image verticalGrip{&barPanel};    // the vertical grip
    ui::SpeedButton ascendingButton{&barPanel};
    ui::SpeedButton descendingButton{&barPanel};
    ui::SpeedButton byColourButton{&barPanel};
    ui::SpeedButton keywordFirstButton{&barPanel};
    ui::SpeedButton removeButton{&barPanel};
    ui::ScrollBar startScroll{&barPanel};
    ui::CaptionPanel firstNotePanel{&barPanel};  // the first note placed
    ui::CaptionPanel countPanel{&barPanel};      // the count of pasted notes
    ui::Image foldArea{&barPanel};               // the fold area over the grip

    // The tiling; the desk sets it when it takes the toolbar.
    TileCommands* Tiling = nullptr;
    // The keyword dialog keywordFirstButton shows first; the program block sets it.
    ui::Form* keywordDialog = nullptr;

    bool horizontal() const { return horizontalGrip.visible(); }
    bool vertical() const { return verticalGrip.visible(); }
    bool folded() const;
    static constexpr int kThickness = 31;
    static constexpr int kFoldedThickness = 6;

    // The two layouts the tiling runs; both end with the toolbar at (x, y).
    void horizontalLayout(std::int16_t x, std::int16_t y);
    void verticalLayout(std::int16_t x, std::int16_t y);
    // The sort button of a kind (0 to 3), or nullptr.
    ui::SpeedButton* sortButton(int kind);

    // ---- handlers
    void windowShow();
    void windowCloseQuery(bool& canClose);
    void foldAreaClick();  // folding
    void startScrollChange();
    void removeButtonClick();
    void sortButtonClick(int kind);  // ascendingButtonClick to keywordFirstButtonClick
    void ascendingButtonClick() { sortButtonClick(0); }
    void descendingButtonClick() { sortButtonClick(1); }
    void byColourButtonClick() { sortButtonClick(2); }
    void keywordFirstButtonClick() { sortButtonClick(3); }
    // Mouse on barPanel, horizontalGrip and verticalGrip, in toolbar coordinates.
    void barMouseDown(int x, int y);
    void barMouseMove(int x, int y);
    void barMouseUp();
    void refit();  // the re-fit after a drag

    // ---- state
    struct Drag {
        std::int16_t active = 0;
        std::int16_t pressX = 0, pressY = 0;
        std::int16_t pressWidth = 0, pressHeight = 0;
        std::int16_t left = 0, top = 0, width = 0, height = 0;
    } Drag;
    std::int16_t RowHeight = 0;    // "Sort Height"
    std::int16_t ColumnWidth = 0;  // "Sort Width"
    std::int16_t SortKind = 0;     // "Sort"
    std::int16_t StartPosition = 1;
    std::int16_t NotesOnScreen = 0;
    std::string IniPath;

private:
    void buildIniPath();
    std::int16_t readInt(const char* key, std::int16_t def) const;
    void writeInt(const char* key, int value);
    void setScrollRange(int cardsPerLine);
    void pressSortButton();
    void showButtons(bool v);
    void setPanelBorder(bool single);
    void tileAgain(std::int16_t start);

    DeskCore& desk_;
};

}  // namespace zelpa
