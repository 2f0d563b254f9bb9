// The desk window driven through the toolkit model: start-up with its questions, the
// paste operation and the commands on all notes, the timer, the shutdown and the resume
// at the next start, all on real files in temporary directories.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include <ostream>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desk/DeskPictures.h"
#include "desk/DeskWindow.h"
#include "exchange/CommandFile.h"
#include "platform/files/FaultSeam.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/FormDump.h"
#include "support/NoteWindowProbe.h"
#include "support/TestSupport.h"
#include "templates/TemplateEditor.h"

namespace zelpa {
namespace {

using headless::ProgramExit;
using test::sj;

std::string utf8(const std::string& cp932) {
    return cp932::toUtf8(cp932);
}

// Template 1: column 40, note 200 x 90, two labels. Templates 2 to 5 undefined.
std::string templateFile(int width = 200, int height = 90) {
    std::string f = test::crlf({"T1 ====================", "Memo", "40", std::to_string(width),
                                std::to_string(height), "AB", "C", "OWARI", "12648447"});
    for (int n = 2; n <= 5; ++n) {
        f += test::crlf({templateHeaderLine(n), "  ", "0", "260", "85", "", "OWARI", ""});
    }
    return f;
}

const std::string kRangeMessage = "付箋番号は 1～100 の範囲でなければいけません。";

class DeskWindowTest : public ::testing::Test {
protected:
    DeskWindowTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), templateFile());
    }

    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    // The settings file with the data directory and the given further lines.
    void writeSettings(std::initializer_list<std::string_view> more = {}) {
        std::string text = sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\n";
        for (auto l : more) text += std::string(l) + "\r\n";
        test::writeFile(settingsDir.file("ZELPA.INI"), text);
    }

    // An index in the data directory, written by the store itself.
    void writeIndex(const std::function<void(DeskCore&)>& setup = {}) {
        headless::HeadlessSystem quiet;
        DeskCore core(quiet);
        core.desk.DataDir = dataDir.path();
        core.settings.SetColor2 = 0x00FFFF;
        for (int n = 1; n <= 100; ++n) {
            NoteRow& r = core.NoteTable[static_cast<std::size_t>(n)];
            r.NoteX = static_cast<std::int16_t>(n);
            r.NoteY = static_cast<std::int16_t>(2 * n);
            r.NoteW = 180;
            r.NoteH = 60;
            r.NoteColor = 0xC0C0FF;
        }
        if (setup) setup(core);
        core.saveStore();
        for (int g = 1; g <= 7; ++g) files::remove(dataDir.file(noteindex::backupFileName(g)));
    }

    // A start with the settings and the index in place.
    DeskWindow& start(const std::string& parameter = {}) {
        desk = std::make_unique<DeskWindow>(toolkit, parameter);
        desk->noteNumberDialog = &numberDialog;
        desk->exitDialog = &exitDialog;
        desk->aboutBox = &aboutBox;
        desk->show();
        return *desk;
    }

    DeskWindow& ready(std::initializer_list<std::string_view> settings = {}) {
        writeSettings(settings);
        writeIndex();
        return start();
    }

    // Pastes note k the way the resume step and the number dialog hand it over.
    NoteWindow* pasteAt(int k) {
        desk->Core.desk.CurrentNote = static_cast<std::int16_t>(k - 1);
        desk->iconAreaDblClick();
        return desk->pastedNote(desk->Core.desk.CurrentNote);
    }

    std::vector<int> pastedNumbers() {
        std::vector<int> out;
        for (int n = 1; n <= 100; ++n) {
            if (desk->pastedNote(n)) out.push_back(n);
        }
        return out;
    }

    void expectNumberDialog(std::optional<int> k, int x = 0, int y = 0) {
        toolkit.expectModal([this, k, x, y](ui::Form& f) {
            DeskState s = desk->Core.deskState();
            s.CurrentNote = static_cast<std::int16_t>(k ? *k - 1 : 0);
            s.QuestionX = static_cast<std::int16_t>(x);
            s.QuestionY = static_cast<std::int16_t>(y);
            desk->Core.setDeskState(s);
            f.setModalResult(k ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
    }

    void expectExitDialog(bool confirm) {
        toolkit.expectModal([this, confirm](ui::Form& f) {
            desk->confirmExit(confirm ? 1 : 0);
            f.setModalResult(confirm ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
    }

    std::string resumeFile() { return dataDir.file("ZEL_AUTO.DAT"); }
    std::string commandFile() { return dataDir.file("COM_EXEC.DAT"); }

    test::TempDir settingsDir, progDir, dataDir;
    headless::HeadlessToolkit toolkit;
    ui::Form numberDialog{toolkit, ui::BorderStyle::Dialog};
    ui::Form exitDialog{toolkit, ui::BorderStyle::Dialog};
    ui::Form aboutBox{toolkit, ui::BorderStyle::Dialog};
    std::unique_ptr<DeskWindow> desk;
};

// ---- start-up and the data directory

TEST_F(DeskWindowTest, WindowLayoutMenuAndOptionCaptions) {
    DeskWindow& d = ready({"Icon X=30", "Icon Y=40", "Top Position=1", "Resume=1"});
    // The controls as started, compared with tests/data/forms/DeskWindow.txt.
    test::expectFormMatches(d, "DeskWindow");
    EXPECT_EQ(d.deskTimer.interval(), 1000);
    EXPECT_TRUE(d.deskTimer.enabled());

    std::vector<std::string> top, options;
    for (const ui::MenuItem* i : d.deskMenu.items()) top.push_back(utf8(i->caption()));
    for (const ui::MenuItem* i : d.optionsMenu.items()) options.push_back(utf8(i->caption()));
    EXPECT_EQ(top, (std::vector<std::string>{
                       "付箋を貼る(&N)", "番号を指定して貼る(&B)", "-", "全ての付箋を剥がす(&U)",
                       "全付箋の内容を消去(&R)", "全付箋を破棄する(&X)", "-", "オプション(&O)", "-",
                       "ファイル転送(&T)", "ディレクトリ変更(&D)", "-", "ヘルプ：目次(&H)",
                       "バージョン情報(&I)", "-", "終了(&Q)"}));
    EXPECT_EQ(options,
              (std::vector<std::string>{"フォント設定(&F)", "外部ソフト設定(&O)",
                                        "色セット選択(&C)", "-", "テンプレート編集(&K)", "-",
                                        "ｳｲﾝﾄﾞｳ： ﾄｯﾌﾟ→普通(&W)", "ｱｲｺﾝ：  普通→ﾘｿｰｽ(&R)",
                                        "付箋No.ﾎﾟｯﾌﾟｱｯﾌﾟOFF→ON(&P)", "レジューム ON→OFF(&A)"}));
    // The windows that do not exist yet are shown, disabled.
    for (const ui::MenuItem* i : {&d.softwareItem, &d.colourSetItem, &d.templateEditorItem,
                                  &d.transferItem, &d.changeDirectoryItem})
        EXPECT_FALSE(i->enabled());
    // The external-software settings work once their dialog is there.
    ui::Form software(toolkit, ui::BorderStyle::Dialog);
    d.setSoftwareDialog(&software);
    EXPECT_TRUE(d.softwareItem.enabled());
    bool shown = false;
    toolkit.expectModal([&](ui::Form& f) {
        shown = &f == &software;
        f.setModalResult(ui::ModalResult::Cancel);
    });
    d.softwareItem.click();
    EXPECT_TRUE(shown);

    d.iconFormItem.click();
    d.topPositionItem.click();
    EXPECT_EQ(utf8(d.iconFormItem.caption()), "ｱｲｺﾝ：  ﾘｿｰｽ→普通(&G)");
    EXPECT_EQ(utf8(d.topPositionItem.caption()), "ｳｲﾝﾄﾞｳ： 普通→ﾄｯﾌﾟ(&T)");
    EXPECT_EQ(d.Core.settings.IconForm, 1);
    EXPECT_EQ(d.Core.settings.TopPosition, 0);
}

TEST_F(DeskWindowTest, WinIniTitleFontAndPositionsOffTheScreen) {
    test::writeFile(settingsDir.file("WIN.INI"),
                    test::crlf({"[Desktop]", "IconTitleFaceName=Sans", "IconTitleSize=12"}));
    DeskWindow& d = ready({"Icon X=700", "Icon Y=-3", "Question X=20", "Question Y=471",
                           "Template File Name=/elsewhere/WORK.TPL"});
    EXPECT_EQ(d.titleLabel.font().name, "Sans");
    EXPECT_EQ(d.titleLabel.font().size, 12);
    EXPECT_EQ(d.left(), 0);  // 700 > 640 - 10
    EXPECT_EQ(d.top(), 0);
    EXPECT_EQ(d.Core.desk.QuestionX, 20);
    EXPECT_EQ(d.Core.desk.QuestionY, 0);  // 471 > 480 - 10
    EXPECT_EQ(d.Core.settings.TemplateFileName, progDir.path() + "WORK.TPL");
}

TEST_F(DeskWindowTest, NoSettingsYesTakesTheProgramDirectoryAndKeepsIt) {
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::Yes);
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    EXPECT_EQ(d.Core.desk.DataDir, progDir.path());
    EXPECT_EQ(toolkit.sys.messages[0].title, sj("確認"));
    EXPECT_EQ(toolkit.sys.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(toolkit.sys.beeps.front(), Beep::Exclamation);
    EXPECT_TRUE(test::fileExists(progDir.file("ZELPA.DAT")));
    EXPECT_EQ(d.Core.settings.SetColor2, 0x00FFFF);

    expectExitDialog(true);
    d.exitItem.click();
    EXPECT_FALSE(d.visible());
    desk.reset();
    // The directory was stored: the next start asks nothing.
    DeskWindow& again = start();
    EXPECT_EQ(again.Core.desk.DataDir, progDir.path());
}

TEST_F(DeskWindowTest, NoSettingsNoAsksForTheDirectory) {
    writeIndex();
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    std::string typed = dataDir.path();
    typed.pop_back();  // without its slash
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", typed);
    DeskWindow& d = start();
    EXPECT_EQ(d.Core.desk.DataDir, dataDir.path());
}

TEST_F(DeskWindowTest, NoSettingsCancelHaltsWithExitCodeZeroAndSavesNothing) {
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", std::nullopt);
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。");
    try {
        start();
        ADD_FAILURE() << "the start-up went on";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(toolkit.sys.messages.back().title, sj("警告"));
    EXPECT_EQ(toolkit.sys.messages.back().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(test::fileExists(settingsDir.file("ZELPA.INI")));
    EXPECT_FALSE(test::fileExists(progDir.file("ZELPA.DAT")));
}

struct DirectoryCase {
    std::string name;
    std::string suffix;  // after "D=" + the data directory without its slash
    bool bare = false;   // the parameter is exactly "D="
};
void PrintTo(const DirectoryCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectoryParameter : public DeskWindowTest,
                           public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(DirectoryParameter, AsksAboutTheGivenDirectory) {
    const DirectoryCase& c = GetParam();
    writeIndex();
    std::string dir = dataDir.path();
    dir.pop_back();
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
    EXPECT_EQ(d.Core.desk.DataDir, dataDir.path());
    EXPECT_EQ(d.Core.DataFileName, "");
    EXPECT_EQ(toolkit.sys.beeps.front(), Beep::Exclamation);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectoryParameter,
                         ::testing::Values(DirectoryCase{"WithoutTrailingSlash", ""},
                                           DirectoryCase{"WithTrailingSlash", "/"},
                                           DirectoryCase{"ExactlyDEquals", "", true}),
                         test::CaseName());

TEST_F(DeskWindowTest, LowerCaseDIsTheDataFileForm) {
    writeSettings();
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start("d=MEMO.DAT!");
    EXPECT_EQ(d.Core.DataFileName, "=MEMO.DAT");
    EXPECT_EQ(d.Core.desk.DataDir, dataDir.path());
    const std::string index = test::readFile(dataDir.file("=MEMO.DAT"));
    EXPECT_EQ(index.substr(0, 21), "Mirva.exe  ver.1.14\r\n");
    EXPECT_FALSE(test::fileExists(dataDir.file("ZELPA.DAT")));
}

// Runs the test from another directory and comes back.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

TEST_F(DeskWindowTest, LongPathsAreReadAndWrittenBackWhole) {
    // Longer than the 127 bytes a setting held: the store must not move to a cut name.
    const std::string deep = dataDir.path() + std::string(150, 'n') + "/";
    files::createDirectories(deep);
    const std::string editor = "/opt/" + std::string(196, 'e');
    test::writeFile(settingsDir.file("ZELPA.INI"),
                    sj("[付箋]") + "\r\nZelpa Dir=" + deep + "\r\nEditor Name=" + editor +
                        "\r\nTemplate File Name=" + std::string(140, 't') + ".TPL\r\n");
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    EXPECT_EQ(d.Core.desk.DataDir, deep);
    EXPECT_EQ(d.Core.settings.EditorName, editor);
    EXPECT_EQ(d.Core.settings.TemplateFileName, progDir.path() + std::string(140, 't') + ".TPL");
    EXPECT_TRUE(test::fileExists(deep + "ZELPA.DAT"));
    expectExitDialog(true);
    d.exitItem.click();
    const std::string ini = test::readFile(settingsDir.file("ZELPA.INI"));
    EXPECT_NE(ini.find("Zelpa Dir=" + deep + "\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Editor Name=" + editor + "\r\n"), std::string::npos) << ini;
}

TEST_F(DeskWindowTest, AStoredDirectoryGetsItsSlash) {
    writeIndex();
    std::string bare = dataDir.path();
    bare.pop_back();
    test::writeFile(settingsDir.file("ZELPA.INI"), sj("[付箋]") + "\r\nZelpa Dir=" + bare + "\r\n");
    DeskWindow& d = start();
    EXPECT_EQ(d.Core.desk.DataDir, dataDir.path());
    // Not a file named after the directory beside it.
    EXPECT_FALSE(test::fileExists(bare + "ZELPA.DAT"));
}

TEST_F(DeskWindowTest, AWindowsDirectoryInTheSettingsCountsAsNoneKnown) {
    test::TempDir here;
    InDirectory in(here.path());
    test::writeFile(settingsDir.file("ZELPA.INI"), sj("[付箋]") + "\r\nZelpa Dir=C:\\ZELPA\\\r\n");
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::Yes);
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    EXPECT_EQ(d.Core.desk.DataDir, progDir.path());
    EXPECT_TRUE(std::filesystem::is_empty(here.path())) << "files were made where it started";
}

TEST_F(DeskWindowTest, ARelativeDirectoryParameterIsMadeAbsolute) {
    writeIndex();
    std::string dir = dataDir.path();
    dir.pop_back();
    const std::string parent = dir.substr(0, dir.rfind('/') + 1);
    const std::string name = dir.substr(dir.rfind('/') + 1);
    InDirectory in(parent);
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + dataDir.path() + " でよろしいですか？",
                              MessageResult::Yes);
    DeskWindow& d = start("D=" + name);
    EXPECT_EQ(d.Core.desk.DataDir, dataDir.path());
}

TEST_F(DeskWindowTest, AWindowsDirectoryParameterAsksAsAtTheFirstStart) {
    writeIndex();
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", dataDir.path());
    DeskWindow& d = start("D=C:\\MEMO");
    EXPECT_EQ(d.Core.desk.DataDir, dataDir.path());
}

TEST_F(DeskWindowTest, ATypedDirectoryThatDoesNotExistIsMadeOnRequest) {
    const std::string typed = dataDir.path() + "new/sub";
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", typed);
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ " + typed + "/ はありません。作成しますか？",
                              MessageResult::Yes);
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    EXPECT_EQ(d.Core.desk.DataDir, typed + "/");
    EXPECT_TRUE(test::fileExists(typed + "/ZELPA.DAT"));
}

TEST_F(DeskWindowTest, NotMakingTheDirectoryOrTypingAWindowsPathAsksAgain) {
    const std::string typed = dataDir.path() + "missing";
    toolkit.sys.expectMessage("Zelpa のﾃﾞｨﾚｸﾄﾘは " + progDir.path() + " でよろしいですか？",
                              MessageResult::No);
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", typed);
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ " + typed + "/ はありません。作成しますか？",
                              MessageResult::No);
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", "C:\\ZELPA");
    toolkit.expectInput("ﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ", std::nullopt);
    toolkit.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。");
    EXPECT_THROW(start(), ProgramExit);
    EXPECT_FALSE(std::filesystem::exists(typed));
}

TEST_F(DeskWindowTest, NotesNeverPlacedOpenBesideTheDeskCascadingAndKeepWhereTheyWent) {
    // A new store: every note at (0, 0), like the desk at first.
    test::writeFile(settingsDir.file("ZELPA.INI"),
                    sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\nIcon X=100\r\n");
    toolkit.sys.expectMessage("ﾃﾞｰﾀ が無いので新規に作成します。");
    DeskWindow& d = start();
    d.pasteNewItem.click();
    d.pasteNewItem.click();
    ASSERT_NE(d.pastedNote(2), nullptr);
    EXPECT_EQ(d.pastedNote(1)->bounds(), (ui::Rect{139, 0, 180, 60}));
    EXPECT_EQ(d.pastedNote(2)->bounds(), (ui::Rect{159, 20, 180, 60}));
    // Peeled, note 1 keeps where it went; a stored position is used as it is.
    d.pastedNote(1)->close();
    EXPECT_EQ(d.Core.NoteTable[1].NoteX, 139);
    d.Core.NoteTable[3].NoteX = 0;
    d.Core.NoteTable[3].NoteY = 5;
    d.pasteNewItem.click();
    d.pasteNewItem.click();
    EXPECT_EQ(d.pastedNote(1)->bounds(), (ui::Rect{139, 0, 180, 60}));
    EXPECT_EQ(d.pastedNote(3)->bounds(), (ui::Rect{0, 5, 180, 60}));
}

TEST_F(DeskWindowTest, TheClockAndThePercentageAnswerTheMouse) {
    DeskWindow& d = ready({"Icon Form=1", "Icon X=100", "Icon Y=100"});
    ASSERT_TRUE(d.resourceLabel.visible());
    d.resourceLabel.dblClick();
    EXPECT_NE(d.pastedNote(1), nullptr);
    d.clockLabel.mouseUp(ui::MouseButton::Right, {}, 4, 4);
    EXPECT_EQ(toolkit.popups.size(), 1u);
    // A drag from the percentage moves the desk as one from the icon does.
    d.resourceLabel.mouseDown(ui::MouseButton::Left, {}, 5, 3);
    EXPECT_EQ(d.GrabX, 6);
    EXPECT_EQ(d.GrabY, 20);
    toolkit.cursor = {300, 200};
    d.resourceLabel.mouseMove({}, 0, 0);
    d.resourceLabel.mouseUp(ui::MouseButton::Left, {}, 0, 0);
    EXPECT_EQ(d.left(), 294);
    EXPECT_EQ(d.top(), 180);
    EXPECT_EQ(d.Core.desk.IconX, 294);
}

TEST_F(DeskWindowTest, TheIconLiesOnTheDesksColour) {
    toolkit.sys.desktopColourValue = 0x336699;
    DeskWindow& d = ready();
    EXPECT_EQ(d.colour(), 0x336699);
    EXPECT_EQ(d.iconPicture.picture(), deskpictures::deskIcon(0x336699));
}

// ---- the paste operation

TEST_F(DeskWindowTest, PasteBuildsTheNoteFromItsRowAndFiles) {
    writeSettings({"Font Name=Serif", "Font Size=14", "Font Bold=1"});
    writeIndex([](DeskCore& c) {
        NoteRow& r = c.NoteTable[1];
        r = {.NoteX = 50,
             .NoteY = 60,
             .NoteW = 200,
             .NoteH = 90,
             .NoteTemplate = 1,
             .NoteColor = 0xC0C0FF};
    });
    test::writeFile(dataDir.file("ZEL_2.TMP"), "xyz\r\n");
    DeskWindow& d = start();
    d.pasteNewItem.click();
    NoteWindow* one = d.pastedNote(1);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->visible());
    EXPECT_EQ(one->bounds(), (ui::Rect{50, 60, 200, 90}));
    EXPECT_EQ(NoteWindowProbe(*one).templateColumn.text(), "AB\r\nC");
    EXPECT_EQ(NoteWindowProbe(*one).templateColumn.selStart(), 1u);
    EXPECT_EQ(NoteWindowProbe(*one).numberLabel.caption(), "1");
    EXPECT_EQ(NoteWindowProbe(*one).templateLabel.caption(), "1");
    EXPECT_EQ(NoteWindowProbe(*one).notePanel.font().name, "Serif");
    EXPECT_EQ(NoteWindowProbe(*one).notePanel.font().size, 14);
    EXPECT_TRUE(NoteWindowProbe(*one).notePanel.font().style.bold);
    EXPECT_EQ(d.Core.desk.NotesOnScreen, 1);

    d.pasteNewItem.click();
    NoteWindow* two = d.pastedNote(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(NoteWindowProbe(*two).textArea.text(), "xyz");
    EXPECT_EQ(NoteWindowProbe(*two).templateColumn.text(), "");
    EXPECT_EQ(NoteWindowProbe(*two).notePanel.colour(), 0xC0C0FF);
    EXPECT_EQ(d.noteWindows[2], two);
    // The views show the desk's indicators.
    EXPECT_EQ(d.noteIcons().withText, deskpictures::linedPage());
}

TEST_F(DeskWindowTest, ABrokenPictureIsOfferedForDeletionAndTheNoteIsPastedAnyway) {
    DeskWindow& d = ready();
    test::writeFile(dataDir.file("IMA_1.BMP"), "not a bitmap");
    toolkit.sys.expectMessage("ｲﾒｰｼﾞﾌｧｲﾙの異常で開けません。この作業ﾌｧｲﾙを削除しますか？",
                              MessageResult::Yes);
    d.pasteNewItem.click();
    ASSERT_NE(d.pastedNote(1), nullptr);
    EXPECT_TRUE(NoteWindowProbe(*d.pastedNote(1)).pictureImage.picture().empty());
    EXPECT_FALSE(test::fileExists(dataDir.file("IMA_1.BMP")));
    EXPECT_EQ(toolkit.sys.messages.back().title, sj("ﾌｧｲﾙｴﾗｰ"));
    EXPECT_EQ(toolkit.sys.beeps.back(), Beep::Asterisk);
    // The question deletes: Enter alone must not answer it.
    EXPECT_TRUE(toolkit.sys.messages.back().secondButtonDefault);
}

struct PasteNewCase {
    std::string name;
    int pasteFirst;         // notes 1 to this pasted by paste new
    std::vector<int> peel;  // then these peeled
    int expected;
};
void PrintTo(const PasteNewCase& c, std::ostream* os) {
    *os << c.name;
}

class PasteNew : public DeskWindowTest, public ::testing::WithParamInterface<PasteNewCase> {};

TEST_P(PasteNew, PastesTheLowestFreeNumber) {
    const PasteNewCase& c = GetParam();
    DeskWindow& d = ready();
    for (int i = 0; i < c.pasteFirst; ++i) d.pasteNewItem.click();
    for (int n : c.peel) d.pastedNote(n)->close();
    d.Core.desk.CurrentNote = 37;  // paste new starts from 0 whatever is current
    d.pasteNewItem.click();
    ASSERT_NE(d.pastedNote(c.expected), nullptr);
    EXPECT_TRUE(d.pastedNote(c.expected)->visible());
    EXPECT_EQ(d.Core.NoteTable[static_cast<std::size_t>(c.expected)].NotePasted, 1);
    EXPECT_EQ(d.Core.desk.NotesOnScreen, c.pasteFirst - static_cast<int>(c.peel.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteNew,
                         ::testing::Values(PasteNewCase{"OneToThreeGiveFour", 3, {}, 4},
                                           PasteNewCase{"OneToNinetyNineGiveHundred", 99, {}, 100},
                                           PasteNewCase{"APeeledNoteIsTakenAgain", 5, {2}, 2}),
                         test::CaseName());

TEST_F(DeskWindowTest, WithAllHundredPastedOnlyTheStopBeep) {
    DeskWindow& d = ready();
    for (int i = 0; i < 100; ++i) d.pasteNewItem.click();
    ASSERT_EQ(pastedNumbers().size(), 100u);
    toolkit.sys.beeps.clear();
    d.pasteNewItem.click();
    EXPECT_EQ(toolkit.sys.beeps, std::vector<Beep>{Beep::Hand});
    EXPECT_TRUE(toolkit.dialogs.empty());
    EXPECT_EQ(d.Core.desk.NotesOnScreen, 100);
}

TEST_F(DeskWindowTest, AStartOutsideTheRangeGivesTheRangeMessage) {
    ready();
    toolkit.expectDialog(kRangeMessage);
    pasteAt(101);
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_EQ(toolkit.dialogs.back().kind, ui::DialogKind::Warning);
    EXPECT_EQ(toolkit.sys.beeps, (std::vector<Beep>{Beep::Asterisk, Beep::Question}));
}

TEST_F(DeskWindowTest, PasteByNumberFiveWhileFiveIsPastedPastesSix) {
    DeskWindow& d = ready();
    expectNumberDialog(5, 120, 80);
    d.pasteByNumberItem.click();
    EXPECT_EQ(pastedNumbers(), std::vector<int>{5});
    expectNumberDialog(5, 130, 90);
    d.pasteByNumberItem.click();
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{5, 6}));
    EXPECT_EQ(d.LastQuestionX, 130);
    EXPECT_EQ(d.LastQuestionY, 90);

    // Cancelled: the current note comes back and nothing is pasted.
    d.Core.desk.CurrentNote = 9;
    expectNumberDialog(std::nullopt);
    d.pasteByNumberItem.click();
    EXPECT_EQ(d.Core.desk.CurrentNote, 9);
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{5, 6}));
}

// ---- commands on all notes

TEST_F(DeskWindowTest, ClearAllContentsDeletesTheFilesAndKeepsTheNotesEmpty) {
    DeskWindow& d = ready();
    test::writeFile(dataDir.file("ZEL_1.TMP"), "one\r\n");
    test::writeFile(dataDir.file("IMA_2.BMP"),
                    deskpictures::bitmapFile(4, 4, [](int, int) { return 0; }));
    test::writeFile(dataDir.file("ZEL_9.TMP"), "not pasted\r\n");
    test::writeFile(dataDir.file("IMA_100.BMP"), "whatever");
    d.pasteNewItem.click();
    d.pasteNewItem.click();
    ASSERT_EQ(NoteWindowProbe(*d.pastedNote(1)).textArea.text(), "one");
    ASSERT_FALSE(NoteWindowProbe(*d.pastedNote(2)).pictureImage.picture().empty());

    d.clearAllItem.click();
    for (const char* f : {"ZEL_1.TMP", "IMA_2.BMP", "ZEL_9.TMP", "IMA_100.BMP"}) {
        EXPECT_FALSE(test::fileExists(dataDir.file(f))) << f;
    }
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(d.pastedNote(1)->visible());
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).textArea.text(), "");
    EXPECT_TRUE(NoteWindowProbe(*d.pastedNote(2)).pictureImage.picture().empty());
    EXPECT_EQ(d.Core.NoteTable[1].NoteColor, 0xC0C0FF);  // colours and places stay
}

TEST_F(DeskWindowTest, PeelAllClosesEveryNote) {
    DeskWindow& d = ready();
    for (int i = 0; i < 4; ++i) d.pasteNewItem.click();
    NoteWindow* three = d.pastedNote(3);
    d.peelAllItem.click();
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_FALSE(three->visible());
    EXPECT_EQ(d.Core.desk.NotesOnScreen, 0);
    EXPECT_EQ(d.Core.desk.CurrentNote, 0);
}

const std::string kDiscardQuestion =
    "全部の付箋の内容、位置、ｻｲｽﾞ、色など全てを\r\n初期化して剥がします。いいですか？";

TEST_F(DeskWindowTest, DiscardAllCancelChangesNothing) {
    DeskWindow& d = ready();
    test::writeFile(dataDir.file("ZEL_1.TMP"), "one\r\n");
    d.pasteNewItem.click();
    d.pasteNewItem.click();
    const NoteRows before = d.Core.NoteTable;
    const std::string index = test::readFile(dataDir.file("ZELPA.DAT"));
    toolkit.expectDialog(kDiscardQuestion, ui::ModalResult::Cancel);
    d.discardAllItem.click();
    EXPECT_EQ(d.Core.NoteTable, before);
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(test::fileExists(dataDir.file("ZEL_1.TMP")));
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")), index);
    EXPECT_EQ(toolkit.sys.beeps.back(), Beep::Question);
    EXPECT_EQ(toolkit.dialogs.back().buttons, ui::DialogButtons::OkCancel);
}

TEST_F(DeskWindowTest, DiscardAllOkSavesEveryNoteAtTheOriginInColourTwo) {
    writeSettings();
    writeIndex([](DeskCore& c) {
        c.NoteTable[1].NoteTemplate = 1;
        c.NoteTable[4].NoteIme = 1;
        c.NoteTable[4].NoteX = 300;
    });
    test::writeFile(dataDir.file("ZEL_1.TMP"), "one\r\n");
    DeskWindow& d = start();
    d.pasteNewItem.click();
    d.pasteNewItem.click();
    NoteWindow* one = d.pastedNote(1);
    toolkit.expectDialog(kDiscardQuestion, ui::ModalResult::Ok);
    d.discardAllItem.click();
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_FALSE(one->visible());
    EXPECT_EQ(d.Core.desk.NotesOnScreen, 0);

    files::TextReader in(dataDir.file("ZELPA.DAT"));
    EXPECT_EQ(in.readLine(), "Zelpa.exe  ver.1.14");
    for (int n = 1; n <= 100; ++n) {
        EXPECT_EQ(in.readLine(), "(00)HUSEN" + std::to_string(n) + " =========================0");
        EXPECT_EQ(in.readLine(), "0,0,180,60") << n;
        EXPECT_EQ(in.readLine(), "Color = &H00FFFF&") << n;
        EXPECT_EQ(in.readLine(), "=== Over ===") << n;
    }
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(test::fileExists(dataDir.file("ZELPA.BK1")));  // a backup generation
}

TEST_F(DeskWindowTest, DiscardAllDropsTheTextsHeldForNotesWithoutAWorkFile) {
    writeSettings();
    writeIndex([this](DeskCore&) { test::writeFile(dataDir.file("ZEL_5.TMP"), "held five\r\n"); });
    ASSERT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("held five"), std::string::npos);
    // The disk is full at start: note 5's text cannot be spread into its work file.
    files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
        return op == files::FileOp::Write && path.ends_with("ZEL_5.TMP") ? ENOSPC : 0;
    });
    toolkit.sys.expectError("ファイル " + dataDir.path() +
                            "ZEL_5.TMP に書き込めません（ディスクの空き容量が不足しています）\r\n"
                            "付箋 5 の内容は索引の内容のまま保存します。");
    DeskWindow& d = start();
    files::testing::clearFaultHook();
    toolkit.expectDialog(kDiscardQuestion, ui::ModalResult::Ok);
    d.discardAllItem.click();
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")).find("held five"), std::string::npos);
}

