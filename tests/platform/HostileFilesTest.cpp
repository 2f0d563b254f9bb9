// Files that are not what the program expects where it reads: FIFOs, directories, links,
// devices and files over their size limit are refused at once, never waited on or read.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/files/DirectoryLock.h"
#include "platform/files/Files.h"
#include "platform/files/StaleTemporaries.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// One thing that is no readable file, and the errno its refusal must carry. The case name becomes
// part of the test name.
struct HostileCase {
    const char* name;
    // Puts the hostile thing at `path`; `dir` holds whatever it needs besides.
    std::function<void(const std::string& dir, const std::string& path)> plant;
    int error;  // the errno of the refusal
};

class HostileReads : public ::testing::TestWithParam<HostileCase> {};

// The path is planted first and then read through readAll, which must throw rather than return an
// empty text. A read that waited would hang here instead of failing.
TEST_P(HostileReads, AreRefusedAtOnceWithoutReadingAnything) {
    test::TempDir dir;
    const std::string path = dir.file("ZEL_7.TMP");
    GetParam().plant(dir.path(), path);
    try {
        files::readAll(path, {.limit = files::limits::kWorkFile});
        FAIL() << "read";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.errorNumber(), GetParam().error);
        // isRefusedFile must recognise each of these errno values, so that callers can tell a
        // refused file from other input errors.
        EXPECT_TRUE(files::isRefusedFile(e));
        EXPECT_NE(e.message().find(path), std::string::npos) << "the message names the file";
    }
    // The oversized file is left out of this check because it is a regular file; only its length
    // is wrong. For the others exists() must say false although something does stand at the path.
    if (GetParam().error != EFBIG) {
        EXPECT_FALSE(files::exists(path)) << "it is no file the program reads";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileReads,
                         ::testing::Values(
                             // Without O_NONBLOCK, opening a FIFO with no writer waits for ever.
                             HostileCase{"Fifo",
                                         [](const std::string&, const std::string& p) {
                                             ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
                                         },
                                         EINVAL},
                             HostileCase{"Directory",
                                         [](const std::string&, const std::string& p) {
                                             std::filesystem::create_directory(p);
                                         },
                                         EISDIR},
                             HostileCase{"LinkToAPrivateFile",
                                         [](const std::string& d, const std::string& p) {
                                             // The target is an ordinary readable file, so the
                                             // refusal can only come from the link itself. ELOOP
                                             // is what open() gives for a link under O_NOFOLLOW.
                                             test::writeFile(d + "private.txt", "secret\r\n");
                                             ASSERT_EQ(
                                                 ::symlink((d + "private.txt").c_str(), p.c_str()),
                                                 0);
                                         },
                                         ELOOP},
                             HostileCase{"LinkToADevice",
                                         [](const std::string&, const std::string& p) {
                                             // /dev/zero has no end: a reader that followed this
                                             // link and read until end of file would never finish.
                                             ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0);
                                         },
                                         ELOOP},
                             // 2 GiB that take no room on the disk: the size alone refuses it.
                             HostileCase{"SparseFileOverTheLimit",
                                         [](const std::string&, const std::string& p) {
                                             test::writeFile(p, "x");
                                             std::filesystem::resize_file(p, 2ull << 30);
                                         },
                                         EFBIG}),
                         test::CaseName());

TEST(HostileReads, ALinkIsFollowedOnlyWhenAskedAndOnlyToARegularFile) {
    test::TempDir dir;
    test::writeFile(dir.file("real.ini"), "[a]\r\n");
    // A relative link target is resolved from the directory that holds the link, so this names the
    // real.ini beside it, whatever the working directory is.
    ASSERT_EQ(::symlink("real.ini", dir.file("ZELPA.INI").c_str()), 0);
    EXPECT_EQ(files::readAll(dir.file("ZELPA.INI"), {.followLink = true}), "[a]\r\n");
    // followLink lifts only the ban on links. What the link leads to must still be a regular file,
    // so the device is refused here as well.
    ASSERT_EQ(::symlink("/dev/zero", dir.file("DEV.INI").c_str()), 0);
    EXPECT_THROW(files::readAll(dir.file("DEV.INI"), {.followLink = true}), InOutError);
}

