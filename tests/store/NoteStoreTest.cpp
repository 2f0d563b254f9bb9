// Loading and saving the note store: the index, the work files and the backups.
#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "platform/files/Files.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::crlf;
using test::sj;

// The texts of the boxes shown by loadStore: no data, so new data is made; data damaged, so new
// data is made; and the directory cannot be used, so the program ends.
constexpr const char* kMissing = "ﾃﾞｰﾀ が無いので新規に作成します。";
constexpr const char* kDamaged =
    "ﾃﾞｰﾀ が壊れているので新規に作成します。ＯＫﾎﾞﾀﾝを押す前に、必要ならﾊﾞｯｸｱｯﾌﾟして下さい。";
constexpr const char* kUnusable = "ﾃﾞｨﾚｸﾄﾘ名が不正で実行できません。終了します。";

// Each test runs loadStore and saveStore on a real temporary directory. A message the store is to
// show must be announced to system before the call that shows it, which is why the expect lines
// come first in the tests.
class NoteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        core.WinDir = settingsDir.path();
        core.readSettings();  // the default colours: SetColor2 is yellow
        core.desk.DataDir = dataDir.path();
    }
    void TearDown() override {
        // The hook is set through a free function and not held by the fixture, so it could outlast
        // a test that returns early on a failed ASSERT and make the next test fail.
        files::testing::clearFaultHook();
        test::expectNoPendingPrompts(system);
    }

    std::string data(std::string_view name) const { return dataDir.file(name); }
    std::string index() const { return test::readFile(data("ZELPA.DAT")); }
    std::string workFile(int n) const { return data(noteindex::workFileName(n)); }
    // Notes are numbered from 1 to 100 and the number is used directly as the index, so rows 0 and
    // 101 lie outside the notes.
    NoteRow& row(int n) { return core.NoteTable[static_cast<std::size_t>(n)]; }

    // An index of 100 empty records except for those given.
    static std::string indexWith(std::map<int, std::vector<std::string>> records,
                                 std::string header = "Zelpa.exe  ver.1.14") {
        std::string out = header + "\r\n";
        for (int n = 1; n <= 100; ++n) {
            auto it = records.find(n);
            if (it == records.end()) {
                out += crlf({"(00)HUSEN" + std::to_string(n) + " =========================0",
                             "0,0,0,0", "Color = &H00FFFF&", "=== Over ==="});
            } else {
                // A given record is written just as it stands, terminator included, so a case can
                // leave lines out to damage it.
                for (const auto& l : it->second) out += l + "\r\n";
            }
        }
        return out;
    }

    test::TempDir settingsDir, dataDir;
    headless::HeadlessSystem system;
    // Constructed from system, so it has to be declared after it.
    DeskCore core{system};
};

TEST_F(NoteStoreTest, AFreshDataDirectoryGetsANewIndexOfOneHundredEmptyRecords) {
    system.expectMessage(kMissing);
    core.loadStore();
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_EQ(system.messages[0],
              (MessageBox{sj(kMissing), sj("警告"), MessageButtons::Ok, MessageIcon::Exclamation}));
    EXPECT_EQ(system.beeps, std::vector{Beep::Exclamation});
    // The new file holds zero sizes, while the rows in memory already have 180 by 60. That is also
    // what a stored size of 0 becomes on loading, see OffToTheRight below.
    EXPECT_EQ(index(), indexWith({}));
    for (int n = 1; n <= 100; ++n) {
        EXPECT_EQ(row(n).NoteW, 180);
        EXPECT_EQ(row(n).NoteH, 60);
        EXPECT_EQ(row(n).NoteColor, 0x00FFFF);
    }
    // The rows on either side of the hundred notes must stay untouched.
    EXPECT_EQ(row(0), NoteRow{});
    EXPECT_EQ(row(101), NoteRow{});
    EXPECT_FALSE(test::fileExists(workFile(1)));
    // The first save of a new directory has nothing to back up.
    EXPECT_FALSE(test::fileExists(data("ZELPA.BK1")));
}

TEST_F(NoteStoreTest, TheSampleIndexLoadsIntoTheTableAndTheWorkFiles) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    row(1).NotePasted = 1;  // not touched by loading
    core.loadStore();
    EXPECT_EQ(row(1), (NoteRow{.NoteX = 120,
                               .NoteY = 80,
                               .NoteW = 180,
                               .NoteH = 60,
                               .NotePasted = 1,
                               .NoteTemplate = 3,
                               .NoteIme = 1,
                               .NoteShowImage = 0,
                               .NoteColor = 0x00FFFF}));
    EXPECT_EQ(row(7).NoteShowImage, 1);
    EXPECT_EQ(row(7).NoteColor, 0xFF00FF);
    EXPECT_EQ(row(100).NoteTemplate, 5);
    EXPECT_EQ(row(100).NoteW, 30);

    std::string kept;  // 300 bytes of "付箋" and "x": the first 255 bytes stay
    // Each round adds 4 bytes, so 50 rounds give 200, and the 55 letters after them fill up the
    // 255 bytes that are kept.
    for (int i = 0; i < 50; ++i) kept += sj("付箋");
    kept += std::string(55, 'x');
    EXPECT_EQ(test::readFile(workFile(1)), crlf({sj("会議のメモ"), sj("ﾊﾝｶｸ ｶﾀｶﾅ も入ります"), "",
                                                 kept, sj("=== Over === は本文")}));
    EXPECT_EQ(test::readFile(workFile(7)), crlf({sj("画像つき")}));
    EXPECT_FALSE(test::fileExists(workFile(2)));  // no text, no work file
}