TEST_F(DeskWindowTest, NoteFontGoesToThePastedNotesAndTheSettings) {
    DeskWindow& d = ready();
    d.pasteNewItem.click();
    ui::Font chosen;
    chosen.name = "Mono";
    chosen.size = 16;
    chosen.style = {.italic = true};
    toolkit.expectFont(chosen);
    d.noteFontItem.click();
    EXPECT_EQ(d.Core.settings.FontName, "Mono");
    EXPECT_EQ(d.Core.settings.FontSize, 16);
    EXPECT_EQ(d.Core.settings.FontBold, 0);
    EXPECT_EQ(d.Core.settings.FontItalic, 1);
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).notePanel.font().name, "Mono");
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).templateColumn.font().size, 16);
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).templateColumn.font().colour,
              ui::colours::Grey);  // keeps its colour

    toolkit.expectFont(std::nullopt);
    d.noteFontItem.click();
    EXPECT_EQ(d.Core.settings.FontName, "Mono");
}

TEST_F(DeskWindowTest, HelpOpensTheProgramsHelpFile) {
    DeskWindow& d = ready();
    d.helpItem.click();
    EXPECT_EQ(toolkit.sys.helpShown, std::vector<std::string>{progDir.path() + "zelpa.hlp"});
}

TEST_F(DeskWindowTest, DraggingMovesTheWindowAndStoresItsPlace) {
    DeskWindow& d = ready();
    d.titleLabel.mouseDown(ui::MouseButton::Left, {}, 10, 5);  // 5 below the label's top
    toolkit.cursor = {300, 200};
    d.titleLabel.mouseMove({}, 10, 5);
    EXPECT_EQ(d.bounds(), (ui::Rect{290, 158, 35, 57}));
    d.titleLabel.mouseUp(ui::MouseButton::Left, {}, 10, 5);
    EXPECT_EQ(d.Core.desk.IconX, 290);
    EXPECT_EQ(d.Core.desk.IconY, 158);
    EXPECT_EQ(d.DeskDragging, 0);
    toolkit.cursor = {0, 0};
    d.iconArea.mouseMove({}, 0, 0);  // no button down: no move
    EXPECT_EQ(d.left(), 290);
}

