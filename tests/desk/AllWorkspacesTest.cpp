// The notes and the desk on every workspace: the setting's key in the settings file, and
// the option of the desk's menu reaching the desk, every pasted note and the notes pasted
// after it, kept to the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desk/AllWorkspaces.h"
#include "desk/DeskWindow.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/profile/Profile.h"
#include "store/DeskCore.h"
#include "store/Settings.h"
#include "support/DeskHandOver.h"
#include "support/DeskProbe.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// ---- the key

struct KeyCase {
    std::string name;
    std::vector<std::string> lines;  // the section's lines after its other keys
    bool readsOn;
    std::optional<bool> turnedTo;  // the option as the user leaves it, when changed
    std::vector<std::string> written;
};

class AllDesktopsKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AllDesktopsKey, ReadsAndWritesBack) {
    const KeyCase& c = GetParam();
    std::string text = sj("[付箋]") + "\r\nResume=1\r\n";
    for (const auto& l : c.lines) text += l + "\r\n";
    text += "[Other]\r\nkeep=me\r\n";
    profile::IniFile ini = profile::IniFile::fromText("ZELPA.INI", text);
    DeskSettings settings;
    DeskState desk;
    readDeskSettings(ini, settings, desk);
    EXPECT_EQ(allworkspaces::wanted(settings), c.readsOn);

    if (c.turnedTo) settings.AllDesktops = *c.turnedTo ? 1 : 0;
    writeDeskSettings(ini, settings, desk);
    const std::string back = ini.text();
    // The key's lines, in the section after the desk's last key, before the next section.
    std::vector<std::string> written;
    const std::size_t resume = back.find("Resume=1\r\n");
    const std::size_t other = back.find("[Other]");
    ASSERT_NE(resume, std::string::npos);
    ASSERT_NE(other, std::string::npos);
    for (std::size_t at = resume, end; (end = back.find("\r\n", at)) < other; at = end + 2) {
        const std::string line = back.substr(at, end - at);
        std::string key = line.substr(0, line.find('='));
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (key == "all desktops") written.push_back(line);
    }
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(profile::IniFile::fromText("", back).readString("Other", "keep", ""), "me");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllDesktopsKey,
    ::testing::Values(
        // A settings file of before: on, and written back without the key.
        KeyCase{"MissingIsOnAndStaysMissing", {}, true, std::nullopt, {}},
        KeyCase{"MissingTurnedOffIsAdded", {}, true, false, {"All Desktops=0"}},
        KeyCase{"MissingTurnedOffAndOnStaysMissing", {}, true, true, {}},
        KeyCase{"OffStaysOff", {"All Desktops=0"}, false, std::nullopt, {"All Desktops=0"}},
        KeyCase{"OffTurnedOnIsKept", {"All Desktops=0"}, false, true, {"All Desktops=1"}},
        KeyCase{"OnTurnedOff", {"All Desktops=1"}, true, false, {"All Desktops=0"}},
        KeyCase{"CaseOfTheKeyIsIgnored", {"all desktops=0"}, false, true, {"all desktops=1"}},
        // Only 0 turns it off; a value that is no number is left as it stands.
        KeyCase{"OtherNumberIsOn", {"All Desktops=2"}, true, std::nullopt, {"All Desktops=1"}},
        KeyCase{
            "NoNumberIsOnAndKept", {"All Desktops=yes"}, true, std::nullopt, {"All Desktops=yes"}}),
    test::CaseName());

// ---- the option on the desk and its notes

