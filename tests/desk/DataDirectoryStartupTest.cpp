// The start-up's settings and data-directory pass (DataDirectoryStartup) on the real desk
// window: the settings, the data directory from the settings, the command line or the
// user, the lock of one copy per directory, and what the start clears.
#include "DeskFixture.h"
#include "support/NoteWindowProbe.h"

namespace zelpa {
namespace {

// Two rules for places off the screen meet here. The icon is moved to the nearest place that still
// fits, x = 640 - 35 = 605 and y = -3 raised to 0, while a question place too far down falls back
// to 0 instead of the edge.
TEST_F(DeskWindowTest, WinIniTitleFontAndPositionsOffTheScreen) {
    // Written before ready(), because the start-up reads the desktop's title font from it.
    test::writeFile(settingsDir.file("WIN.INI"),
                    test::crlf({"[Desktop]", "IconTitleFaceName=Sans", "IconTitleSize=12"}));
    DeskWindow& d = ready({"Icon X=700", "Icon Y=-3", "Question X=20", "Question Y=471",
                           "Template File Name=/elsewhere/WORK.TPL"});
    EXPECT_EQ(test::probe(d).titleLabel.font().name, "Sans");
    EXPECT_EQ(test::probe(d).titleLabel.font().size, 12);
    // Wholly off the 640 x 480 screen: onto its nearest place there, 35 x 57.
    EXPECT_EQ((ui::Point{d.left(), d.top()}), (ui::Point{605, 0}));
    EXPECT_EQ(d.core().desk.QuestionX, 20);
    EXPECT_EQ(d.core().desk.QuestionY, 0);  // 471 > 480 - 10
    // Only the file name of the setting counts: "/elsewhere/" is dropped and the program's
    // directory is put in front of WORK.TPL.
    EXPECT_EQ(d.core().settings.TemplateFileName, progDir.path() + "WORK.TPL");
}

// A start with no settings file. Both messages are queued before start(), since they are shown
// while the window is being started, and in the order they come: first the question about the
// directory, then the notice that a new store is made.
TEST_F(DeskWindowTest, NoSettingsYesTakesTheProgramDirectoryAndKeepsIt) {
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::Yes);
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    EXPECT_EQ(d.core().desk.DataDir, progDir.path());
    EXPECT_EQ(toolkit.sys.messages[0].title, sj("確認"));
    EXPECT_EQ(toolkit.sys.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(toolkit.sys.beeps.front(), Beep::Exclamation);
    EXPECT_TRUE(test::fileExists(progDir.file("ZELPA.DAT")));
    // No index was written here, so this color comes from the start itself and not from
    // writeIndex(), which sets the same value.
    EXPECT_EQ(d.core().settings.SetColor2, 0x00FFFF);

    // The answer is queued before the click, because the exit dialog opens and closes within
    // click().
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    EXPECT_FALSE(d.visible());
    // The old window must be gone before the next start. start() builds the new window before it
    // lets go of the one in desk, so without this the first window would still hold the
    // directory's lock and the second would be refused. The reference d is dead from here on.
    desk.reset();
    // The directory was stored: the next start asks nothing.
    DeskWindow& again = start();
    EXPECT_EQ(again.core().desk.DataDir, progDir.path());
}

// The index is written beforehand, so the typed directory is an existing store and no notice of a
// new one is expected.
TEST_F(DeskWindowTest, NoSettingsNoAsksForTheDirectory) {
    writeIndex();
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    std::string typed = dataDir.path();
    // The expected directory below has the slash again, so the test also covers the start-up
    // adding it to typed input.
    typed.pop_back();  // without its slash
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", typed);
    DeskWindow& d = start();
    EXPECT_EQ(d.core().desk.DataDir, dataDir.path());
}

// The user says No to the program's directory and then cancels the input, which std::nullopt
// stands for. With no directory left to use, the start ends after the last message.
TEST_F(DeskWindowTest, NoSettingsCancelHaltsWithExitCodeZeroAndSavesNothing) {
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", std::nullopt);
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。");
    // The toolkit model reports the end of the program as a ProgramExit exception, so reaching the
    // line after start() means that the program went on. The exit code is 0 although the start
    // failed.
    try {
        start();
        ADD_FAILURE() << "the start-up went on";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(toolkit.sys.messages.back().title, sj("警告"));
    EXPECT_EQ(toolkit.sys.messages.back().icon, MessageIcon::Exclamation);
    // Neither the settings nor an index in the offered program directory may appear, so the next
    // start meets the same questions.
    EXPECT_FALSE(test::fileExists(settingsDir.file("ZELPA.INI")));
    EXPECT_FALSE(test::fileExists(progDir.file("ZELPA.DAT")));
}

// One form of the "D=" parameter. With a data directory of /tmp/x/ the suffix "" gives "D=/tmp/x"
// and "/" gives "D=/tmp/x/"; both must lead to the same question. When bare is set, suffix is not
// used.
struct DirectoryCase {
    std::string name;
    std::string suffix;  // after "D=" + the data directory without its slash
    bool bare = false;   // the parameter is exactly "D="
};
// GoogleTest finds this by the type of its argument and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DirectoryCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectoryParameter : public DeskWindowTest,
                           public ::testing::WithParamInterface<DirectoryCase> {};

// The parameter is only a proposal: the user is still asked about it, and the stored /nowhere/ is
// neither used nor reported as missing.
TEST_P(DirectoryParameter, AsksAboutTheGivenDirectory) {
    const DirectoryCase& c = GetParam();
    writeIndex();
    std::string dir = dataDir.path();
    dir.pop_back();
    // Nothing after "D=" becomes "/" once the slash is added, so the question names the root. The
    // No leads to the same input as at a first start.
    if (c.bare) {
        // The root; answered No, the directory is typed in.
        toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは / でよろしいですか？", MessageResult::No);
        toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", dir);
    } else {
        toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + dataDir.path() + " でよろしいですか？",
                                  MessageResult::Yes);
    }
    // A stored directory does not count against the parameter.
    test::writeFile(settingsDir.file("ZELPA.INI"), sj("[付箋]") + "\r\nZelpa Dir=/nowhere/\r\n");
    DeskWindow& d = start(c.bare ? "D=" : "D=" + dir + c.suffix);
    EXPECT_EQ(d.core().desk.DataDir, dataDir.path());
    // The capital D was taken as the directory form, so no part of the parameter ended up as the
    // name of the data file.
    EXPECT_EQ(d.core().DataFileName, "");
    EXPECT_EQ(toolkit.sys.beeps.front(), Beep::Exclamation);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectoryParameter,
                         ::testing::Values(DirectoryCase{"WithoutTrailingSlash", ""},
                                           DirectoryCase{"WithTrailingSlash", "/"},
                                           DirectoryCase{"ExactlyDEquals", "", true}),
                         test::CaseName());

// The parameter's first letter decides by its case: "D=" names a directory, while "d=" is read
// like other data file parameters. The directory therefore comes from the settings, without a
// question about it.
TEST_F(DeskWindowTest, LowerCaseDIsTheDataFileForm) {
    writeSettings();
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start("d=MEMO.DAT!");
    // The first and the last character of the parameter are dropped: "d=MEMO.DAT!" loses the d and
    // the exclamation mark, and the equals sign stays as part of the name.
    EXPECT_EQ(d.core().DataFileName, "=MEMO.DAT");
    EXPECT_EQ(d.core().desk.DataDir, dataDir.path());
    const std::string index = test::readFile(dataDir.file("=MEMO.DAT"));
    // The header has 19 characters, and with CR and LF that makes the 21 bytes compared.
    EXPECT_EQ(index.substr(0, 21), "Mirva.exe  ver.1.14\r\n");
    // The given name replaces the usual index name; no second index is made beside it.
    EXPECT_FALSE(test::fileExists(dataDir.file("ZELPA.DAT")));
}

// Runs the test from another directory and comes back.
class InDirectory {
public:
    // The current directory belongs to the whole process, so the old one is remembered before the
    // change.
    explicit InDirectory(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    // Going back in the destructor also covers a test that returns early or throws; otherwise the
    // tests after it would run in the wrong directory.
    ~InDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// Each of the three settings is well over 127 bytes: the directory has a part of 150 letters, the
// editor is 5 + 196 = 201 bytes and the template name 140 + 4 = 144. They are checked after
// reading and, for the directory and the editor, again after the exit has written them.
TEST_F(DeskWindowTest, LongPathsAreReadAndWrittenBackWhole) {
    // Longer than the 127 bytes a setting held: the store must not move to a cut name.
    const std::string deep = dataDir.path() + std::string(150, 'n') + "/";
    // The directory has to exist, because a stored directory that is missing leads to a question
    // instead of a new store.
    files::createDirectories(deep);
    const std::string editor = "/opt/" + std::string(196, 'e');
    test::writeFile(settingsDir.file("ZELPA.INI"),
                    sj("[付箋]") + "\r\nZelpa Dir=" + deep + "\r\nEditor Name=" + editor +
                        "\r\nTemplate File Name=" + std::string(140, 't') + ".TPL\r\n");
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    EXPECT_EQ(d.core().desk.DataDir, deep);
    EXPECT_EQ(d.core().settings.EditorName, editor);
    EXPECT_EQ(d.core().settings.TemplateFileName, progDir.path() + std::string(140, 't') + ".TPL");
    // The index lies under the full name, so the path was not cut on its way to the file system
    // either.
    EXPECT_TRUE(test::fileExists(deep + "ZELPA.DAT"));
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    const std::string ini = test::readFile(settingsDir.file("ZELPA.INI"));
    // The line end is part of the search text, so a value that was cut or had something added
    // would not match.
    EXPECT_NE(ini.find("Zelpa Dir=" + deep + "\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Editor Name=" + editor + "\r\n"), std::string::npos) << ini;
}

// The directory and the file name are simply joined, so a missing slash would turn /tmp/x and
// ZELPA.DAT into /tmp/xZELPA.DAT. The start-up has to add it to the stored value first.
TEST_F(DeskWindowTest, AStoredDirectoryGetsItsSlash) {
    writeIndex();
    std::string bare = dataDir.path();
    bare.pop_back();
    test::writeFile(settingsDir.file("ZELPA.INI"), sj("[付箋]") + "\r\nZelpa Dir=" + bare + "\r\n");
    DeskWindow& d = start();
    EXPECT_EQ(d.core().desk.DataDir, dataDir.path());
    // Not a file named after the directory beside it.
    EXPECT_FALSE(test::fileExists(bare + "ZELPA.DAT"));
}

// On this platform "C:\ZELPA\" has no leading slash and would be a relative name, creating files
// wherever the program was started. The start-up discards it and asks as if no directory were
// stored.
TEST_F(DeskWindowTest, AWindowsDirectoryInTheSettingsCountsAsNoneKnown) {
    test::TempDir here;
    // Declared after here and so destroyed before it: the process has left the temporary directory
    // when that object ends.
    InDirectory in(here.path());
    test::writeFile(settingsDir.file("ZELPA.INI"), sj("[付箋]") + "\r\nZelpa Dir=C:\\ZELPA\\\r\n");
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::Yes);
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    EXPECT_EQ(d.core().desk.DataDir, progDir.path());
    // The current directory was empty at the beginning, so even a single file with a backslash in
    // its name would show up.
    EXPECT_TRUE(std::filesystem::is_empty(here.path())) << "files were made where it started";
}

// The question must already show the absolute path, so that the user confirms the real place and
// the stored value does not depend on the directory of the next start.
TEST_F(DeskWindowTest, ARelativeDirectoryParameterIsMadeAbsolute) {
    writeIndex();
    std::string dir = dataDir.path();
    dir.pop_back();
    // Splits at the last slash: /tmp/x becomes the parent /tmp/ and the name x. The test then runs
    // in the parent and passes only "D=x".
    const std::string parent = dir.substr(0, dir.rfind('/') + 1);
    const std::string name = dir.substr(dir.rfind('/') + 1);
    InDirectory in(parent);
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + dataDir.path() + " でよろしいですか？",
                              MessageResult::Yes);
    DeskWindow& d = start("D=" + name);
    EXPECT_EQ(d.core().desk.DataDir, dataDir.path());
}

// A Windows path in the parameter is dropped just as one in the settings is. As no settings are
// written here either, the question offers the program's directory and not the parameter.
TEST_F(DeskWindowTest, AWindowsDirectoryParameterAsksAsAtTheFirstStart) {
    writeIndex();
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", dataDir.path());
    DeskWindow& d = start("D=C:\\MEMO");
    EXPECT_EQ(d.core().desk.DataDir, dataDir.path());
}

TEST_F(DeskWindowTest, ATypedDirectoryThatDoesNotExistIsMadeOnRequest) {
    // Two levels are missing, new and sub, so making only the last one would not be enough. The
    // slash is left out here, but the question below shows the path with it.
    const std::string typed = dataDir.path() + "new/sub";
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", typed);
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ " + typed + "/ はありません。作成しますか？",
                              MessageResult::Yes);
    // A directory that was just made has no index, so the notice of a new store follows the
    // question.
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    EXPECT_EQ(d.core().desk.DataDir, typed + "/");
    EXPECT_TRUE(test::fileExists(typed + "/ZELPA.DAT"));
}

// Follows the input through its repeats: a missing directory that is not to be made, then a
// Windows path, then a cancel. Only the cancel ends the program.
TEST_F(DeskWindowTest, NotMakingTheDirectoryOrTypingAWindowsPathAsksAgain) {
    const std::string typed = dataDir.path() + "missing";
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", typed);
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ " + typed + "/ はありません。作成しますか？",
                              MessageResult::No);
    // The Windows path brings no message of its own; the input just appears again, which the next
    // expected input shows.
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", "C:\\ZELPA");
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", std::nullopt);
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。");
    EXPECT_THROW(start(), ProgramExit);
    // The No was respected: the directory that was asked about was not made on the way to the end.
    EXPECT_FALSE(std::filesystem::exists(typed));
}

