#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Starting an external program from a command-line setting, the way the note hands its
// text or picture to an editor.
namespace zelpa::programstart {

// The result codes startProgram gives, in the grouping the program's messages use: a
// code of kStarted or more means the program runs.
inline constexpr int kNotFound = 2;        // no such program, or a path that leads nowhere
inline constexpr int kNoMemory = 8;        // no memory or no process slot left
inline constexpr int kNotExecutable = 11;  // not a program this system can run
inline constexpr int kOtherFailure = 31;
inline constexpr int kStarted = 32;

// Splits a command line into words as a POSIX shell does, without any expansion:
// blanks (space, tab, newline) separate words; a backslash outside quotes takes the next
// character literally (a backslash before a newline joins the lines); single quotes take
// everything up to the next single quote literally; inside double quotes a backslash
// only escapes $ ` " \ and the newline. "" gives an empty word. Everything else,
// including $ ; | & * ~ and #, is an ordinary character. Nothing when a quote is not
// closed. Works on UTF-8 (or any text whose multi-byte characters hold no ASCII bytes),
// so a code page 932 setting is converted before it is split.
std::optional<std::vector<std::string>> splitCommandLine(std::string_view commandLine);

// A path (code page 932) written as one word of a command line: unchanged when it holds
// only characters that need no quoting, else in single quotes (a single quote in it as
// '\''), so that splitCommandLine gives the path back. Double-byte characters are taken
// whole: their second byte is never read as a quote or a backslash.
std::string quotedWord(std::string_view pathCp932);

// Maps an errno value of a failed start onto the result codes above.
int resultCodeOf(int errorNumber) noexcept;

// Starts the program the command line names (code page 932), with the words of the
// command line as its arguments and `fileCp932`, when not empty, as one more argument,
// exactly as given: no shell sees it, so spaces and shell characters in a data directory
// reach the program intact. The program is looked for in PATH when its name holds no
// "/". It runs on its own: the call does not wait for it; a thread of ours waits for it
// to end, so it leaves no zombie. It gets the program's environment, an empty signal
// mask with default signal handling, a session of its own and /dev/null as its input,
// and none of the program's other open files.
// Returns kStarted, or the code of the failure; a command line with an unclosed quote or
// no words at all gives kNotFound, as a setting that names no program.
int startProgram(const std::string& commandLineCp932, const std::string& fileCp932);

}  // namespace zelpa::programstart