// While the program runs, texts live in the work files; a save moves them into the index and
// removes the files, and a load writes them out again. The test goes round once and compares both
// ends.
TEST_F(NoteStoreTest, ASaveFoldsTheWorkFilesInAndALoadSpreadsThemOutByteForByte) {
    system.expectMessage(kMissing);
    core.loadStore();
    const std::string text1 = crlf({sj("買い物"), sj("ﾀﾏｺﾞ"), "", "=== Over ===", "=== Over ===="});
    const std::string text100 = crlf({std::string(255, 'a')});
    test::writeFile(workFile(1), text1);
    test::writeFile(workFile(100), text100);
    // An empty work file means a note without text. The save removes it, and the load does not
    // make it again.
    test::writeFile(workFile(50), "");  // an emptied note
    row(1) = {.NoteX = 5,
              .NoteY = 6,
              .NoteW = 200,
              .NoteH = 90,
              .NoteTemplate = 2,
              .NoteIme = 1,
              .NoteShowImage = 1,
              .NoteColor = 0x80FF80};
    // The work files may go once this returns, because their text is then in the index.
    core.saveStore();
    EXPECT_FALSE(test::fileExists(workFile(1)));
    EXPECT_FALSE(test::fileExists(workFile(50)));
    EXPECT_FALSE(test::fileExists(workFile(100)));
    // The lines that look like the terminator are stored with one "=" more.
    EXPECT_NE(index().find(
                  crlf({"(11)HUSEN1 =========================2", "5,6,200,90", "Color = &H80FF80&",
                        sj("買い物"), sj("ﾀﾏｺﾞ"), "", "=== Over ====", "=== Over =====",
                        "=== Over ===", "(00)HUSEN2 =========================0"})),
              std::string::npos);

    const NoteRow saved = row(1);
    // The table is emptied so that the values compared below can only come from the file.
    // NotePasted is not loaded, but it was 0 in the saved row too, so the whole row can be
    // compared.
    core.NoteTable = {};
    core.loadStore();
    EXPECT_EQ(row(1), saved);
    EXPECT_EQ(test::readFile(workFile(1)), text1);
    EXPECT_EQ(test::readFile(workFile(100)), text100);
    EXPECT_FALSE(test::fileExists(workFile(50)));
}

// The cut is checked over the full round; the test does not tell whether the save or the load made
// it.
TEST_F(NoteStoreTest, LongLinesKeepTheirFirst255BytesThroughASaveAndALoad) {
    system.expectMessage(kMissing);
    core.loadStore();
    test::writeFile(workFile(3), crlf({std::string(300, 'z')}));
    core.saveStore();
    core.loadStore();
    EXPECT_EQ(test::readFile(workFile(3)), crlf({std::string(255, 'z')}));
}

struct LimitCase {
    const char* name;
    const char* geometry;
    NoteRow expected;  // X, Y, W, H only
};

// The cases run on the screen that system has by default; StoredOnMonitors below sets its own.
class ScreenLimits : public NoteStoreTest, public ::testing::WithParamInterface<LimitCase> {};

// The size is settled first and the position then worked out from it: "2000,50,0,0" becomes 180 by
// 60, and only then does X become 640 - 180 = 460.
TEST_P(ScreenLimits, PullBackWhatLiesOffA640By480Screen) {
    test::writeFile(data("ZELPA.DAT"),
                    indexWith({{4,
                                {"(00)HUSEN4 =========================0", GetParam().geometry,
                                 "Color = &H000000&", "=== Over ==="}}}));
    core.loadStore();
    const NoteRow& r = row(4);
    EXPECT_EQ((std::array{r.NoteX, r.NoteY, r.NoteW, r.NoteH}),
              (std::array{GetParam().expected.NoteX, GetParam().expected.NoteY,
                          GetParam().expected.NoteW, GetParam().expected.NoteH}));
    EXPECT_EQ(r.NoteColor, 0x00FFFF);  // black becomes colour 2
}

// A width of 0 or above 630 becomes 180, and a height of 0 or above 470 becomes 60. A position is
// changed only when no pixel of the note would be visible. At X 631 a part still shows, so it
// stays; at 640 nothing does, so X becomes 640 - 100 = 540. On the other side, -99 with a width of
// 100 leaves one column on the screen, while -100 leaves none and becomes 0. The -32768 case is
// the lowest value the field can hold.
INSTANTIATE_TEST_SUITE_P(
    Geometry, ScreenLimits,
    ::testing::Values(LimitCase{"OffToTheRight",
                                "2000,50,0,0",
                                {.NoteX = 460, .NoteY = 50, .NoteW = 180, .NoteH = 60}},
                      LimitCase{"AtTheLimit",
                                "630,470,630,470",
                                {.NoteX = 630, .NoteY = 470, .NoteW = 630, .NoteH = 470}},
                      LimitCase{"SizesJustBeyondAndAPartOnStays",
                                "631,471,631,471",
                                {.NoteX = 631, .NoteY = 471, .NoteW = 180, .NoteH = 60}},
                      LimitCase{"JustOffTheRightEdge",
                                "640,100,100,50",
                                {.NoteX = 540, .NoteY = 100, .NoteW = 100, .NoteH = 50}},
                      LimitCase{"NegativeStays",
                                "-20,-5,100,50",
                                {.NoteX = -20, .NoteY = -5, .NoteW = 100, .NoteH = 50}},
                      LimitCase{"APixelOnFromTheTopLeftStays",
                                "-99,-49,100,50",
                                {.NoteX = -99, .NoteY = -49, .NoteW = 100, .NoteH = 50}},
                      LimitCase{"OffToTheTopLeft",
                                "-100,-50,100,50",
                                {.NoteX = 0, .NoteY = 0, .NoteW = 100, .NoteH = 50}},
                      LimitCase{"AsFarOffAsStored",
                                "-32768,-32768,100,50",
                                {.NoteX = 0, .NoteY = 0, .NoteW = 100, .NoteH = 50}}),
    test::CaseName());