// The fixture's window is the first copy and keeps its lock during the test. The second copy gets
// a toolkit of its own, so that its messages and beeps are counted apart from those of the first.
TEST_F(DeskWindowTest, ASecondCopyOnTheDataDirectoryIsRefusedAndTouchesNothing) {
    ready();
    // Written after the first copy has started, so it stands for a file in use by a running copy,
    // which the second must not clear away.
    test::writeFile(dataDir.file("ZEL_4.TMP"), "left by the first copy\r\n");
    const std::string index = test::readFile(dataDir.file("ZELPA.DAT"));
    headless::HeadlessToolkit other;
    other.sys.settingsDir = settingsDir.path();
    other.sys.programPath = progDir.path() + "zelpa";
    other.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ " + dataDir.path() +
                            " は他の Zelpa が使用中です。終了します。");
    try {
        // The constructor alone must refuse; show() is not called here. The lock is therefore
        // taken before any window appears.
        DeskWindow second(other, "");
        ADD_FAILURE() << "a second copy started on the same data directory";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    // TearDown() looks only at the fixture's toolkit, so the prompts of this one are checked here.
    EXPECT_TRUE(other.sys.allPromptsShown());
    EXPECT_EQ(other.sys.beeps, std::vector<Beep>{Beep::Exclamation});
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")), index);
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_4.TMP")), "left by the first copy\r\n");
    // A backup would mean that the second copy had begun to work on the store before it was
    // refused.
    EXPECT_FALSE(test::fileExists(dataDir.file("ZELPA.BK1")));
    // Once the first copy has ended, the directory is free again.
    desk.reset();
    files::remove(dataDir.file("ZEL_4.TMP"));
    headless::HeadlessToolkit after;
    after.sys.settingsDir = settingsDir.path();
    after.sys.programPath = progDir.path() + "zelpa";
    EXPECT_NO_THROW(DeskWindow third(after, ""));
}

