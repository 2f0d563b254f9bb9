// The send dialog driven through the toolkit model, on real files: the broadcast list,
// the destinations refused, the number-taken question and its restart, the free-space
// question, a command file the destination has not picked up, and what lands where.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/CommandFile.h"
#include "exchange/PlantedFiles.h"
#include "exchange/SendDialog.h"
#include "platform/files/FaultSeam.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::namesIn;
using test::sj;

const NoteRow kRow{.NoteX = 120,
                   .NoteY = -40,
                   .NoteW = 200,
                   .NoteH = 90,
                   .NotePasted = 1,
                   .NoteTemplate = 3,
                   .NoteIme = 1,
                   .NoteShowImage = 1,
                   .NoteColor = -16777201};

// Holds a desk with note 7 current, two possible destinations and the dialog under test. Tests
// queue the prompts they expect, run a script inside the modal dialog and then look at the
// directories, the beeps and the milliseconds slept.
class SendDialogTest : public ::testing::Test {
protected:
    // One directory serves as data and program directory, so COM_LIST.DAT and the note's own files
    // lie side by side in `own`.
    SendDialogTest() {
        core.desk.DataDir = own.path();
        core.desk.ProgDir = own.path();
        core.desk.CurrentNote = 7;
        core.NoteTable[7] = kRow;
        // Starts switched off at interval 0, so that a test can see the dialog turn it on with its
        // own interval.
        timer.setEnabled(false);
        timer.setInterval(0);
        // No real time passes. The requested milliseconds are summed in `slept`, and onSleep is
        // where a test lets something happen in the middle of a wait, such as the other desk
        // taking its command file.
        send.Sleep = [this](int ms) {
            // Counted before the hook runs, so a slice in which the hook ends the wait is still
            // included.
            slept += ms;
            if (onSleep) onSleep();
            return true;
        };
        // Besides giving the free space, this is a foothold inside a running send: the dialog asks
        // for the space after the text has gone in and before it writes the command file.
        send.FreeBytes = [this](const std::string&) {
            if (onFreeBytes) onFreeBytes();
            return freeBytes;
        };
    }
    void TearDown() override {
        // A prompt that was queued but not shown fails the test, so each expectation is also a
        // claim that the question was asked. The toolkit and the system calls keep separate
        // queues, and both are checked.
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }

    // Opens the dialog, runs `script` in it, and closes it with its close button. The
    // message dialogs queued with `expect` come after the showing itself.
    void withDialog(const std::function<void()>& script) {
        // The handler has to be queued before showModal, which runs it. Moving later_ into the
        // handler leaves the member empty, so a second withDialog in the same test does not expect
        // the first one's prompts again.
        toolkit.expectModal([&, later = std::move(later_)](ui::Form&) {
            for (const auto& [text, answer] : later) toolkit.expectDialog(text, answer);
            script();
            // Closing through the button is what makes the dialog write COM_LIST.DAT, which
            // several tests read afterwards.
            send.closeButton.press();
        });
        send.showModal();
    }
    // Has to be called before withDialog, which takes over the queue when it starts. Prompts are
    // expected in the order of the calls, and the default answer lets the send go on.
    void expect(const std::string& textUtf8, ui::ModalResult answer = ui::ModalResult::Ok) {
        later_.emplace_back(textUtf8, answer);
    }
    void choose(const std::string& dir) { send.directoryChooser.userChooseDirectory(dir); }
    // Writes the sender's own files for note 7. The text is code page 932 with a CRLF, 10 bytes in
    // all: four two-byte characters and the line end.
    void noteFiles(bool text = true, bool picture = true) {
        if (text) test::writeFile(own.file("ZEL_7.TMP"), sj("送る本文") + "\r\n");
        if (picture) test::writeFile(own.file("IMA_7.BMP"), test::bitmapHeader(4, 4, "pic"));
    }
    // Uses the program's own formatter, so a comparison with it proves which number was sent but
    // not the layout of the lines. The layout is spelled out literally in the test of the nine
    // lines.
    std::string command(int n) { return commandfile::format(static_cast<std::int16_t>(n), kRow); }

public:
    // Members are destroyed in reverse order, so the dialog goes before the toolkit, core and
    // timer it was built with, and the directories go last. They are public because the lambdas in
    // the RefusedCase table reach them from outside the class.
    test::TempDir own, a, b;
    headless::HeadlessToolkit toolkit;
    DeskCore core{toolkit.sys};
    ui::Form deskForm{toolkit};
    ui::Timer timer{deskForm};
    SendDialog send{toolkit, core, timer};
    int slept = 0;
    std::function<void()> onSleep, onFreeBytes;
    // The largest value, so that the question about free space stays away unless a test lowers it.
    std::uint64_t freeBytes = UINT64_MAX;
    std::vector<std::pair<std::string, ui::ModalResult>> later_;
};

