/*
 * Checks how the desk's settings are read from the settings file, which defaults step in, and what
 * is written back. Most tests share a fixture that points a DeskCore at temporary directories;
 * they fill the file or the fields, read or write, and compare fields, single keys or the bytes of
 * the file. Reading also replaces the data directory, so a test that reads first and then saves
 * has to set that directory again in between. Colours follow the chosen set, and a bad colour text
 * is reported through the headless system, whose expected messages must be announced beforehand.
 * The last part follows the path of a template file from the written setting to the path taken at
 * the next start.
 */
#include "store/Settings.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::crlf;
using test::sj;

class SettingsTest : public ::testing::Test {
protected:
    // The data directory set here lasts only until readSettings, which puts the stored one in its
    // place, or an empty text if the file names none.
    void SetUp() override {
        core.WinDir = settingsDir.path();
        core.desk.DataDir = dataDir.path();
    }
    void TearDown() override { test::expectNoPendingPrompts(system); }

    // The lines are the whole file, so the caller gives the section header as the first one; keys
    // without it would not belong to the desk's section.
    void writeSettings(std::initializer_list<std::string_view> lines) {
        test::writeFile(core.settingsPath(), crlf(lines));
    }
    // Spelled out here and not taken from kSettingsSection, so that the files written by the tests
    // do not follow a change of that constant.
    std::string section() const { return "[" + sj("付箋") + "]"; }

    // The order of these members matters: core holds on to system and has to be built after it and
    // destroyed before it, and the directories outlive both.
    test::TempDir settingsDir, dataDir;
    headless::HeadlessSystem system;
    DeskCore core{system};
};

// The name is compared as bytes of code page 932, the form in which it stands in the file. With
// another encoding the keys in existing settings files would no longer be found.
TEST_F(SettingsTest, TheSectionNameIsFusenInCodePage932) {
    EXPECT_EQ(kSettingsSection, sj("付箋"));
}

