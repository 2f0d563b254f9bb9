// Handing a note's text or picture to an editor and starting the capture program: the
// temporary files, the start asked of the system, and the messages for the start codes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "notes/ExternalPrograms.h"
#include "platform/files/ErrorText.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using external::startCapture;
using external::startEditor;
using external::Starter;
using headless::HeadlessSystem;
using test::sj;
using Start = HeadlessSystem::ProgramStart;

// The smallest Windows bitmap the picture type takes: 1 x 1, 24 bits.
std::string tinyBitmap() {
    // The headers take 54 bytes: 14 for the file header and 40 for the info header. The values are
    // appended one by one, so neither struct padding nor the byte order of the host can change the
    // result.
    std::string b = {'B', 'M'};
    // Appends the low byte first, as a bitmap file stores its numbers: 58 becomes 3A 00 00 00.
    auto put32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&b](std::uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    // 54 header bytes plus 4 pixel bytes. A larger picture needs a new value here and in the pixel
    // data size of 4 below.
    put32(58);  // file size
    put32(0);
    put32(54);  // pixel data offset
    put32(40);  // header size
    put32(1);   // width
    put32(1);   // height
    put16(1);
    put16(24);
    put32(0);
    put32(4);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    // The explicit length is needed: the literal begins with a zero byte, so without it the string
    // would come out empty. The bytes run blue, green, red, pad.
    b += std::string("\x00\x00\xFF\x00", 4);  // one red pixel, padded to four bytes
    return b;
}

class ExternalProgramsTest : public ::testing::Test {
protected:
    // An announced prompt that never appears would otherwise go unnoticed, since nothing else
    // compares the two. ADD_FAILURE goes on with the loop, so all leftovers are listed.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    // Starts from the text view. "gimp" stands in the image editor's place, so a start that took
    // the wrong setting would show up in programsStarted.
    std::optional<int> editText(const std::string& editor, const std::vector<std::string>& lines) {
        return startEditor(toolkit, editor, "gimp", false, lines, {}, dir.path());
    }
    // Starts from the picture view. The text editor and the line "unused" are decoys: neither
    // "gedit" nor a text file may turn up in the results.
    std::optional<int> editPicture(const std::string& editor, const ui::Picture& picture) {
        return startEditor(toolkit, "gedit", editor, true, {"unused"}, picture, dir.path());
    }

    headless::HeadlessToolkit toolkit;
    test::TempDir dir;
};

// 32 is the code of a start that went well, so no dialog follows. The command line keeps its
// option unsplit, and the file is passed beside it, not appended to it.
TEST_F(ExternalProgramsTest, TextViewWritesTheLinesAndStartsTheTextEditorOnThem) {
    EXPECT_EQ(editText("gedit --new-window", {"first", sj("二行目"), "", "last"}), 32);
    EXPECT_EQ(test::readFile(dir.file("Temp.$$$")),
              test::crlf({"first", sj("二行目"), "", "last"}));
    EXPECT_EQ(toolkit.sys.programsStarted,
              (std::vector<Start>{{"gedit --new-window", dir.file("Temp.$$$")}}));
    EXPECT_TRUE(toolkit.dialogs.empty());
    // The text view must leave the picture's temporary file alone.
    EXPECT_FALSE(test::fileExists(dir.file("Temp.BMP")));
}

// No lines give zero bytes, not a lone line end, and the editor is still started on the file.
TEST_F(ExternalProgramsTest, AnEmptyTextGivesAnEmptyFile) {
    EXPECT_EQ(editText("gedit", {}), 32);
    EXPECT_EQ(test::readFile(dir.file("Temp.$$$")), "");
}

// The second text is shorter than the first, so a write that did not cut the old file off would
// leave a tail of it behind.
TEST_F(ExternalProgramsTest, EveryStartOverwritesTheTemporaryFile) {
    editText("gedit", {"a long first text", "with two lines"});
    editText("gedit", {"short"});
    EXPECT_EQ(test::readFile(dir.file("Temp.$$$")), test::crlf({"short"}));
    EXPECT_EQ(toolkit.sys.programsStarted.size(), 2u);
}

TEST_F(ExternalProgramsTest, PictureViewWritesThePictureAndStartsTheImageEditor) {
    const ui::Picture picture = ui::Picture::fromBitmapFile(tinyBitmap());
    EXPECT_EQ(editPicture("gimp -n", picture), 32);
    // The picture's bytes reach the file unchanged, so the bitmap it was built from can serve as
    // the expected content.
    EXPECT_EQ(test::readFile(dir.file("Temp.BMP")), tinyBitmap());
    EXPECT_EQ(toolkit.sys.programsStarted, (std::vector<Start>{{"gimp -n", dir.file("Temp.BMP")}}));
    EXPECT_FALSE(test::fileExists(dir.file("Temp.$$$")));
}