// Follows the list through two showings: read from the file, edited, written at close, read again
// and finally emptied.
TEST_F(SendDialogTest, TheDialogItsListReadAtShowingAndWrittenAtClose) {
    test::writeFile(own.file("COM_LIST.DAT"), test::crlf({a.path(), "", "/srv/share"}));
    withDialog([&] {
        EXPECT_EQ(send.caption(), sj("データ送信"));
        EXPECT_EQ(send.directoryLabel.caption(), sj("送信先指定"));
        EXPECT_EQ(send.broadcastLabel.caption(), sj("同報送信先リスト"));
        EXPECT_EQ(send.addButton.caption(), ">>");
        EXPECT_EQ(send.addButton.hint(), sj("選択したディレクトリを送信先リストに追加"));
        EXPECT_EQ(send.removeButton.hint(), sj("同報送信先リストから削除"));
        EXPECT_EQ(send.broadcastCheck.caption(), sj(" リスト全員に同報送信"));
        EXPECT_EQ(send.sendButton.caption(), sj("送信(&G&ｼ)"));
        EXPECT_EQ(send.closeButton.caption(), sj("終了(&C&ｼ)"));
        EXPECT_EQ(send.statusPanel.caption(), sj("ﾃﾞｨﾚｸﾄﾘﾘｽﾄ（左）で選択した送信先に送信します"));
        // A blank line is listed as the root.
        EXPECT_EQ(send.broadcastList.items(),
                  (std::vector<std::string>{a.path(), "/", "/srv/share/"}));
        send.broadcastCheck.click();
        EXPECT_EQ(send.statusPanel.caption(), sj("同報送信先ﾘｽﾄ（右）全てに一斉送信します"));
        send.broadcastCheck.click();
        EXPECT_EQ(send.statusPanel.caption(), sj("ﾃﾞｨﾚｸﾄﾘﾘｽﾄ（左）で選択した送信先に送信します"));
        // No directory "sub" is made here, so choosing and adding do not depend on the directory
        // existing. The chosen path gains its trailing slash.
        choose(b.path() + "sub");
        EXPECT_EQ(send.Destination, b.path() + "sub/");
        send.addButton.press();
        send.addButton.press();     // no check for repeats
        send.removeButton.press();  // nothing selected: nothing happens
        // Row 1 is the "/" that came from the blank line. Three rows read plus two added make
        // five, and removing this one leaves the four lines checked below.
        send.broadcastList.userSelect(1);
        send.removeButton.press();
    });
    EXPECT_EQ(test::readFile(own.file("COM_LIST.DAT")),
              test::crlf({a.path(), "/srv/share/", b.path() + "sub/", b.path() + "sub/"}));
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.interval(), 1000);
    // The destination and the check box keep their values; an emptied list an empty file.
    withDialog([&] {
        EXPECT_EQ(send.Destination, b.path() + "sub/");
        EXPECT_EQ(send.broadcastList.items().size(), 4u);
        send.broadcastList.clear();
    });
    // Zero bytes rather than one blank line, which the next showing would list as the root.
    EXPECT_EQ(test::readFile(own.file("COM_LIST.DAT")), "");
}

TEST_F(SendDialogTest, SendsTextPictureAndTheNineLinesInThatOrderAndLeavesNoTemporary) {
    noteFiles();
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
        // The button carries another caption while a send runs, so this one shows that the dialog
        // has left its sending state.
        EXPECT_EQ(send.closeButton.caption(), sj("終了(&C&ｼ)"));
        EXPECT_EQ(send.statusPanel.caption(), sj("ﾃﾞｨﾚｸﾄﾘﾘｽﾄ（左）で選択した送信先に送信します"));
        EXPECT_EQ(send.cursor(), ui::Cursor::Default);
    });
    // The whole directory is compared, so a temporary file left under any name would fail here.
    EXPECT_EQ(namesIn(a.path()),
              (std::vector<std::string>{"COM_EXEC.DAT", "IMA_7.BMP", "ZEL_7.TMP"}));
    EXPECT_EQ(test::readFile(a.file("ZEL_7.TMP")), sj("送る本文") + "\r\n");
    EXPECT_EQ(test::readFile(a.file("IMA_7.BMP")), test::bitmapHeader(4, 4, "pic"));
    EXPECT_EQ(test::readFile(a.file("COM_EXEC.DAT")),
              test::crlf({"7", "120", "-40", "200", "90", "3", "1", "1", "-16777201"}));
    // A send that runs through gives this single beep.
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Exclamation}));
}