// ---- the timer

TEST_F(DeskWindowTest, TitleColourFollowsTheDesktop) {
    DeskWindow& d = ready();
    toolkit.sys.desktopColourValue = 0x0000FF;
    toolkit.tickTimers();
    EXPECT_EQ(d.titleLabel.font().colour, ui::colours::White);
    toolkit.sys.desktopColourValue = 0xFF00FF;
    toolkit.tickTimers();
    EXPECT_EQ(d.titleLabel.font().colour, ui::colours::Black);
    EXPECT_EQ(d.colour(), 0xFF00FF);
}

TEST_F(DeskWindowTest, ClockFormShowsTimeAndLowestResource) {
    DeskWindow& d = ready({"Icon Form=1"});
    toolkit.sys.resources = {.system = 80, .user = 39, .graphics = 60};
    toolkit.tickTimers();
    EXPECT_FALSE(d.iconPicture.visible());
    EXPECT_TRUE(d.clockLabel.visible());
    EXPECT_EQ(d.clockLabel.caption(), "09:05");
    EXPECT_EQ(d.resourceLabel.caption(), " 39%");
    EXPECT_EQ(d.resourceLabel.font().colour, 0x800080);
    toolkit.sys.resources = {.system = 100, .user = 100, .graphics = 100};
    toolkit.tickTimers();
    EXPECT_EQ(d.resourceLabel.caption(), "100%");
    EXPECT_EQ(d.resourceLabel.font().colour, 0xFF0000);

    d.iconFormItem.click();  // back to the picture at the next tick
    EXPECT_TRUE(d.clockLabel.visible());
    toolkit.tickTimers();
    EXPECT_TRUE(d.iconPicture.visible());
    EXPECT_FALSE(d.clockLabel.visible());
    EXPECT_FALSE(d.resourceLabel.visible());
}

