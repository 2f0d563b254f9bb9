#pragma once

#include <string>

#include "platform/system/System.h"

// The parts of the system services that are plain POSIX.
namespace zelpa::posix {

// $XDG_CONFIG_HOME/zelpa/, or ~/.config/zelpa/ when it is not set; created when
// missing. Code page 932; throws EncodingError for a directory code page 932 cannot name.
std::string settingsDirectory();

// The full path of the running program file, code page 932.
std::string programFile();

// The program directory of this process (programdir::programDirectory on
// programdir::systemPlaces()), code page 932, ending with "/".
std::string programDirectory();

// Free memory, process slots and file descriptors of this machine (see FreeResources).
FreeResources freeResources();

}  // namespace zelpa::posix