TEST_F(SendDialogTest, ANoteWithNeitherTextNorPictureStillSendsItsCommandFile) {
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
    });
    EXPECT_EQ(test::readFile(a.file("COM_EXEC.DAT")), command(7));
    // The number is held by an empty text, so that no other sender's files pass for it.
    EXPECT_EQ(test::readFile(a.file("ZEL_7.TMP")), "");
    EXPECT_FALSE(test::fileExists(a.file("IMA_7.BMP")));
}

// Number 100 is taken by a text and number 1 by a picture alone, so either file is enough to hold
// a number. The offers go from 100 to 1 and then to 2, which is free.
TEST_F(SendDialogTest, NumberTakenOffersTheNextAndNoteHundredWrapsToOne) {
    core.desk.CurrentNote = 100;
    core.NoteTable[100] = kRow;
    test::writeFile(a.file("ZEL_100.TMP"), "theirs");
    test::writeFile(a.file("IMA_1.BMP"), "theirs too");
    expect("相手先の100番はデータがあるので1番に送信します。");
    expect("相手先の1番はデータがあるので2番に送信します。");
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
    });
    EXPECT_EQ(toolkit.dialogs[0].kind, ui::DialogKind::Error);
    EXPECT_EQ(toolkit.dialogs[0].buttons, ui::DialogButtons::OkCancel);
    EXPECT_EQ(test::readFile(a.file("COM_EXEC.DAT")), command(2));
    EXPECT_EQ(test::readFile(a.file("ZEL_100.TMP")), "theirs");
    EXPECT_EQ(test::readFile(a.file("IMA_1.BMP")), "theirs too");
    // One asterisk for each of the two questions, then the beep that ends the send.
    EXPECT_EQ(toolkit.sys.beeps,
              (std::vector<Beep>{Beep::Asterisk, Beep::Asterisk, Beep::Exclamation}));
}

TEST_F(SendDialogTest, CancelAtTheNumberQuestionEndsTheSendWithNothingWritten) {
    noteFiles();
    test::writeFile(a.file("ZEL_7.TMP"), "theirs");
    expect("相手先の7番はデータがあるので8番に送信します。", ui::ModalResult::Cancel);
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
        EXPECT_EQ(send.closeButton.caption(), sj("終了(&C&ｼ)"));
    });
    EXPECT_EQ(namesIn(a.path()), (std::vector<std::string>{"ZEL_7.TMP"}));
    // The closing exclamation is missing: a send cancelled at this question ends without it.
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Asterisk}));
}

// In the first pass A gets note 7, then B turns out to hold that number. Accepting 8 starts again
// at A, where command file 7 still lies, so the dialog waits until A takes it. Then A and B both
// get number 8.
TEST_F(SendDialogTest, BroadcastRestartsThePassAndWaitsForTheFirstCommandToBeTaken) {
    noteFiles(true, false);
    test::writeFile(b.file("ZEL_7.TMP"), "theirs");
    test::writeFile(own.file("COM_LIST.DAT"), test::crlf({a.path(), b.path()}));
    expect("相手先の7番はデータがあるので8番に送信します。");
    // A's desk picks up the first command file while the dialog waits for it.
    std::vector<std::string> received;
    // Reading before removing keeps what A's desk would have seen, since the second pass writes a
    // new file under the same name.
    onSleep = [&] {
        received.push_back(test::readFile(a.file("COM_EXEC.DAT")));
        files::remove(a.file("COM_EXEC.DAT"));
    };
    withDialog([&] {
        send.broadcastCheck.click();
        send.sendButton.press();
    });
    // Exactly one entry: the wait ended with the slice in which the file went, and B needed no
    // wait.
    EXPECT_EQ(received, (std::vector<std::string>{command(7)}));
    EXPECT_GT(slept, 0);
    // A got the note twice, the second time under the new number; B only that once.
    EXPECT_EQ(test::readFile(a.file("COM_EXEC.DAT")), command(8));
    EXPECT_EQ(namesIn(a.path()),
              (std::vector<std::string>{"COM_EXEC.DAT", "ZEL_7.TMP", "ZEL_8.TMP"}));
    EXPECT_EQ(test::readFile(b.file("COM_EXEC.DAT")), command(8));
    EXPECT_EQ(test::readFile(b.file("ZEL_7.TMP")), "theirs");
}

