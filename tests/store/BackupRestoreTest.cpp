// Restoring a backup generation in the note store: every generation stays, the index of
// now (with the texts typed since it was saved) becomes ZELPA.BK1, a restore is undone by
// restoring ZELPA.BK1, and whatever is refused leaves every file as it was.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "platform/headless/HeadlessSystem.h"
#include "store/BackupGenerations.h"
#include "store/BackupRestore.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::crlf;

// An index whose note 1 holds `text` as its only line.
std::string indexOf(const std::string& text) {
    std::string out = "Zelpa.exe  ver.1.14\r\n";
    for (int n = 1; n <= 100; ++n) {
        out += crlf({"(00)HUSEN" + std::to_string(n) + " =========================0",
                     "10,20,180,60", "Color = &H00FFFF&"});
        if (n == 1) out += text + "\r\n";
        out += "=== Over ===\r\n";
    }
    return out;
}

std::string name(int g) {
    return backups::generationFileName(g);
}

class BackupRestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        core.WinDir = settingsDir.path();
        core.readSettings();
        core.desk.DataDir = dataDir.path();
        test::writeFile(dataDir.file(name(0)), indexOf("saved index"));
        for (int g = 1; g <= 7; ++g) {
            test::writeFile(dataDir.file(name(g)), indexOf("generation " + std::to_string(g)));
        }
        core.loadStore();
        // Typed since the index was saved: only the work file holds it.
        test::writeFile(workFile(1), crlf({"typed now"}));
        before = files();
    }
    void TearDown() override { test::expectNoPendingPrompts(system); }

    std::string workFile(int n) const { return dataDir.file(noteindex::workFileName(n)); }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& n : test::namesIn(dataDir.path())) {
            if (std::filesystem::is_regular_file(dataDir.file(n))) {
                out[n] = test::readFile(dataDir.file(n));
            }
        }
        return out;
    }
    // The first line of note 1 in a file of the store.
    std::string noteOne(const std::string& file) {
        const auto notes = backups::readNoteTexts(test::readFile(dataDir.file(file)));
        return notes.empty() || notes.front().note != 1 ? "" : notes.front().firstLine;
    }

    test::TempDir settingsDir, dataDir;
    headless::HeadlessSystem system;
    DeskCore core{system};
    std::map<std::string, std::string> before;
};

class RestoreEachGeneration : public BackupRestoreTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(RestoreEachGeneration, KeepsEveryGenerationAndTheTextsOfNowInTheNewestBackup) {
    const int chosen = GetParam();
    backups::restoreGeneration(core, chosen);

    EXPECT_EQ(test::readFile(dataDir.file(name(0))), before[name(chosen)]);
    EXPECT_EQ(noteOne(name(1)), "typed now");
    for (int g = 2; g <= 7; ++g) {
        // The newer ones moved up a place into the chosen one's; the older ones stayed.
        const int from = g <= chosen ? g - 1 : g;
        EXPECT_EQ(test::readFile(dataDir.file(name(g))), before[name(from)]) << name(g);
    }
    EXPECT_FALSE(test::fileExists(dataDir.file(backups::kNewestBackupFileName)));
    // The work files still hold the texts of now until the store is loaded.
    EXPECT_EQ(test::readFile(workFile(1)), crlf({"typed now"}));

    core.loadStore(LeftWorkFiles::Replace);
    EXPECT_EQ(test::readFile(workFile(1)), crlf({"generation " + std::to_string(chosen)}));
}

INSTANTIATE_TEST_SUITE_P(Generations, RestoreEachGeneration, ::testing::Values(1, 3, 7),
                         [](const auto& row) { return "BK" + std::to_string(row.param); });

TEST_F(BackupRestoreTest, RestoringTheNewestBackupAfterwardsBringsTheTextsOfBeforeBack) {
    backups::restoreGeneration(core, 4);
    core.loadStore(LeftWorkFiles::Replace);
    test::writeFile(workFile(1), crlf({"typed into the restored"}));

    backups::restoreGeneration(core, 1);
    core.loadStore(LeftWorkFiles::Replace);
    EXPECT_EQ(test::readFile(workFile(1)), crlf({"typed now"}));
    EXPECT_EQ(noteOne(name(0)), "typed now");
    EXPECT_EQ(noteOne(name(1)), "typed into the restored");
    // Nothing of before is lost: every generation's text is still in some file.
    std::vector<std::string> kept;
    for (int g = 0; g <= 7; ++g) kept.push_back(noteOne(name(g)));
    for (int g = 1; g <= 7; ++g) {
        const std::string text = "generation " + std::to_string(g);
        const bool found = std::find(kept.begin(), kept.end(), text) != kept.end();
        EXPECT_TRUE(found || g == 4) << text;  // 4 went on as the restored store
    }
}