// ---- the settings file through a link

class SettingsLinks : public ::testing::Test {
protected:
    test::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::string ini = dir.file("ZELPA.INI");
};

// Writing must change the file behind the link. Renaming a new file onto the link's own path would
// turn ZELPA.INI into a regular file and leave dotfiles.ini at k=1.
TEST_F(SettingsLinks, ALinkToARegularFileIsReadAndWrittenThrough) {
    test::writeFile(dir.file("dotfiles.ini"), "[x]\r\nk=1\r\n");
    ASSERT_EQ(::symlink("dotfiles.ini", ini.c_str()), 0);
    EXPECT_EQ(profile::readProfileString(ini, "x", "k", ""), "1");
    EXPECT_TRUE(profile::writeProfileString(ini, "x", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(test::readFile(dir.file("dotfiles.ini")), "[x]\r\nk=2\r\n");
}

struct SettingsTargetCase {
    const char* name;
    std::function<void(const std::string& target)> make;
};

// SettingsLinks is already a ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SettingsLinkTargets : public SettingsLinks,
                            public ::testing::WithParamInterface<SettingsTargetCase> {};

TEST_P(SettingsLinkTargets, AreRefusedWithAMessageAndTheLinkStays) {
    const std::string target = dir.file("target");
    GetParam().make(target);
    ASSERT_EQ(::symlink(target.c_str(), ini.c_str()), 0);
    // Reading gives the defaults at once, and the write is refused.
    EXPECT_EQ(profile::readProfileString(ini, "x", "k", "def"), "def");
    // Built from text without touching the disk, so that save() can be tried below although
    // loading from the same path is refused.
    profile::IniFile file = profile::IniFile::fromText(ini, "[x]\r\nk=1\r\n");
    try {
        // Reading a single key falls back to its default, but loading for update must throw. Taken
        // as empty, the settings could be saved back with everything else in them lost.
        profile::IniFile::loadForUpdate(ini);
        FAIL() << "a settings file that cannot be read was taken for update";
    } catch (const InOutError& e) {
        // The message names the settings path the caller gave, which is the link and not its
        // target.
        EXPECT_NE(e.message().find(ini), std::string::npos);
    }
    // The same refusal shows in two ways: save() throws, while writeProfileString returns false.
    EXPECT_THROW(file.save(), InOutError);
    EXPECT_FALSE(profile::writeProfileString(ini, "x", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(ini)) << "the link is never replaced";
    // symlink_status does not follow links, so this looks at the target itself: it must still be
    // the FIFO or the directory, not a file written in its place.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLinkTargets,
    ::testing::Values(SettingsTargetCase{"Fifo",
                                         [](const std::string& target) {
                                             ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
                                         }},
                      SettingsTargetCase{"Directory",
                                         [](const std::string& target) {
                                             std::filesystem::create_directory(target);
                                         }}),
    test::CaseName());

// The same refusal with no link in between. The default 7 comes back, and is_fifo at the end shows
// that the failed write did not rename a new file over the FIFO.
TEST_F(SettingsLinks, AFifoAsTheSettingsFileReadsAsDefaultsAtOnce) {
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    EXPECT_EQ(profile::readProfileInt(ini, "x", "k", 7), 7);
    EXPECT_FALSE(profile::writeProfileString(ini, "x", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_fifo(ini));
}

// An empty string means the file can be written, and that holds for a file that does not exist
// yet. The check may not create it: the directory must still be empty afterwards.
TEST(WriteProblem, SaysWhyAFileCannotBeWrittenWithoutChangingAnything) {
    test::TempDir dir;
    EXPECT_EQ(files::writeProblem(dir.file("ZEL_AUTO.DAT")), "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    std::filesystem::create_directory(dir.file("ZEL_AUTO.DAT"));
    EXPECT_EQ(files::writeProblem(dir.file("ZEL_AUTO.DAT")),
              sj("ファイル ") + dir.file("ZEL_AUTO.DAT") +
                  sj(" を置き換えられません（ディレクトリです）"));
    // A missing parent directory is a problem too; it is reported as text, not thrown.
    EXPECT_NE(files::writeProblem(dir.file("no/such/ZEL_AUTO.DAT")), "");
}

// ---- stale temporary files

TEST(StaleTemporaries, OnlyTheProgramsOwnUnlockedTemporaryFilesAreRemoved) {
    test::TempDir dir;
    // A temporary name is a dot, a file name, ".zelpa-" and six letters or digits. The first two
    // names fit. ".ZELPA.DAT.XYZ123" lacks the marker, ".x.zelpa-12345" has five characters after
    // it, and ".x.zelpa-12345!" has six, but one is no letter or digit.
    for (const char* name : {".ZELPA.DAT.zelpa-a1B2c3", ".ZEL_7.TMP.zelpa-XYZ123", "ZELPA.DAT",
                             ".ZELPA.DAT.XYZ123", ".bashrc", ".x.zelpa-12345", ".x.zelpa-12345!"}) {
        test::writeFile(dir.file(name), "x");
    }
    // The directory and the link below have names that fit the pattern, "dir123" and "link12"
    // being six characters long, so they are kept only for not being regular files.
    std::filesystem::create_directory(dir.file(".D.zelpa-dir123"));
    test::writeFile(dir.file("elsewhere"), "kept");
    ASSERT_EQ(::symlink("elsewhere", dir.file(".L.zelpa-link12").c_str()), 0);
    // A temporary file another running copy is writing: it holds its lock.
    const std::string busy = dir.file(".ZELPA.INI.zelpa-busy12");
    test::writeFile(busy, "being written");
    // flock belongs to the open file, not to the process, so this descriptor conflicts with
    // another open of the same file even from within this test. It has to stay open until the
    // checks are done, since closing it releases the lock.
    const int fd = ::open(busy.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    std::vector<std::string> removed = files::removeStaleTemporaryFiles(dir.path());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed,
              (std::vector<std::string>{".ZELPA.DAT.zelpa-a1B2c3", ".ZEL_7.TMP.zelpa-XYZ123"}));
    for (const char* kept : {"ZELPA.DAT", ".ZELPA.DAT.XYZ123", ".bashrc", ".x.zelpa-12345",
                             ".x.zelpa-12345!", ".ZELPA.INI.zelpa-busy12", "elsewhere"}) {
        EXPECT_TRUE(std::filesystem::exists(dir.file(kept))) << kept;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(".L.zelpa-link12")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(".D.zelpa-dir123")));
    ::close(fd);
}

TEST(StaleTemporaries, AWriterThatDiedLeavesAFileTheNextStartRemoves) {
    test::TempDir dir;
    const pid_t child = ::fork();
    if (child == 0) {
        // The text goes to a temporary file in the same directory. ZELPA.DAT itself appears only
        // on commit, which this child never reaches.
        files::AtomicFile f(dir.file("ZELPA.DAT"));
        f.write("half");
        ::_exit(0);  // ends without commit and without its destructor: as a kill would
    }
    int status = 0;
    // The child must have ended before the directory is looked at; until then it may still be
    // writing and holding its file.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        left.push_back(e.path().filename().string());
    }
    // Exactly one entry: the temporary file, and no half-written ZELPA.DAT. It is an ASSERT
    // because left[0] is read next.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(files::isTemporaryFileName(left[0])) << left[0];
    EXPECT_EQ(files::removeStaleTemporaryFiles(dir.path()), left);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The counterpart of the test above: here the writer is still alive, in this very process. If its
// temporary file were removed, the commit would have nothing to put in place.
TEST(StaleTemporaries, AFileBeingWrittenNowIsLeftAlone) {
    test::TempDir dir;
    files::AtomicFile f(dir.file("ZELPA.DAT"));
    f.write("in progress");
    EXPECT_EQ(files::removeStaleTemporaryFiles(dir.path()), std::vector<std::string>{});
    f.commit();
    EXPECT_EQ(test::readFile(dir.file("ZELPA.DAT")), "in progress");
}

// ---- one running copy per data directory

// Runs `body` in a child process; its exit code.
int inChild(const std::function<int()>& body) {
    // The body runs on a copy of this process. _exit ends it without returning into the test
    // runner, and without the exit handlers or a second flush of buffered output. Only the low
    // eight bits of the result come back, so bodies return small codes.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 stands for a child that was ended by a signal; no exit code can equal it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DirectoryLock, ASecondCopyOnTheSameDirectoryIsRefusedAndAnotherDirectoryIsFree) {
    test::TempDir data, other;
    files::DirectoryLock mine = files::DirectoryLock::acquire(data.path());
    ASSERT_TRUE(mine.held()) << mine.message();
    // A failed EXPECT in the child would not reach the parent's results, so the outcome travels as
    // the exit code: 1 for a wrong status, 2 for a wrong message, 0 when both are right.
    EXPECT_EQ(inChild([&] {
                  const auto second = files::DirectoryLock::acquire(data.path());
                  if (second.status() != files::DirectoryLock::Status::InUse) return 1;
                  return second.message() == sj("ﾃﾞｨﾚｸﾄﾘ ") + data.path() +
                                                 sj(" は他の Zelpa が使用中です。終了します。")
                             ? 0
                             : 2;
              }),
              0);
    // The lock belongs to the directory, not to the program: mine is still held while the other
    // directory is free to take.
    EXPECT_EQ(inChild([&] { return files::DirectoryLock::acquire(other.path()).held() ? 0 : 1; }),
              0);
    // Within one process too, a second lock on the same directory is refused.
    EXPECT_EQ(files::DirectoryLock::acquire(data.path()).status(),
              files::DirectoryLock::Status::InUse);
}

TEST(DirectoryLock, TheLockGoesWithTheCopyThatHeldItHoweverItEnds) {
    test::TempDir data;
    // The child reports through this pipe whether it got the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        auto lock = files::DirectoryLock::acquire(data.path());
        const char c = lock.held() ? 'y' : 'n';
        // A failed write shows in the parent as a read that gets nothing.
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        ::pause();  // until killed
        ::_exit(0);
    }
    char c = 0;
    // Waits for the child's byte, so the check below cannot run before the child has tried for the
    // lock.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(files::DirectoryLock::acquire(data.path()).status(),
              files::DirectoryLock::Status::InUse);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // SIGKILL lets no destructor run, so the lock must go with the process itself. The waitpid
    // before this makes sure the holder is really gone.
    EXPECT_TRUE(files::DirectoryLock::acquire(data.path()).held());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DirectoryLock, ALinkPlantedAtTheLockFileIsNotOpened) {
    test::TempDir data;
    test::writeFile(data.file("elsewhere"), "x");
    // ZELPA.LCK is the name the lock uses in its directory. The link leads to a plain file that
    // could be opened, so only the link can be the reason for the failure.
    ASSERT_EQ(::symlink("elsewhere", data.file("ZELPA.LCK").c_str()), 0);
    const auto lock = files::DirectoryLock::acquire(data.path());
    // Failed, not InUse: no other copy holds the directory, and the user must not be told so.
    EXPECT_EQ(lock.status(), files::DirectoryLock::Status::Failed);
    EXPECT_FALSE(lock.message().empty());
}

}  // namespace
}  // namespace zelpa
