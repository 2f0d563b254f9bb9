#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/System.h"

// Template files ("*.TPL"): five templates, each a block of lines
//   "T" n " ====================", Title, ColWidth, TplWidth, TplHeight,
//   the label lines, "OWARI", Color
// in code page 932 with CR LF line ends.
namespace zelpa {

// One template. Texts are code page 932.
struct Template {
    std::string Title;  // two spaces for an undefined template
    std::int16_t ColWidth = 0, TplWidth = 0, TplHeight = 0;
    std::string Labels;  // the label lines joined by CR LF, no line end after the last
    std::int32_t Color = 0;
    bool operator==(const Template&) const = default;
};

// Slot 0 stands for "no template"; slots 1 to 5 are the templates of the file.
using TemplateTable = std::array<Template, 6>;

inline constexpr int kTemplateCount = 5;
inline constexpr std::string_view kUndefinedTitle = "  ";
inline constexpr std::string_view kTemplateEndMark = "OWARI";

// The windows that read template files each have their own closing steps:
//   Desk    slot 0 becomes the empty template; every undefined slot 1 to 5 is cleared
//           (sizes 0, no labels, colour 0).
//   Note    an undefined template is read without labels (sizes and colour as in the
//           file); slot 0 becomes the empty template.
//   Editor  nothing more; the editor window shows the titles itself.
enum class TemplateReader { Desk, Note, Editor };

// "T" + n + " ====================".
std::string templateHeaderLine(int n);

// Reads the template file at `path` (code page 932) into slots 1 to 5 of `table`, as far
// as the file reaches; slots the file does not reach keep what they held. An empty
// colour line, or the end of the file where a colour line should be, gives
// `defaultColor`.
//
// The Desk and Editor readers return at once, changing nothing, when there is no file;
// the Note reader throws InOutError then. A size line that is not a 16-bit integer, or a
// colour line that is not a 32-bit integer, throws ConversionError or RangeError; the
// slots read before it stay filled and the closing steps do not run.
//
// A file that ends before a block's "OWARI" line ends the read there: that slot keeps
// its title, sizes and the labels read so far and takes `defaultColor`. Anything after
// the fifth block is ignored.
//
// A path that is no code page 932 text (a hostile or damaged "Template File Name"
// setting) is read by no reader, silently: the desk says so once, with
// templateNameProblem, when it takes the setting.
void readTemplateFile(std::string_view path, std::int32_t defaultColor, TemplateReader reader,
                      TemplateTable& table);

// Empty when the file-name part `fileName` of the "Template File Name" setting can name a
// file; otherwise the message (code page 932) that tells the user once: the setting, the
// settings file `settingsPath`, the name as far as it can be shown and the first byte
// that is not code page 932.
std::string templateNameProblem(std::string_view fileName, std::string_view settingsPath);

// Writes slots 1 to 5 of `table` to `path`. Before each slot is written, an empty title or
// a column width of 0 makes the title two spaces, and then empty labels make the column
// width 0; both changes are made in `table` too.
//
// When all five titles end up undefined the result is refused: a warning is shown, the
// new content is dropped (a file already at `path` stays as it was) and false is
// returned; the caller then names its file "無題". The file is replaced only as a whole,
// so a file that cannot be created or written throws InOutError and leaves the old file
// unchanged.
bool writeTemplateFile(std::string_view path, TemplateTable& table, SystemServices& system);

}  // namespace zelpa
