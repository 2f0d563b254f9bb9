// Hands a text to an editor exactly as a note's Ctrl+E does (the temporary file in the
// data directory, then the system's real program start) so that a script can check what
// the editor received.
// Usage: start_program_probe <editor setting> <data directory>   (both UTF-8)
// Prints the start code; exits 0 when the editor was started.
#include <cstdio>
#include <exception>
#include <string>

#include "notes/ExternalPrograms.h"
#include "platform/Error.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "platform/text/Paths.h"

namespace {

using namespace zelpa;

// The test toolkit answers no dialog, so a failure message ends the probe with its text;
// the program start is the system's own.
class RealStartSystem : public headless::HeadlessSystem {
public:
    int startProgram(const std::string& commandLine, const std::string& file) override {
        return SystemServices::startProgram(commandLine, file);
    }
};

class ProbeToolkit : public headless::HeadlessToolkit {
public:
    RealStartSystem real;
    SystemServices& system() override { return real; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <editor setting> <data directory>\n", argv[0]);
        return 2;
    }
    try {
        const std::string editor = cp932::fromUtf8(argv[1]);
        const std::string dataDir = paths::withTrailingSlash(cp932::fromUtf8(argv[2]));
        ProbeToolkit toolkit;
        const std::optional<int> code = external::startEditor(
            toolkit, editor, {}, false, {"e2e first line", jp("二行目の日本語"), "", "last line"},
            {}, dataDir);
        std::printf("%d\n", code.value_or(-1));
        return code && *code >= 32 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "start_program_probe: %s\n", e.what());
        return 1;
    }
}