// One stored geometry together with the monitors that are present when it is loaded.
struct MonitorsCase {
    const char* name;
    std::vector<ui::Rect> screens;
    const char* geometry;
    std::array<int, 4> expected;  // X, Y, W, H
};

class StoredOnMonitors : public NoteStoreTest,
                         public ::testing::WithParamInterface<MonitorsCase> {};

TEST_P(StoredOnMonitors, StayOnAMonitorOrComeOntoTheNearest) {
    // The monitors must be set before loadStore, as positions are corrected while loading.
    system.screens = GetParam().screens;
    test::writeFile(data("ZELPA.DAT"),
                    indexWith({{4,
                                {"(00)HUSEN4 =========================0", GetParam().geometry,
                                 "Color = &H00FFFF&", "=== Over ==="}}}));
    core.loadStore();
    const NoteRow& r = row(4);
    EXPECT_EQ((std::array<int, 4>{r.NoteX, r.NoteY, r.NoteW, r.NoteH}), GetParam().expected);
}

// A second 640 x 480 monitor to the right of the primary one, and a taller one there.
const std::vector<ui::Rect> kTwoSideBySide{{0, 0, 640, 480}, {640, 0, 640, 480}};
// The second monitor reaches down to 960, the first only to 480, so below 480 there is a gap under
// the first one.
const std::vector<ui::Rect> kTallerSecond{{0, 0, 640, 480}, {640, 0, 640, 960}};

// The two monitors side by side end at 1280, so X 1400 with a width of 100 comes back to 1180.
// With only the first left, X 900 becomes 640 - 100 = 540. A note at 100,700 lies under the
// shorter monitor and moves up to 480 - 60 = 420, and not across to the taller one, which is
// further away. The same Y at X 700 is on the taller monitor and stays.
INSTANTIATE_TEST_SUITE_P(
    Monitors, StoredOnMonitors,
    ::testing::Values(
        // Sizes are still limited by the primary screen.
        MonitorsCase{"OnTheSecondStays", kTwoSideBySide, "900,100,700,60", {900, 100, 180, 60}},
        MonitorsCase{"OnAThirdThatIsGone", kTwoSideBySide, "1400,100,100,60", {1180, 100, 100, 60}},
        MonitorsCase{
            "OnTheSecondThatIsGone", {{0, 0, 640, 480}}, "900,300,100,60", {540, 300, 100, 60}},
        MonitorsCase{"BelowTheShorterFirst", kTallerSecond, "100,700,100,60", {100, 420, 100, 60}},
        MonitorsCase{
            "OnTheTallerSecondStays", kTallerSecond, "700,700,100,60", {700, 700, 100, 60}}),
    test::CaseName());

TEST_F(NoteStoreTest, AnIndexCutInsideThe37thRecordKeepsWhatWasReadAndTheCutFile) {
    test::copyFixture("store/cut-in-37.DAT", data("ZELPA.DAT"));
    // 7 is a marker: a row that still has it after the load was not reached by the reading.
    for (int n = 37; n <= 100; ++n) row(n).NoteX = 7;  // what the rows held before
    system.expectMessage(kDamaged);
    core.loadStore();
    EXPECT_EQ(system.beeps, std::vector{Beep::Exclamation});
    EXPECT_EQ(row(1).NoteX, 120);
    EXPECT_EQ(row(36).NoteW, 180);
    // The 37th record's geometry line was still read; rows after it keep their values.
    EXPECT_EQ(row(37).NoteX, 0);
    // The reading stopped in record 37, so row 38 still has its marker.
    EXPECT_EQ(row(38).NoteX, 7);
    EXPECT_EQ(row(100).NoteX, 7);
    // The damaged file goes to the backup byte for byte, so nothing in it is lost when the index
    // is rewritten.
    EXPECT_EQ(test::readFile(data("ZELPA.BK1")), test::fixture("store/cut-in-37.DAT"));
    // The rewritten index is whole again, with note 1's text from its work file.
    core.loadStore();
    // The rewrite stored the rows as they were in memory, so the marker has now come back from the
    // file itself. That no message was announced for this load shows that the new index counts as
    // whole.
    EXPECT_EQ(row(100).NoteX, 7);
    // Five two-byte characters and the line end make 12 bytes.
    EXPECT_EQ(test::readFile(workFile(1)).substr(0, 12), sj("会議のメモ") + "\r\n");
}

struct DamageCase {
    const char* name;
    std::string index;
};

// Each case is the whole content of an index file that must not pass as valid.
class DamagedIndex : public NoteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedIndex, IsReportedAndRewrittenNeverThrown) {
    test::writeFile(data("ZELPA.DAT"), GetParam().index);
    system.expectMessage(kDamaged);
    EXPECT_NO_THROW(core.loadStore());
    // Whatever the damage, the bytes are kept unchanged as the newest backup.
    EXPECT_EQ(test::readFile(data("ZELPA.BK1")), GetParam().index);
    EXPECT_EQ(index().substr(0, 21), "Zelpa.exe  ver.1.14\r\n");
    // The rewritten index is whole: it loads again without a word.
    core.loadStore();
    EXPECT_TRUE(index().ends_with(crlf({"(00)HUSEN100 =========================0", "0,0,0,0",
                                        "Color = &H00FFFF&", "=== Over ==="})));
}