TEST_F(DeskWindowTest, TopPositionTakesEffectAtTheTwelfthTickAfterTheMenuOpened) {
    DeskWindow& d = ready();
    d.iconArea.mouseUp(ui::MouseButton::Right, {}, 3, 3);  // opens the menu
    ASSERT_EQ(toolkit.popups.size(), 1u);
    EXPECT_EQ(d.Core.TopHold, 1);
    d.topPositionItem.click();
    for (int tick = 1; tick <= 11; ++tick) {
        toolkit.tickTimers();
        EXPECT_FALSE(d.stayOnTop()) << "tick " << tick;
    }
    toolkit.tickTimers();
    EXPECT_TRUE(d.stayOnTop());
    d.topPositionItem.click();
    toolkit.tickTimers();
    EXPECT_FALSE(d.stayOnTop());
}

std::string sentNote(int n, int x, int y) {
    return commandfile::format(static_cast<std::int16_t>(n),
                               NoteRow{.NoteX = static_cast<std::int16_t>(x),
                                       .NoteY = static_cast<std::int16_t>(y),
                                       .NoteW = 220,
                                       .NoteH = 70,
                                       .NoteColor = 0xFFC0C0});
}

TEST_F(DeskWindowTest, ACompleteCommandFilePastesTheNoteAtItsPlaceAndGoes) {
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(7, 150, 120));
    test::writeFile(dataDir.file("ZEL_7.TMP"), "sent text\r\n");
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(7), nullptr);
    EXPECT_EQ(d.pastedNote(7)->bounds(), (ui::Rect{150, 120, 220, 70}));
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(7)).textArea.text(), "sent text");
    EXPECT_EQ(d.Core.NoteTable[7].NoteColor, 0xFFC0C0);
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_EQ(toolkit.sys.beeps, std::vector<Beep>{Beep::Exclamation});
}

