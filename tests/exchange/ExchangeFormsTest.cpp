// The send and data-transfer dialogs' controls as laid out when they are created,
// compared with a reviewed text under tests/data/forms/.
#include <gtest/gtest.h>

#include "exchange/SendDialog.h"
#include "exchange/TransferDialog.h"
#include "platform/headless/HeadlessToolkit.h"
#include "store/DeskCore.h"
#include "support/FormDump.h"

namespace zelpa {
namespace {

struct NoDesk : TransferDesk {
    void saveNotesOnScreen() override {}
    void reloadAfterTakeIn(bool) override {}
};

TEST(ExchangeForms, MatchTheReviewedLayouts) {
    headless::HeadlessToolkit toolkit;
    DeskCore core{toolkit.sys};
    ui::Form deskForm{toolkit};
    ui::Timer timer{deskForm};
    NoDesk notes;
    const SendDialog send(toolkit, core, timer);
    test::expectFormMatches(send, "SendDialog");
    const TransferDialog transfer(toolkit, core, timer, notes);
    test::expectFormMatches(transfer, "TransferDialog");
}

}  // namespace
}  // namespace zelpa