// Builds one record without its terminator. That is harmless for the cases that fail on an earlier
// line, and it is the very point of TextWithoutTerminator, which runs into the end of the file.
std::string record(int n, std::string geometry, std::string colour,
                   std::vector<std::string> text = {}) {
    std::string out =
        crlf({"(00)HUSEN" + std::to_string(n) + " =========================0", geometry, colour});
    for (const auto& t : text) out += t + "\r\n";
    return out;
}

// The cases break off at different depths: before the header, after it, in the geometry, in the
// colour and in the text. The garbage is given with its length of 9 because it starts with a zero
// byte, at which a plain C string would end. The last case is a single line of 100000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedIndex,
    ::testing::Values(
        DamageCase{"EmptyFile", ""}, DamageCase{"HeaderOnly", "Zelpa.exe  ver.1.14\r\n"},
        DamageCase{"GeometryNotANumber", "H\r\n" + record(1, "a,b,c,d", "Color = &H00FFFF&")},
        DamageCase{"GeometryOutOf16Bits", "H\r\n" + record(1, "1,2,3,70000", "Color = &H00FFFF&")},
        DamageCase{"ColourNotHexadecimal", "H\r\n" + record(1, "1,2,3,4", "Color = &HGGGGGG&")},
        DamageCase{"TextWithoutTerminator",
                   "H\r\n" + record(1, "1,2,3,4", "Color = &H00FFFF&", {"abc"})},
        DamageCase{"BinaryGarbage", std::string("\0\xFF\x81\r\n\x01\x02\r\n", 9)},
        DamageCase{"NoLineEndsAtAll", std::string(100000, 'x')}),
    test::CaseName());

// Each save moves the index it replaces into BK1 and the others up by one. After save 8, BK1 has
// the index of save 7 and BK7 that of save 1. The index made by the first load would be the eighth
// backup, and it is dropped.
TEST_F(NoteStoreTest, AfterEightSavesTheSeventhBackupIsTheIndexOfSevenSavesAgo) {
    system.expectMessage(kMissing);
    core.loadStore();
    std::vector<std::string> indexes;  // the index after each save
    for (int save = 1; save <= 8; ++save) {
        // A different X for each save makes every index distinct, so a generation in the wrong
        // place is noticed.
        row(1).NoteX = static_cast<std::int16_t>(save);
        core.saveStore();
        indexes.push_back(index());
    }
    // Before the eighth save, ZELPA.DAT held the seventh index; BK7 holds the first.
    EXPECT_EQ(test::readFile(data("ZELPA.BK7")), indexes[0]);
    EXPECT_EQ(test::readFile(data("ZELPA.BK1")), indexes[6]);
    EXPECT_FALSE(test::fileExists(data("ZELPA.BK8")));
}

// With DataFileName set, the store uses that one file. It has no generations to fall back on, so a
// damaged file is kept beside it under its own name with .BAD added.
TEST_F(NoteStoreTest, TheDataFileFormWritesItsOwnHeaderMakesNoBackupsAndKeepsADamagedFile) {
    core.DataFileName = "MEMO.DAT";
    system.expectMessage(kMissing);
    core.loadStore();
    core.saveStore();
    EXPECT_TRUE(test::readFile(data("MEMO.DAT")).starts_with("Mirva.exe  ver.1.14\r\n"));
    EXPECT_FALSE(test::fileExists(data("ZELPA.DAT")));
    EXPECT_FALSE(test::fileExists(data("ZELPA.BK1")));

    // The header is right but the first record is not, so the file is damaged and not missing.
    test::writeFile(data("MEMO.DAT"), "Mirva.exe  ver.1.14\r\nbroken");
    system.expectMessage(kDamaged);
    core.loadStore();
    EXPECT_EQ(test::readFile(data("MEMO.DAT.BAD")), "Mirva.exe  ver.1.14\r\nbroken");
    EXPECT_TRUE(test::readFile(data("MEMO.DAT")).ends_with("=== Over ===\r\n"));
}

TEST_F(NoteStoreTest, ADirectoryThatCannotHoldTheIndexEndsTheProgramWithCodeZero) {
    // This directory does not exist: first the index is found missing, then the new one cannot be
    // created, which is why two messages are announced.
    core.desk.DataDir = dataDir.file("missing/");
    system.expectMessage(kMissing);
    system.expectMessage(kUnusable);
    // Caught by hand and not with EXPECT_THROW, because the exit code has to be looked at.
    try {
        core.loadStore();
        FAIL() << "the program went on";
    } catch (const headless::ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(system.beeps, (std::vector{Beep::Exclamation, Beep::Exclamation}));
    EXPECT_EQ(system.messages[1].title, sj("警告"));
    EXPECT_EQ(system.messages[1].icon, MessageIcon::Exclamation);
}

// The file name leads into a directory that does not exist, so creating it fails just as above.
TEST_F(NoteStoreTest, TheDataFileFormEndsTheSameWayWhenItsFileCannotBeCreated) {
    core.DataFileName = "NO/SUCH.DAT";
    system.expectMessage(kMissing);
    system.expectMessage(kUnusable);
    EXPECT_THROW(core.loadStore(), headless::ProgramExit);
}

// Says that the last run did not end normally, that note 1 takes the newer text left in its work
// file, and that the index's text will be in ZELPA.BK1 after the next save.
constexpr const char* kKeptNote1 =
    "前回は正常に終了しなかったので、付箋 1 には作業ﾌｧｲﾙに残っていた新しい内容を使います。"
    "索引にあった内容は次の保存で ZELPA.BK1 に残ります。";

// A save removes the work files, so one found at the start holds text that never reached the
// index. It wins over the index's text, and the user is told so.
TEST_F(NoteStoreTest, AWorkFileLeftByAnInterruptedRunIsKeptSaidAndTheIndexTextGoesToTheBackup) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    // Note 1's newer text and a text for note 2, which has none in the index.
    test::writeFile(workFile(1), crlf({sj("書きかけ")}));
    test::writeFile(workFile(2), crlf({"left behind"}));
    system.expectError(kKeptNote1);
    const LoadReport report = core.loadStore();
    // Note 2 is not listed: the index had no text for it, so nothing was set aside in favour of
    // its work file.
    EXPECT_EQ(report.keptWorkFiles, std::vector<int>{1});
    EXPECT_EQ(test::readFile(workFile(1)), crlf({sj("書きかけ")}));
    EXPECT_TRUE(core.saveStore().ok());
    // The index's own text of note 1 is in the backup generation.
    EXPECT_NE(test::readFile(data("ZELPA.BK1")).find(sj("会議のメモ")), std::string::npos);
    // No message is announced for this load: the save has folded the texts in, so the index and
    // the work files agree again.
    core.loadStore();
    EXPECT_EQ(test::readFile(workFile(1)), crlf({sj("書きかけ")}));
    EXPECT_EQ(test::readFile(workFile(2)), crlf({"left behind"}));
}

