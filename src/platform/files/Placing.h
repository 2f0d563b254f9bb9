#pragma once

#include <string>
#include <string_view>

// Putting a file into a directory that other copies of the program read and write at the
// same time (a shared data directory), and telling directories apart. Paths are code
// page 932.
namespace zelpa::files {

enum class Placement {
    Placed,  // the file now has the new name
    Taken,   // a file of that name was already there: nothing changed
};

// Gives the file `from` the name `to` only when no file of that name exists, in one
// step: a reader never sees a half-written `to`, and a file another writer put there
// first is never replaced. Uses a rename without replace where the file system has one,
// else a hard link and the removal of the old name, else an exclusive create of `to`
// followed by the rename (on file systems with neither). Throws InOutError on any other
// failure; `from` is then left as it was.
Placement placeWithoutReplacing(std::string_view from, std::string_view to);

// Which of the three ways placeWithoutReplacing takes; the tests force the fallbacks.
enum class PlacingWay { RenameNoReplace, LinkAndUnlink, ExclusiveCreate };
namespace detail {
// The first way tried (the ones after it are tried when it is not supported).
void setFirstPlacingWay(PlacingWay way);
}  // namespace detail

// Whether two paths name the same existing directory (or file), however they are
// written: through links, with "..", or with a trailing "/". False when either is missing.
bool sameFile(std::string_view a, std::string_view b);

// Why a note store cannot be kept in `directory`: empty when it is a directory in which
// a file can be created and removed again, else a message (code page 932) naming it.
std::string whyNoStoreIn(std::string_view directory);

}  // namespace zelpa::files
