// A note's files on their own, over a bare window with a text area and a picture: which
// file each write brings to the disk, what it does when a file cannot be written, the
// removal of the picture file and what the autosave is given.
#include "notes/NoteFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "notes/NoteFixture.h"
#include "platform/Error.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Picture.h"
#include "store/NoteIndex.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

// Each test changes the controls, calls a write method and compares the disk with what the
// controls hold. The members are built in the order they are declared, and that order matters:
// dataDir takes its path from dir, the controls need their window, and files works on what stands
// above it, so it comes last and is destroyed first.
class NoteFilesTest : public ::testing::Test {
protected:
    // An error announced with expectError that was never reported is caught here, so the tests of
    // failed writes need no check of their own for the report.
    void TearDown() override { test::expectNoPendingPrompts(toolkit.sys); }

    std::string workFile() const { return dir.file(noteindex::workFileName(kNumber)); }
    std::string pictureFile() const { return dir.file(noteindex::pictureFileName(kNumber)); }
    // setText alone leaves the text unmodified, and an unmodified text is not written, so the flag
    // is set by hand to stand for typing.
    void type(const std::string& s) {
        text.setText(s);
        text.setModified(true);
    }
    void showPicture(char tag = 'x') {
        picture.setPicture(ui::Picture::fromBitmapFile(notetest::bitmap(4, 3, tag)));
    }
    // The work file's place taken by a directory: the text cannot be written.
    void blockTheWorkFile() {
        std::filesystem::create_directory(workFile());
        // This has to follow the creation of the directory, because failureOf really tries the
        // write: on a free path it would leave an empty work file and fail the test.
        toolkit.sys.expectError(failureOf(workFile()));
    }
    // The message a write of `path` fails with, as the error report shows it.
    static std::string failureOf(const std::string& path) {
        // The message is taken from a real failed write instead of being spelled out, so the
        // expectation does not depend on its wording.
        try {
            files::writeAll(path, "");
        } catch (const Error& e) {
            return cp932::toUtf8(e.message());
        }
        ADD_FAILURE() << path << " can be written";
        return {};
    }

    static constexpr std::int16_t kNumber = 3;
    test::TempDir dir;
    std::string dataDir = dir.path();
    std::int16_t number = kNumber;
    headless::HeadlessToolkit toolkit;
    ui::Form window{toolkit};
    ui::Memo text{&window};
    ui::Image picture{&window};
    files::BackgroundWriter writer{true};
    NoteFiles files{window, writer, dataDir, number, text, picture};
};

TEST_F(NoteFilesTest, TheCloseWritesAModifiedTextAndThePictureAndTheTextCountsAsSaved) {
    type("first\r\nsecond");
    showPicture();
    ASSERT_TRUE(files.writeForClose());
    EXPECT_EQ(test::readFile(workFile()), text.fileBytes());
    EXPECT_EQ(test::readFile(pictureFile()), picture.picture().bytes());
    EXPECT_FALSE(text.modified());
}

// Having nothing to write counts as success: the three calls return true although no file appears.
TEST_F(NoteFilesTest, AnUnchangedTextAndNoPictureWriteNoFile) {
    text.setText("loaded");
    EXPECT_TRUE(files.writeForClose());
    EXPECT_TRUE(files.writeForSend());
    EXPECT_TRUE(files.writeBoth());
    EXPECT_FALSE(files::exists(workFile()));
    EXPECT_FALSE(files::exists(pictureFile()));
}

// Only the close clears the modified flag. If the send cleared it too, a close after it would take
// the text for saved and skip it.
TEST_F(NoteFilesTest, TheSendWritesTheTextButLeavesItModifiedForTheClose) {
    type("to send");
    ASSERT_TRUE(files.writeForSend());
    EXPECT_EQ(test::readFile(workFile()), text.fileBytes());
    EXPECT_TRUE(text.modified());
}

// The text goes first and its failure ends the close, so the picture is left out although its own
// file could be written.
TEST_F(NoteFilesTest, AFailedCloseIsReportedKeepsTheTextModifiedAndWritesNothingMore) {
    type("keep me");
    showPicture();
    blockTheWorkFile();
    EXPECT_FALSE(files.writeForClose());
    EXPECT_TRUE(text.modified());
    EXPECT_FALSE(files::exists(pictureFile()));
}

// Unlike writeForClose, writeBoth goes on to the picture after the text has failed. Its false
// result still tells the caller that not everything was saved.
TEST_F(NoteFilesTest, WithoutDisplayThePictureIsWrittenEvenWhenTheTextCannotBe) {
    type("keep me");
    showPicture();
    blockTheWorkFile();
    EXPECT_FALSE(files.writeBoth());
    EXPECT_EQ(test::readFile(pictureFile()), picture.picture().bytes());
}

TEST_F(NoteFilesTest, WritingToAnotherDirectoryUsesTheNotesNamesAndLeavesItsOwnAlone) {
    test::TempDir other;
    type("copied");
    showPicture();
    files.writeTo(other.path());
    EXPECT_EQ(test::readFile(other.file(noteindex::workFileName(kNumber))), text.fileBytes());
    EXPECT_EQ(test::readFile(other.file(noteindex::pictureFileName(kNumber))),
              picture.picture().bytes());
    EXPECT_FALSE(files::exists(workFile()));
    EXPECT_TRUE(text.modified());
    // The directory gone/ does not exist and is not created for the caller. Here the failure comes
    // out as an exception, not as a report and a false result.
    EXPECT_THROW(files.writeTo(other.file("gone/")), Error);
}

// dataDir changes after files was built with it, so the paths must be put together from its
// present value at each call. The name is appended as it is, which is why the directory ends with
// a slash.
TEST_F(NoteFilesTest, ThePathsFollowTheDataDirectoryTheNoteHasNow) {
    dataDir = dir.file("elsewhere/");
    EXPECT_EQ(files.workFilePath(), dir.file("elsewhere/") + noteindex::workFileName(kNumber));
    EXPECT_EQ(files.pictureFilePath(),
              dir.file("elsewhere/") + noteindex::pictureFileName(kNumber));
}

TEST_F(NoteFilesTest, RemovingThePictureFileTakesItAndAMissingOneIsNoFault) {
    test::writeFile(pictureFile(), notetest::bitmap(4, 3));
    files.removePicture();
    EXPECT_FALSE(files::exists(pictureFile()));
    // The second call finds no file and must neither throw nor report an error.
    files.removePicture();
}

TEST_F(NoteFilesTest, TheAutosaveGetsWhatTheCloseWouldWriteAndWhetherTheWindowShows) {
    // The contents are taken before anything is set, and the same object answers differently
    // further down: its functions look at the controls when they are called. An empty optional
    // means that there is nothing to write.
    const NoteAutosave::Contents contents = files.autosaveContents();
    text.setText("loaded");
    EXPECT_FALSE(contents.text().has_value());
    EXPECT_FALSE(contents.picture().has_value());
    EXPECT_FALSE(contents.shown());
    type("typed");
    showPicture('y');
    window.show();
    EXPECT_EQ(contents.text(), text.fileBytes());
    EXPECT_EQ(contents.picture(), picture.picture().bytes());
    EXPECT_TRUE(contents.shown());
}

}  // namespace
}  // namespace zelpa
