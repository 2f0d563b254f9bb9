/*
 * Announces prompts to a HeadlessSystem before raising them, and checks that the announced answer
 * comes back, that an unannounced prompt throws and that ending the program arrives as an
 * exception.
 */
#include "platform/headless/HeadlessSystem.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

TEST(HeadlessSystem, PromptsMustBeExpectedInOrderAndAreAnswered) {
    headless::HeadlessSystem system;
    system.expectMessage("確認", MessageResult::No);
    system.expectError("エラー");
    EXPECT_EQ(
        system.messageBox({sj("確認"), sj("題"), MessageButtons::YesNo, MessageIcon::Question}),
        MessageResult::No);
    system.reportError(sj("エラー"));
    EXPECT_TRUE(system.allPromptsShown());
    // The reported error adds no entry here: of the two prompts shown so far, only the message box
    // is recorded.
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_EQ(system.messages[0].title, sj("題"));
    EXPECT_THROW(
        system.messageBox({sj("誰も待っていない"), "", MessageButtons::Ok, MessageIcon::None}),
        headless::UnexpectedPrompt);
    system.expectMessage("別の文");
    EXPECT_THROW(system.reportError(sj("別の文")), headless::UnexpectedPrompt);  // wrong kind
}

TEST(HeadlessSystem, ExitIsSeenByTheTest) {
    headless::HeadlessSystem system;
    // Caught by hand because the exit code inside the exception is checked too.
    try {
        system.exitProgram(0);
    } catch (const headless::ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
        return;
    }
    FAIL();
}

}  // namespace
}  // namespace zelpa
