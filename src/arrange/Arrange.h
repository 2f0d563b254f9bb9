#pragma once

#include <array>
#include <cstdint>

#include "arrange/ArrangeToolbar.h"
#include "arrange/Sorting.h"
#include "arrange/Tiling.h"
#include "notes/NoteSizes.h"
#include "notes/NoteWindow.h"
#include "store/DeskCore.h"

namespace zelpa {

// The desk's note windows by note number, beside its table.
using NoteWindows = std::array<NoteWindow*, kNoteRows>;

namespace arrange {

// Every pasted note takes the width, the height or both of `size`: fit to picture is
// switched off, the template released, and the command's size item checked. The one
// walk of "all the same size", "all the same width" and "all the same height".
void giveCommonSize(NoteRows& rows, const NoteWindows& windows, const notesizes::CommonSize& size);

}  // namespace arrange

// The desk's routines that put the pasted notes in order beside the arrange toolbar:
// the sort order, the equalizing and the tiling in rows or columns. They work on the
// desk's table and note windows and keep their values in the settings file.
class Arranger : public TileCommands {
public:
    Arranger(DeskCore& core, NoteWindows& windows, ArrangeToolbar& bar);
    ~Arranger() override;
    Arranger(const Arranger&) = delete;
    Arranger& operator=(const Arranger&) = delete;

    arrange::SortOrder SortOrder{};
    std::int16_t ToolBarX = 0, ToolBarY = 0, SortMode = 0;

    void PRE(std::int16_t kind);
    void EqualizeWidths(std::int16_t width) override;
    void EqualizeHeights(std::int16_t height) override;
    void TileInRows(std::int16_t rowHeight, std::int16_t start) override;
    void TileInColumns(std::int16_t columnWidth, std::int16_t start) override;
    // The toolbar's part of a note closing: the toolbar goes with the last note, and
    // while it is shown the remaining notes are tiled again.
    void noteClosed();
    // The program ends: the toolbar is closed and hidden whatever happens.
    void hideToolbar();

    ArrangeToolbar& bar() { return bar_; }

private:
    void tile(arrange::Direction direction, std::int16_t step, std::int16_t start);
    std::string iniPath() const;

    DeskCore& core_;
    NoteWindows& windows_;
    ArrangeToolbar& bar_;
};

}  // namespace zelpa