// An empty list is not an error: no warning about a destination comes up, though none is chosen,
// and the send ends as if it had gone through.
TEST_F(SendDialogTest, BroadcastWithAnEmptyListSendsNothingAndEndsWithTheBeep) {
    noteFiles();
    withDialog([&] {
        send.broadcastCheck.click();
        send.sendButton.press();
        send.broadcastCheck.click();
    });
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Exclamation}));
    EXPECT_TRUE(namesIn(a.path()).empty());
}

// `landed` is the complete content of the destination after the answer.
struct SpaceCase {
    std::string name;
    ui::ModalResult answer;
    std::vector<std::string> landed;
};

class FreeSpace : public SendDialogTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(FreeSpace, TooLittleRoomForThePictureAsksAbortOrIgnore) {
    noteFiles();
    // The text is exactly 10 bytes and goes in without a question. The picture is larger, so the
    // question comes once, after the text has landed.
    freeBytes = 10;  // the picture has more
    expect("転送先の空き容量が不足です。", GetParam().answer);
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
    });
    EXPECT_EQ(toolkit.dialogs[0].kind, ui::DialogKind::Error);
    EXPECT_EQ(toolkit.dialogs[0].buttons, ui::DialogButtons::AbortIgnore);
    EXPECT_EQ(namesIn(a.path()), GetParam().landed);
    // Both answers give the same two beeps, one with the question and one at the end, so Abort
    // sounds like a finished send, unlike Cancel at the number question.
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Exclamation, Beep::Exclamation}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FreeSpace,
    ::testing::Values(SpaceCase{"AbortKeepsOnlyTheText", ui::ModalResult::Abort, {"ZEL_7.TMP"}},
                      SpaceCase{"IgnoreSendsAll",
                                ui::ModalResult::Ignore,
                                {"COM_EXEC.DAT", "IMA_7.BMP", "ZEL_7.TMP"}}),
    test::CaseName());

// The destination is a function because the temporary directories exist only once the fixture is
// built, while this table is built earlier, when the tests are registered.
struct RefusedCase {
    std::string name;
    std::function<std::string(SendDialogTest&)> destination;  // "" leaves it unchosen
    bool broadcast;
    std::string message;  // %s stands for the destination
};

class Refused : public SendDialogTest, public ::testing::WithParamInterface<RefusedCase> {
public:
    static std::string ownDir(SendDialogTest& t) { return t.core.desk.DataDir; }
};

