// A note's autosave on its own: a change is written at the next tick (not before), the
// ticks stop once the writes are known to have landed, a failed write is told once until
// one succeeds, and a note no longer shown writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "notes/NoteAutosave.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Form.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

class NoteAutosaveTest : public ::testing::Test {
protected:
    NoteAutosave make(const std::string& textFile) {
        return NoteAutosave(window, writer, 7, textFile, dir.file("ZEL_7.BMP"),
                            {.shown = [this] { return shown; },
                             .text = [this] { return text; },
                             .picture = [this] { return picture; }});
    }
    // One tick, and the writes it handed over landed.
    void tick() {
        toolkit.tickTimers();
        writer.settle();
    }

    test::TempDir dir;
    headless::HeadlessToolkit toolkit;
    ui::Form window{toolkit};
    files::BackgroundWriter writer;
    bool shown = true;
    std::optional<std::string> text = std::string("typed\r\n");
    std::optional<std::string> picture;
};

TEST_F(NoteAutosaveTest, AChangeIsWrittenAtTheNextTickAndTheTicksThenStop) {
    NoteAutosave autosave = make(dir.file("ZEL_7.TMP"));
    EXPECT_FALSE(autosave.waiting());
    autosave.soon(NoteAutosave::Changed::Text);
    EXPECT_TRUE(autosave.waiting());
    EXPECT_FALSE(files::exists(dir.file("ZEL_7.TMP")));
    tick();
    EXPECT_EQ(test::readFile(dir.file("ZEL_7.TMP")), "typed\r\n");
    EXPECT_FALSE(files::exists(dir.file("ZEL_7.BMP")));  // only what changed
    EXPECT_TRUE(autosave.waiting());                     // the outcome is heard next tick
    tick();
    EXPECT_FALSE(autosave.waiting());
    EXPECT_TRUE(toolkit.sys.errors.empty());
}

TEST_F(NoteAutosaveTest, AnUnmodifiedTextIsNotWrittenAndTheTimerStops) {
    NoteAutosave autosave = make(dir.file("ZEL_7.TMP"));
    text.reset();
    autosave.soon(NoteAutosave::Changed::Text);
    tick();
    EXPECT_FALSE(files::exists(dir.file("ZEL_7.TMP")));
    EXPECT_FALSE(autosave.waiting());
}

TEST_F(NoteAutosaveTest, ANoteNoLongerShownWritesNothing) {
    NoteAutosave autosave = make(dir.file("ZEL_7.TMP"));
    autosave.soon(NoteAutosave::Changed::Text);
    shown = false;
    tick();
    EXPECT_FALSE(files::exists(dir.file("ZEL_7.TMP")));
    EXPECT_FALSE(autosave.waiting());
}

TEST_F(NoteAutosaveTest, AFailedWriteIsToldOnceUntilOneSucceeds) {
    NoteAutosave autosave = make(dir.file("ZEL_7.TMP"));
    // A directory in the way of the work file.
    std::filesystem::create_directory(dir.file("ZEL_7.TMP"));
    const std::string told = "ファイル " + dir.file("ZEL_7.TMP") +
                             " を置き換えられません（ディレクトリです）\r\n付箋 7 "
                             "の内容をﾃﾞｨｽｸに保存できません。付箋を剥がすときと終了するときに、"
                             "もう一度保存します。";
    autosave.soon(NoteAutosave::Changed::Text);
    tick();
    toolkit.sys.expectError(told);
    tick();  // the failure heard: told
    test::expectNoPendingPrompts(toolkit.sys);
    autosave.soon(NoteAutosave::Changed::Text);
    tick();
    tick();  // failed again: not told again
    EXPECT_FALSE(autosave.waiting());
    // A write that succeeds ends the silence.
    std::filesystem::remove(dir.file("ZEL_7.TMP"));
    autosave.soon(NoteAutosave::Changed::Text);
    tick();
    tick();
    EXPECT_EQ(test::readFile(dir.file("ZEL_7.TMP")), "typed\r\n");
    std::filesystem::remove(dir.file("ZEL_7.TMP"));
    std::filesystem::create_directory(dir.file("ZEL_7.TMP"));
    autosave.soon(NoteAutosave::Changed::Text);
    tick();
    toolkit.sys.expectError(told);
    tick();
    test::expectNoPendingPrompts(toolkit.sys);
}

}  // namespace
}  // namespace zelpa
