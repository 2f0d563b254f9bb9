// Every writer, with each of its file operations failing in turn or the process ending
// there: the failure is reported, and afterwards every note's text can still be loaded
// and every settings or copied file is either the old or the new version.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "exchange/CopyDataFile.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "reliability/FaultInjection.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/TestSupport.h"
#include "templates/TemplateFile.h"

namespace zelpa {
namespace {

using test::crlf;
using test::sj;

constexpr const char* kUnusable = "ﾃﾞｨﾚｸﾄﾘ名が不正で実行できません。終了します。";

// The texts the notes hold before and after this run's editing.
const std::map<int, std::string>& oldTexts() {
    static const std::map<int, std::string> t{{1, crlf({sj("古いメモ"), "old"})},
                                              {2, crlf({sj("ﾊﾝｶｸ"), "", "=== Over ==="})},
                                              {100, crlf({std::string(255, 'q')})}};
    return t;
}
const std::map<int, std::string>& newTexts() {
    static const std::map<int, std::string> t{{1, crlf({sj("新しいメモ"), "new"})},
                                              {2, crlf({sj("ﾊﾝｶｸ"), "", "=== Over ===", "+"})},
                                              {3, crlf({sj("三番目")})},
                                              {100, crlf({std::string(255, 'q')})}};
    return t;
}

DeskCore& openDesk(DeskCore& core, const std::string& dir, const std::string& dataFile = {}) {
    core.WinDir = dir;
    core.readSettings();
    core.desk.DataDir = dir;
    core.DataFileName = dataFile;
    return core;
}

void writeTexts(const std::string& dir, const std::map<int, std::string>& texts) {
    for (const auto& [n, text] : texts) test::writeFile(dir + noteindex::workFileName(n), text);
}

// A data directory as an earlier run left it: an index of the old texts and backups, and
// work files with this run's newer texts.
void prepareStore(const std::string& dir, const std::string& dataFile = {}) {
    test::RecordingSystem system;
    DeskCore core(system);
    openDesk(core, dir, dataFile);
    for (int save = 0; save < 8; ++save) {
        writeTexts(dir, oldTexts());
        core.NoteTable[1].NoteX = static_cast<std::int16_t>(save);
        core.saveStore();
    }
    writeTexts(dir, newTexts());
}

// Loads the store as the next start would, with no prompt allowed, and checks that every
// note has its newest text.
void expectEveryTextLoads(const std::string& dir, const std::string& dataFile,
                          const std::string& context) {
    test::RecordingSystem system;
    DeskCore core(system);
    openDesk(core, dir, dataFile);
    try {
        core.loadStore();
    } catch (const std::exception& e) {
        ADD_FAILURE() << context << ": loading failed: " << e.what();
        return;
    } catch (const test::RecordingSystem::Exit&) {
        ADD_FAILURE() << context << ": loading ended the program";
        return;
    }
    // Nothing but the newer work files kept is said: no missing or damaged index.
    for (const auto& m : system.messages) {
        EXPECT_TRUE(m.starts_with(sj("前回は正常に終了しなかったので"))) << context;
    }
    for (int n = 1; n <= 100; ++n) {
        const std::string path = dir + noteindex::workFileName(n);
        const auto it = newTexts().find(n);
        if (it == newTexts().end()) {
            EXPECT_FALSE(test::fileExists(path)) << context << ": note " << n;
        } else if (!test::fileExists(path)) {
            ADD_FAILURE() << context << ": note " << n << " lost its text";
        } else if (dataFile.empty()) {
            EXPECT_EQ(test::readFile(path), it->second) << context << ": note " << n;
        } else {
            // The data-file form keeps the index's older text after the newer one.
            EXPECT_TRUE(test::readFile(path).starts_with(it->second)) << context << ": note " << n;
        }
    }
}

std::vector<std::string> temporaryFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with(".")) out.push_back(e.path().string());
    }
    return out;
}

struct StoreCase {
    const char* name;
    std::string dataFile;
};

class StoreSaveFaults : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreSaveFaults, EveryFaultIsReportedAndNoTextIsLost) {
    const std::string dataFile = GetParam().dataFile;
    test::TempDir prepared;
    prepareStore(prepared.path(), dataFile);