class AllWorkspacesTest : public ::testing::Test {
protected:
    AllWorkspacesTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        test::writeFile(progDir.file("DEFAULT.TPL"), "");
        headless::HeadlessSystem quiet;
        DeskCore core(quiet);
        core.desk.DataDir = dataDir.path();
        for (int n = 1; n <= 100; ++n) {
            core.NoteTable[static_cast<std::size_t>(n)] = {
                .NoteX = 10, .NoteY = 20, .NoteW = 180, .NoteH = 60, .NoteColor = 0xC0C0FF};
        }
        core.saveStore();
    }
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }

    void writeSettings(const std::string& more = "") {
        test::writeFile(settingsFile(), sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() +
                                            "\r\nResume=1\r\n" + more);
    }
    std::string settingsFile() { return settingsDir.file("ZELPA.INI"); }

    DeskWindow& start() {
        desk = std::make_unique<DeskWindow>(toolkit, "");
        test::handOver(*desk, &DeskDialogs::exit, &exitDialog);
        desk->show();
        return *desk;
    }
    NoteWindow& paste(int k) {
        desk->core().desk.CurrentNote = static_cast<std::int16_t>(k - 1);
        test::probe(*desk).iconAreaDblClick();
        NoteWindow* note = desk->pastedNote(k);
        EXPECT_NE(note, nullptr);
        return *note;
    }
    void exit() {
        toolkit.expectModal([this](ui::Form& f) {
            desk->confirmExit(1);
            f.setModalResult(ui::ModalResult::Ok);
        });
        test::probe(*desk).exitItem.click();
    }
    // Which of the desk and the pasted notes are on every workspace, the desk first.
    std::vector<bool> onAllWorkspaces() {
        std::vector<bool> out{desk->onAllWorkspaces()};
        for (int n = 1; n <= 100; ++n) {
            if (const NoteWindow* note = desk->pastedNote(n))
                out.push_back(note->onAllWorkspaces());
        }
        return out;
    }

    test::TempDir settingsDir, progDir, dataDir;
    headless::HeadlessToolkit toolkit;
    ui::Form exitDialog{toolkit, ui::BorderStyle::Dialog};
    std::unique_ptr<DeskWindow> desk;
};

TEST_F(AllWorkspacesTest, TheOptionReachesTheDeskEveryNoteAndLaterPastes) {
    writeSettings();  // a settings file without the key
    DeskWindow& d = start();
    paste(2);
    paste(5);
    EXPECT_TRUE(test::probe(d).allWorkspacesItem.checked());
    EXPECT_EQ(onAllWorkspaces(), (std::vector<bool>{true, true, true}));

    test::probe(d).allWorkspacesItem.click();
    EXPECT_FALSE(test::probe(d).allWorkspacesItem.checked());
    EXPECT_EQ(onAllWorkspaces(), (std::vector<bool>{false, false, false}));
    paste(7);
    EXPECT_EQ(onAllWorkspaces(), (std::vector<bool>{false, false, false, false}));
    // A note peeled and pasted again is pasted as the option says now.
    ASSERT_TRUE(d.pastedNote(2)->close());
    test::probe(d).allWorkspacesItem.click();
    paste(2);
    EXPECT_TRUE(test::probe(d).allWorkspacesItem.checked());
    EXPECT_EQ(onAllWorkspaces(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(AllWorkspacesTest, TurnedOffItIsKeptToTheNextStart) {
    writeSettings();
    DeskWindow& d = start();
    paste(3);
    test::probe(d).allWorkspacesItem.click();
    exit();
    const profile::IniFile ini = profile::IniFile::load(settingsFile());
    EXPECT_EQ(ini.readString(kSettingsSection, "All Desktops", ""), "0");

    // The next start: the desk and the resumed note 3 stay on their workspace.
    desk.reset();
    DeskWindow& next = start();
    ASSERT_NE(next.pastedNote(3), nullptr);
    EXPECT_FALSE(test::probe(next).allWorkspacesItem.checked());
    EXPECT_EQ(onAllWorkspaces(), (std::vector<bool>{false, false}));
    test::probe(next).allWorkspacesItem.click();
    EXPECT_EQ(onAllWorkspaces(), (std::vector<bool>{true, true}));
    exit();
    EXPECT_EQ(
        profile::IniFile::load(settingsFile()).readString(kSettingsSection, "All Desktops", ""),
        "1");
}

TEST_F(AllWorkspacesTest, LeftOnTheSettingsFileKeepsItsKeys) {
    writeSettings();
    start();
    paste(4);
    exit();
    const std::string ini = test::readFile(settingsFile());
    EXPECT_EQ(ini.find("All Desktops"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Resume=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zelpa
