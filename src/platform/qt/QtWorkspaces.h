#pragma once

// A top-level window on every workspace of the window manager or on one only, through
// the window manager protocol of X11 (the desktop and sticky hints). Nothing is done
// where the program does not run on X11.

class QWidget;

namespace zelpa::qt {

// Before the window is mapped its own properties say where it goes; once it is `mapped`
// the window manager is asked, and a window taken off the other workspaces stays on the
// one shown now.
void showOnAllWorkspaces(QWidget& window, bool all, bool mapped);

}  // namespace zelpa::qt