TEST_F(DeskWindowTest, ANoteSentFromOffEveryScreenIsPastedOnItAndStoredThere) {
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(7, -32768, -32768));
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(7), nullptr);
    EXPECT_EQ(d.pastedNote(7)->bounds(), (ui::Rect{0, 0, 220, 70}));
    EXPECT_EQ(d.Core.NoteTable[7].NoteX, 0);
    EXPECT_EQ(d.Core.NoteTable[7].NoteY, 0);
}

TEST_F(DeskWindowTest, ANoteJustOnTheScreenFromTheLeftStaysWhereItIs) {
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(7, -210, 120));  // 10 of its 220 pixels show
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(7), nullptr);
    EXPECT_EQ(d.pastedNote(7)->bounds(), (ui::Rect{-210, 120, 220, 70}));
}

TEST_F(DeskWindowTest, AFileStillBeingWrittenWaitsForTheNextTick) {
    DeskWindow& d = ready();
    const std::string whole = sentNote(12, 40, 30);
    const std::string eightLines = whole.substr(0, whole.rfind("\r\n", whole.size() - 3) + 2);
    test::writeFile(commandFile(), eightLines);
    toolkit.tickTimers();
    toolkit.tickTimers();
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_TRUE(test::fileExists(commandFile()));
    test::writeFile(commandFile(), whole);
    toolkit.tickTimers();
    EXPECT_EQ(pastedNumbers(), std::vector<int>{12});
    EXPECT_EQ(d.pastedNote(12)->left(), 40);
    EXPECT_FALSE(test::fileExists(commandFile()));
}

TEST_F(DeskWindowTest, AFileThatNeverCompletesIsTakenAsDamagedAfterFiveTicks) {
    ready();
    test::writeFile(commandFile(), "7\r\n1\r\n");
    for (int tick = 1; tick <= 5; ++tick) toolkit.tickTimers();
    EXPECT_TRUE(test::fileExists(commandFile()));
    toolkit.sys.expectError("ファイル " + dataDir.path() + "COM_EXEC.DAT が途中で終わっています");
    toolkit.tickTimers();
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_TRUE(pastedNumbers().empty());
}

TEST_F(DeskWindowTest, AnEmptyFifthLineIsReportedDeletedAndSkipsTheRestOfTheTick) {
    DeskWindow& d = ready({"Icon Form=1"});
    const std::string bytes = test::crlf({"7", "10", "10", "180", "", "0", "0", "0", "255"});
    test::writeFile(commandFile(), bytes);
    toolkit.sys.expectError("ファイル " + commandFile() + ": '' は正しい整数ではありません");
    toolkit.tickTimers();
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_EQ(d.Core.NoteTable[7].NoteX, 7);     // the row is untouched
    EXPECT_EQ(d.clockLabel.caption(), "24:00");  // the clock did not run this tick
    EXPECT_EQ(toolkit.sys.errors.size(), 1u);
}

TEST_F(DeskWindowTest, TheDataDirectoryWatchTakesACompleteCommandFileAtOnce) {
    DeskWindow& d = ready();
    ASSERT_EQ(toolkit.sys.watches.size(), 1u);
    EXPECT_EQ(toolkit.sys.watches[0]->directory(), dataDir.path());
    test::writeFile(commandFile(), sentNote(7, 150, 120));
    test::writeFile(dataDir.file("ZEL_7.TMP"), "sent text\r\n");
    toolkit.sys.watches[0]->change();
    ASSERT_NE(d.pastedNote(7), nullptr);
    EXPECT_EQ(d.pastedNote(7)->bounds(), (ui::Rect{150, 120, 220, 70}));
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(7)).textArea.text(), "sent text");
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_EQ(toolkit.sys.beeps, std::vector<Beep>{Beep::Exclamation});
    // The change the paste itself makes finds nothing more to take.
    toolkit.sys.watches[0]->change();
    EXPECT_EQ(pastedNumbers(), std::vector<int>{7});
}

TEST_F(DeskWindowTest, WhatTheWatchFindsIncompleteOrDamagedIsLeftToTheTimer) {
    ready();
    test::writeFile(commandFile(), "7\r\n1\r\n");
    for (int change = 1; change <= 10; ++change) toolkit.sys.watches[0]->change();
    const std::string bytes = test::crlf({"7", "10", "10", "180", "", "0", "0", "0", "255"});
    test::writeFile(commandFile(), bytes);
    toolkit.sys.watches[0]->change();
    EXPECT_TRUE(test::fileExists(commandFile()));
    EXPECT_TRUE(toolkit.sys.errors.empty());
    // The timer's ticks are counted as before: the first tick judges the damaged file,
    // and says which file it was.
    toolkit.sys.expectError("ファイル " + utf8(commandFile()) + ": '' は正しい整数ではありません");
    toolkit.tickTimers();
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_TRUE(pastedNumbers().empty());
}

TEST_F(DeskWindowTest, WithoutADirectoryWatchTheTimerStillTakesTheCommandFile) {
    toolkit.sys.watchesDirectories = false;
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(7, 150, 120));
    toolkit.tickTimers();
    EXPECT_NE(d.pastedNote(7), nullptr);
    EXPECT_FALSE(test::fileExists(commandFile()));
}

TEST_F(DeskWindowTest, ASentNumberOutsideTheRangeStoresNothing) {
    DeskWindow& d = ready();
    test::writeFile(commandFile(), sentNote(0, 1, 1));
    toolkit.expectDialog(kRangeMessage);
    toolkit.tickTimers();
    EXPECT_TRUE(pastedNumbers().empty());
    EXPECT_FALSE(test::fileExists(commandFile()));
    EXPECT_EQ(d.Core.NoteTable[0], NoteRow{});
}

// ---- shutdown and resume

TEST_F(DeskWindowTest, ShutdownListsTheNotesAndTheNextStartPastesThemWhereTheyWere) {
    DeskWindow& d = ready({"Resume=1"});
    for (int k : {3, 5, 7, 12}) ASSERT_NE(pasteAt(k), nullptr);
    d.pastedNote(5)->close();  // peeled earlier
    d.pastedNote(7)->setBounds({200, 150, 180, 60});
    NoteWindow* three = d.pastedNote(3);
    NoteWindowProbe(*three).textArea.userEdit("typed on three", 14);

    expectExitDialog(true);
    d.exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_FALSE(d.deskTimer.enabled());
    EXPECT_EQ(test::readFile(resumeFile()), "3\r\n7\r\n12\r\n");
    EXPECT_FALSE(test::fileExists(dataDir.file("ZEL_3.TMP")));  // folded into the index
    EXPECT_EQ(toolkit.sys.helpQuit, std::vector<std::string>{progDir.path() + "zelpa.hlp"});
    const std::string ini = test::readFile(settingsDir.file("ZELPA.INI"));
    EXPECT_NE(ini.find("Resume=1"), std::string::npos);
    EXPECT_NE(ini.find("Question X=0"), std::string::npos);

    desk.reset();
    DeskWindow& next = start();
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(next.pastedNote(7)->bounds(), (ui::Rect{200, 150, 180, 60}));
    EXPECT_EQ(NoteWindowProbe(*next.pastedNote(3)).textArea.text(), "typed on three");
    EXPECT_EQ(next.pastedNote(12)->bounds(), (ui::Rect{12, 24, 180, 60}));
}

TEST_F(DeskWindowTest, WithResumeOffTheListIsWrittenButNothingIsPasted) {
    DeskWindow& d = ready({"Resume=1"});
    pasteAt(4);
    d.resumeItem.click();  // resume off from this run on
    expectExitDialog(true);
    d.exitItem.click();
    EXPECT_EQ(test::readFile(resumeFile()), "4\r\n");
    desk.reset();
    start();
    EXPECT_TRUE(pastedNumbers().empty());
}

TEST_F(DeskWindowTest, ExitCancelledRunsNothingOfTheShutdown) {
    DeskWindow& d = ready();
    NoteWindowProbe(*pasteAt(2)).textArea.userEdit("typed on two", 12);
    expectExitDialog(false);
    d.exitItem.click();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(d.ExitConfirmed, 0);
    EXPECT_TRUE(d.deskTimer.enabled());
    // The resume list is the one the paste left, and the index has not taken the text.
    d.Core.backgroundWriter().settle();
    EXPECT_EQ(test::readFile(resumeFile()), "2\r\n");
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")).find("typed on two"), std::string::npos);
    EXPECT_EQ(pastedNumbers(), std::vector<int>{2});
}

TEST_F(DeskWindowTest, NoNoteOnTheScreenWritesAnEmptyList) {
    DeskWindow& d = ready();
    expectExitDialog(true);
    d.exitItem.click();
    EXPECT_EQ(test::readFile(resumeFile()), "");
}

