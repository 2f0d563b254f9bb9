#pragma once

#include <memory>
#include <string>

#include <QString>

namespace zelpa {
class ScriptCommands;
namespace qt {
class QtSystem;
}
}  // namespace zelpa

namespace zelpa::app {

// The desk's commands on the session bus, for keyboard shortcuts, panels and scripts: the
// interface org.zelpa.Desk1 at /org/zelpa/Desk, under the program's name and the name of
// its data directory (platform/qt/QtDeskBus.h), which follows a change of the directory.
// Without a session bus there is nothing, and the program runs as it always does.
//
// A command is taken only while the program waits for the user in its main loop: while a
// dialog, a message, a menu or another call's question is open it is refused as busy, as
// the menus cannot be reached then either. ShowDesk, ListNotes and DataDirectory are
// always answered.
class DeskBus {
public:
    DeskBus(ScriptCommands& commands, qt::QtSystem& system);
    ~DeskBus();
    DeskBus(const DeskBus&) = delete;
    DeskBus& operator=(const DeskBus&) = delete;

    // Whether the interface is on the session bus.
    bool registered() const { return desk_ != nullptr; }

private:
    class Desk;
    // The name of the data directory in use, in place of the one before.
    void nameDirectory(const std::string& dataDirectoryCp932);

    qt::QtSystem& system_;
    std::unique_ptr<Desk> desk_;
    QString directoryName_;
};

}  // namespace zelpa::app
