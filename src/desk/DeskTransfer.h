#pragma once

#include "exchange/TransferDialog.h"

namespace zelpa {

class DeskForDialogs;

// The desk's side of the data transfer: its notes on the screen and its reload.
class DeskTransfer : public TransferDesk {
public:
    explicit DeskTransfer(DeskForDialogs& desk) : desk_(desk) {}
    void saveNotesOnScreen() override;
    void reloadAfterTakeIn(bool indexTakenIn) override;

private:
    DeskForDialogs& desk_;
};

}  // namespace zelpa
