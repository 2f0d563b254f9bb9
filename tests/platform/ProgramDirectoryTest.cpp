/*
 * Checks which directory is chosen for the program's own files, given a set of candidate places.
 * The program file's directory wins if it holds the templates and is writable; otherwise a
 * directory under the data home is made and given the installed files it lacks. If that cannot be
 * made, the installed directory serves, and with none of those the program file's directory after
 * all. The fixture builds the places in a temporary directory, so these tests never touch the real
 * ones. The last test covers how the data home is derived from the environment, which it changes
 * and then restores.
 */
#include "platform/system/ProgramDirectory.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::fileExists;
using test::readFile;
using test::writeFile;

// A build tree or portable copy (`bin/`), an installation's shared files (`share/zelpa/`)
// and a data home (`data/`), all in one temporary directory.
class ProgramDirectoryTest : public ::testing::Test {
protected:
    // The data home is deliberately not created, because several tests check whether the call
    // makes it.
    void SetUp() override {
        files::createDirectories(bin());
        files::createDirectories(shared());
        writeFile(shared() + "DEFAULT.TPL", "installed templates\r\n");
        writeFile(shared() + "zelpa.hlp", "<html>installed help</html>");
    }
    // Every path helper returns a trailing slash, so file names are appended directly and results
    // can be compared as plain strings.
    std::string bin() const { return root.path() + "bin/"; }
    std::string shared() const { return root.path() + "share/zelpa/"; }
    std::string dataHome() const { return root.path() + "data/"; }
    std::string own() const { return dataHome() + "zelpa/"; }
    // Writability is passed in as a flag rather than taken from the directory's mode, so the
    // read-only cases need no permission changes and also work as root.
    programdir::Places places(bool writable = true) const {
        return {bin(), writable, shared(), dataHome()};
    }

    test::TempDir root;
};

struct BesideCase {
    const char* name;
    bool templatesBeside;
    bool writable;
    bool programFileDirChosen;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in ::testing::Test a
// second time beside the fixture's own base.
class ProgramDirectoryBeside : public ProgramDirectoryTest,
                               public ::testing::WithParamInterface<BesideCase> {};

TEST_P(ProgramDirectoryBeside, ProgramFileDirectoryOnlyWhenItHoldsTheTemplatesAndIsWritable) {
    const BesideCase& c = GetParam();
    if (c.templatesBeside) writeFile(bin() + "DEFAULT.TPL", "own templates\r\n");

    const std::string dir = programdir::programDirectory(places(c.writable));

    EXPECT_EQ(dir, c.programFileDirChosen ? bin() : own());
    // The data home is neither made nor seeded when the program file's directory serves.
    EXPECT_EQ(files::directoryExists(own()), !c.programFileDirChosen);
}

// Both conditions must hold: of the four combinations only templates present and writable selects
// the program file's directory.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramDirectoryBeside,
                         ::testing::Values(BesideCase{"BuildTree", true, true, true},
                                           BesideCase{"ReadOnlyCopy", true, false, false},
                                           BesideCase{"InstalledBinary", false, true, false},
                                           BesideCase{"InstalledReadOnlyBinary", false, false,
                                                      false}),
                         test::CaseName());

TEST_F(ProgramDirectoryTest, FreshDataHomeIsMadeAndGivenTheInstalledFiles) {
    EXPECT_EQ(programdir::programDirectory(places(false)), own());
    EXPECT_EQ(readFile(own() + "DEFAULT.TPL"), "installed templates\r\n");
    EXPECT_EQ(readFile(own() + "zelpa.hlp"), "<html>installed help</html>");
}

TEST_F(ProgramDirectoryTest, TheUsersOwnFilesAreKeptAndOnlyMissingOnesCopied) {
    files::createDirectories(own());
    // Copying is decided file by file: the existing DEFAULT.TPL blocks only its own copy,
    // zelpa.hlp is still brought in, and a file with no installed counterpart stays untouched.
    writeFile(own() + "DEFAULT.TPL", "edited by the user\r\n");
    writeFile(own() + "WORK.TPL", "another template file\r\n");

    EXPECT_EQ(programdir::programDirectory(places(false)), own());
    EXPECT_EQ(readFile(own() + "DEFAULT.TPL"), "edited by the user\r\n");
    EXPECT_EQ(readFile(own() + "WORK.TPL"), "another template file\r\n");
    EXPECT_EQ(readFile(own() + "zelpa.hlp"), "<html>installed help</html>");
}

TEST_F(ProgramDirectoryTest, NoInstalledFilesStillGivesTheDataHome) {
    programdir::Places p = places(false);
    // An empty installedData means there is nothing to copy from; the data home is still made and
    // returned, just without templates.
    p.installedData.clear();
    EXPECT_EQ(programdir::programDirectory(p), own());
    EXPECT_TRUE(files::directoryExists(own()));
    EXPECT_FALSE(fileExists(own() + "DEFAULT.TPL"));
}

TEST_F(ProgramDirectoryTest, DataHomeThatCannotBeMadeFallsBackToTheInstalledFiles) {
    // A regular file under the name "data" makes it impossible to create a directory below it,
    // whatever the user's rights.
    writeFile(root.path() + "data", "a file where the data home should be");
    EXPECT_EQ(programdir::programDirectory(places(false)), shared());

    // With the installed files gone too, the last resort is the program file's directory, even
    // though it is flagged read-only and holds no templates.
    programdir::Places p = places(false);
    p.installedData.clear();
    EXPECT_EQ(programdir::programDirectory(p), bin());
}

TEST(ProgramDirectorySystemPlaces, DataHomeFollowsXdgDataHomeAndIgnoresARelativeOne) {
    test::TempDir home;
    // getenv may return null, which cannot initialise a std::string, and its pointer may not
    // survive a later setenv, so the values are copied before any change.
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home.path() + "xdg").c_str(), 1);
    // The variable is set without a trailing slash and the result has one, as the other places do.
    EXPECT_EQ(programdir::systemPlaces().dataHome, home.path() + "xdg/");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(programdir::systemPlaces().dataHome, home.path() + ".local/share/");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(programdir::systemPlaces().dataHome, home.path() + ".local/share/");

    // The environment belongs to the whole process, so later tests would see these values. A
    // failed EXPECT does not leave the test, so this part runs then too. An empty saved value is
    // treated as unset.
    if (savedXdg.empty())
        ::unsetenv("XDG_DATA_HOME");
    else
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace zelpa