TEST_P(Refused, NothingIsSentAnywhere) {
    noteFiles();
    const RefusedCase& c = GetParam();
    const std::string dest = c.destination(*this);
    // Gives the own directory a second path inside A. The row that uses it fails if destinations
    // are compared by their spelling instead of by the directory they lead to.
    ASSERT_EQ(::symlink(own.path().c_str(), (a.path() + "own").c_str()), 0);
    if (c.broadcast) {
        // The good destination comes first. B staying empty therefore shows that the whole list is
        // checked before anything is written.
        test::writeFile(own.file("COM_LIST.DAT"), test::crlf({b.path(), dest}));
    }
    std::string message = c.message;
    if (const auto at = message.find("%s"); at != std::string::npos) message.replace(at, 2, dest);
    expect(message);
    withDialog([&] {
        if (!c.broadcast && !dest.empty()) choose(dest);
        if (c.broadcast) send.broadcastCheck.click();
        send.sendButton.press();
        EXPECT_EQ(send.closeButton.caption(), sj("終了(&C&ｼ)"));
    });
    EXPECT_EQ(toolkit.dialogs[0].kind, ui::DialogKind::Warning);
    // COM_LIST.DAT is there in the cases without broadcast too, because closing the dialog writes
    // the list even when it is empty. What must not appear is a COM_EXEC.DAT.
    EXPECT_EQ(namesIn(own.path()),
              (std::vector<std::string>{"COM_LIST.DAT", "IMA_7.BMP", "ZEL_7.TMP"}));
    EXPECT_TRUE(namesIn(b.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(RefusedCase{"NoDestinationChosen",
                                  [](SendDialogTest&) { return std::string(); }, false,
                                  "送信先のﾃﾞｨﾚｸﾄﾘを指定して下さい。"},
                      RefusedCase{"AMissingDirectory",
                                  [](SendDialogTest& f) { return f.a.path() + "gone/"; }, false,
                                  "送信先のﾃﾞｨﾚｸﾄﾘ %s がありません。"},
                      RefusedCase{"TheOwnDataDirectory", &Refused::ownDir, false,
                                  "自分のﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ %s には送信できません。"},
                      RefusedCase{"TheOwnDataDirectoryThroughALink",
                                  [](SendDialogTest& f) { return f.a.path() + "own/"; }, false,
                                  "自分のﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ %s には送信できません。"},
                      RefusedCase{"TheOwnDataDirectoryInTheList", &Refused::ownDir, true,
                                  "自分のﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ %s には送信できません。"}),
    test::CaseName());

const std::string kPendingMessage =
    "送信先 %s には、まだ受信されていない付箋データがあります。\r\n"
    "相手が受信してから再試行して下さい。";

std::string pendingMessage(const std::string& dir) {
    std::string m = kPendingMessage;
    m.replace(m.find("%s"), 2, dir);
    return m;
}

// The wait goes in slices of 100 ms up to PendingWaitMs. Retry begins a full new wait, so 300 ms
// twice makes 600 before Cancel ends the send.
TEST_F(SendDialogTest, APendingCommandFileIsWaitedForThenRetryOrCancel) {
    noteFiles();
    send.PendingWaitMs = 300;
    test::writeFile(a.file("COM_EXEC.DAT"), "someone else's");
    toolkit.sys.expectMessage(pendingMessage(a.path()), MessageResult::Retry);
    toolkit.sys.expectMessage(pendingMessage(a.path()), MessageResult::Cancel);
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
    });
    EXPECT_EQ(slept, 600);  // waited the whole time, twice
    EXPECT_EQ(toolkit.sys.messages[0].buttons, MessageButtons::RetryCancel);
    // The other note is untouched, and nothing of this one went in.
    EXPECT_EQ(namesIn(a.path()), (std::vector<std::string>{"COM_EXEC.DAT"}));
    EXPECT_EQ(test::readFile(a.file("COM_EXEC.DAT")), "someone else's");

    // Taken while the dialog waits: the note goes in.
    slept = 0;
    onSleep = [&] { files::remove(a.file("COM_EXEC.DAT")); };
    // No directory is chosen this time: the destination is kept from the first showing.
    withDialog([&] { send.sendButton.press(); });
    // The file disappears in the first slice, and the wait ends there instead of using up its 300
    // ms.
    EXPECT_EQ(slept, 100);
    EXPECT_EQ(test::readFile(a.file("COM_EXEC.DAT")), command(7));
}

// The check at the start of the send finds no command file, so only the writing itself can notice
// the one that arrives later. It has to refuse an existing file rather than replace it.
TEST_F(SendDialogTest, ACommandFileThatArrivesDuringTheSendIsNeverReplaced) {
    noteFiles();
    // With no waiting time the question comes straight away.
    send.PendingWaitMs = 0;
    // Another sender's command file lands between this one's picture and its command.
    onFreeBytes = [&] { test::writeFile(a.file("COM_EXEC.DAT"), "someone else's"); };
    toolkit.sys.expectMessage(pendingMessage(a.path()), MessageResult::Cancel);
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
    });
    // This send takes its files back: the number is free again.
    EXPECT_EQ(namesIn(a.path()), (std::vector<std::string>{"COM_EXEC.DAT"}));
    EXPECT_EQ(test::readFile(a.file("COM_EXEC.DAT")), "someone else's");
}

// ---- every kind of file at every name a send reads or writes

enum class SendName {
    // The order has to match the array in SendKindCase::name, which is indexed by these values. A
    // new name also needs a place in sendKindCases and in the switch that picks the planted path.
    DestinationCommand,
    DestinationText,
    DestinationPicture,
    OwnText,
    OwnPicture
};