// This form makes no backups, so the index's text would be gone after the next save. Both texts
// therefore go into the work file, the newer one on top.
TEST_F(NoteStoreTest, TheDataFileFormKeepsBothTextsTheWorkFilesFirst) {
    core.DataFileName = "MEMO.DAT";
    test::writeFile(data("MEMO.DAT"),
                    indexWith({{4,
                                {"(00)HUSEN4 =========================0", "1,2,30,40",
                                 "Color = &H00FFFF&", "from the index", "=== Over ==="}}},
                              "Mirva.exe  ver.1.14"));
    test::writeFile(workFile(4), crlf({"newer"}));
    system.expectError(
        "前回は正常に終了しなかったので、付箋 4 には作業ﾌｧｲﾙに残っていた新しい内容を使います。"
        "索引にあった内容はその後ろに付けてあります。");
    core.loadStore();
    EXPECT_EQ(test::readFile(workFile(4)), crlf({"newer", "from the index"}));
}

// The report depends on the contents, not on a work file being there.
TEST_F(NoteStoreTest, ALeftWorkFileThatEqualsTheIndexTextIsNotReported) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    core.loadStore();  // spreads the texts
    const std::string text = test::readFile(workFile(1));
    core.loadStore();  // as after a crash right after the start: nothing to say
    EXPECT_EQ(test::readFile(workFile(1)), text);
}

// The text cannot be spread out into its work file, so core keeps it and hands it to the save.
// heldTexts names such notes, and this does not count as damage to the index.
TEST_F(NoteStoreTest, AWorkFileNameTakenByADirectoryKeepsTheIndexTextWithAMessage) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    std::filesystem::create_directory(workFile(1));
    system.expectError("ファイル " + data("ZEL_1.TMP") +
                       " を置き換えられません（ディレクトリです）\r\n付箋 1 "
                       "の内容は索引の内容のまま保存します。");
    const LoadReport report = core.loadStore();
    EXPECT_EQ(report.heldTexts, std::vector<int>{1});
    EXPECT_FALSE(report.damaged);
    EXPECT_TRUE(core.saveStore().ok());
    // The save holds note 1's text, and the next start says the same again.
    EXPECT_NE(index().find(sj("会議のメモ")), std::string::npos);
    // The directory is still in the way after the save, so the same message comes at each start
    // until it is removed.
    system.expectError("ファイル " + data("ZEL_1.TMP") +
                       " を置き換えられません（ディレクトリです）\r\n付箋 1 "
                       "の内容は索引の内容のまま保存します。");
    core.loadStore();
    EXPECT_TRUE(core.saveStore().ok());
    EXPECT_NE(index().find(sj("会議のメモ")), std::string::npos);
}

// Reading stops at note 5, so note 2 goes on as a live note, while note 9 is left only in the
// backup of the damaged file.
TEST_F(NoteStoreTest, ADamagedIndexRewriteKeepsTheTextsReadBeforeTheDamageForTheNextSave) {
    // Note 2 has text and is read; note 5's record is damaged; note 9 comes after it.
    test::writeFile(data("ZELPA.DAT"),
                    indexWith({{2,
                                {"(00)HUSEN2 =========================0", "10,10,100,50",
                                 "Color = &H00FFFF&", "before the damage", "=== Over ==="}},
                               {5, {"(00)HUSEN5 =========================0", "x,y"}},
                               {9,
                                {"(00)HUSEN9 =========================0", "10,10,100,50",
                                 "Color = &H00FFFF&", "after the damage", "=== Over ==="}}}));
    system.expectMessage(kDamaged);
    EXPECT_TRUE(core.loadStore().damaged);
    // The rewrite left note 2's text live in its work file.
    EXPECT_EQ(test::readFile(workFile(2)), crlf({"before the damage"}));
    // The save at the end of the run keeps it.
    EXPECT_TRUE(core.saveStore().ok());
    // The rewritten index alone would not be enough: the text has to pass from the work file into
    // the index written by this save.
    EXPECT_NE(index().find("before the damage"), std::string::npos);
    // The damaged file was put into BK1 by the rewrite during the load, and the save after it
    // moved it up to BK2.
    EXPECT_NE(test::readFile(data("ZELPA.BK2")).find("after the damage"), std::string::npos);
}

// With Replace the index wins over a differing work file, and without a message. This is the
// opposite of a plain load, which would keep the work file's text.
TEST_F(NoteStoreTest, ReloadingAfterTakingDataInReplacesTheWorkFiles) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    test::writeFile(workFile(7), crlf({"this run's text"}));
    core.loadStore(LeftWorkFiles::Replace);
    EXPECT_EQ(test::readFile(workFile(7)), crlf({sj("画像つき")}));
}

