#pragma once

#include <cstdint>

#include "platform/ui/Form.h"
#include "store/DeskCore.h"
#include "store/NoteTable.h"

namespace zelpa {

// How a note reaches its row in the desk's store: through the current note, which it
// makes itself before it writes.
class NoteRowWriter {
public:
    NoteRowWriter(const ui::Form& window, DeskCore& desk, zelpa::NoteRow& row,
                  const std::int16_t& number)
        : window_(window), desk_(desk), NoteRow(row), NoteNo(number) {}

    // The desk's current note is this one.
    void makeCurrent();
    // The window's place and size into the own row, which then goes to the store as the
    // current note's.
    void storeRow();

private:
    const ui::Form& window_;
    DeskCore& desk_;
    zelpa::NoteRow& NoteRow;
    const std::int16_t& NoteNo;
};

}  // namespace zelpa