TEST_F(BackupRestoreTest, AMissingGenerationInBetweenStaysAGap) {
    std::filesystem::remove(dataDir.file(name(2)));
    backups::restoreGeneration(core, 4);
    EXPECT_EQ(test::readFile(dataDir.file(name(0))), before[name(4)]);
    EXPECT_EQ(test::readFile(dataDir.file(name(2))), before[name(1)]);
    EXPECT_FALSE(test::fileExists(dataDir.file(name(3))));
    EXPECT_EQ(test::readFile(dataDir.file(name(4))), before[name(3)]);
    EXPECT_EQ(test::readFile(dataDir.file(name(5))), before[name(5)]);
}

// A restore cut short at its n-th write or rename (a full disk, a failing one) throws, and
// every generation and the text typed now are still in some file of the store.
class RestoreCutShort : public BackupRestoreTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        files::testing::clearFaultHook();
        BackupRestoreTest::TearDown();
    }
};

TEST_P(RestoreCutShort, LosesNoText) {
    int steps = 0;
    files::testing::setFaultHook([&steps](files::FileOp op, std::string_view) {
        if (op != files::FileOp::Write && op != files::FileOp::Rename) return 0;
        return ++steps == GetParam() ? EIO : 0;
    });
    EXPECT_THROW(backups::restoreGeneration(core, 5), Error);
    files::testing::clearFaultHook();
    std::vector<std::string> kept;
    for (const auto& [file, bytes] : files()) {
        if (file == noteindex::workFileName(1)) {
            kept.push_back(bytes);
        } else if (file.rfind("ZELPA.", 0) == 0) {
            kept.push_back(noteOne(file));
        }
    }
    const auto has = [&kept](const std::string& text) {
        return std::find(kept.begin(), kept.end(), text) != kept.end();
    };
    EXPECT_TRUE(has("typed now") || has(crlf({"typed now"})));
    for (int g = 1; g <= 7; ++g) {
        EXPECT_TRUE(has("generation " + std::to_string(g))) << g;
    }
}

// The restore of ZELPA.BK5 writes two files (a write and a rename each) and renames five.
INSTANTIATE_TEST_SUITE_P(Steps, RestoreCutShort, ::testing::Range(1, 10),
                         [](const auto& row) { return "Step" + std::to_string(row.param); });

struct Refusal {
    std::string name;
    int generation;
    std::function<void(const test::TempDir&, DeskCore&)> arrange;
};

class RestoreRefused : public BackupRestoreTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RestoreRefused, ChangesNoFile) {
    GetParam().arrange(dataDir, core);
    before = files();
    EXPECT_THROW(backups::restoreGeneration(core, GetParam().generation), Error);
    EXPECT_EQ(files(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreRefused,
    ::testing::Values(Refusal{"DamagedGeneration", 3,
                              [](const test::TempDir& d, DeskCore&) {
                                  test::writeFile(d.file(name(3)), indexOf("cut").substr(0, 200));
                              }},
                      Refusal{"MissingGeneration", 5,
                              [](const test::TempDir& d, DeskCore&) {
                                  std::filesystem::remove(d.file(name(5)));
                              }},
                      Refusal{"NoSuchGeneration", 8, [](const test::TempDir&, DeskCore&) {}},
                      Refusal{"TheIndexItself", 0, [](const test::TempDir&, DeskCore&) {}},
                      Refusal{"DataFileForm", 2,
                              [](const test::TempDir&, DeskCore& c) { c.DataFileName = "MY.DAT"; }},
                      Refusal{"ABackupNameIsADirectory", 3,
                              [](const test::TempDir& d, DeskCore&) {
                                  std::filesystem::remove(d.file(name(2)));
                                  std::filesystem::create_directory(d.file(name(2)));
                              }},
                      Refusal{"AWorkFileCannotBeRead", 2,
                              [](const test::TempDir& d, DeskCore&) {
                                  std::filesystem::create_directory(
                                      d.file(noteindex::workFileName(5)));
                              }}),
    test::CaseName());

}  // namespace
}  // namespace zelpa