struct ResumeCase {
    std::string name;
    std::string file;
    std::vector<int> pasted;
    std::vector<std::string> dialogs;  // UTF-8
    std::optional<std::string> error;
};
void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

class ResumeStep : public DeskWindowTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeStep, PastesTheListedNotes) {
    const ResumeCase& c = GetParam();
    writeSettings({"Resume=1"});
    writeIndex();
    test::writeFile(resumeFile(), c.file);
    for (const auto& text : c.dialogs) toolkit.expectDialog(text);
    // The message names the file and the line.
    if (c.error) toolkit.sys.expectError("ファイル " + resumeFile() + " の " + *c.error);
    start();
    EXPECT_EQ(pastedNumbers(), c.pasted);
    EXPECT_TRUE(test::fileExists(resumeFile()));  // never deleted
    // The desk's window is up before those of the notes it brings back.
    ASSERT_FALSE(toolkit.attachOrder.empty());
    EXPECT_EQ(toolkit.attachOrder.front(), desk.get());
    EXPECT_EQ(toolkit.attachOrder.size(), c.pasted.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeStep,
    ::testing::Values(
        ResumeCase{"SevenTwiceGivesSevenAndEight", "7\r\n7\r\n", {7, 8}, {}, std::nullopt},
        ResumeCase{"OutOfRangeGivesTheMessageAndGoesOn",
                   "0\r\n101\r\n9\r\n",
                   {9},
                   {kRangeMessage, kRangeMessage},
                   std::nullopt},
        ResumeCase{"ABadLineEndsTheStep",
                   "4\r\nx5\r\n6\r\n",
                   {4},
                   {},
                   "2 行目: 'x5' は正しい整数ではありません"},
        ResumeCase{"EmptyFilePastesNothing", "", {}, {}, std::nullopt}),
    test::CaseName());

// ---- templates

TEST_F(DeskWindowTest, ReapplyingTemplatesGivesPastedNotesTheNewSizeColumnAndColour) {
    writeSettings();
    writeIndex([](DeskCore& c) {
        c.NoteTable[1].NoteTemplate = 1;
        c.NoteTable[1].NoteW = 200;
        c.NoteTable[1].NoteH = 90;
    });
    DeskWindow& d = start();
    d.pasteNewItem.click();  // note 1, template 1
    d.pasteNewItem.click();  // note 2, no template
    ASSERT_EQ(d.pastedNote(1)->bounds(), (ui::Rect{1, 2, 200, 90}));
    const ui::Rect twoBefore = d.pastedNote(2)->bounds();

    test::writeFile(progDir.file("DEFAULT.TPL"), templateFile(260, 120));
    d.readTemplates();
    d.reapplyTemplates();
    NoteWindow* one = d.pastedNote(1);
    EXPECT_EQ(one->bounds(), (ui::Rect{1, 2, 260, 120}));
    EXPECT_EQ(NoteWindowProbe(*one).templateColumn.bounds(), (ui::Rect{23, 4, 40, 112}));
    EXPECT_EQ(NoteWindowProbe(*one).textArea.bounds(), (ui::Rect{64, 4, 192, 112}));
    EXPECT_EQ(NoteWindowProbe(*one).templateColumn.text(), "AB\r\nC");
    EXPECT_EQ(d.Core.NoteTable[1].NoteColor, 12648447);
    EXPECT_EQ(NoteWindowProbe(*one).notePanel.colour(), 12648447);
    EXPECT_EQ(d.pastedNote(2)->bounds(), twoBefore);
}

// ---- one copy per directory, leftovers, and saves that fail

TEST_F(DeskWindowTest, ASecondCopyOnTheDataDirectoryIsRefusedAndTouchesNothing) {
    ready();
    test::writeFile(dataDir.file("ZEL_4.TMP"), "left by the first copy\r\n");
    const std::string index = test::readFile(dataDir.file("ZELPA.DAT"));
    headless::HeadlessToolkit other;
    other.sys.settingsDir = settingsDir.path();
    other.sys.programPath = progDir.path() + "zelpa";
    other.sys.expectMessage("ﾃﾞｨﾚｸﾄﾘ " + dataDir.path() +
                            " は他の Zelpa が使用中です。終了します。");
    try {
        DeskWindow second(other, "");
        ADD_FAILURE() << "a second copy started on the same data directory";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(other.sys.allPromptsShown());
    EXPECT_EQ(other.sys.beeps, std::vector<Beep>{Beep::Exclamation});
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")), index);
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_4.TMP")), "left by the first copy\r\n");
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
    for (const std::string& name : test::namesIn(dir.path())) {
        const std::string path = dir.file(name);
        const bool plain = std::filesystem::is_regular_file(std::filesystem::symlink_status(path));
        out.push_back(name + "=" + (plain ? test::readFile(path) : "not a file"));
    }
    return out;
}

struct UnlockableCase {
    std::string name;
    std::function<void(const std::string& lockPath)> plant;
    std::string reason;  // after "ファイル <lock file> を作成できません"
};
void PrintTo(const UnlockableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockableDirectory : public DeskWindowTest,
                            public ::testing::WithParamInterface<UnlockableCase> {};

TEST_P(UnlockableDirectory, TheStartRefusesWithTheReasonAndTouchesNothing) {
    writeSettings();
    writeIndex();
    test::writeFile(dataDir.file("ZEL_4.TMP"), "left by a run that ended\r\n");
    test::writeFile(dataDir.file(".ZELPA.DAT.zelpa-a1B2c3"), "half an index");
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
                                                   ASSERT_EQ(::symlink("nowhere", lock.c_str()), 0);
                                               },
                                               "（シンボリックリンクです）"}),
                         test::CaseName());

class WithoutLocks : public DeskWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    WithoutLocks() {
        files::testing::setFaultHook([](files::FileOp op, std::string_view) {
            return op == files::FileOp::Lock ? ENOLCK : 0;
        });
    }
    ~WithoutLocks() override { files::testing::clearFaultHook(); }
};

TEST_P(WithoutLocks, TheUserChoosesWhetherToGoOnAtTheirRisk) {
    const bool goOn = GetParam();
    writeSettings();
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
        std::erase(after, "ZELPA.LCK=");
        EXPECT_EQ(after, before);
        return;
    }
    DeskWindow& d = start();
    EXPECT_EQ(d.Core.desk.DataDir, dataDir.path());
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_2.TMP")), "note two\r\n");
    EXPECT_EQ(toolkit.sys.messages.back().buttons, MessageButtons::YesNo);
}

INSTANTIATE_TEST_SUITE_P(Answers, WithoutLocks, ::testing::Values(false, true),
                         [](const auto& answer) { return answer.param ? "GoOn" : "Quit"; });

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
    EXPECT_EQ(d.Core.desk.DataDir, progDir.path());
    EXPECT_TRUE(test::fileExists(progDir.file("ZELPA.DAT")));
    EXPECT_FALSE(files::directoryExists(gone));
    expectExitDialog(true);
    d.exitItem.click();
    EXPECT_EQ(profile::readProfileString(settingsDir.file("ZELPA.INI"), kSettingsSection,
                                         "Zelpa Dir", "", 255),
              progDir.path());
}

TEST_F(DeskWindowTest, ATemplateNameThatIsNoShiftJisIsSaidOnceNamingTheSetting) {
    writeSettings({"Template File Name=C:\\TPL\\WORK\xFF.TPL", "Resume=1"});
    writeIndex();
    test::writeFile(resumeFile(), test::crlf({"1", "2"}));
    toolkit.sys.expectError("設定 Template File Name（ファイル " + settingsDir.path() +
                            "ZELPA.INI）のテンプレートファイル名 WORK?.TPL を使えません: "
                            "Shift-JIS として読めないバイトがあります（5 バイト目 0xFF）\r\n"
                            "ﾃﾝﾌﾟﾚｰﾄなしで続けます。");
    DeskWindow& d = start();
    EXPECT_EQ(toolkit.sys.errors.size(), 1u);
    // Pasting, activating and the template label read the file no more, and say nothing.
    NoteWindow* three = pasteAt(3);
    ASSERT_NE(three, nullptr);
    three->activate();
    NoteWindowProbe(*three).templateLabel.click();
    d.pastedNote(1)->activate();
    EXPECT_EQ(toolkit.sys.errors.size(), 1u);
}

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

TEST_F(DeskWindowTest, AResumeFileThatCannotBeWrittenIsAskedAboutBeforeAnyNoteCloses) {
    DeskWindow& d = ready();
    files::createDirectories(resumeFile() + "/");  // the name is taken by a directory
    NoteWindow* two = pasteAt(2);
    ASSERT_NE(two, nullptr);
    NoteWindowProbe(*two).textArea.userEdit("typed on two", 12);
    const std::string question =
        utf8(files::writeProblem(resumeFile(), {.durable = true, .followLink = false})) +
        "\r\n\r\n貼ってある付箋を次の起動で開き直すﾌｧｲﾙを作れません。\r\n"
        "このまま終了しますか？（付箋の内容と設定は保存します）";

    // Staying keeps every note where it is, and the desk running.
    expectExitDialog(true);
    toolkit.sys.expectMessage(question, MessageResult::No);
    d.exitItem.click();
    EXPECT_TRUE(d.visible());
    EXPECT_TRUE(d.deskTimer.enabled());
    EXPECT_EQ(pastedNumbers(), std::vector<int>{2});
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(2)).textArea.text(), "typed on two");

    // Exiting without it saves the notes and the settings.
    expectExitDialog(true);
    toolkit.sys.expectMessage(question, MessageResult::Yes);
    d.exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("typed on two"), std::string::npos);
    EXPECT_TRUE(test::fileExists(settingsDir.file("ZELPA.INI")));
}

