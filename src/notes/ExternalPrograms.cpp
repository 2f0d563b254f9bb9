#include "notes/ExternalPrograms.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"

namespace zelpa::external {
namespace {

// The temporary files are read by the editor at once and are worth nothing after a
// crash, so they are not flushed to disk; they are still written whole or not at all.
constexpr files::WriteOptions kTempWrite{.durable = false, .followLink = false};

// Removes whatever is at a temporary file's name before it is written anew: a replaced
// file keeps the permissions of the one it replaces, and in a shared data directory that
// one (or what a planted link points to) may be anybody's, executable or set-user-ID. A
// new file takes the user's own permissions.
void clearName(const std::string& file) {
    files::remove(file);
}

void showFailure(ui::Toolkit& toolkit, int code, Starter starter) {
    toolkit.messageDialog({failureText(code, starter), ui::DialogKind::Error, ui::DialogButtons::Ok,
                           kFailureHelpContext});
}

}  // namespace

std::string failureText(int code, Starter starter) {
    const bool editor = starter == Starter::Editor;
    switch (code) {
        case 0:
        case 8:
            return jp("ﾒﾓﾘ不足などの障害で実行できませんでした。");
        case 2:
        case 3:
            return editor ? jp("編集ｿﾌﾄが正しく設定されていません。")
                          : jp("ｿﾌﾄが正しく設定されていません。");
        case 10:
        case 11:
        case 12:
        case 13:
        case 15:
        case 21:
            return jp("Windowsのﾊﾞｰｼﾞｮﾝが違うか、不適当な実行ﾌｧｲﾙです。");
        default:
            break;
    }
    if (code >= 32) return {};
    return editor ? jp("何らかの不明な原因で編集ｿﾌﾄが起動できませんでした。")
                  : jp("何らかの不明な原因でｿﾌﾄが起動できませんでした。");
}

std::optional<int> startEditor(ui::Toolkit& toolkit, const std::string& textEditor,
                               const std::string& imageEditor, bool pictureView,
                               const std::vector<std::string>& textLines,
                               const ui::Picture& picture, const std::string& dataDir) {
    SystemServices& system = toolkit.system();
    const std::string& program = pictureView ? imageEditor : textEditor;
    const std::string file = dataDir + std::string(pictureView ? kPictureFile : kTextFile);
    try {
        if (pictureView) {
            if (!picture.empty()) {
                clearName(file);
                files::writeAll(file, picture.bytes(), kTempWrite);
            }
        } else {
            clearName(file);
            files::TextWriter out(file, kTempWrite);
            for (const std::string& line : textLines) out.writeLine(line);
            out.commit();
        }
    } catch (const Error& e) {
        system.reportError(e.message());
        return std::nullopt;
    }
    // The file is one argument of its own, not a piece of a command line, so it is
    // never cut and a data directory with spaces reaches the editor whole.
    const int code = system.startProgram(program, file);
    if (code < programstart::kStarted) showFailure(toolkit, code, Starter::Editor);
    return code;
}

std::optional<int> startCapture(ui::Toolkit& toolkit, const std::string& screenCapture) {
    if (screenCapture.empty()) return std::nullopt;
    const int code = toolkit.system().startProgram(screenCapture, {});
    if (code < programstart::kStarted) showFailure(toolkit, code, Starter::Capture);
    return code;
}

}  // namespace zelpa::external
