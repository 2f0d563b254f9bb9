#pragma once

namespace zelpa::qt::fontpreload {

// The desktop's font configuration (fontconfig reading its files and caches) and Qt's
// list of the installed faces, made on a thread of their own while the program starts:
// the desk's first text would otherwise wait for both, a fifth of an empty start, while
// the application object connects to the display first. What the windows get is the
// same configuration and the same list; both libraries guard them for use from several
// threads.

// Starts the thread on the font configuration; before the application object exists.
// A second call does nothing.
void start();

// The application object exists now: the thread goes on with Qt's list of faces once
// the configuration is read.
void applicationReady();

// Waits until the thread has ended; a list not begun by now is left to Qt's first use.
// Before the first face is looked up, and before the application object or the process
// ends. Does nothing when no thread runs.
void finish();

// Whether the thread was started and has not been waited for.
bool running();

}  // namespace zelpa::qt::fontpreload