// With no picture to write, the file step is skipped, not carried out with empty content, and the
// editor opens what an earlier start left there.
TEST_F(ExternalProgramsTest, PictureViewWithoutAPictureStartsTheEditorOnTheOldFile) {
    test::writeFile(dir.file("Temp.BMP"), "the previous picture");
    EXPECT_EQ(editPicture("gimp", {}), 32);
    EXPECT_EQ(test::readFile(dir.file("Temp.BMP")), "the previous picture");
    EXPECT_EQ(toolkit.sys.programsStarted, (std::vector<Start>{{"gimp", dir.file("Temp.BMP")}}));
}

// The start does not depend on the file being there: the editor is handed the name all the same,
// and no empty file is made for it.
TEST_F(ExternalProgramsTest, PictureViewWithoutAPictureAndNoOldFileStillStarts) {
    EXPECT_EQ(editPicture("gimp", {}), 32);
    EXPECT_FALSE(test::fileExists(dir.file("Temp.BMP")));
    EXPECT_EQ(toolkit.sys.programsStarted.size(), 1u);
}

// For an editor an empty setting is no reason to stop, unlike for the capture program further
// down. The start is asked for with an empty command line, and its code, here 11, picks the
// message.
TEST_F(ExternalProgramsTest, AnEmptySettingAsksToStartTheFileItself) {
    toolkit.sys.startResult = 11;
    toolkit.expectDialog("Windowsのﾊﾞｰｼﾞｮﾝが違うか、不適当な実行ﾌｧｲﾙです。");
    EXPECT_EQ(editText("", {"x"}), 11);
    EXPECT_EQ(toolkit.sys.programsStarted, (std::vector<Start>{{"", dir.file("Temp.$$$")}}));
}

// The file is written before the start is tried, so a start that fails with 2 leaves the text on
// disk.
TEST_F(ExternalProgramsTest, AFailedStartShowsTheErrorDialogAndKeepsTheFile) {
    toolkit.sys.startResult = 2;
    toolkit.expectDialog("編集ｿﾌﾄが正しく設定されていません。");
    EXPECT_EQ(editText("/opt/none/ed", {"kept"}), 2);
    // ASSERT, because the lines below index dialogs[0].
    ASSERT_EQ(toolkit.dialogs.size(), 1u);
    EXPECT_EQ(toolkit.dialogs[0].kind, ui::DialogKind::Error);
    EXPECT_EQ(toolkit.dialogs[0].buttons, ui::DialogButtons::Ok);
    EXPECT_EQ(toolkit.dialogs[0].helpContext, 999);
    EXPECT_EQ(test::readFile(dir.file("Temp.$$$")), test::crlf({"kept"}));
}

// nullopt says that no start was tried, which a start code could not say. The failure goes to the
// system's error report, not to a message dialog as a failed start does.
TEST_F(ExternalProgramsTest, AFileThatCannotBeWrittenIsReportedAndNothingStarts) {
    const std::string missingDir = dir.file("gone/");
    const std::string file = missingDir + "Temp.$$$";
    // Built with the same text function and ENOENT, then turned into UTF-8, the form in which the
    // expectation is given.
    toolkit.sys.expectError(cp932::toUtf8(files::fileErrorText(file, "を作成できません", ENOENT)));
    EXPECT_EQ(startEditor(toolkit, "gedit", "gimp", false, {"x"}, {}, missingDir), std::nullopt);
    EXPECT_TRUE(toolkit.sys.programsStarted.empty());
    EXPECT_TRUE(toolkit.dialogs.empty());
}

