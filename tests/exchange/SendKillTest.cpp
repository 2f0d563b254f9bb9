// A sender killed at each step of a send leaves nothing in the destination that its
// program takes for a note: what the clean-up of dead writers' files finds there goes,
// and a note whose command file was placed stays whole.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/SendNote.h"
#include "platform/files/FaultSeam.h"
#include "platform/files/StaleTemporaries.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::namesIn;

struct KillCase {
    std::string name;
    std::string killedAt;  // the name being given when the sender dies
};

class SenderKilled : public ::testing::TestWithParam<KillCase> {};

TEST_P(SenderKilled, LeavesNothingTheCleanUpDoesNotTakeBack) {
    test::TempDir own, destination;
    test::writeFile(own.file("ZEL_7.TMP"), "text\r\n");
    test::writeFile(own.file("IMA_7.BMP"), test::bitmapHeader(2, 2, "pic"));
    const std::string killedAt = destination.file(GetParam().killedAt);
    const pid_t child = ::fork();
    if (child == 0) {
        files::testing::setFaultHook([&](files::FileOp op, std::string_view path) {
            if (op == files::FileOp::Rename && path == killedAt) ::_exit(9);  // as a kill
            return 0;
        });
        sending::sendOnce(
            destination.path(), 7,
            {.text = own.file("ZEL_7.TMP"), .picture = own.file("IMA_7.BMP"), .row = {}}, {});
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9) << "the sender was not killed there";
    EXPECT_FALSE(namesIn(destination.path()).empty()) << "the kill left nothing to clean";

    files::removeStaleTemporaryFiles(destination.path());
    EXPECT_EQ(namesIn(destination.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Steps, SenderKilled,
                         ::testing::Values(KillCase{"BeforeTheTextHasItsName", "ZEL_7.TMP"},
                                           KillCase{"BeforeThePictureHasItsName", "IMA_7.BMP"},
                                           KillCase{"BeforeTheCommandFileHasItsName",
                                                    "COM_EXEC.DAT"}),
                         test::CaseName());

TEST(SenderKilledAfterItsCommandFile, LeavesTheWholeNoteForTheReceiver) {
    // The command file has its name; the text's and picture's second names, still there
    // when the sender died, go, and the note's files stay.
    test::TempDir destination;
    test::writeFile(destination.file("ZEL_7.TMP"), "text\r\n");
    test::writeFile(destination.file("IMA_7.BMP"), "picture");
    test::writeFile(destination.file("COM_EXEC.DAT"), "7\r\n");
    std::filesystem::create_hard_link(destination.file("ZEL_7.TMP"),
                                      destination.file(".ZEL_7.TMP.zelpa-Ab12Cd"));
    std::filesystem::create_hard_link(destination.file("IMA_7.BMP"),
                                      destination.file(".IMA_7.BMP.zelpa-Ab12Cd"));
    // Another dead sender's group, cut short, under another mark.
    test::writeFile(destination.file(".COM_EXEC.DAT.zelpa-Zz99Yy"), "8\r\n");

    files::removeStaleTemporaryFiles(destination.path());
    EXPECT_EQ(namesIn(destination.path()),
              (std::vector<std::string>{"COM_EXEC.DAT", "IMA_7.BMP", "ZEL_7.TMP"}));
    EXPECT_EQ(test::readFile(destination.file("ZEL_7.TMP")), "text\r\n");
}

TEST(SenderKilledBeforeItsCommandFile, LeavesANameTheReceiverRewroteSinceAlone) {
    test::TempDir destination;
    test::writeFile(destination.file("ZEL_7.TMP"), "sent\r\n");
    std::filesystem::create_hard_link(destination.file("ZEL_7.TMP"),
                                      destination.file(".ZEL_7.TMP.zelpa-Ab12Cd"));
    test::writeFile(destination.file(".COM_EXEC.DAT.zelpa-Ab12Cd"), "7\r\n");
    // The name now holds another file (the destination's own note, written anew).
    std::filesystem::remove(destination.file("ZEL_7.TMP"));
    test::writeFile(destination.file("ZEL_7.TMP"), "typed there\r\n");

    files::removeStaleTemporaryFiles(destination.path());
    EXPECT_EQ(namesIn(destination.path()), std::vector<std::string>{"ZEL_7.TMP"});
    EXPECT_EQ(test::readFile(destination.file("ZEL_7.TMP")), "typed there\r\n");
}

}  // namespace
}  // namespace zelpa
