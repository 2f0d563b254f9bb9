// Reading a hostile template file with each of the three readers (desk, note, editor).
//
// Checked: titles and labels keep to the 255-byte text limit; and when a read succeeds,
// the table written with writeTemplateFile reads back with the editor's reader as the
// writer left it (the writer makes a slot without a title or column width undefined and
// gives a slot without labels column width 0, in the table too).

#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "platform/text/Cp932.h"
#include "templates/TemplateFile.h"

namespace {

using namespace zelpa;

constexpr std::int32_t kDefaultColor = 0x80FFFF;

// The reader keeps at most 255 bytes of "\r\n" + label lines and then drops the CR LF
// before the first line, so labels that were read never exceed 253 bytes; written labels
// of 254 or 255 bytes come back 253 bytes long.
constexpr std::size_t kLabelsReadBack = cp932::kTextLimit - 2;

void checkLimits(const TemplateTable& table) {
    for (const Template& slot : table) {
        ZELPA_FUZZ_CHECK(slot.Title.size() <= cp932::kTextLimit, "a title exceeds 255 bytes");
        ZELPA_FUZZ_CHECK(slot.Labels.size() <= cp932::kTextLimit, "labels exceed 255 bytes");
    }
}

const char* readerName(TemplateReader reader) {
    switch (reader) {
        case TemplateReader::Desk:
            return "desk";
        case TemplateReader::Note:
            return "note";
        case TemplateReader::Editor:
            return "editor";
    }
    return "?";
}

void checkRoundTrip(const TemplateTable& read, const std::string& savedPath,
                    TemplateReader reader) {
    fuzz::FuzzSystem system;
    TemplateTable written = read;
    fuzz::emptyDirectory(fuzz::workSubdirectory("saved"));
    bool saved = false;
    try {
        saved = writeTemplateFile(savedPath, written, system);
    } catch (const Error& e) {
        fuzz::fail(std::string("writing a template file into a sound directory failed: ") +
                   e.what());
    }
    if (!saved) {
        // All five undefined: the writer refuses with a warning and writes nothing.
        ZELPA_FUZZ_CHECK(system.messages == 1, "a refused save showed no warning");
        ZELPA_FUZZ_CHECK(!std::filesystem::exists(savedPath), "a refused save wrote a file");
        return;
    }
    ZELPA_FUZZ_CHECK(system.messages == 0, "a save showed a message");

    TemplateTable back;
    try {
        readTemplateFile(savedPath, kDefaultColor, TemplateReader::Editor, back);
    } catch (const Error& e) {
        fuzz::fail(
            std::string("a template file the program wrote does not read back (read with the ") +
            readerName(reader) + " reader first): " + e.what());
    }
    for (int n = 1; n <= kTemplateCount; ++n) {
        Template expected = written[static_cast<std::size_t>(n)];
        if (expected.Labels.size() > kLabelsReadBack) expected.Labels.resize(kLabelsReadBack);
        if (!(back[static_cast<std::size_t>(n)] == expected)) {
            fuzz::fail(std::string("template ") + std::to_string(n) +
                       " changed in a save and read with the editor's reader (read with the " +
                       readerName(reader) + " reader first)");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    files::testing::setDiskFlushes(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string inputPath = fuzz::workSubdirectory("input") + "INPUT.TPL";
    static const std::string savedPath = fuzz::workSubdirectory("saved") + "SAVED.TPL";
    fuzz::writeBytes(inputPath, fuzz::asText(data, size));

    for (const TemplateReader reader :
         {TemplateReader::Desk, TemplateReader::Note, TemplateReader::Editor}) {
        TemplateTable table;
        bool complete = true;
        try {
            readTemplateFile(inputPath, kDefaultColor, reader, table);
        } catch (const Error&) {
            complete = false;  // the caller reports it
        }
        checkLimits(table);
        if (complete) checkRoundTrip(table, savedPath, reader);
    }
    return 0;
}
