#pragma once

#include "exchange/Tran.h"

namespace zelpa {

class TForm2;

// The desk's side of the data transfer: its notes on the screen and its reload.
class DeskTransfer : public TransferDesk {
public:
    explicit DeskTransfer(TForm2& desk) : desk_(desk) {}
    void saveNotesOnScreen() override;
    void reloadAfterTakeIn(bool indexTakenIn) override;

private:
    TForm2& desk_;
};

}  // namespace zelpa