struct SendKindCase {
    SendName where;
    test::Planted kind;
    // Builds names such as DestinationTextIsAFifo. GoogleTest accepts only letters, digits and
    // underscores in them and requires each to be different.
    std::string name() const {
        static const char* const names[] = {"DestinationCommandFile", "DestinationText",
                                            "DestinationPicture", "OwnText", "OwnPicture"};
        return std::string(names[static_cast<int>(where)]) + "Is" + test::plantedName(kind);
    }
};

class SendOntoEveryKind : public SendDialogTest,
                          public ::testing::WithParamInterface<SendKindCase> {};

// Meant for kinds that are not plain files; the callers deal with Regular and Unreadable first.
// Both links fall through to the last line, as a link is refused for being a link, whether or not
// its target exists.
std::string kindReason(test::Planted kind) {
    using test::Planted;
    if (kind == Planted::Directory) return "ディレクトリです";
    if (kind == Planted::Fifo) return "特殊ファイルです";
    return "シンボリックリンクです";
}

// The outcome depends on the place and the kind. At the destination, a plain command file is
// waited for and any other kind refused, while anything at a text or picture name moves the note
// to number 8. Of the sender's own files, a regular one is sent and the rest stop the send.
TEST_P(SendOntoEveryKind, IsSentRefusedAtOnceOrGivenTheNextNumberAndLeavesNothingBehind) {
    using test::Planted;
    const auto [where, kind] = GetParam();
    if (test::cannotPlant(kind)) GTEST_SKIP() << "every file is readable to this user";
    // Kept outside both desks, so that the private file does not show up in the listings compared
    // below.
    test::TempDir elsewhere;
    const std::string secret = elsewhere.file("secret");
    // Leaves out the own file that is about to be planted, because a directory, FIFO or link
    // cannot be made at a name already in use.
    noteFiles(where != SendName::OwnText, where != SendName::OwnPicture);
    // Copying `where` in the capture gives the lambda an ordinary variable; not every compiler
    // lets a structured binding be captured directly.
    const std::string planted = [&, where = where] {
        switch (where) {
            case SendName::DestinationCommand:
                return a.file("COM_EXEC.DAT");
            case SendName::DestinationText:
                return a.file("ZEL_7.TMP");
            case SendName::DestinationPicture:
                return a.file("IMA_7.BMP");
            case SendName::OwnText:
                return own.file("ZEL_7.TMP");
            case SendName::OwnPicture:
                return own.file("IMA_7.BMP");
        }
        return std::string();
    }();
    test::plant(kind, planted, secret, "theirs");
    send.PendingWaitMs = 300;
    // Taken after planting, so a thing planted in A is part of it. For the sender's own names it
    // is empty.
    const std::vector<std::string> before = namesIn(a.path());
    const bool fromOwn = where == SendName::OwnText || where == SendName::OwnPicture;
    // An unreadable file is still a regular file: its mode stops reading, not the recognition of
    // its type.
    const bool aFile = kind == Planted::Regular || kind == Planted::Unreadable;

    if (where == SendName::DestinationCommand && aFile) {
        // Someone else's note not picked up yet: waited for, then the user is asked.
        toolkit.sys.expectMessage(pendingMessage(a.path()), MessageResult::Cancel);
    } else if (where == SendName::DestinationCommand) {
        expect("送信先の " + planted + " は通常のファイルではないので、送信できません（" +
               kindReason(kind) + "）。");
    } else if (!fromOwn) {
        // Whatever holds one of note 7's names takes the number.
        expect("相手先の7番はデータがあるので8番に送信します。");
    } else if (kind == Planted::Unreadable) {
        toolkit.sys.expectError("ファイル " + planted + " は開けません");
    } else if (!aFile) {
        expect("ファイル " + planted + " は通常のファイルではありません（" + kindReason(kind) +
               "）\r\n付箋は送信しません。");
    }
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
        EXPECT_EQ(send.closeButton.caption(), sj("終了(&C&ｼ)"));
        EXPECT_TRUE(send.sendButton.enabled());
    });

    if (where == SendName::DestinationCommand) {
        // Waiting makes sense for a file that the other desk may pick up, so it takes the full 300
        // ms. A directory, FIFO or link is refused with no wait at all.
        EXPECT_EQ(slept, aFile ? 300 : 0) << "a refusal comes at once";
        EXPECT_EQ(namesIn(a.path()), before);
    } else if (!fromOwn) {
        // With a planted text, for example, the listing becomes COM_EXEC.DAT, IMA_8.BMP,
        // ZEL_7.TMP, ZEL_8.TMP. The planted entry stays and nothing else is added.
        std::vector<std::string> expected = before;
        for (const char* name : {"COM_EXEC.DAT", "IMA_8.BMP", "ZEL_8.TMP"})
            expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(a.path()), expected);
        EXPECT_EQ(test::readFile(a.file("COM_EXEC.DAT")), command(8));
        EXPECT_EQ(test::readFile(a.file("ZEL_8.TMP")), sj("送る本文") + "\r\n");
    } else if (kind == Planted::Regular) {
        EXPECT_EQ(test::readFile(a.file("COM_EXEC.DAT")), command(7));
        const std::string sent = a.file(where == SendName::OwnText ? "ZEL_7.TMP" : "IMA_7.BMP");
        // The bytes arrive as they are, even at the picture's name, where "theirs" is no bitmap:
        // the send does not look into the picture.
        EXPECT_EQ(test::readFile(sent), "theirs");
    } else {
        // Holds for a bad picture too, although the text comes before it in a send: no text may be
        // left behind in A.
        EXPECT_EQ(namesIn(a.path()), before) << "nothing of the note went in";
    }
    if (kind == Planted::LinkToPrivateFile) {
        for (const std::string& name : namesIn(a.path())) {
            // Reading the planted link itself would follow it and yield the private text, so it is
            // skipped. The other files must not hold a copy made through the link.
            if (a.file(name) == planted) continue;
            EXPECT_NE(test::readFile(a.file(name)), test::kPrivateText) << name;
        }
    }
}