// %s stands for the path of the index, which differs from run to run; format() below fills it in.
constexpr const char* kNoSpaceOnIndex =
    "付箋を保存できません。\r\nファイル %s "
    "に書き込めません（ディスクの空き容量が不足しています）\r\n"
    "前の索引と作業ﾌｧｲﾙはそのまま残してあります。";

// Replaces the first %s only. The pattern must contain one, as replace() throws when find() has
// found nothing.
std::string format(const char* pattern, const std::string& path) {
    std::string out = pattern;
    out.replace(out.find("%s"), 2, path);
    return out;
}

// The work files may be removed only after the new index is in place. When writing it fails, the
// old index and all the work files together still hold every text.
TEST_F(NoteStoreTest, ASaveThatFailsHalfWayIsReportedAsAResultAndLosesNothing) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    core.loadStore();
    test::writeFile(workFile(7), crlf({sj("新しい本文")}));
    const std::string before = index();
    // The disk fills up while the new index is written.
    files::testing::setFaultHook([&](files::FileOp op, std::string_view path) {
        // The hook returns the errno the operation is to fail with, and 0 lets it go ahead. Only
        // writes of the index are hit.
        return op == files::FileOp::Write && path.ends_with("ZELPA.DAT") ? ENOSPC : 0;
    });
    system.expectError(format(kNoSpaceOnIndex, data("ZELPA.DAT")));
    const StoreResult result = core.saveStore();
    files::testing::clearFaultHook();
    EXPECT_FALSE(result.ok());
    // The result names the file that failed, so the caller need not take it from the message.
    EXPECT_EQ(result.file, data("ZELPA.DAT"));
    EXPECT_EQ(index(), before);
    EXPECT_EQ(test::readFile(workFile(7)), crlf({sj("新しい本文")}));
    EXPECT_TRUE(test::fileExists(workFile(1)));
    // The next start brings the newer text back and the next save keeps it.
    system.expectError(
        "前回は正常に終了しなかったので、付箋 7 には作業ﾌｧｲﾙに残っていた新しい内容を使います。"
        "索引にあった内容は次の保存で ZELPA.BK1 に残ります。");
    core.loadStore();
    EXPECT_TRUE(core.saveStore().ok());
    EXPECT_NE(index().find(sj("新しい本文")), std::string::npos);
}

// Seven backup generations of distinct content, the newest in ZELPA.BK1.
std::string generationText(int g) {
    // These bytes are not a valid index, and need not be: the saves move the backups without
    // reading them as notes.
    return "generation " + std::to_string(g) + "\r\n";
}

// A save that fails anywhere leaves the history as it was, however often it fails.
struct FailedSave {
    const char* name;
    files::FileOp op;  // the operation on the new index that fails
    // The errno value that the hook hands back for that operation.
    int error;
    const char* problem;  // after "ファイル <index> "
};

class FailedSaves : public NoteStoreTest, public ::testing::WithParamInterface<FailedSave> {};

// The backups may move up only once the new index is sure to be written. Were they moved first,
// each failed attempt would push out one more good generation.
TEST_P(FailedSaves, InARowKeepAllSevenGenerationsByteForByte) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    core.loadStore();
    // Written after the load, so these are the seven generations that the failing saves find.
    for (int g = 1; g <= 7; ++g) {
        test::writeFile(data(noteindex::backupFileName(g)), generationText(g));
    }
    test::writeFile(workFile(7), crlf({sj("新しい本文")}));
    const std::string before = index();
    files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
        // GetParam() is a static member, so the hook can use it without capturing anything.
        return op == GetParam().op && path.ends_with("/ZELPA.DAT") ? GetParam().error : 0;
    });
    // Three attempts, because a loss of one generation at a time shows more clearly when repeated,
    // and because each failure must be reported anew.
    for (int attempt = 0; attempt < 3; ++attempt) {
        system.expectError(std::string("付箋を保存できません。\r\nファイル ") + data("ZELPA.DAT") +
                           " " + GetParam().problem +
                           "\r\n前の索引と作業ﾌｧｲﾙはそのまま残してあります。");
        EXPECT_FALSE(core.saveStore().ok());
    }
    files::testing::clearFaultHook();
    EXPECT_EQ(index(), before);
    for (int g = 1; g <= 7; ++g) {
        EXPECT_EQ(test::readFile(data(noteindex::backupFileName(g))), generationText(g)) << g;
    }
    EXPECT_FALSE(test::fileExists(data("ZELPA.BK8")));
    EXPECT_EQ(test::readFile(workFile(7)), crlf({sj("新しい本文")}));
    // A name with a leading dot would be a leftover of the unfinished index, and a failed save has
    // to clear that away.
    for (const auto& name : test::namesIn(dataDir.path())) {
        EXPECT_FALSE(name.starts_with(".")) << "left behind: " << name;
    }
    // The save that succeeds moves them up once.
    EXPECT_TRUE(core.saveStore().ok());
    EXPECT_EQ(test::readFile(data("ZELPA.BK1")), before);
    // Each generation is now one place higher: BK2 holds generation 1 and BK7 generation 6, while
    // generation 7 has dropped out.
    for (int g = 2; g <= 7; ++g) {
        EXPECT_EQ(test::readFile(data(noteindex::backupFileName(g))), generationText(g - 1)) << g;
    }
}

