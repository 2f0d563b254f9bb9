#pragma once

#include <functional>

// Saving when the process ends without the program ending it.
//
// When the X connection breaks (the X server crashed or was killed, a remote display was
// lost), Qt's xcb plugin prints "The X11 connection broke" and calls exit(1) from inside
// its event handling: no event, signal or close reaches the program before the process
// ends. The functions a process runs at exit are the one place left where the program
// still runs, so the save is one of them. It needs no display: it writes what the model
// holds and shows nothing. Detecting the broken connection first would mean reading Qt's
// connection from beside Qt's own reader, and would miss every other way a library can
// end the process the same way (Xlib's I/O error handler, for one); the exit handler
// catches them all.
//
// The handler saves only while it is armed: from the end of the start-up (before it,
// nothing is loaded to save) until the program ends on purpose, by the shutdown (which has
// saved everything) or by the system's exitProgram (which saves nothing, by design). It
// runs at most once.
namespace zelpa::app {

// Arms the handler (registering it with the process the first time) with `save`.
void saveAtUnexpectedExit(std::function<void()> save);
// The program ends on purpose from here on: the handler does nothing.
void noSaveAtExit();

}  // namespace zelpa::app