// What a start that is refused must leave: the data directory as it was, byte for byte.
std::vector<std::string> snapshot(const test::TempDir& dir) {
    std::vector<std::string> out;
    // Each entry is the name, an equals sign and the content, so a changed byte, a new file and a
    // removed one all make two snapshots differ.
    for (const std::string& name : test::namesIn(dir.path())) {
        const std::string path = dir.file(name);
        // symlink_status does not follow links, so a link is recorded as "not a file" and is not
        // read, wherever it points. Reading it would fail for the dangling link planted below.
        const bool plain = std::filesystem::is_regular_file(std::filesystem::symlink_status(path));
        out.push_back(name + "=" + (plain ? test::readFile(path) : "not a file"));
    }
    return out;
}

struct UnlockableCase {
    std::string name;
    // Puts something at the path of the lock file that keeps it from being created as a plain
    // file.
    std::function<void(const std::string& lockPath)> plant;
    std::string reason;  // after "ファイル <lock file> を作成できません"
};
void PrintTo(const UnlockableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockableDirectory : public DeskWindowTest,
                            public ::testing::WithParamInterface<UnlockableCase> {};

// If the lock cannot be had for another reason than a second copy, the start must still refuse,
// because it could not tell whether one is running.
TEST_P(UnlockableDirectory, TheStartRefusesWithTheReasonAndTouchesNothing) {
    writeSettings();
    writeIndex();
    test::writeFile(dataDir.file("ZEL_4.TMP"), "left by a run that ended\r\n");
    // A name that a successful start removes. Finding it unchanged shows that the clearing waits
    // until the lock is held.
    test::writeFile(dataDir.file(".ZELPA.DAT.zelpa-a1B2c3"), "half an index");
    // Planted before the snapshot, so the obstacle itself is part of what must remain.
    GetParam().plant(dataDir.file("ZELPA.LCK"));
    const auto before = snapshot(dataDir);
    toolkit.sys.expectMessage("ファイル " + dataDir.path() + "ZELPA.LCK を作成できません" +
                              GetParam().reason + "\r\nﾃﾞｨﾚｸﾄﾘ " + dataDir.path() +
                              " は他の Zelpa と同時に使われるのを防げないため、使用しません。"
                              "終了します。");
    try {
        start();
        ADD_FAILURE() << "the program ran on a directory it could not lock";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(toolkit.sys.messages.back().title, sj("警告"));
    EXPECT_EQ(snapshot(dataDir), before);
    EXPECT_FALSE(test::fileExists(settingsDir.file("ZELPA.INI.new")));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockableDirectory,
                         ::testing::Values(UnlockableCase{"ADirectory",
                                                          [](const std::string& lock) {
                                                              files::createDirectories(lock + "/");
                                                          },
                                                          "（ディレクトリです）"},
                                           UnlockableCase{
                                               "ADanglingLink",
                                               [](const std::string& lock) {
                                                   // The target does not exist. An open that creates
                                                   // files and follows links would make "nowhere" in
                                                   // the data directory, and the snapshot would show
                                                   // it. ASSERT_EQ leaves only this lambda when it
                                                   // fails, not the test.
                                                   ASSERT_EQ(::symlink("nowhere", lock.c_str()), 0);
                                               },
                                               "（シンボリックリンクです）"}),
                         test::CaseName());

// The parameter is the user's answer: true goes on without a lock, false ends the program.
class WithoutLocks : public DeskWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    WithoutLocks() {
        // The hook returns the error an operation shall fail with, or 0 to let it run. Only
        // locking fails, with ENOLCK, so the index can still be written and the lock file created.
        files::testing::setFaultHook([](files::FileOp op, std::string_view) {
            return op == files::FileOp::Lock ? ENOLCK : 0;
        });
    }
    // The hook is not a member of the fixture, so it has to be taken out here, or locking would go
    // on failing in later tests.
    ~WithoutLocks() override { files::testing::clearFaultHook(); }
};

// Unlike an obstacle at the lock file's place, a file system without locks leaves the choice to
// the user.
TEST_P(WithoutLocks, TheUserChoosesWhetherToGoOnAtTheirRisk) {
    const bool goOn = GetParam();
    writeSettings();
    // The setup runs before the index is saved, so the changed row of note 2 and its text file
    // belong to the same store. The text must outlive the start.
    writeIndex([](DeskCore& core) {
        core.NoteTable[2].NoteTemplate = 0;
        test::writeFile(core.desk.DataDir + "ZEL_2.TMP", "note two\r\n");
    });
    const auto before = snapshot(dataDir);
    toolkit.sys.expectMessage(
        "ファイル " + dataDir.path() +
            "ZELPA.LCK をロックできません（ファイルシステムがロックに対応していません）\r\n"
            "ﾃﾞｨﾚｸﾄﾘ " +
            dataDir.path() +
            " では他の Zelpa が同時に使うことを防げません。\r\n"
            "同時に使われると付箋の内容が失われます。このまま使いますか？",
        goOn ? MessageResult::Yes : MessageResult::No);
    if (!goOn) {
        EXPECT_THROW(start(), ProgramExit);
        // Only the lock file, empty, was made: the store is untouched.
        auto after = snapshot(dataDir);
        // This is the snapshot's entry for an empty file: the name, the equals sign and nothing
        // more. A lock file with content would not be erased here and the comparison would fail.
        std::erase(after, "ZELPA.LCK=");
        EXPECT_EQ(after, before);
        return;
    }
    DeskWindow& d = start();
    EXPECT_EQ(d.core().desk.DataDir, dataDir.path());
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_2.TMP")), "note two\r\n");
    // The last message is still the question, so going on brought no further notice.
    EXPECT_EQ(toolkit.sys.messages.back().buttons, MessageButtons::YesNo);
}

INSTANTIATE_TEST_SUITE_P(Answers, WithoutLocks, ::testing::Values(false, true),
                         [](const auto& answer) { return answer.param ? "GoOn" : "Quit"; });

// A missing stored directory may be a disk that is not mounted. Making it anew would start an
// empty store in its place, so the program only offers to end or to choose another.
TEST_F(DeskWindowTest, AStoredDirectoryThatIsGoneOffersAnotherOrTheEndAndMakesNothing) {
    writeSettings();
    const std::string gone = dataDir.path() + "unmounted/";
    test::writeFile(settingsDir.file("ZELPA.INI"), sj("[付箋]") + "\r\nZelpa Dir=" + gone + "\r\n");
    const std::string missing = "ﾃﾞｨﾚｸﾄﾘ " + gone +
                                " がありません。\r\nﾃﾞｨﾚｸﾄﾘ名が不正で実行できません。終了します。"
                                "\r\n\r\n別のﾃﾞｨﾚｸﾄﾘを指定して続けますか？";
    // No: the program ends, and the directory is not made.
    toolkit.sys.expectMessage(missing, MessageResult::No);
    try {
        start();
        ADD_FAILURE() << "the program ran without its data directory";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(toolkit.sys.messages.back().title, sj("警告"));
    EXPECT_FALSE(files::directoryExists(gone));

    // Yes: the first start's questions, here answered with the program's directory.
    toolkit.sys.expectMessage(missing, MessageResult::Yes);
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::Yes);
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    EXPECT_EQ(d.core().desk.DataDir, progDir.path());
    EXPECT_TRUE(test::fileExists(progDir.file("ZELPA.DAT")));
    EXPECT_FALSE(files::directoryExists(gone));
    expectExitDialog(true);
    test::probe(d).exitItem.click();
    // The exit wrote the newly chosen directory over the lost one, so later starts no longer ask
    // about it.
    EXPECT_EQ(profile::readProfileString(settingsDir.file("ZELPA.INI"), kSettingsSection,
                                         "Zelpa Dir", "", 255),
              progDir.path());
}

// The name is cut to the part after the last backslash before it is checked, so the position
// counts from there: W, O, R, K and then 0xFF as byte 5. The message shows the unreadable byte as
// a question mark.
TEST_F(DeskWindowTest, ATemplateNameThatIsNoShiftJisIsSaidOnceNamingTheSetting) {
    writeSettings({"Template File Name=C:\\TPL\\WORK\xFF.TPL", "Resume=1"});
    writeIndex();
    // With Resume=1 the start itself pastes from this file, so note 1 is already there for the
    // steps below.
    test::writeFile(resumeFile(), test::crlf({"1", "2"}));
    toolkit.sys.expectError("設定 Template File Name（ファイル " + settingsDir.path() +
                            "ZELPA.INI）のテンプレートファイル名 WORK?.TPL を使えません: "
                            "Shift-JIS として読めないバイトがあります（5 バイト目 0xFF）\r\n"
                            "ﾃﾝﾌﾟﾚｰﾄなしで続けます。");
    DeskWindow& d = start();
    // One error although the start both read the template setting and pasted from the resume file.
    EXPECT_EQ(toolkit.sys.errors.size(), 1u);
    // Pasting, activating and the template label read the file no more, and say nothing.
    NoteWindow* three = pasteAt(3);
    ASSERT_NE(three, nullptr);
    three->activate();
    NoteWindowProbe(*three).templateLabel.click();
    d.pastedNote(1)->activate();
    EXPECT_EQ(toolkit.sys.errors.size(), 1u);
}

// A leftover is known by its whole pattern: a dot, the name of the file being written, ".zelpa-"
// and six more characters. The file ending in ".other" shares only the beginning and must stay.
// Both directories are cleared, the data directory and that of the settings.
TEST_F(DeskWindowTest, TemporaryFilesLeftByAnEndedRunAreRemovedAtStartAndNothingElse) {
    writeSettings();
    writeIndex();
    test::writeFile(dataDir.file(".ZELPA.DAT.zelpa-a1B2c3"), "half an index");
    test::writeFile(settingsDir.file(".ZELPA.INI.zelpa-Zz9999"), "half the settings");
    test::writeFile(dataDir.file(".ZELPA.DAT.other"), "not ours");
    start();
    EXPECT_FALSE(test::fileExists(dataDir.file(".ZELPA.DAT.zelpa-a1B2c3")));
    EXPECT_FALSE(test::fileExists(settingsDir.file(".ZELPA.INI.zelpa-Zz9999")));
    EXPECT_TRUE(test::fileExists(dataDir.file(".ZELPA.DAT.other")));
}

}  // namespace
}  // namespace zelpa