// The three steps of putting a new file in place: writing it, flushing it and renaming it. The
// history must survive a failure at each one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSaves,
    ::testing::Values(FailedSave{"DiskFull", files::FileOp::Write, ENOSPC,
                                 "に書き込めません（ディスクの空き容量が不足しています）"},
                      FailedSave{"FailingDiskAtTheFlush", files::FileOp::Sync, EIO,
                                 "に書き込めません（入出力エラーが起きました）"},
                      FailedSave{"RenameIntoPlaceRefused", files::FileOp::Rename, EACCES,
                                 "を置き換えられません（アクセスが許可されていません）"}),
    test::CaseName());

// A backup's name taken by anything but a regular file: the save goes on, says once which
// names it skipped, leaves them alone, and the generations move through the other names.
struct TakenBackupName {
    const char* name;
    // Generation numbers from 1 to 7; at least one must be left free, as the test looks at the
    // first free name.
    std::vector<int> taken;  // generations whose name holds a directory (or as `kind` says)
    const char* kind;        // "directory", "fifo" or "link"
    const char* reason;
};

class TakenBackupNames : public NoteStoreTest,
                         public ::testing::WithParamInterface<TakenBackupName> {};

// With 1, 4 and 7 taken, the free names are BK2, BK3, BK5 and BK6. The replaced index goes to BK2,
// generation 2 to BK3, 3 to BK5 and 5 to BK6, and generation 6 drops out.
TEST_P(TakenBackupNames, AreReportedOnceAndSkippedAndTheSaveHolds) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    core.loadStore();
    test::writeFile(workFile(7), crlf({sj("新しい本文")}));
    const std::string before = index();
    const std::vector<int>& taken = GetParam().taken;
    std::vector<std::string> free;  // the usable names, newest first, and their contents
    // Collects one line for each taken name in rising order, as the store puts them all into a
    // single message.
    std::string report;
    for (int g = 1; g <= 7; ++g) {
        const std::string name = data(noteindex::backupFileName(g));
        if (std::find(taken.begin(), taken.end(), g) == taken.end()) {
            test::writeFile(name, generationText(g));
            free.push_back(name);
            continue;
        }
        const std::string kind = GetParam().kind;
        if (kind == "directory") {
            std::filesystem::create_directory(name);
            // A file inside makes it possible to see afterwards that the directory was left as it
            // was.
            test::writeFile(name + "/x", "the user's");
        } else if (kind == "fifo") {
            // Opening a fifo for reading normally waits for a writer, and there is none here, so a
            // save that tried to read it like a file could hang.
            ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
        } else {
            // The link leads to a regular file, so a check that follows links would take the name
            // for a usable backup.
            ASSERT_EQ(::symlink(workFile(7).c_str(), name.c_str()), 0);
        }
        report +=
            "ファイル " + name + " をバックアップに使えません（" + GetParam().reason + "）\r\n";
    }
    // Read before the save, since the save overwrites these files.
    std::vector<std::string> olderTexts;
    for (const auto& name : free) olderTexts.push_back(test::readFile(name));
    system.expectError(report + "索引は保存しました。使えないﾊﾞｯｸｱｯﾌﾟは飛ばしてあります。");
    EXPECT_TRUE(core.saveStore().ok());
    EXPECT_NE(index().find(sj("新しい本文")), std::string::npos);
    EXPECT_FALSE(test::fileExists(workFile(7)));
    // Stops the test here, as free[0] below would be out of bounds on an empty list.
    ASSERT_FALSE(free.empty());
    EXPECT_EQ(test::readFile(free[0]), before);
    for (std::size_t i = 1; i < free.size(); ++i) {
        EXPECT_EQ(test::readFile(free[i]), olderTexts[i - 1]) << free[i];
    }
    for (const int g : taken) {
        const std::string name = data(noteindex::backupFileName(g));
        const std::string kind = GetParam().kind;
        if (kind == "directory") {
            EXPECT_EQ(test::readFile(name + "/x"), "the user's");
        } else if (kind == "fifo") {
            EXPECT_TRUE(std::filesystem::is_fifo(name));
        } else {
            // The link's target, the work file of note 7, was removed by the save, so the link
            // itself is looked at and not what it leads to.
            EXPECT_TRUE(std::filesystem::is_symlink(name));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakenBackupNames,
    ::testing::Values(TakenBackupName{"FirstIsADirectory", {1}, "directory", "ディレクトリです"},
                      TakenBackupName{"FirstFourthAndSeventhAreDirectories",
                                      {1, 4, 7},
                                      "directory",
                                      "ディレクトリです"},
                      TakenBackupName{"SecondIsAFifo", {2}, "fifo", "通常のファイルではありません"},
                      TakenBackupName{"LastIsALink", {7}, "link", "通常のファイルではありません"}),
    test::CaseName());

// A directory is neither a missing nor a damaged index, so the store must not make a new one in
// its place. It gives the reason and ends.
TEST_F(NoteStoreTest, AnIndexThatIsADirectoryAtStartEndsWithTheReasonAndTouchesNothing) {
    std::filesystem::create_directory(data("ZELPA.DAT"));
    system.expectMessage("ファイル " + data("ZELPA.DAT") +
                         " を読み込めません（ディレクトリです）\r\n終了します。");
    EXPECT_THROW(core.loadStore(), headless::ProgramExit);
    EXPECT_TRUE(std::filesystem::is_directory(data("ZELPA.DAT")));
    EXPECT_FALSE(test::fileExists(data("ZELPA.BK1")));
}

TEST_F(NoteStoreTest, ADataFileNameThatIsADirectoryEndsWithTheReason) {
    std::filesystem::create_directory(data("sub"));
    core.DataFileName = "sub";
    system.expectMessage("ファイル " + data("sub") +
                         " を読み込めません（ディレクトリです）\r\n終了します。");
    EXPECT_THROW(core.loadStore(), headless::ProgramExit);
    // Still empty, so nothing was written into the directory on the way out.
    EXPECT_TRUE(std::filesystem::is_empty(data("sub")));
}

TEST_F(NoteStoreTest, AnIndexOverItsSizeLimitIsDamagedAndKeptWithoutBeingRead) {
    {
        // The inner block closes the stream, so the header is in the file before its size is
        // changed below.
        std::ofstream big(data("ZELPA.DAT"));
        big << "Zelpa.exe  ver.1.14\r\n";
    }
    // One byte over the limit, behind a valid header, so the size is tested at its exact edge.
    std::filesystem::resize_file(data("ZELPA.DAT"), files::limits::kIndex + 1);  // sparse
    system.expectMessage(kDamaged);
    EXPECT_TRUE(core.loadStore().damaged);
    // Kept at its full size, although it was not read into memory.
    EXPECT_EQ(std::filesystem::file_size(data("ZELPA.BK1")), files::limits::kIndex + 1);
    EXPECT_TRUE(index().starts_with("Zelpa.exe  ver.1.14\r\n(00)HUSEN1 "));
}

// The links lead to a file outside the data directory. Its text must not get into the index or a
// backup, and the file itself must not change.
TEST_F(NoteStoreTest, LinksPlantedAsWorkFilesAndBackupsAreNeverRead) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    test::writeFile(settingsDir.file("private.txt"), "my secret\r\n");
    const std::string secret = settingsDir.file("private.txt");
    // Note 3 has no text in the index; its planted work file is a link.
    ASSERT_EQ(::symlink(secret.c_str(), workFile(3).c_str()), 0);
    ASSERT_EQ(::symlink(secret.c_str(), data("ZELPA.BK1").c_str()), 0);
    // No message is announced before this, so the linked work file of note 3 is passed over
    // silently. Only the taken backup name is reported, by the save.
    core.loadStore();
    system.expectError("ファイル " + data("ZELPA.BK1") +
                       " をバックアップに使えません（通常のファイルではありません）\r\n"
                       "索引は保存しました。使えないﾊﾞｯｸｱｯﾌﾟは飛ばしてあります。");
    EXPECT_TRUE(core.saveStore().ok());
    EXPECT_TRUE(std::filesystem::is_symlink(data("ZELPA.BK1")));
    EXPECT_EQ(index().find("my secret"), std::string::npos);
    for (int g = 1; g <= 7; ++g) {
        const std::string bk = data(noteindex::backupFileName(g));
        // The link itself is left out, because reading it would follow it to the text that is
        // being searched for.
        if (test::fileExists(bk) && !std::filesystem::is_symlink(bk)) {
            EXPECT_EQ(test::readFile(bk).find("my secret"), std::string::npos) << bk;
        }
    }
    EXPECT_EQ(test::readFile(secret), "my secret\r\n");
}