    std::string dir;
    const test::Operation save = [&](SystemServices& system, const std::function<void()>& arm) {
        DeskCore core(system);
        openDesk(core, dir, dataFile);
        core.loadStore();
        arm();
        if (auto* recording = dynamic_cast<test::RecordingSystem*>(&system)) {
            recording->messages.clear();
        }
        const StoreResult result = core.saveStore();
        if (!result.ok()) throw InOutError(result.message, 0);
    };
    auto freshCopy = [&](test::TempDir& into) {
        std::filesystem::copy(prepared.path(), into.path(),
                              std::filesystem::copy_options::recursive);
        dir = into.path();
    };

    std::string reference;  // the index a save without faults writes
    int count = 0;
    {
        test::TempDir clean;
        freshCopy(clean);
        count = test::countFileOperations(save);
        reference = test::readFile(dir + (dataFile.empty() ? "ZELPA.DAT" : dataFile));
    }
    ASSERT_GT(count, 20);

    for (const test::Fault& fault : test::allFaults(count)) {
        test::TempDir trial;
        freshCopy(trial);
        const std::string context = fault.describe();
        const test::Outcome out = test::runWithFault(save, fault);
        if (fault.kind == test::FaultKind::EndProcess) {
            EXPECT_TRUE(out.ended) << context;
        } else if (out.reported) {
            // Only a new index that cannot even be created ends the program, with its
            // message; every other failure is an error the caller reports.
            if (out.exitCode >= 0) {
                EXPECT_EQ(out.exitCode, 0) << context;
                EXPECT_EQ(out.messages, std::vector{sj(kUnusable)}) << context;
            } else {
                // Reported to the user once, and returned as the save's result.
                EXPECT_EQ(out.messages, std::vector{out.error}) << context;
            }
            EXPECT_EQ(temporaryFiles(dir), std::vector<std::string>{}) << context;
        } else {
            // Not reported: then the save did happen (a work file that could not be
            // deleted, or a directory that could not be flushed, changes nothing).
            EXPECT_EQ(test::readFile(dir + (dataFile.empty() ? "ZELPA.DAT" : dataFile)), reference)
                << context;
        }
        expectEveryTextLoads(dir, dataFile, context);
        if (HasFailure()) break;  // one failing fault says enough
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, StoreSaveFaults,
                         ::testing::Values(StoreCase{"DefaultIndex", ""},
                                           StoreCase{"DataFile", "MEMO.DAT"}),
                         test::CaseName());

// A writer of a single file: afterwards the file is exactly the old or the new content.
struct SingleFileCase {
    const char* name;
    std::string before;
    std::string after;
    // Writes the new content to the file in `dir`; returns false when it reports failure
    // by its result instead of an error.
    std::function<bool(const std::string& dir)> write;
    std::string fileName;
};

class SingleFileFaults : public ::testing::TestWithParam<SingleFileCase> {};

TEST_P(SingleFileFaults, TheFileIsEitherTheOldOrTheNewVersion) {
    const auto& c = GetParam();
    std::string dir;
    const test::Operation op = [&](SystemServices&, const std::function<void()>& arm) {
        arm();
        if (!c.write(dir)) throw InOutError("reported by its result", 0);
    };
    auto prepare = [&](test::TempDir& into) {
        dir = into.path();
        test::writeFile(dir + c.fileName, c.before);
        test::writeFile(dir + "SOURCE.BMP", c.after);
    };
    int count = 0;
    {
        test::TempDir clean;
        prepare(clean);
        count = test::countFileOperations(op);
        ASSERT_EQ(test::readFile(dir + c.fileName), c.after);
    }
    ASSERT_GT(count, 2);
    for (const test::Fault& fault : test::allFaults(count)) {
        test::TempDir trial;
        prepare(trial);
        const test::Outcome out = test::runWithFault(op, fault);
        const std::string now = test::readFile(dir + c.fileName);
        if (fault.kind == test::FaultKind::EndProcess) {
            EXPECT_TRUE(now == c.before || now == c.after) << fault.describe();
        } else if (out.reported) {
            EXPECT_EQ(now, c.before) << fault.describe();
            EXPECT_EQ(temporaryFiles(dir), std::vector<std::string>{}) << fault.describe();
        } else {
            EXPECT_EQ(now, c.after) << fault.describe();
        }
    }
}

TemplateTable templates(std::string_view title) {
    TemplateTable t{};
    for (int n = 1; n <= 5; ++n) {
        t[static_cast<std::size_t>(n)] = {.Title = sj(title) + std::to_string(n),
                                          .ColWidth = 60,
                                          .TplWidth = 260,
                                          .TplHeight = 85,
                                          .Labels = sj("氏名\r\n住所"),
                                          .Color = 0x80FFFF};
    }
    return t;
}

// The bytes the template writer gives for a table.
std::string templateFileOf(TemplateTable table) {
    test::TempDir dir;
    test::RecordingSystem system;
    writeTemplateFile(dir.file("X.TPL"), table, system);
    return test::readFile(dir.file("X.TPL"));
}

std::string bigBinary() {
    std::string s(3 * 8192 + 100, '\0');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 7 + i / 13);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, SingleFileFaults,
    ::testing::Values(
        SingleFileCase{
            "ProfileString", crlf({"; mine", "[" + sj("付箋") + "]", "Resume=0", "Icon X=5"}),
            crlf({"; mine", "[" + sj("付箋") + "]", "Resume=1", "Icon X=5"}),
            [](const std::string& dir) {
                return profile::writeProfileString(dir + "ZELPA.INI", sj("付箋"), "Resume", "1");
            },
            "ZELPA.INI"},
        SingleFileCase{"CopiedFile", std::string(20000, 'o'), bigBinary(),
                       [](const std::string& dir) {
                           CopyDataFile(dir + "SOURCE.BMP", dir + "IMA_5.BMP");
                           return true;
                       },
                       "IMA_5.BMP"},
        SingleFileCase{"TemplateFile", templateFileOf(templates("旧")),
                       templateFileOf(templates("新")),
                       [](const std::string& dir) {
                           TemplateTable table = templates("新");
                           test::RecordingSystem system;
                           return writeTemplateFile(dir + "DEFAULT.TPL", table, system);
                       },
                       "DEFAULT.TPL"}),
    test::CaseName());

