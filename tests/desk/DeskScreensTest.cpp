// The desk and its notes kept on the monitors when one is unplugged or made smaller while
// the program runs: what moves, what stays, and what the exit writes.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "desk/DeskWindow.h"
#include "platform/headless/HeadlessToolkit.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/DeskHandOver.h"
#include "support/DeskProbe.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// Writes a settings file and a note store into temporary directories, starts a desk on two
// side-by-side monitors, and changes the monitors under it. The tests compare three views of a
// place: the window's bounds, the row in the core's table, and the text the exit writes. They call
// start first, then paste the notes that should be on the screen; a note not pasted has only its
// row. The two rectangles share the edge at x = 1024, so a window can lie across both.
const ui::Rect kLeft{0, 0, 1024, 768};
const ui::Rect kRight{1024, 0, 1024, 768};

class DeskScreensTest : public ::testing::Test {
protected:
    DeskScreensTest() {
        toolkit.sys.settingsDir = settingsDir.path();
        toolkit.sys.programPath = progDir.path() + "zelpa";
        toolkit.sys.screen = {1024, 768};
        toolkit.sys.screens = {kLeft, kRight};
        test::writeFile(progDir.file("DEFAULT.TPL"), "");
    }
    // A prompt that a test announced but that never came up counts as a failure.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
        test::expectNoPendingPrompts(toolkit.sys);
    }

    // The desk stored at (deskX, deskY); note n at places[n - 1], every other note at
    // (10, 20), all 180 x 60.
    DeskWindow& start(int deskX, int deskY, const std::vector<ui::Rect>& places) {
        // CRLF goes before each key, which setting() relies on when it looks a key up.
        test::writeFile(settingsDir.file("ZELPA.INI"),
                        sj("[付箋]") + "\r\nZelpa Dir=" + dataDir.path() + "\r\nIcon X=" +
                            std::to_string(deskX) + "\r\nIcon Y=" + std::to_string(deskY) + "\r\n");
        // A core on a headless system of its own writes the store, so the toolkit under test takes
        // no part in preparing it.
        headless::HeadlessSystem quiet;
        DeskCore core(quiet);
        core.desk.DataDir = dataDir.path();
        // Notes and table rows count from 1, the given places from 0.
        for (int n = 1; n <= 100; ++n) {
            const ui::Rect r = static_cast<std::size_t>(n) <= places.size()
                                   ? places[static_cast<std::size_t>(n - 1)]
                                   : ui::Rect{10, 20, 180, 60};
            core.NoteTable[static_cast<std::size_t>(n)] = {
                .NoteX = static_cast<std::int16_t>(r.left),
                .NoteY = static_cast<std::int16_t>(r.top),
                .NoteW = static_cast<std::int16_t>(r.width),
                .NoteH = static_cast<std::int16_t>(r.height),
                .NoteColor = 0xC0C0FF};
        }
        // The files must be complete before the window is made, because it starts from them.
        core.saveStore();
        desk = std::make_unique<DeskWindow>(toolkit, "");
        test::handOver(*desk, &DeskDialogs::exit, &exitDialog);
        desk->show();
        return *desk;
    }
    // Double-clicking the icon area pastes the next free note after the current one, so setting k
    // - 1 brings up note k, provided k is not on the screen yet.
    NoteWindow& paste(int k) {
        desk->core().desk.CurrentNote = static_cast<std::int16_t>(k - 1);
        test::probe(*desk).iconAreaDblClick();
        NoteWindow* note = desk->pastedNote(k);
        EXPECT_NE(note, nullptr);
        return *note;
    }
    // Reads the row in memory, which can be checked before the exit; indexPlace() reads what is in
    // the file.
    ui::Rect stored(int n) const {
        const NoteRow& r = desk->core().NoteTable[static_cast<std::size_t>(n)];
        return {r.NoteX, r.NoteY, r.NoteW, r.NoteH};
    }
    // The exit, confirmed: the settings and the index are written.
    void exit() {
        // The answer has to be registered before the click, since the click opens the dialog and
        // runs this handler.
        toolkit.expectModal([this](ui::Form& f) {
            desk->confirmExit(1);
            f.setModalResult(ui::ModalResult::Ok);
        });
        test::probe(*desk).exitItem.click();
    }
    // Note n's line of place and size in the index.
    std::string indexPlace(int n) const {
        const std::string index = test::readFile(dataDir.file("ZELPA.DAT"));
        // The space after the number keeps HUSEN1 from matching HUSEN10 or HUSEN100.
        const std::size_t head = index.find("HUSEN" + std::to_string(n) + " ");
        if (head == std::string::npos) return "(no record)";
        // The place is on the line after the record's head: skip to the end of the head line, step
        // over its two line-end characters, and read up to the next line end.
        const std::size_t line = index.find("\r\n", head) + 2;
        return index.substr(line, index.find("\r\n", line) - line);
    }
    std::string setting(const std::string& key) const {
        const std::string ini = test::readFile(settingsDir.file("ZELPA.INI"));
        const std::size_t at = ini.find("\r\n" + key + "=");
        if (at == std::string::npos) return "(none)";
        // The 3 covers the two line-end characters and the equals sign; for "Icon X" the value
        // begins 9 characters after the match.
        const std::size_t value = at + key.size() + 3;
        return ini.substr(value, ini.find("\r\n", value) - value);
    }

    // Members are destroyed in reverse order: the desk goes first, then the dialog it was handed,
    // then the toolkit both use, and the directories last.
    test::TempDir settingsDir, progDir, dataDir;
    headless::HeadlessToolkit toolkit;
    ui::Form exitDialog{toolkit, ui::BorderStyle::Dialog};
    std::unique_ptr<DeskWindow> desk;
};