std::vector<SendKindCase> sendKindCases() {
    std::vector<SendKindCase> rows;
    for (const SendName where :
         {SendName::DestinationCommand, SendName::DestinationText, SendName::DestinationPicture,
          SendName::OwnText, SendName::OwnPicture}) {
        // Five places times six kinds give 30 cases.
        for (const test::Planted kind : test::kEveryPlanted) rows.push_back({where, kind});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SendOntoEveryKind, ::testing::ValuesIn(sendKindCases()),
                         [](const auto& row) { return row.param.name(); });

// The text is copied before the picture, so it is already in A when the picture fails. The empty
// listing shows that it is taken back.
TEST_F(SendDialogTest, ACopyThatCannotBeCreatedNamesTheDestinationAndLeavesNothing) {
    noteFiles();
    const std::string target = a.file("IMA_7.BMP");
    // Returning 0 lets an operation through, so only opening this one path fails. The hook refers
    // to the local `target` and outlives the dialog, so it has to be cleared before the test ends.
    files::testing::setFaultHook([&](files::FileOp op, std::string_view path) {
        return op == files::FileOp::Open && path == target ? EACCES : 0;
    });
    toolkit.sys.expectError("ファイル " + target + " を作成できません");
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
    });
    files::testing::clearFaultHook();
    EXPECT_EQ(namesIn(a.path()), std::vector<std::string>{});
}

// Both buttons are pressed from inside the wait, while the first press of the send button is still
// running.
TEST_F(SendDialogTest, CloseDuringTheWaitStopsTheSendAndKeepsTheDialog) {
    noteFiles();
    // Long enough for 30 slices, so a wait that ends after one was stopped by the button and did
    // not run out.
    send.PendingWaitMs = 3000;
    test::writeFile(a.file("COM_EXEC.DAT"), "someone else's");
    bool pressedAgain = false;
    onSleep = [&] {
        // The windows go on during the wait: a second press is ignored, "中止" stops it.
        if (!pressedAgain) {
            pressedAgain = true;
            send.sendButton.press();
            send.closeButton.press();
        }
    };
    withDialog([&] {
        choose(a.path());
        send.sendButton.press();
        EXPECT_TRUE(send.visible());
        EXPECT_EQ(send.closeButton.caption(), sj("終了(&C&ｼ)"));
    });
    // Stopped after the first slice and without the retry question, for which no answer is queued.
    EXPECT_EQ(slept, 100);
    EXPECT_EQ(namesIn(a.path()), (std::vector<std::string>{"COM_EXEC.DAT"}));
}

}  // namespace
}  // namespace zelpa
