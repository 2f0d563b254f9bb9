/*
 * Exercises the INI profile code at two levels: in memory, where text is parsed, queried, changed
 * and compared as a whole, and on disk, where single values are read and written by path. The disk
 * tests work in a fresh temporary directory and compare the file byte for byte afterwards. Two of
 * them install a fault hook that makes one file operation fail, and they clear it again before the
 * final comparison, since that reads the file too. Section names and some values are double-byte
 * text, so matching and cutting are checked on such characters as well.
 */
#include "platform/profile/Profile.h"

#include <sys/stat.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::crlf;
using test::sj;

// The path is only a label here: the tests that use this helper look at values and at text(), and
// none of them reads or writes a file under that name.
profile::IniFile ini(std::string_view text) {
    return profile::IniFile::fromText("/x.ini", text);
}

TEST(Profile, SectionAndKeyMatchWithoutRegardToCaseAndFirstMatchCounts) {
    // The same key stands in an earlier section with 99 and twice in the wanted one, so the answer
    // 12 proves both that the section limits the search and that its first match wins. Blanks
    // around a value are dropped, while the one inside "gedit --new" stays.
    const auto f = ini(crlf({"; comment", "[Other]", "Font Size=99", "[" + sj("付箋") + "]",
                             "font size = 12 ", "FONT SIZE=13", "Editor Name=  gedit --new  "}));
    EXPECT_EQ(f.readInt(sj("付箋"), "Font Size", 10), 12);
    EXPECT_EQ(f.readString(sj("付箋"), "EDITOR NAME", ""), "gedit --new");
    EXPECT_EQ(f.readInt("other", "font size", 10), 99);
    EXPECT_EQ(f.readString(sj("付箋"), "Missing", "dflt"), "dflt");
    EXPECT_EQ(f.readString("Nowhere", "Font Size", "dflt"), "dflt");
}

struct IntCase {
    const char* name;
    const char* value;
    std::int16_t expected;
};

class ProfileInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileInt, ReadsSixteenBitValuesOrTheDefault) {
    // The default 77 equals none of the valid numbers in the table, so a result of 77 can only
    // mean that the value was refused.
    const auto f = ini(crlf({"[S]", std::string("K=") + GetParam().value}));
    EXPECT_EQ(f.readInt("S", "K", 77), GetParam().expected);
}

// Leading digits are enough ("12abc" gives 12), but a number outside 16 bits gives the default. It
// is neither clamped nor wrapped: 40000 forced into 16 bits would come out as -25536.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileInt,
    ::testing::Values(IntCase{"Plain", "120", 120}, IntCase{"Negative", "-5", -5},
                      IntCase{"TrailingLetters", "12abc", 12}, IntCase{"Empty", "", 77},
                      IntCase{"Letters", "abc", 77}, IntCase{"SignOnly", "-", 77},
                      IntCase{"Max", "32767", 32767}, IntCase{"Min", "-32768", -32768},
                      IntCase{"TooLarge", "40000", 77},
                      IntCase{"FarTooLarge", "99999999999999999999", 77},
                      IntCase{"TooSmall", "-40000", 77}),
    test::CaseName());

TEST(Profile, StringsAreCutToTheBufferOnACharacterBoundary) {
    // The size passed to readString counts a terminator, so 128 leaves 127 bytes. After 126
    // letters only the first byte of the two-byte character would fit, and half a character must
    // not be returned, so the result ends at 126.
    const std::string longValue = std::string(126, 'a') + sj("あ") + "zzz";
    const auto f = ini(crlf({"[S]", "K=" + longValue, "C=&HFFFF00&XXXXXXXX"}));
    EXPECT_EQ(f.readString("S", "K", "", 128), std::string(126, 'a'));  // "あ" would not fit
    // 14 leaves 13 bytes: the nine of "&HFFFF00&" and four of the eight X.
    EXPECT_EQ(f.readString("S", "C", "", 14), "&HFFFF00&XXXX");
    EXPECT_EQ(f.readString("S", "C", "", 14).size(), 13u);
}

TEST(Profile, WritingKeepsEveryOtherLineInPlace) {
    auto f = ini(crlf(
        {"; my settings", "[A]", "x=1", "", "[S]", "k=old", "; note", "j=2", "", "[B]", "y=3"}));
    f.writeString("s", "K", "new");       // existing key, other case
    f.writeString("S", "added", "v");     // new key at the end of its section
    f.writeString("C", "z", sj("付箋"));  // new section at the end
    // The changed line keeps the file's own spelling "k", the added key goes before the blank line
    // that closes its section, and the new section is set off by a blank line.
    EXPECT_EQ(f.text(), crlf({"; my settings", "[A]", "x=1", "", "[S]", "k=new", "; note", "j=2",
                              "added=v", "", "[B]", "y=3", "", "[C]", "z=" + sj("付箋")}));
}

TEST(Profile, AValueCannotAddLinesOfItsOwn) {
    auto f = ini("");
    // The value ends at its first line break. Written whole, it would open a section [Evil] when
    // the file is next read.
    f.writeString("S", "K", "a\r\n[Evil]\r\nx=1");
    EXPECT_EQ(f.text(), crlf({"[S]", "K=a"}));
}