// Each way the resume file can fail only when it is really written: the exit asks before
// any note closes, and staying keeps every note with its text.
struct ResumeFailure {
    const char* name;
    files::FileOp op;
    int error;
    const char* problem;  // after "ファイル <resume file> "
};

class ResumeFileFailure : public DeskWindowTest,
                          public ::testing::WithParamInterface<ResumeFailure> {};

TEST_P(ResumeFileFailure, IsAskedAboutBeforeAnyNoteCloses) {
    DeskWindow& d = ready();
    NoteWindowProbe(*pasteAt(2)).textArea.userEdit("typed on two", 12);
    NoteWindowProbe(*pasteAt(5)).textArea.userEdit("typed on five", 13);
    // The list the pastes keep current is on the disk before the disk starts failing.
    d.Core.backgroundWriter().settle();
    const std::string keptList = test::readFile(resumeFile());
    files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
        return op == GetParam().op && path.ends_with("ZEL_AUTO.DAT") ? GetParam().error : 0;
    });
    const std::string question = "ファイル " + resumeFile() + " " + GetParam().problem +
                                 "\r\n\r\n貼ってある付箋を次の起動で開き直すﾌｧｲﾙを作れません。\r\n"
                                 "このまま終了しますか？（付箋の内容と設定は保存します）";
    expectExitDialog(true);
    toolkit.sys.expectMessage(question, MessageResult::No);
    d.exitItem.click();
    files::testing::clearFaultHook();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(pastedNumbers(), (std::vector<int>{2, 5}));
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(2)).textArea.text(), "typed on two");
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(5)).textArea.text(), "typed on five");
    EXPECT_EQ(test::readFile(resumeFile()), keptList);
    // With the disk mended, the exit writes it and ends.
    expectExitDialog(true);
    d.exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_EQ(test::readFile(resumeFile()), "2\r\n5\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeFileFailure,
    ::testing::Values(ResumeFailure{"DiskFull", files::FileOp::Write, ENOSPC,
                                    "に書き込めません（ディスクの空き容量が不足しています）"},
                      ResumeFailure{"InputOutputErrorAtTheFlush", files::FileOp::Sync, EIO,
                                    "に書き込めません（入出力エラーが起きました）"},
                      ResumeFailure{"DirectoryGone", files::FileOp::Open, ENOENT,
                                    "を作成できません（ファイルまたはディレクトリがありません）"},
                      ResumeFailure{
                          "DirectoryGoneBeforeTheRename", files::FileOp::Rename, ENOENT,
                          "を置き換えられません（ファイルまたはディレクトリがありません）"}),
    test::CaseName());

TEST_F(DeskWindowTest, AnExitWhoseSaveFailsKeepsTheProgramRunningAndTheNextExitSaves) {
    DeskWindow& d = ready();
    NoteWindowProbe(*pasteAt(3)).textArea.userEdit("typed on three", 14);
    const std::string before = test::readFile(dataDir.file("ZELPA.DAT"));
    files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
        return op == files::FileOp::Write && path.ends_with("ZELPA.DAT") ? ENOSPC : 0;
    });
    expectExitDialog(true);
    toolkit.sys.expectError("付箋を保存できません。\r\nファイル " + dataDir.path() +
                            "ZELPA.DAT に書き込めません（ディスクの空き容量が不足しています）\r\n"
                            "前の索引と作業ﾌｧｲﾙはそのまま残してあります。");
    d.exitItem.click();
    files::testing::clearFaultHook();
    EXPECT_TRUE(d.visible());
    EXPECT_TRUE(d.deskTimer.enabled());
    EXPECT_EQ(test::readFile(dataDir.file("ZELPA.DAT")), before);
    EXPECT_EQ(test::readFile(dataDir.file("ZEL_3.TMP")), "typed on three\r\n");

    expectExitDialog(true);
    d.exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("typed on three"), std::string::npos);
}

// ---- a note sent in while a prompt of the shutdown is open

enum class ExitPrompt { ResumeQuestion, FailedSave };

struct ExitPromptCase {
    std::string name;
    ExitPrompt prompt;
    bool exits;  // the answer lets the program end
};
void PrintTo(const ExitPromptCase& c, std::ostream* os) {
    *os << c.name;
}

class SentDuringExit : public DeskWindowTest, public ::testing::WithParamInterface<ExitPromptCase> {
protected:
    ~SentDuringExit() override { files::testing::clearFaultHook(); }
    // Note 9 arrives as another copy sends it, and both the timer and the directory
    // watch get their chance to take it.
    void deliverNoteNine() {
        test::writeFile(commandFile(), sentNote(9, 150, 120));
        toolkit.tickTimers();
        for (headless::HeadlessDirectoryWatch* w : toolkit.sys.watches) w->change();
    }
};

TEST_P(SentDuringExit, WaitsInItsFileUntilTheReceiverRunsAgainAndIsNeitherLostNorMixed) {
    const ExitPromptCase& c = GetParam();
    DeskWindow& d = ready({"Resume=1"});
    NoteWindowProbe(*pasteAt(3)).textArea.userEdit("typed on three", 14);
    const auto whileOpen = [&] {
        deliverNoteNine();
        EXPECT_EQ(d.pastedNote(9), nullptr) << "pasted into a desk being put away";
        EXPECT_TRUE(test::fileExists(commandFile()));
    };
    expectExitDialog(true);
    if (c.prompt == ExitPrompt::ResumeQuestion) {
        files::remove(resumeFile());  // the list the pastes kept current gives way
        files::createDirectories(resumeFile() + "/");
        toolkit.sys.expectMessage(
            utf8(files::writeProblem(resumeFile(), {.durable = true, .followLink = false})) +
                "\r\n\r\n貼ってある付箋を次の起動で開き直すﾌｧｲﾙを作れません。\r\n"
                "このまま終了しますか？（付箋の内容と設定は保存します）",
            c.exits ? MessageResult::Yes : MessageResult::No, whileOpen);
    } else {
        files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
            return op == files::FileOp::Write && path.ends_with("ZELPA.DAT") ? ENOSPC : 0;
        });
        toolkit.sys.expectError(
            "付箋を保存できません。\r\nファイル " + dataDir.path() +
                "ZELPA.DAT に書き込めません（ディスクの空き容量が不足しています）\r\n"
                "前の索引と作業ﾌｧｲﾙはそのまま残してあります。",
            whileOpen);
    }
    d.exitItem.click();
    files::testing::clearFaultHook();
    const std::string index = test::readFile(dataDir.file("ZELPA.DAT"));
    if (c.exits) {
        // Saved without it; the sent note waits for the next start.
        EXPECT_FALSE(d.visible());
        EXPECT_TRUE(test::fileExists(commandFile()));
        EXPECT_NE(index.find("typed on three"), std::string::npos);
        EXPECT_NE(index.find("9,18,180,60"), std::string::npos);
        return;
    }
    // The desk stays, its receiver running again: the next tick takes the note.
    ASSERT_TRUE(d.visible());
    EXPECT_TRUE(d.receiverRunning());
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(9), nullptr);
    EXPECT_EQ(d.pastedNote(9)->bounds(), (ui::Rect{150, 120, 220, 70}));
    EXPECT_FALSE(test::fileExists(commandFile()));
    if (c.prompt == ExitPrompt::ResumeQuestion) std::filesystem::remove(resumeFile());
    expectExitDialog(true);
    d.exitItem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_NE(test::readFile(resumeFile()).find("9\r\n"), std::string::npos);
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("150,120,220,70"), std::string::npos);
    EXPECT_NE(test::readFile(dataDir.file("ZELPA.DAT")).find("typed on three"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, SentDuringExit,
    ::testing::Values(ExitPromptCase{"ResumeQuestionStaying", ExitPrompt::ResumeQuestion, false},
                      ExitPromptCase{"ResumeQuestionExiting", ExitPrompt::ResumeQuestion, true},
                      ExitPromptCase{"FailedSave", ExitPrompt::FailedSave, false}),
    test::CaseName());

TEST_F(DeskWindowTest, TheShutdownStopsTheTimerAndTheDirectoryWatchAsOne) {
    DeskWindow& d = ready();
    ASSERT_EQ(toolkit.sys.watches.size(), 1u);
    EXPECT_EQ(toolkit.sys.watches[0]->directory(), dataDir.path());
    expectExitDialog(true);
    d.exitItem.click();
    EXPECT_FALSE(d.deskTimer.enabled());
    EXPECT_FALSE(d.receiverRunning());
    ASSERT_EQ(toolkit.sys.watches.size(), 1u);
    EXPECT_EQ(toolkit.sys.watches[0]->directory(), "");
}

TEST_F(DeskWindowTest, AWorkFileLongerThanANoteIsCutAndTheUserIsTold) {
    DeskWindow& d = ready();
    const std::string path = dataDir.file("ZEL_1.TMP");
    test::writeFile(path, std::string(40000, 'a'));  // one line, no line end
    toolkit.sys.expectMessage("作業ﾌｧｲﾙ " + path +
                              " は付箋に入りきりません。\r\n先頭の 32000 ﾊﾞｲﾄだけを読み込みました。"
                              "残りは付箋を保存すると消えます。");
    d.pasteNewItem.click();
    ASSERT_NE(d.pastedNote(1), nullptr);
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).textArea.text(), std::string(32000, 'a'));
}