TEST_F(SettingsTest, NoSettingsFileGivesEveryDefault) {
    core.readSettings();
    const DeskSettings& s = core.settings;
    EXPECT_EQ(s.ColorSet, 0);
    // These are the defaults of colour set 0. They also replace black and unreadable colours in
    // the other sets.
    EXPECT_EQ((std::array{s.SetColor1, s.SetColor2, s.SetColor3, s.SetColor4}),
              (std::array{0xFFFF00, 0x00FFFF, 0xFF00FF, 0x00FF00}));
    EXPECT_EQ(s.ColorText2, "&H00FFFF&");
    EXPECT_EQ(s.TemplateFileName, "DEFAULT.TPL");
    EXPECT_EQ(s.EditorName, "C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_EQ(s.ImageEditor, "C:\\WINDOWS\\PBRUSH.EXE");
    // The joined text is empty only if each of the four fields is empty.
    EXPECT_EQ(s.EditorName2 + s.ImageEditor2 + s.ImageEditor3 + s.ScreenCapture, "");
    EXPECT_EQ(s.FontName, sj("ＭＳ 明朝"));
    EXPECT_EQ(s.FontSize, 10);
    EXPECT_EQ(noteFontStyle(s.FontBold, s.FontItalic), FontStyle{});
    EXPECT_EQ(core.desk.DataDir, "");
    // The element type is written out because plain zeros would make an array of int, which cannot
    // be compared with the array of 16-bit positions.
    EXPECT_EQ(
        (std::array{core.desk.IconX, core.desk.IconY, core.desk.QuestionX, core.desk.QuestionY}),
        (std::array<std::int16_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.TopPosition + s.IconForm + s.NoPopUp + s.Resume, 0);
}

// Goes the whole way round with a file that also holds a leading comment, another section and a
// key the desk does not use. Saving must change the desk's own keys inside the existing file and
// not write the file anew, or these would be lost.
TEST_F(SettingsTest, TheShippedSettingsFileReadsAndWritesBackKeepingOtherKeys) {
    test::copyFixture("settings/ZELPA.INI", core.settingsPath());
    core.readSettings();
    const DeskSettings& s = core.settings;
    EXPECT_EQ(s.ColorSet, 1);
    // Set 1: 11 as stored, 12 black is replaced by set 0's colour 2, 13 and 14 defaults.
    EXPECT_EQ((std::array{s.SetColor1, s.SetColor2, s.SetColor3, s.SetColor4}),
              (std::array{0xFFFF80, 0x00FFFF, 0xFF80FF, 0x80FF80}));
    EXPECT_EQ(s.TemplateFileName, "C:\\WORK\\MY.TPL");
    EXPECT_EQ(templateFileNamePart(s.TemplateFileName), "MY.TPL");
    EXPECT_EQ(s.EditorName, "mousepad");
    EXPECT_EQ(s.FontName, sj("ＭＳ ゴシック"));
    EXPECT_EQ(core.desk.DataDir, sj("/home/user/メモ/"));
    EXPECT_EQ(s.FontSize, 12);
    EXPECT_EQ(noteFontStyle(s.FontBold, s.FontItalic), FontStyle{.bold = true});
    // A negative position is read as it stands; it becomes 0 only on writing, as the check of
    // "Icon X" below shows.
    EXPECT_EQ(core.desk.IconX, -20);
    EXPECT_EQ(s.Resume, 1);

    // The directory named in the fixture file belongs to no test, and the next call also writes
    // the notes, so it is replaced by the temporary one first.
    core.desk.DataDir = dataDir.path();
    core.saveSettingsAndStore();
    const profile::IniFile back = profile::IniFile::load(core.settingsPath());
    // The black stored for this key was replaced while reading, and now the replacement itself
    // goes into the file.
    EXPECT_EQ(back.readString(kSettingsSection, "Color Ex 12", ""), "&H00FFFF&");
    // The field holds a whole Windows path, but only the file name is written.
    EXPECT_EQ(back.readString(kSettingsSection, "Template File Name", ""), "MY.TPL");
    EXPECT_EQ(back.readString(kSettingsSection, "Icon X", ""), "0");
    EXPECT_EQ(back.readString(kSettingsSection, "Icon Y", ""), "300");
    EXPECT_EQ(back.readString(kSettingsSection, "Sort Key 1", ""), sj("ﾒﾓ"));  // not the desk's
    EXPECT_EQ(back.readString("Other", "keep", ""), "me");
    EXPECT_EQ(back.readString(kSettingsSection, "Zelpa Dir", ""), dataDir.path());
    EXPECT_TRUE(test::readFile(core.settingsPath()).starts_with(sj("; 設定ファイル") + "\r\n"));
}

// Compares the complete file, so a key that is added, dropped or moved shows up here. The values
// that differ from the defaults are set after readSettings, which would otherwise overwrite them.
TEST_F(SettingsTest, SavingAFreshFileWritesEveryKeyInItsOrder) {
    core.readSettings();
    // The set's number is the first digit of the colour keys and the colour's number the second,
    // so set 2 writes 21 to 24. The colours themselves are still the defaults of set 0, as read
    // before the set was changed, apart from the third.
    core.settings.ColorSet = 2;
    core.settings.SetColor3 = 0x123456;
    core.desk.DataDir = dataDir.path();
    core.desk.QuestionY = -3;
    core.settings.FontName = sj("ＭＳ 明朝");
    core.saveSettingsAndStore();
    EXPECT_EQ(test::readFile(core.settingsPath()), crlf({section(),
                                                         "Color Set=2",
                                                         "Color Ex 21=&HFFFF00&",
                                                         "Color Ex 22=&H00FFFF&",
                                                         "Color Ex 23=&H123456&",
                                                         "Color Ex 24=&H00FF00&",
                                                         "Template File Name=DEFAULT.TPL",
                                                         "Editor Name=C:\\WINDOWS\\NOTEPAD.EXE",
                                                         "Editor Name 2=",
                                                         "Image Editor=C:\\WINDOWS\\PBRUSH.EXE",
                                                         "Image Editor 2=",
                                                         "Image Editor 3=",
                                                         "Screen Capture=",
                                                         "Font Name=" + sj("ＭＳ 明朝"),
                                                         "Zelpa Dir=" + dataDir.path(),
                                                         "Font Size=10",
                                                         "Font Bold=0",
                                                         "Font Italic=0",
                                                         "Icon X=0",
                                                         "Icon Y=0",
                                                         "Question X=0",
                                                         "Question Y=0",
                                                         "Top Position=0",
                                                         "Icon Form=0",
                                                         "No. PopUp=0",
                                                         "Resume=0"}));
    // The same call saves the notes, so the index has to exist as well.
    EXPECT_TRUE(test::fileExists(core.indexPath()));
}

// A missing key and a stored black are different cases: without a key, set 1 gives its own second
// colour, 80FFFF, while black in the same key gives 00FFFF from set 0.
TEST_F(SettingsTest, ColourSetOneWithoutKeysReadsAndWritesItsDefaults) {
    writeSettings({section(), "Color Set=1"});
    core.readSettings();
    EXPECT_EQ((std::array{core.settings.SetColor1, core.settings.SetColor2, core.settings.SetColor3,
                          core.settings.SetColor4}),
              (std::array{0xFFFF80, 0x80FFFF, 0xFF80FF, 0x80FF80}));
    // An INI text held in memory is enough here, since writeDeskSettings works on the object and
    // not on a file.
    profile::IniFile ini = profile::IniFile::fromText("x", "");
    writeDeskSettings(ini, core.settings, core.desk);
    for (const auto& [key, text] : {std::pair{"Color Ex 11", "&HFFFF80&"},
                                    {"Color Ex 12", "&H80FFFF&"},
                                    {"Color Ex 13", "&HFF80FF&"},
                                    {"Color Ex 14", "&H80FF80&"}}) {
        EXPECT_EQ(ini.readString(kSettingsSection, key, ""), text) << key;
    }
    // Only the keys of the chosen set are written. The fallback "none" comes back because the key
    // is absent.
    EXPECT_EQ(ini.readString(kSettingsSection, "Color Ex 01", "none"), "none");
}

struct ColourCase {
    const char* name;
    const char* colorSet;
    const char* key;
    const char* text;
    // Only the second colour is checked, so the key of each case ends in 2.
    std::int32_t expectedColour2;
    std::vector<std::pair<std::string, std::string>> reported;  // the key and its text
};

// SettingsTest already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in Test a second time.
class ColourTexts : public SettingsTest, public ::testing::WithParamInterface<ColourCase> {};

// Black is replaced silently, whereas a text that is no colour is replaced and reported. An empty
// list of reported keys therefore also states that no message may come.
TEST_P(ColourTexts, BlackAndBadTextsFallBackToTheSetZeroDefault) {
    const auto& c = GetParam();
    writeSettings(
        {section(), std::string("Color Set=") + c.colorSet, std::string(c.key) + "=" + c.text});
    // The message is raised during readSettings and has to be announced before it. All bad colours
    // share one message, with a line for each key in order, between a fixed first and last line.
    if (!c.reported.empty()) {
        std::string text =
            "設定ファイル " + core.settingsPath() + " の色の指定が正しくありません。";
        for (const auto& [key, bad] : c.reported) {
            text += "\r\n" + key + " の値 \"" + bad + "\" は &H と 6 桁の 16 進数ではありません";
        }
        system.expectError(text + "\r\nこれらの色には既定の色を使います。");
    }
    core.readSettings();
    EXPECT_EQ(core.settings.SetColor2, c.expectedColour2);
}

// Up to six characters after "&H" are taken as the number: "&HFF" gives FF and is valid, though
// short and without the closing mark. A key that is present but empty counts as a bad text, unlike
// a missing key in a valid set. Set 5 lies outside the range, so its stored 123456 is ignored and
// all four colours are reported.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColourTexts,
    ::testing::Values(
        ColourCase{"Stored", "0", "Color Ex 02", "&H123456&", 0x123456, {}},
        ColourCase{"BlackInSetZero", "0", "Color Ex 02", "&H000000&", 0x00FFFF, {}},
        ColourCase{"BlackInSetOne", "1", "Color Ex 12", "&H000000&", 0x00FFFF, {}},
        ColourCase{"FewerDigits", "0", "Color Ex 02", "&HFF", 0xFF, {}},
        // The six characters after "&H" are "FF&", which is no hexadecimal number.
        ColourCase{"FewerDigitsAndTheMark",
                   "0",
                   "Color Ex 02",
                   "&HFF&",
                   0x00FFFF,
                   {{"Color Ex 02", "&HFF&"}}},
        ColourCase{"NotHexadecimal",
                   "0",
                   "Color Ex 02",
                   "&HXYZ123&",
                   0x00FFFF,
                   {{"Color Ex 02", "&HXYZ123&"}}},
        ColourCase{"Empty", "2", "Color Ex 22", "", 0x00FFFF, {{"Color Ex 22", ""}}},
        // No colour keys are read for such a set: all four texts are empty.
        ColourCase{
            "SetOutOfRange",
            "5",
            "Color Ex 52",
            "&H123456&",
            0x00FFFF,
            {{"Color Ex 51", ""}, {"Color Ex 52", ""}, {"Color Ex 53", ""}, {"Color Ex 54", ""}}}),
    test::CaseName());

TEST_F(SettingsTest, ColourValuesBecomeTextsAndBlackIsNeverWritten) {
    EXPECT_EQ(colourValueToText(0xFFFF00), "&HFFFF00&");
    // Short values are filled up with zeros to six digits, so the closing mark never falls among
    // the six characters that reading takes.
    EXPECT_EQ(colourValueToText(0xFF), "&H0000FF&");
    // Zero and a negative number both count as no colour, and each is written as the default of
    // its own place: FFFF00 for the first, 00FF00 for the fourth. The other two are in range and
    // pass through.
    core.settings.SetColor1 = 0;
    core.settings.SetColor4 = -7;
    core.settings.SetColor2 = 0x80FFFF;
    core.settings.SetColor3 = 0x010203;
    profile::IniFile ini = profile::IniFile::fromText("x", "");
    writeDeskSettings(ini, core.settings, core.desk);
    EXPECT_EQ(ini.readString(kSettingsSection, "Color Ex 01", ""), "&HFFFF00&");
    EXPECT_EQ(ini.readString(kSettingsSection, "Color Ex 02", ""), "&H80FFFF&");
    EXPECT_EQ(ini.readString(kSettingsSection, "Color Ex 03", ""), "&H010203&");
    EXPECT_EQ(ini.readString(kSettingsSection, "Color Ex 04", ""), "&H00FF00&");
    // The text field agrees with what was written and not with the -7 in the number field.
    EXPECT_EQ(core.settings.ColorText4, "&H00FF00&");
}

// The number of the set is still written as it is, so only the colour keys are left out.
TEST_F(SettingsTest, AColourSetOutsideTheThreeWritesNoColourKeys) {
    core.settings.ColorSet = 3;
    profile::IniFile ini = profile::IniFile::fromText("x", "");
    writeDeskSettings(ini, core.settings, core.desk);
    EXPECT_EQ(ini.text().find("Color Ex"), std::string::npos);
    EXPECT_EQ(ini.readString(kSettingsSection, "Color Set", ""), "3");
}

TEST_F(SettingsTest, NegativePositionsAreWrittenAsZero) {
    core.desk.IconX = -20;
    core.desk.IconY = 15;
    core.desk.QuestionX = -1;
    // The lowest 16-bit value, whose sign cannot be turned within 16 bits, has to end at 0 as
    // well.
    core.desk.QuestionY = -32768;
    profile::IniFile ini = profile::IniFile::fromText("x", "");
    writeDeskSettings(ini, core.settings, core.desk);
    EXPECT_EQ(ini.readString(kSettingsSection, "Icon X", ""), "0");
    EXPECT_EQ(ini.readString(kSettingsSection, "Icon Y", ""), "15");
    EXPECT_EQ(ini.readString(kSettingsSection, "Question X", ""), "0");
    EXPECT_EQ(ini.readString(kSettingsSection, "Question Y", ""), "0");
}

// The file has room for two flags only, so a style is stored if it is bold alone or italic alone.
// Any further attribute makes both flags 0: bold with underline is stored as plain and not as
// bold.
TEST(FontStyleRule, OnlyExactlyBoldOrExactlyItalicIsStored) {
    struct Case {
        FontStyle chosen;
        std::int16_t bold, italic;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{.bold = true}, 1, 0},
        {{.italic = true}, 0, 1},
        {{.bold = true, .italic = true}, 0, 0},
        {{.bold = true, .underline = true}, 0, 0},
        {{.italic = true, .strikeOut = true}, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting from 9 shows that both values are set each time, also where the result is 0.
        std::int16_t bold = 9, italic = 9;
        storeFontStyle(c.chosen, bold, italic);
        EXPECT_EQ(bold, c.bold);
        EXPECT_EQ(italic, c.italic);
    }
    // Read back: italic replaces bold, so the two never come together.
    EXPECT_EQ(noteFontStyle(1, 1), FontStyle{.italic = true});
    // Only the value 1 switches a style on; the 2 in the next line gives a plain font.
    EXPECT_EQ(noteFontStyle(1, 0), FontStyle{.bold = true});
    EXPECT_EQ(noteFontStyle(2, 0), FontStyle{});
}

// Saving reads the existing file first to keep its other keys, so the message speaks of reading
// although the test saves. The failure must not end the call, because the notes are saved by it
// too. Nothing is read beforehand, so the data directory from SetUp still holds.
TEST_F(SettingsTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheNotesAreStillSaved) {
    // A directory where the settings file should be: it can be neither read nor replaced.
    std::filesystem::create_directory(core.settingsPath());
    core.NoteTable[3].NoteX = 42;
    system.expectError("ファイル " + core.settingsPath() + " を読み込めません（ディレクトリです）");
    core.saveSettingsAndStore();
    // The line ends on both sides make sure that 42 is the first number of a whole line and not
    // the tail of a longer one.
    EXPECT_NE(test::readFile(core.indexPath()).find("\r\n42,0,0,0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zelpa

namespace zelpa {
namespace {

// A template file outside the program directory is named by its whole path, so that the
// next start finds the set the editor saved there; one in the program directory, or one
// that is gone, by its name as always.
struct TemplateSettingCase {
    const char* name;
    std::string path;      // where the file is, "{prog}" and "{other}" for the directories
    bool exists;           // whether the file is there at the next start
    std::string setting;   // what is written
    std::string readBack;  // the path the next start takes
};

class TemplateSetting : public ::testing::TestWithParam<TemplateSettingCase> {};

// Writes the setting and resolves it again with the same program directory, as two starts would.
// The file is created only where the case says so, because its presence decides what the second
// step returns.
TEST_P(TemplateSetting, NamesAFileTheNextStartFinds) {
    test::TempDir prog, other;
    // The real directories are known only at run time, so the cases carry placeholders. A file
    // name follows them directly, which means that the paths have to end in a separator.
    const auto expand = [&](std::string s) {
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"{prog}", prog.path()},
                                         {"{other}", other.path()}}) {
            if (const auto at = s.find(key); at != std::string::npos)
                s.replace(at, key.size(), value);
        }
        return s;
    };
    const std::string path = expand(GetParam().path);
    if (GetParam().exists) test::writeFile(path, "T1 ====================\r\n");
    const std::string setting = templateFileSetting(path, prog.path());
    EXPECT_EQ(setting, expand(GetParam().setting));
    EXPECT_EQ(templateFilePath(setting, prog.path()), expand(GetParam().readBack));
}

// A file elsewhere that is gone is still written with its whole path; only reading back finds it
// missing and turns to the same name in the program directory. A Windows path is already cut to
// its name on writing, so "C:\\TPL\\WORK.TPL" becomes "WORK.TPL".
INSTANTIATE_TEST_SUITE_P(
    Settings, TemplateSetting,
    ::testing::Values(TemplateSettingCase{"InTheProgramDirectory", "{prog}WORK.TPL", true,
                                          "WORK.TPL", "{prog}WORK.TPL"},
                      TemplateSettingCase{"ElsewhereByItsWholePath", "{other}WORK.TPL", true,
                                          "{other}WORK.TPL", "{other}WORK.TPL"},
                      TemplateSettingCase{"ElsewhereButGoneByItsName", "{other}WORK.TPL", false,
                                          "{other}WORK.TPL", "{prog}WORK.TPL"},
                      TemplateSettingCase{"FromWindows", "C:\\TPL\\WORK.TPL", false, "WORK.TPL",
                                          "{prog}WORK.TPL"}),
    test::CaseName());

}  // namespace
}  // namespace zelpa
