// Reading the settings file from a hostile text, and changing it.
//
// The input is the whole file. Its last line (after the last LF) is also the value
// written, and its last byte chooses the key: one of the desk's keys or a key of its own,
// in the desk's section or, with the high bit set, in another section.
//
// Checked: the desk's settings keep their limits; after the write, the written value
// reads back from the saved text, every other key reads as before, and the saved text
// reads into the same text again; and the desk's settings written with
// writeDeskSettings read back as written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "platform/profile/Profile.h"
#include "store/NoteTable.h"
#include "store/Settings.h"

namespace {

using namespace zelpa;
using profile::IniFile;

constexpr std::string_view kOtherSection = "Fuzz";
constexpr std::string_view kOwnKey = "Fuzz Key";
constexpr std::size_t kWholeValue = 1 << 20;  // a buffer no value fills
constexpr std::string_view kMissing = "\x01(missing)";

const std::vector<std::string>& deskKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k{"Color Set"};
        for (int set = 0; set <= 2; ++set) {
            for (int n = 1; n <= 4; ++n) k.push_back(colourKey(set, n));
        }
        for (const char* name : {"Template File Name",
                                 "Editor Name",
                                 "Editor Name 2",
                                 "Image Editor",
                                 "Image Editor 2",
                                 "Image Editor 3",
                                 "Screen Capture",
                                 "Font Name",
                                 "Zelpa Dir",
                                 "Font Size",
                                 "Font Bold",
                                 "Font Italic",
                                 "Icon X",
                                 "Icon Y",
                                 "Question X",
                                 "Question Y",
                                 "Top Position",
                                 "Icon Form",
                                 "No. PopUp",
                                 "Resume"}) {
            k.emplace_back(name);
        }
        return k;
    }();
    return keys;
}

struct KeyValues {
    std::vector<std::string> texts;
    std::vector<std::int16_t> numbers;
};