TEST(SettingsSaveFaults, TheSettingsFileIsEitherOldOrNewAndTheNotesAreSavedAnyway) {
    test::TempDir prepared;
    prepareStore(prepared.path());
    const std::string before = crlf({"[" + sj("付箋") + "]", "Resume=0", "Sort Key=abc"});
    test::writeFile(prepared.file("ZELPA.INI"), before);
    std::string dir;
    const test::Operation exitSave = [&](SystemServices& system, const std::function<void()>& arm) {
        DeskCore core(system);
        openDesk(core, dir);
        core.loadStore();
        core.settings.Resume = 1;
        arm();
        if (auto* recording = dynamic_cast<test::RecordingSystem*>(&system)) {
            recording->messages.clear();
        }
        core.saveSettingsAndStore();
    };
    auto freshCopy = [&](test::TempDir& into) {
        std::filesystem::copy(prepared.path(), into.path(),
                              std::filesystem::copy_options::recursive);
        dir = into.path();
    };
    // The new settings name the data directory, which is another one in every trial.
    std::string after, cleanDir;
    int count = 0;
    {
        test::TempDir clean;
        freshCopy(clean);
        count = test::countFileOperations(exitSave);
        after = test::readFile(dir + "ZELPA.INI");
        cleanDir = dir;
    }
    ASSERT_NE(after, before);
    ASSERT_NE(after.find(cleanDir), std::string::npos);
    // Only the settings file's own operations come first; faults later are the store's,
    // which the store's own test covers.
    for (int at = 1; at <= std::min(count, 8); ++at) {
        for (const int error : {ENOSPC, EIO}) {
            test::TempDir trial;
            freshCopy(trial);
            const test::Outcome out =
                test::runWithFault(exitSave, {test::FaultKind::Fail, error, at});
            const std::string now = test::readFile(dir + "ZELPA.INI");
            std::string afterHere = after;
            afterHere.replace(afterHere.find(cleanDir), cleanDir.size(), dir);
            EXPECT_TRUE(now == before || now == afterHere) << at;
            if (now == before) {
                EXPECT_EQ(out.messages.size(), 1u) << "an unwritten settings file is reported";
            }
            expectEveryTextLoads(dir, "", "settings fault at " + std::to_string(at));
        }
    }
}

}  // namespace
}  // namespace zelpa
