#pragma once

#include <string>

#include "store/DeskCore.h"

// Bringing a backup generation back as the index, so that the index it replaces can
// itself be brought back the same way.
namespace zelpa::backups {

// The index as a save would write it now: the table's rows, each note's text from its work
// file (or the text the store holds for it where the work file could not be written).
// Throws Error where a work file cannot be read, so that no text is left out.
std::string currentIndex(const DeskCore& core);

// Makes generation `generation` (1 to kGenerations) the index of the store in use:
//  - the index with the texts of now (currentIndex) becomes ZELPA.BK1,
//  - the generations newer than the chosen one move up a place into the names up to the
//    chosen one's, and the older ones stay where they are,
// so that no generation is lost and choosing ZELPA.BK1 afterwards undoes it. The work
// files are left as they are: the caller loads the store next, replacing them with the
// restored texts (DeskCore::loadStore(LeftWorkFiles::Replace)).
// Every check comes before anything is written: a damaged or missing generation, the
// data-file form (which keeps no generations), a backup name taken by a directory or a
// link, or a work file that cannot be read throws Error with nothing changed. Each step
// after that is one atomic write or rename, so that whatever ends the program between two
// of them, every generation and every current text is still in some file of the store.
void restoreGeneration(DeskCore& core, int generation);

// The name the index of now is written to before it moves into ZELPA.BK1; left only by a
// restore that was cut short.
inline constexpr const char* kNewestBackupFileName = "ZELPA.BK0";

}  // namespace zelpa::backups