TEST_F(DeskScreensTest, UnpluggingTheRightMonitorBringsOverWhatWasOnItAlone) {
    DeskWindow& d = start(1600, 500,
                          {{100, 100, 180, 60},     // 1: on the left monitor
                           {1500, 300, 180, 60},    // 2: on the right one
                           {950, 200, 180, 60},     // 3: across both
                           {1800, 700, 180, 60}});  // 4: on the right one, peeled
    NoteWindow& left = paste(1);
    NoteWindow& right = paste(2);
    NoteWindow& across = paste(3);
    // Confirms that desk and note really start on the right monitor; otherwise the moves below
    // would prove nothing.
    ASSERT_EQ(d.bounds(), (ui::Rect{1600, 500, 35, 57}));
    ASSERT_EQ(right.bounds(), (ui::Rect{1500, 300, 180, 60}));

    // Windows wholly on the lost monitor move left just far enough to fit: the desk to 1024 - 35 =
    // 989, note 2 to 1024 - 180 = 844, their tops unchanged. Note 3 spans 950 to 1130 and still
    // shows 74 pixels, so it stays.
    toolkit.changeScreens({kLeft});
    EXPECT_EQ(d.bounds(), (ui::Rect{989, 500, 35, 57}));
    EXPECT_EQ(right.bounds(), (ui::Rect{844, 300, 180, 60}));
    EXPECT_EQ(stored(2), (ui::Rect{844, 300, 180, 60}));
    EXPECT_EQ(left.bounds(), (ui::Rect{100, 100, 180, 60}));
    EXPECT_EQ(across.bounds(), (ui::Rect{950, 200, 180, 60}));
    EXPECT_EQ(stored(4), (ui::Rect{1800, 700, 180, 60}));

    exit();
    EXPECT_EQ(setting("Icon X"), "989");
    EXPECT_EQ(setting("Icon Y"), "500");
    EXPECT_EQ(indexPlace(1), "100,100,180,60");
    EXPECT_EQ(indexPlace(2), "844,300,180,60");
    EXPECT_EQ(indexPlace(3), "950,200,180,60");
    // Peeled, it moves only once it is pasted again.
    EXPECT_EQ(indexPlace(4), "1800,700,180,60");
}

TEST_F(DeskScreensTest, AMonitorMadeSmallerClipsANoteLargerThanItAndKeepsTheRest) {
    // Replaces the fixture's two monitors, and must come before start() so that the desk opens on
    // one.
    toolkit.sys.screens = {kLeft};
    DeskWindow& d = start(30, 40,
                          {{900, 100, 180, 60},    // 1: off the smaller monitor
                           {100, 650, 300, 700},   // 2: below it, taller than it
                           {700, 500, 180, 60}});  // 3: still partly on it
    NoteWindow& offRight = paste(1);
    NoteWindow& tall = paste(2);
    NoteWindow& partly = paste(3);

    // Note 1 moves to 800 - 180 = 620. Note 2 is 700 high, so its height is cut to 600 and only a
    // top of 0 fits. Note 3 keeps 100 pixels of its width on the screen and is left alone.
    toolkit.changeScreens({{0, 0, 800, 600}});
    EXPECT_EQ(offRight.bounds(), (ui::Rect{620, 100, 180, 60}));
    EXPECT_EQ(tall.bounds(), (ui::Rect{100, 0, 300, 600}));
    EXPECT_EQ(stored(2), (ui::Rect{100, 0, 300, 600}));
    EXPECT_EQ(partly.bounds(), (ui::Rect{700, 500, 180, 60}));
    EXPECT_EQ(d.bounds(), (ui::Rect{30, 40, 35, 57}));
    // The monitor back as it was moves nothing back.
    toolkit.changeScreens({kLeft});
    // The move and the cut were written into the rows, so the old place and the height of 700 are
    // no longer there to return to.
    EXPECT_EQ(offRight.bounds(), (ui::Rect{620, 100, 180, 60}));
    EXPECT_EQ(tall.bounds(), (ui::Rect{100, 0, 300, 600}));
}

// Note 2 is not on the screen when the monitor goes, so its row still says 1500; the paste itself
// has to bring it to 844.
TEST_F(DeskScreensTest, ANotePastedAgainFromAMonitorThatWentComesOntoTheNearest) {
    start(30, 40, {{10, 20, 180, 60}, {1500, 300, 180, 60}});
    toolkit.changeScreens({kLeft});
    EXPECT_EQ(paste(2).bounds(), (ui::Rect{844, 300, 180, 60}));
}

// Here the monitor is missing from the start, with no change while running. Both axes are
// corrected: 1600 becomes 989 and -20 becomes 0.
TEST_F(DeskScreensTest, AStoredDeskOnAMonitorThatIsGoneStartsOnTheNearest) {
    toolkit.sys.screens = {kLeft};
    DeskWindow& d = start(1600, -20, {});
    EXPECT_EQ(d.bounds(), (ui::Rect{989, 0, 35, 57}));
}

}  // namespace
}  // namespace zelpa
