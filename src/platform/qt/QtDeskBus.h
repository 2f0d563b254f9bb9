#pragma once

#include <string>

#include <QString>

// Where a running copy of the program answers on the session bus. One copy runs per data
// directory, and copies on different data directories run side by side, so each copy
// owns a name of its data directory's own; the program's plain name belongs to the copy
// that has run longest, the others wait for it in the bus's queue.
namespace zelpa::qt::deskbus {

// "org.zelpa.Zelpa"
QString serviceName();
// "org.zelpa.Zelpa.Directory_" and the first 16 hexadecimal digits of the SHA-256 of the
// data directory's real path (symbolic links resolved, no "/" at its end): a script finds
// it with  printf %s "$(realpath DIR)" | sha256sum | cut -c1-16
QString directoryServiceName(const std::string& dataDirectoryCp932);
// "/org/zelpa/Desk"
QString objectPath();
// "org.zelpa.Desk1"
QString interfaceName();

// Asks the copy running on the data directory to show its desk; true once it has. False
// at once when there is no session bus or no copy answers there, and after a few seconds
// when it does not answer in time.
bool showDeskOf(const std::string& dataDirectoryCp932);

}  // namespace zelpa::qt::deskbus
