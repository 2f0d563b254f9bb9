#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Picture.h"
#include "platform/ui/Toolkit.h"

// Handing a note's text or picture to an external editor, and starting the screen-capture
// program. Nothing comes back: the user copies a result in the other program and pastes
// it into the note.
namespace zelpa::external {

// The files the editors get, in the data directory; all notes share them, every start
// overwrites them and nothing deletes them.
inline constexpr std::string_view kTextFile = "Temp.$$$";
inline constexpr std::string_view kPictureFile = "Temp.BMP";

// The help context of the failure message.
inline constexpr int kFailureHelpContext = 999;

enum class Starter { Editor, Capture };

// The message for a start code below 32, code page 932; empty for a started program.
std::string failureText(int code, Starter starter);

// Starts the text editor on the note's text in text view, the image editor on its
// picture in picture view (the settings as the note's settings copy holds them, fetched
// from the desk just before). The text is written to dataDir + "Temp.$$$" as code page
// 932 lines with CR LF, the picture to dataDir + "Temp.BMP" (nothing is written when the
// note has no picture); a link planted at either name is replaced, never written
// through. The program is started with its setting as the command line and the file as
// its last argument; a failure shows the editor's message for the code. A file that
// cannot be written is reported and nothing is started (nullopt); otherwise the start
// code. An empty setting asks for the file itself to be started, which fails.
std::optional<int> startEditor(ui::Toolkit& toolkit, const std::string& textEditor,
                               const std::string& imageEditor, bool pictureView,
                               const std::vector<std::string>& textLines,
                               const ui::Picture& picture, const std::string& dataDir);

// Starts "Screen Capture" as the whole command line; a failure shows the capture
// message for the code. An empty setting starts nothing and shows nothing (nullopt).
std::optional<int> startCapture(ui::Toolkit& toolkit, const std::string& screenCapture);

}  // namespace zelpa::external