// Opening the name for writing would follow the link and change the file it points to. The name
// itself has to be replaced by a new regular file.
TEST_F(ExternalProgramsTest, ALinkPlantedAtTheTextFileIsReplacedNotWrittenThrough) {
    test::TempDir elsewhere;
    const std::string victim = elsewhere.file("victim");
    test::writeFile(victim, "precious\n");
    ASSERT_EQ(::symlink(victim.c_str(), dir.file("Temp.$$$").c_str()), 0);

    EXPECT_EQ(editText("gedit", {"note text"}), 32);

    EXPECT_EQ(test::readFile(victim), "precious\n");
    struct stat st {};
    // lstat looks at the name itself. stat would follow a link still standing there and report the
    // regular file behind it.
    ASSERT_EQ(::lstat(dir.file("Temp.$$$").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(test::readFile(dir.file("Temp.$$$")), test::crlf({"note text"}));
}

// The same rule for the bitmap, which the picture view writes under its own name.
TEST_F(ExternalProgramsTest, ALinkPlantedAtThePictureFileIsReplacedNotWrittenThrough) {
    test::TempDir elsewhere;
    const std::string victim = elsewhere.file("victim.bmp");
    test::writeFile(victim, "precious");
    ASSERT_EQ(::symlink(victim.c_str(), dir.file("Temp.BMP").c_str()), 0);

    editPicture("gimp", ui::Picture::fromBitmapFile(tinyBitmap()));

    EXPECT_EQ(test::readFile(victim), "precious");
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("Temp.BMP").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(test::readFile(dir.file("Temp.BMP")), tinyBitmap());
}

TEST_F(ExternalProgramsTest, TheTemporaryFileNeverTakesOverForeignPermissions) {
    // A link to a set-user-ID program, and a world-writable executable file, planted at
    // the two names: the files written there are the user's own plain files.
    test::TempDir elsewhere;
    const std::string program = elsewhere.file("program");
    test::writeFile(program, "#!/bin/sh\n");
    // 04755 is the set-user-ID bit plus rwxr-xr-x. Written through the link, the note's text would
    // land in this program.
    ASSERT_EQ(::chmod(program.c_str(), 04755), 0);
    ASSERT_EQ(::symlink(program.c_str(), dir.file("Temp.$$$").c_str()), 0);
    test::writeFile(dir.file("Temp.BMP"), "planted");
    // No link this time, but a regular file with mode 0777. Overwriting it in place would keep
    // that mode, so it too must be replaced.
    ASSERT_EQ(::chmod(dir.file("Temp.BMP").c_str(), 0777), 0);

    editText("gedit", {"text"});
    editPicture("gimp", ui::Picture::fromBitmapFile(tinyBitmap()));

    // umask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const char* name : {"Temp.$$$", "Temp.BMP"}) {
        struct stat st {};
        ASSERT_EQ(::lstat(dir.file(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
        // 07777 keeps the set-ID and sticky bits in the comparison. With a umask of 022 the
        // expected mode is 0666 & ~022 = 0644.
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << name;
    }
    EXPECT_EQ(test::readFile(program), "#!/bin/sh\n");
}

// ---- the capture program

TEST_F(ExternalProgramsTest, AnEmptyCaptureSettingStartsNothingAndShowsNothing) {
    // nullopt again means that no start was tried. An empty capture setting ends the call quietly,
    // before the system is asked.
    EXPECT_EQ(startCapture(toolkit, ""), std::nullopt);
    EXPECT_TRUE(toolkit.sys.programsStarted.empty());
    EXPECT_TRUE(toolkit.dialogs.empty());
}

// The setting goes to the system unsplit and with an empty file name, as a capture has no note
// content to hand over.
TEST_F(ExternalProgramsTest, TheCaptureSettingIsTheWholeCommandLine) {
    EXPECT_EQ(startCapture(toolkit, "flameshot gui"), 32);
    EXPECT_EQ(toolkit.sys.programsStarted, (std::vector<Start>{{"flameshot gui", ""}}));
    EXPECT_FALSE(test::fileExists(dir.file("Temp.$$$")));
}

// ---- the messages by start code

struct FailureRow {
    // One start code with the message it gives for an editor and for the capture program. Both
    // texts are UTF-8: sj converts them for failureText, while expectDialog takes them as they
    // are.
    std::string name;
    int code;
    std::string editorUtf8;  // empty: no message
    std::string captureUtf8;
};

// GoogleTest finds this function by the argument's type and prints the name instead of the raw
// bytes of the row.
void PrintTo(const FailureRow& row, std::ostream* os) {
    *os << row.name;
}

// The memory and version messages are shared by both kinds of start. The other two come in pairs,
// and the editor's one of each pair names the editing software.
const std::string kMemory = "ﾒﾓﾘ不足などの障害で実行できませんでした。";
const std::string kVersion = "Windowsのﾊﾞｰｼﾞｮﾝが違うか、不適当な実行ﾌｧｲﾙです。";
const std::string kEditorSetUp = "編集ｿﾌﾄが正しく設定されていません。";
const std::string kCaptureSetUp = "ｿﾌﾄが正しく設定されていません。";
const std::string kEditorOther = "何らかの不明な原因で編集ｿﾌﾄが起動できませんでした。";
const std::string kCaptureOther = "何らかの不明な原因でｿﾌﾄが起動できませんでした。";

// Runs the tests below once per row of the table, each run with a fresh toolkit and directory.
class FailureMessages : public ::testing::TestWithParam<FailureRow> {
protected:
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }
    headless::HeadlessToolkit toolkit;
    test::TempDir dir;
};

// Checks the texts on their own, without a start. Codes 32 and 33 must give an empty text, which
// is how a start that went well is told from a failed one.
TEST_P(FailureMessages, TextsGroupedByCode) {
    const FailureRow& row = GetParam();
    EXPECT_EQ(external::failureText(row.code, Starter::Editor), sj(row.editorUtf8));
    EXPECT_EQ(external::failureText(row.code, Starter::Capture), sj(row.captureUtf8));
}

TEST_P(FailureMessages, EditorAndCaptureStartsShowThem) {
    const FailureRow& row = GetParam();
    // One result serves both starts below. Each dialog is announced just before the call that
    // shows it, and the code is returned unchanged whether or not there was a message.
    toolkit.sys.startResult = row.code;
    if (!row.editorUtf8.empty()) toolkit.expectDialog(row.editorUtf8);
    EXPECT_EQ(startEditor(toolkit, "ed", "img", false, {"t"}, {}, dir.path()), row.code);
    if (!row.captureUtf8.empty()) toolkit.expectDialog(row.captureUtf8);
    EXPECT_EQ(startCapture(toolkit, "cap"), row.code);
    // The editor's column decides for both starts, so a row must have both texts or neither. Code
    // 2 gives two dialogs, code 32 none.
    const std::size_t shown = row.editorUtf8.empty() ? 0 : 2;
    ASSERT_EQ(toolkit.dialogs.size(), shown);
    for (const ui::MessageDialog& d : toolkit.dialogs) {
        EXPECT_EQ(d.kind, ui::DialogKind::Error);
        EXPECT_EQ(d.buttons, ui::DialogButtons::Ok);
        EXPECT_EQ(d.helpContext, 999);
    }
}

// The codes do not fall into neat ranges: 10 to 13 and 15 share the version message, but 14
// between them gets the general one. From 32 on, nothing is shown.
INSTANTIATE_TEST_SUITE_P(
    Codes, FailureMessages,
    ::testing::Values(
        FailureRow{"Zero", 0, kMemory, kMemory}, FailureRow{"NoMemory8", 8, kMemory, kMemory},
        FailureRow{"NotFound2", 2, kEditorSetUp, kCaptureSetUp},
        FailureRow{"PathNotFound3", 3, kEditorSetUp, kCaptureSetUp},
        FailureRow{"Version10", 10, kVersion, kVersion},
        FailureRow{"NotExecutable11", 11, kVersion, kVersion},
        FailureRow{"Code12", 12, kVersion, kVersion}, FailureRow{"Code13", 13, kVersion, kVersion},
        FailureRow{"Code15", 15, kVersion, kVersion}, FailureRow{"Code21", 21, kVersion, kVersion},
        FailureRow{"SharingViolation5", 5, kEditorOther, kCaptureOther},
        FailureRow{"Code1", 1, kEditorOther, kCaptureOther},
        FailureRow{"Code14", 14, kEditorOther, kCaptureOther},
        FailureRow{"Other31", 31, kEditorOther, kCaptureOther}, FailureRow{"Started32", 32, "", ""},
        FailureRow{"Started33", 33, "", ""}),
    test::CaseName());

// ---- with the real program start

// The test toolkit, but with the system's own program start instead of the recording one.
class RealStartSystem : public HeadlessSystem {
public:
    // The qualified call goes past the recording start to the system's own; an unqualified one
    // would call this function again without end.
    int startProgram(const std::string& commandLine, const std::string& file) override {
        return SystemServices::startProgram(commandLine, file);
    }
};

// Code that asks for system() gets the member real. The inherited member sys is another object, so
// its programsStarted does not tell of these starts.
class RealStartToolkit : public headless::HeadlessToolkit {
public:
    RealStartSystem real;
    SystemServices& system() override { return real; }
};

// The path names no program here, so the real start returns 2 and the set-up message appears. The
// text is already on disk by then.
TEST(ExternalProgramsRealStart, TheOldWindowsDefaultEditorIsNotSetUpHere) {
    RealStartToolkit toolkit;
    test::TempDir dir;
    toolkit.expectDialog("編集ｿﾌﾄが正しく設定されていません。");
    EXPECT_EQ(startEditor(toolkit, "C:\\WINDOWS\\NOTEPAD.EXE", "C:\\WINDOWS\\PBRUSH.EXE", false,
                          {"text"}, {}, dir.path()),
              2);
    EXPECT_EQ(test::readFile(dir.file("Temp.$$$")), test::crlf({"text"}));
    // A plain TEST has no fixture whose TearDown would look for unshown prompts, so the check
    // stands here.
    EXPECT_TRUE(toolkit.pendingPrompts().empty());
}

// /bin/true ends at once and needs no display, which makes it fit for a real start. The result 32
// matches what the recording system gives.
TEST(ExternalProgramsRealStart, AnExistingProgramStartsWithoutAMessage) {
    RealStartToolkit toolkit;
    test::TempDir dir;
    EXPECT_EQ(startEditor(toolkit, "/bin/true", "", false, {"text"}, {}, dir.path()), 32);
    EXPECT_TRUE(toolkit.dialogs.empty());
}

}  // namespace
}  // namespace zelpa