TEST_F(DeskWindowTest, ASentNoteLargerThanTheMonitorsTakesTheirExtent) {
    DeskWindow& d = ready();
    toolkit.sys.desktop = {1600, 900};
    test::writeFile(
        commandFile(),
        commandfile::format(
            9, NoteRow{
                   .NoteX = 5, .NoteY = 6, .NoteW = 32767, .NoteH = 32767, .NoteColor = 0xFFC0C0}));
    toolkit.tickTimers();
    ASSERT_NE(d.pastedNote(9), nullptr);
    EXPECT_EQ(d.pastedNote(9)->bounds(), (ui::Rect{5, 6, 1600, 900}));
    EXPECT_EQ(d.Core.NoteTable[9].NoteW, 1600);
}

TEST_F(DeskWindowTest, APictureTheToolkitCannotDrawGetsTheFileErrorQuestion) {
    DeskWindow& d = ready();
    toolkit.drawsPictures = false;
    test::writeFile(dataDir.file("IMA_1.BMP"), deskpictures::deskIcon().bytes());
    toolkit.sys.expectMessage("ｲﾒｰｼﾞﾌｧｲﾙの異常で開けません。この作業ﾌｧｲﾙを削除しますか？",
                              MessageResult::No);
    d.pasteNewItem.click();
    ASSERT_NE(d.pastedNote(1), nullptr);
    EXPECT_TRUE(NoteWindowProbe(*d.pastedNote(1)).pictureImage.picture().empty());
    EXPECT_TRUE(test::fileExists(dataDir.file("IMA_1.BMP")));
}

TEST_F(DeskWindowTest, TheTemplateEditorsCommandTakesTheFileItSavedAndReappliesIt) {
    writeSettings();
    writeIndex([](DeskCore& c) { c.NoteTable[1].NoteTemplate = 1; });
    DeskWindow& d = start();
    TemplateEditor editor(toolkit, d.Core);
    d.setTemplateEditor(&editor);
    EXPECT_TRUE(d.templateEditorItem.enabled());
    d.pasteNewItem.click();  // note 1, template 1
    const std::string saved = progDir.file("NEW.TPL");
    toolkit.expectModal([&](ui::Form&) {
        EXPECT_EQ(editor.templateColumn.text(), "AB\r\nC");
        editor.templateColumn.setText("XY\r\nZ");
        toolkit.expectSave(saved);
        editor.saveAsItem.click();
        editor.quitItem.click();
    });
    d.templateEditorItem.click();
    EXPECT_EQ(d.Core.settings.TemplateFileName, saved);
    EXPECT_EQ(d.TemplateTable[1].Labels, "XY\r\nZ");
    EXPECT_EQ(NoteWindowProbe(*d.pastedNote(1)).templateColumn.text(), "XY\r\nZ");
}

// ---- places a window system imposes

const std::string kCannotPlaceMessage =
    "このﾃﾞｨｽﾌﾟﾚｲｻｰﾊﾞｰでは、付箋を元の位置に置けません。\r\n"
    "記憶している位置は、付箋を動かした時だけ変わります。";

// A compositor that places every window itself shows the desk (stored at 600, 400) and
// note 3 (stored at 3, 6) at (32, 32), as its peers report; then the user or the window
// system does something to the note, and the program exits and starts again.
struct ImposedPlaceCase {
    const char* name;
    std::function<void(NoteWindow& note, headless::HeadlessToolkit& toolkit)> then;
    ui::Rect stored;  // note 3 at the next start
};

class ImposedPlace : public DeskWindowTest,
                     public ::testing::WithParamInterface<ImposedPlaceCase> {};

TEST_P(ImposedPlace, IsNeverStoredAsTheNotesPlace) {
    DeskWindow& d = ready({"Resume=1", "Icon X=600", "Icon Y=400"});
    NoteWindow* note = pasteAt(3);
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->bounds(), (ui::Rect{3, 6, 180, 60}));
    d.windowSystemMoved({32, 32, d.width(), d.height()}, ui::WindowMove::Placement);
    note->windowSystemMoved({32, 32, 180, 60}, ui::WindowMove::Placement);
    toolkit.expectDialog(kCannotPlaceMessage);
    toolkit.tickTimers();
    toolkit.tickTimers();  // said once only

    GetParam().then(*note, toolkit);
    expectExitDialog(true);
    d.exitItem.click();

    desk.reset();
    DeskWindow& next = start();
    EXPECT_EQ((ui::Point{next.left(), next.top()}), (ui::Point{600, 400}));
    ASSERT_NE(next.pastedNote(3), nullptr);
    EXPECT_EQ(next.pastedNote(3)->bounds(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    DeskWindowTest, ImposedPlace,
    ::testing::Values(
        ImposedPlaceCase{
            "LeftAlone", [](NoteWindow&, headless::HeadlessToolkit&) {}, {3, 6, 180, 60}},
        ImposedPlaceCase{"MovedLaterByTheCompositor",
                         [](NoteWindow& note, headless::HeadlessToolkit&) {
                             note.windowSystemMoved({50, 70, 180, 60}, ui::WindowMove::Moved);
                         },
                         {3, 6, 180, 60}},
        // The pointer goes down on the left strip where the note is shown and moves it by
        // (200, 100): the note goes where the user put it.
        ImposedPlaceCase{
            "DraggedByItsStrip",
            [](NoteWindow& note, headless::HeadlessToolkit& toolkit) {
                toolkit.cursor = {37, 42};
                NoteWindowProbe(note).notePanel.mouseDown(ui::MouseButton::Left, {}, 5, 10);
                toolkit.cursor = {237, 142};
                NoteWindowProbe(note).notePanel.mouseMove({}, 5, 10);
                NoteWindowProbe(note).notePanel.mouseUp(ui::MouseButton::Left, {}, 5, 10);
            },
            {232, 132, 180, 60}},
        // The right edge dragged 20 to the right where the note is shown: 20 wider, and
        // still at its own place.
        ImposedPlaceCase{
            "WidenedByItsRightEdge",
            [](NoteWindow& note, headless::HeadlessToolkit& toolkit) {
                toolkit.cursor = {32 + 178, 62};
                NoteWindowProbe(note).notePanel.mouseDown(ui::MouseButton::Left, {}, 178, 30);
                toolkit.cursor = {32 + 198, 62};
                NoteWindowProbe(note).notePanel.mouseMove({}, 198, 30);
                NoteWindowProbe(note).notePanel.mouseUp(ui::MouseButton::Left, {}, 198, 30);
            },
            {3, 6, 200, 60}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DeskWindowTest, TheDeskDraggedAfterAnImposedPlaceStoresWhereTheUserPutIt) {
    DeskWindow& d = ready({"Icon X=600", "Icon Y=400"});
    d.windowSystemMoved({32, 32, d.width(), d.height()}, ui::WindowMove::Placement);
    EXPECT_EQ((ui::Point{d.left(), d.top()}), (ui::Point{600, 400}));
    toolkit.cursor = {42, 42};
    d.iconArea.mouseDown(ui::MouseButton::Left, {}, 10, 10);
    toolkit.cursor = {142, 92};
    d.iconArea.mouseMove({}, 10, 10);
    d.iconArea.mouseUp(ui::MouseButton::Left, {}, 10, 10);
    expectExitDialog(true);
    d.exitItem.click();
    const std::string ini = test::readFile(settingsDir.file("ZELPA.INI"));
    EXPECT_NE(ini.find("Icon X=132\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Icon Y=82\r\n"), std::string::npos) << ini;
}

// A window manager that puts windows where asked (openbox) moves one later only when the
// user does, through it (Alt+drag): that place is the note's.
TEST_F(DeskWindowTest, WhereWindowsGoWhereAskedALaterMoveIsTheUsersAndNothingIsSaid) {
    DeskWindow& d = ready({"Resume=1"});
    d.windowSystemMoved(d.bounds(), ui::WindowMove::Placement);
    NoteWindow* note = pasteAt(1);
    ASSERT_NE(note, nullptr);
    note->windowSystemMoved(note->bounds(), ui::WindowMove::Placement);
    note->windowSystemMoved({90, 90, 180, 60}, ui::WindowMove::Moved);
    toolkit.tickTimers();
    EXPECT_TRUE(toolkit.dialogs.empty());
    expectExitDialog(true);
    d.exitItem.click();
    desk.reset();
    DeskWindow& next = start();
    ASSERT_NE(next.pastedNote(1), nullptr);
    EXPECT_EQ(next.pastedNote(1)->bounds(), (ui::Rect{90, 90, 180, 60}));
}

}  // namespace
}  // namespace zelpa
