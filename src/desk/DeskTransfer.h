#pragma once

#include "exchange/TransferDialog.h"

namespace zelpa {

class DeskWindow;

// The desk's side of the data transfer: its notes on the screen and its reload.
class DeskTransfer : public TransferDesk {
public:
    explicit DeskTransfer(DeskWindow& desk) : desk_(desk) {}
    void saveNotesOnScreen() override;
    void reloadAfterTakeIn(bool indexTakenIn) override;

private:
    DeskWindow& desk_;
};

}  // namespace zelpa