KeyValues readKeys(const IniFile& ini, std::string_view section) {
    KeyValues v;
    for (const auto& key : deskKeys()) {
        v.texts.push_back(ini.readString(section, key, kMissing, kWholeValue));
        v.numbers.push_back(ini.readInt(section, key, -32768));
    }
    v.texts.push_back(ini.readString(section, kOwnKey, kMissing, kWholeValue));
    v.numbers.push_back(ini.readInt(section, kOwnKey, -32768));
    return v;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// What reading gives back for a value the program wrote: the value ends at a line end,
// and spaces and tabs around it are not part of it. (A value read with a lone CR in it,
// or cut by its buffer just after a space, does not read back whole for that reason.)
std::string readsBackAs(std::string_view written) {
    return std::string(trimmed(written.substr(0, written.find_first_of("\r\n"))));
}

void checkLimits(const DeskSettings& s) {
    // Paths are read whole; the font name has its buffer.
    ZELPA_FUZZ_CHECK(s.FontName.size() <= 127, "the font name is longer than its buffer");
    for (const std::string* text : {&s.ColorText1, &s.ColorText2, &s.ColorText3, &s.ColorText4}) {
        ZELPA_FUZZ_CHECK(text->size() <= 13, "a colour text is longer than its buffer");
    }
    for (const std::int32_t value : {s.SetColor1, s.SetColor2, s.SetColor3, s.SetColor4}) {
        ZELPA_FUZZ_CHECK(value > 0 && value <= 0xFFFFFF, "a colour value is out of range");
    }
}

struct Read {
    DeskSettings settings;
    DeskState desk;
    std::vector<std::string> problems;
};

Read readSettings(const IniFile& ini) {
    Read r;
    readDeskSettings(ini, r.settings, r.desk);
    r.problems = convertColourTexts(r.settings);
    ZELPA_FUZZ_CHECK(r.problems.size() <= 4, "more colour problems than colours");
    checkLimits(r.settings);
    return r;
}

// The desk's settings written and read again give what was written.
void checkSettingsRoundTrip(const IniFile& original, const Read& before) {
    IniFile ini = original;
    DeskSettings s = before.settings;
    DeskState desk = before.desk;
    writeDeskSettings(ini, s, desk);
    const Read after = readSettings(IniFile::fromText(ini.path(), ini.text()));
    const DeskSettings& t = after.settings;

    ZELPA_FUZZ_CHECK(t.ColorSet == s.ColorSet, "Color Set changed");
    ZELPA_FUZZ_CHECK(t.SetColor1 == s.SetColor1 && t.SetColor2 == s.SetColor2 &&
                         t.SetColor3 == s.SetColor3 && t.SetColor4 == s.SetColor4,
                     "a colour changed");
    // A colour set outside 0 to 2 has no colour keys: its texts read as empty and are
    // reported again at every start, whatever was saved.
    if (s.ColorSet >= 0 && s.ColorSet <= 2) {
        ZELPA_FUZZ_CHECK(after.problems.empty(), "written colours read back as not hexadecimal");
        ZELPA_FUZZ_CHECK(t.ColorText1 == s.ColorText1 && t.ColorText2 == s.ColorText2 &&
                             t.ColorText3 == s.ColorText3 && t.ColorText4 == s.ColorText4,
                         "a colour text changed");
    }
    // A file outside the program directory is kept by its whole path, one inside it by name.
    ZELPA_FUZZ_CHECK(
        t.TemplateFileName == readsBackAs(templateFileSetting(s.TemplateFileName, desk.ProgDir)),
        "Template File Name changed");
    const std::pair<const std::string*, const std::string*> texts[] = {
        {&t.EditorName, &s.EditorName},     {&t.EditorName2, &s.EditorName2},
        {&t.ImageEditor, &s.ImageEditor},   {&t.ImageEditor2, &s.ImageEditor2},
        {&t.ImageEditor3, &s.ImageEditor3}, {&t.ScreenCapture, &s.ScreenCapture},
        {&t.FontName, &s.FontName},         {&after.desk.DataDir, &desk.DataDir},
    };
    for (const auto& [read, written] : texts) {
        ZELPA_FUZZ_CHECK(*read == readsBackAs(*written), "a setting text changed");
    }
    const std::pair<std::int16_t, std::int16_t> numbers[] = {
        {t.FontSize, s.FontSize},
        {t.FontBold, s.FontBold},
        {t.FontItalic, s.FontItalic},
        {t.TopPosition, s.TopPosition},
        {t.IconForm, s.IconForm},
        {t.NoPopUp, s.NoPopUp},
        {t.Resume, s.Resume},
        {after.desk.IconX, desk.IconX},
        {after.desk.IconY, desk.IconY},
        {after.desk.QuestionX, desk.QuestionX},
        {after.desk.QuestionY, desk.QuestionY},
    };
    for (const auto& [read, written] : numbers) {
        ZELPA_FUZZ_CHECK(read == written, "a setting number changed");
    }
    for (const std::int16_t pos : {desk.IconX, desk.IconY, desk.QuestionX, desk.QuestionY}) {
        ZELPA_FUZZ_CHECK(pos >= 0, "a negative position was written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    files::testing::setDiskFlushes(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    const std::string path = "ZELPA.INI";  // never saved: only the text is checked
    try {
        const IniFile ini = IniFile::fromText(path, text);
        const Read before = readSettings(ini);

        const unsigned char choice = size > 0 ? data[size - 1] : 0;
        const std::string_view section = (choice & 0x80) != 0 ? kOtherSection : kSettingsSection;
        const std::size_t keyIndex = (choice & 0x7F) % (deskKeys().size() + 1);
        const std::string key =
            keyIndex < deskKeys().size() ? deskKeys()[keyIndex] : std::string(kOwnKey);
        const auto lastLf = text.rfind('\n');
        const std::string_view value =
            lastLf == std::string_view::npos ? text : text.substr(lastLf + 1);

        // The section written to is read before and after; when that is another
        // section, the desk's keys must read as before too.
        const bool toDesk = section == kSettingsSection;
        const KeyValues keysBefore = readKeys(ini, section);
        const KeyValues deskBefore = toDesk ? KeyValues{} : readKeys(ini, kSettingsSection);

        IniFile changed = ini;
        changed.writeString(section, key, value);
        const std::string saved = changed.text();
        const IniFile reread = IniFile::fromText(path, saved);
        ZELPA_FUZZ_CHECK(reread.text() == saved, "the saved text does not read back as itself");
        ZELPA_FUZZ_CHECK(
            reread.readString(section, key, kMissing, kWholeValue) == readsBackAs(value),
            "the written value does not read back");

        const KeyValues keysAfter = readKeys(reread, section);
        for (std::size_t i = 0; i < keysBefore.texts.size(); ++i) {
            if (i == keyIndex) continue;  // readKeys reads the keys in this order
            ZELPA_FUZZ_CHECK(keysAfter.texts[i] == keysBefore.texts[i] &&
                                 keysAfter.numbers[i] == keysBefore.numbers[i],
                             "writing one key changed another of its section");
        }
        if (!toDesk) {
            const KeyValues deskAfter = readKeys(reread, kSettingsSection);
            ZELPA_FUZZ_CHECK(
                deskAfter.texts == deskBefore.texts && deskAfter.numbers == deskBefore.numbers,
                "writing a key of another section changed a key of the desk");
        }

        checkSettingsRoundTrip(ini, before);
    } catch (const Error&) {
        // A clear error is a sound outcome for a hostile file.
    }
    return 0;
}
