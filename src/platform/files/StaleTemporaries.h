#pragma once

#include <string>
#include <string_view>
#include <vector>

// Temporary files of atomic writes that an ended run left behind.
namespace zelpa::files {

// The file that closes a group of files written under one mark: the command file of a
// sent note, named last, after the note's text and picture.
inline constexpr std::string_view kGroupClosingName = "COM_EXEC.DAT";

// True for a name of the program's own temporary files: "." + the file's name +
// ".zelpa-" + six letters or digits.
bool isTemporaryFileName(std::string_view name);

// Deletes, in `directory` (code page 932, ending with "/"), the program's own temporary
// files that no running copy is writing: a regular file with the temporary name whose
// lock no writer holds. Links, directories and every other name are left alone. Files
// written together under one mark (files::WriteOptions::temporaryMark) whose group was
// cut short (its closing file, kGroupClosingName, never got its name) also lose the names
// the others were given, where the name still is that same file. Returns the names
// deleted; never throws.
std::vector<std::string> removeStaleTemporaryFiles(std::string_view directory);

}  // namespace zelpa::files