// The oversized file is taken neither on loading nor on saving. Each of the two says so in its own
// words, the index's own text is saved again, and the file is left for the user.
TEST_F(NoteStoreTest, AWorkFileTooLargeForANoteStaysForTheUserAndTheIndexKeepsTheText) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    // A text written by an external editor, larger than any note holds.
    test::writeFile(workFile(1), std::string(files::limits::kWorkFile + 1, 'z'));
    const std::string refused = "ファイル " + data("ZEL_1.TMP") +
                                " は大きすぎるので壊れているとみなします（" +
                                std::to_string(files::limits::kWorkFile + 1) + " バイト）";
    system.expectError(refused + "\r\n付箋 1 の内容は索引の内容のまま保存します。");
    EXPECT_EQ(core.loadStore().heldTexts, std::vector<int>{1});
    system.expectError(refused + "\r\nこのﾌｧｲﾙは付箋の内容にせず、そのまま残します。");
    EXPECT_TRUE(core.saveStore().ok());
    EXPECT_NE(index().find(sj("会議のメモ")), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(workFile(1)), files::limits::kWorkFile + 1);
}

// The width 32767 is cut to the extent of 2560, and the height -5 is raised to 1, the least size.
// Values in between stay as they are.
TEST_F(NoteStoreTest, ANoteSizeFromAFileIsLimitedToTheExtentOfAllMonitors) {
    NoteRow r;
    r.NoteW = 32767;
    r.NoteH = -5;
    limitNoteSize(r, {2560, 1440});
    EXPECT_EQ(r.NoteW, 2560);
    EXPECT_EQ(r.NoteH, 1);
    r.NoteW = 300;
    r.NoteH = 200;
    limitNoteSize(r, {2560, 1440});
    EXPECT_EQ(r.NoteW, 300);
    EXPECT_EQ(r.NoteH, 200);
}

// An index that cannot be read at the moment may still be whole. Treating it as damaged would
// replace it by an empty one, so the program ends and leaves the file as it is.
TEST_F(NoteStoreTest, AnIndexThatCannotBeReadIsNotReplacedAndEndsWithTheReason) {
    test::copyFixture("store/sample.DAT", data("ZELPA.DAT"));
    files::testing::setFaultHook([](files::FileOp op, std::string_view path) {
        return op == files::FileOp::Read && path.ends_with("ZELPA.DAT") ? EIO : 0;
    });
    system.expectMessage("ファイル " + data("ZELPA.DAT") +
                         " を読み込めません（入出力エラーが起きました）\r\n終了します。");
    EXPECT_THROW(core.loadStore(), headless::ProgramExit);
    files::testing::clearFaultHook();
    EXPECT_EQ(index(), test::fixture("store/sample.DAT"));
    EXPECT_FALSE(test::fileExists(data("ZELPA.BK1")));
}

}  // namespace
}  // namespace zelpa