TEST(Profile, WriteCreatesTheFileAndReadsBack) {
    test::TempDir dir;
    const std::string path = dir.file("ZELPA.INI");
    EXPECT_EQ(profile::readProfileInt(path, "S", "K", 5), 5);  // no file: the default
    EXPECT_TRUE(profile::writeProfileString(path, sj("付箋"), "Resume", "1"));
    // The second write has to load what the first one stored, or "Resume=1" would be missing from
    // the comparison below.
    EXPECT_TRUE(profile::writeProfileString(path, sj("付箋"), "Font Name", sj("ＭＳ 明朝")));
    EXPECT_EQ(test::readFile(path),
              crlf({"[" + sj("付箋") + "]", "Resume=1", "Font Name=" + sj("ＭＳ 明朝")}));
    EXPECT_EQ(profile::readProfileString(path, sj("付箋"), "font name", ""), sj("ＭＳ 明朝"));
}

TEST(Profile, AFileThatCannotBeWrittenIsLeftAsItWas) {
    test::TempDir dir;
    const std::string path = dir.file("ZELPA.INI");
    test::writeFile(path, crlf({"[S]", "K=1"}));
    // A nonzero result is the error the operation fails with, and 0 lets it go ahead. Only the
    // rename fails here, so everything before it runs normally and the old file must still be
    // intact at that point.
    files::testing::setFaultHook(
        [](files::FileOp op, std::string_view) { return op == files::FileOp::Rename ? EIO : 0; });
    EXPECT_FALSE(profile::writeProfileString(path, "S", "K", "2"));
    files::testing::clearFaultHook();
    EXPECT_EQ(test::readFile(path), crlf({"[S]", "K=1"}));
}

TEST(Profile, AFileThatCannotBeReadIsNeverReplaced) {
    // Permission bits do not stop root from reading, so the mode set below would have no effect.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    test::TempDir dir;
    const std::string path = dir.file("ZELPA.INI");
    // "Other=keep" is the witness: if a failed read passed for an empty file, the write would
    // leave only the section and K=2. Mode 0200 takes away reading but not writing, so the refusal
    // has to come from the read.
    test::writeFile(path, crlf({"[S]", "K=1", "Other=keep"}));
    ::chmod(path.c_str(), 0200);
    EXPECT_EQ(profile::readProfileInt(path, "S", "K", 9), 9);  // unreadable: the defaults
    EXPECT_FALSE(profile::writeProfileString(path, "S", "K", "2"));
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(test::readFile(path), crlf({"[S]", "K=1", "Other=keep"}));
}

TEST(Profile, AnUnreadableFileFailsTheUpdateInsteadOfReadingEmpty) {
    test::TempDir dir;
    const std::string path = dir.file("ZELPA.INI");
    test::writeFile(path, crlf({"[S]", "K=1"}));
    files::testing::setFaultHook(
        [](files::FileOp op, std::string_view) { return op == files::FileOp::Read ? EIO : 0; });
    // loadForUpdate reports the failed read by throwing, whereas writeProfileString answers false
    // and lets no exception out.
    EXPECT_THROW(profile::IniFile::loadForUpdate(path), InOutError);
    EXPECT_FALSE(profile::writeProfileString(path, "S", "K", "2"));
    files::testing::clearFaultHook();
    EXPECT_EQ(test::readFile(path), crlf({"[S]", "K=1"}));
}

TEST(Profile, HostileFilesReadWithoutHarm) {
    // A huge line without any line end, binary bytes and NULs, a section line that never
    // closes, and a lone lead byte at the end of a value.
    std::string hostile = "[" + sj("付箋") + "]\r\n" + "Font Size=" + std::string(1 << 20, '9');
    // The literal holds a NUL at its start, so it is appended with an explicit length; sizeof less
    // one leaves out the terminator.
    static constexpr char kBinary[] = "\0\x01\xFF\r\n[Broken\r\nEditor Name=abc\x81";
    hostile += std::string(kBinary, sizeof kBinary - 1);
    hostile += "\r\n" + std::string(100000, '=') + "\n\n\r\r[" + sj("付箋") + "]\rResume=1";
    const auto f = ini(hostile);
    EXPECT_EQ(f.readInt(sj("付箋"), "Font Size", 10), 10);                 // far outside 16 bits
    EXPECT_EQ(f.readString("Broken", "Editor Name", "", 128), "abc\x81");  // bytes as they stand
    // This "Resume" follows a lone CR and a repeated section header, and a lookup in the first
    // section of that name does not reach it.
    EXPECT_EQ(f.readString(sj("付箋"), "Resume", "0"), "0");
    // Writes into the damaged text and parses the result afresh, which shows that the new entry
    // lands where a later read finds it.
    auto copy = f;
    copy.writeString(sj("付箋"), "Resume", "1");
    EXPECT_EQ(ini(copy.text()).readInt(sj("付箋"), "Resume", 0), 1);
}

}  // namespace
}  // namespace zelpa
