/*
 * Puts the desk's script commands on the session bus and turns each method call into one command
 * and one reply. The constructor registers a single virtual object, then the program's name and a
 * name derived from the data directory. A call passes from handleMessage through a queued
 * invocation to reply, which checks method, signature and busy state before it runs the command
 * and turns exceptions into error replies. The introspection text, argumentsOf and the branches of
 * reply describe the same methods and have to change together.
 */
#include "app/DeskBus.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QList>
#include <QThread>
#include <QVariant>

#include "desk/ScriptCommands.h"
#include "platform/Error.h"
#include "platform/qt/QtDeskBus.h"
#include "platform/qt/QtSystem.h"
#include "platform/text/Cp932.h"

namespace zelpa::app {

// One note of ListNotes' answer: (number, pasted, first line).
struct BusNoteLine {
    int number = 0;
    bool pasted = false;
    QString firstLine;
};

// Its form on the bus, found by the bus's type registration.
QDBusArgument& operator<<(QDBusArgument& out, const BusNoteLine& line) {
    // The field order and types give the bus signature (ibs), which the introspection text
    // declares for ListNotes.
    out.beginStructure();
    out << line.number << line.pasted << line.firstLine;
    out.endStructure();
    return out;
}

// Registering the type with Qt's D-Bus module takes both stream directions, so this has to read
// the fields in the order the other operator writes them.
const QDBusArgument& operator>>(const QDBusArgument& in, BusNoteLine& line) {
    in.beginStructure();
    in >> line.number >> line.pasted >> line.firstLine;
    in.endStructure();
    return in;
}

}  // namespace zelpa::app

// The macro specialises a Qt template and must stand at global scope, so the namespace is closed
// before it and reopened after it.
Q_DECLARE_METATYPE(zelpa::app::BusNoteLine)

namespace zelpa::app {
namespace {

// The interface as the bus describes it; the README's Scripting section explains it.
const char* const kIntrospection = R"xml(  <interface name="org.zelpa.Desk1">
    <method name="PasteNew">
      <arg name="number" type="i" direction="out"/>
    </method>
    <method name="PasteByNumber">
      <arg name="number" type="i" direction="in"/>
      <arg name="pasted" type="i" direction="out"/>
    </method>
    <method name="ShowNote">
      <arg name="number" type="i" direction="in"/>
    </method>
    <method name="ShowDesk"/>
    <method name="PeelAll"/>
    <method name="ListNotes">
      <arg name="notes" type="a(ibs)" direction="out"/>
    </method>
    <method name="SendNote">
      <arg name="number" type="i" direction="in"/>
      <arg name="directory" type="s" direction="in"/>
      <arg name="sent_as" type="i" direction="out"/>
    </method>
    <method name="Quit"/>
    <method name="DataDirectory">
      <arg name="directory" type="s" direction="out"/>
    </method>
  </interface>
)xml";

// The kind becomes the last part of the interface's error name: Busy ends in ".Error.Busy".
// Scripts can tell refusals apart by this name, so changing one changes the interface.
QString errorName(ScriptError::Kind kind) {
    const char* name = "";
    switch (kind) {
        case ScriptError::Kind::InvalidNumber:
            name = "InvalidNumber";
            break;
        case ScriptError::Kind::InvalidDirectory:
            name = "InvalidDirectory";
            break;
        case ScriptError::Kind::NoFreeNote:
            name = "NoFreeNote";
            break;
        case ScriptError::Kind::NotPasted:
            name = "NotPasted";
            break;
        case ScriptError::Kind::Busy:
            name = "Busy";
            break;
        case ScriptError::Kind::NotDone:
            name = "NotDone";
            break;
    }
    return qt::deskbus::interfaceName() + QStringLiteral(".Error.") + QString::fromLatin1(name);
}

// The program's strings are in code page 932 and the bus carries Unicode, so note lines, error
// messages and the data directory are converted here before they go into a reply.
QString fromCp932(const std::string& text) {
    return QString::fromStdString(cp932::toUtf8Lossy(text));
}

// The program waits for the user somewhere else than in its main loop: a dialog, a
// message, a menu, or the question of a call before.
bool waitingElsewhere() {
    // Level 1 means that only the main loop runs; a dialog's nested loop makes it 2. The widget
    // checks also catch a modal window or popup that is open without a loop of its own.
    return QThread::currentThread()->loopLevel() != 1 || QApplication::activeModalWidget() ||
           QApplication::activePopupWidget();
}

}  // namespace

class DeskBus::Desk : public QDBusVirtualObject {
public:
    explicit Desk(ScriptCommands& commands) : commands_(commands) {}

    QString introspect(const QString&) const override { return QString::fromUtf8(kIntrospection); }

    // Returning false leaves the message to Qt, which answers it with an error. An empty interface
    // is accepted because D-Bus lets a caller leave it out.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        if (!message.interface().isEmpty() && message.interface() != qt::deskbus::interfaceName()) {
            return false;
        }
        // Answered from the main loop, after what it is doing now, never from inside the
        // bus's own delivery (nor from its thread).
        QMetaObject::invokeMethod(
            this, [this, message, connection] { answer(message, connection); },
            Qt::QueuedConnection);
        // True tells Qt that the call is taken, although its reply is sent only later.
        return true;
    }

private:
    // The connection comes by value because send is not const, while the copy captured by the
    // lambda is.
    void answer(const QDBusMessage& call, QDBusConnection connection) {
        connection.send(reply(call));
    }

    QDBusMessage reply(const QDBusMessage& call) {
        const QString method = call.member();
        const QString signature = call.signature();
        const QList<QVariant> in = call.arguments();
        const QString wanted = argumentsOf(method);
        // Null means an unknown method; an empty but non-null string means a method without
        // arguments.
        if (wanted.isNull()) {
            return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                         QStringLiteral("no method %1").arg(method));
        }
        // The exact match is what lets the branches below use in.at(0) and in.at(1) unchecked.
        // ShowNote called with a string gets "ShowNote takes (i), not (s)".
        if (signature != wanted) {
            return call.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                QStringLiteral("%1 takes (%2), not (%3)").arg(method, wanted, signature));
        }
        // Whatever is not excluded here counts as a command, so a new method is refused while busy
        // unless it is added to this list.
        const bool command = method != QLatin1String("ShowDesk") &&
                             method != QLatin1String("ListNotes") &&
                             method != QLatin1String("DataDirectory");
        try {
            if (command && waitingElsewhere()) throw ScriptCommands::busy();
            if (method == QLatin1String("PasteNew")) return call.createReply(commands_.pasteNew());
            if (method == QLatin1String("PasteByNumber")) {
                return call.createReply(commands_.pasteByNumber(in.at(0).toInt()));
            }
            if (method == QLatin1String("ShowNote")) {
                commands_.showNote(in.at(0).toInt());
                return call.createReply();
            }
            if (method == QLatin1String("ShowDesk")) {
                commands_.showDesk();
                return call.createReply();
            }
            if (method == QLatin1String("PeelAll")) {
                commands_.peelAll();
                return call.createReply();
            }
            if (method == QLatin1String("ListNotes")) return listNotes(call);
            if (method == QLatin1String("SendNote")) {
                std::string directory;
                // Caught here so that a directory code page 932 cannot hold is reported as
                // InvalidDirectory; the new exception goes to the outer handlers.
                try {
                    directory = cp932::fromUtf8(in.at(1).toString().toStdString());
                } catch (const EncodingError& e) {
                    throw ScriptError(ScriptError::Kind::InvalidDirectory, e.message());
                }
                return call.createReply(commands_.sendNote(in.at(0).toInt(), directory));
            }
            if (method == QLatin1String("Quit")) {
                commands_.quit();
                return call.createReply();
            }
            // Only DataDirectory gets this far, since argumentsOf has turned unknown names away. A
            // method added there needs its own branch above this line.
            return call.createReply(fromCp932(commands_.dataDirectory()));
        } catch (const ScriptError& e) {
            // A ScriptError has a kind and so its own bus name; other program errors share the
            // general Failed name.
            return call.createErrorReply(errorName(e.kind()), fromCp932(e.message()));
        } catch (const Error& e) {
            return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                         fromCp932(e.message()));
        }
    }

    QDBusMessage listNotes(const QDBusMessage& call) {
        QList<BusNoteLine> lines;
        for (const NoteListing& note : commands_.listNotes()) {
            lines.push_back({note.number, note.pasted, fromCp932(note.firstLine)});
        }
        // The list travels as one argument of type a(ibs), which works only because the
        // constructor registered the list type as well as its element.
        return call.createReply(QVariant::fromValue(lines));
    }

    // The signature a method takes; a null string for a method there is not.
    static QString argumentsOf(const QString& method) {
        if (method == QLatin1String("PasteByNumber") || method == QLatin1String("ShowNote")) {
            return QStringLiteral("i");
        }
        if (method == QLatin1String("SendNote")) return QStringLiteral("is");
        for (const char* none :
             {"PasteNew", "ShowDesk", "PeelAll", "ListNotes", "Quit", "DataDirectory"}) {
            // The literal is empty but not null, which keeps these methods apart from the unknown
            // ones below.
            if (method == QLatin1String(none)) return QStringLiteral("");
        }
        return {};
    }

    ScriptCommands& commands_;
};

DeskBus::DeskBus(ScriptCommands& commands, qt::QtSystem& system) : system_(system) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Leaving here keeps desk_ null, so registered() is false and the destructor has nothing to
    // undo.
    if (!bus.isConnected() || !bus.interface()) return;
    qDBusRegisterMetaType<BusNoteLine>();
    qDBusRegisterMetaType<QList<BusNoteLine>>();
    auto desk = std::make_unique<Desk>(commands);
    // The bus does not own the object: on failure the local pointer deletes it, on success desk_
    // keeps it. It is registered before the names, so whoever finds a name finds the object too.
    if (!bus.registerVirtualObject(qt::deskbus::objectPath(), desk.get())) return;
    desk_ = std::move(desk);
    // The longest-running copy keeps the plain name; the next one waits in the queue.
    bus.interface()->registerService(qt::deskbus::serviceName(),
                                     QDBusConnectionInterface::QueueService,
                                     QDBusConnectionInterface::DontAllowReplacement);
    nameDirectory(commands.dataDirectory());
    system_.DataDirectoryTaken = [this](const std::string& dir) { nameDirectory(dir); };
}

DeskBus::~DeskBus() {
    if (!desk_) return;
    // The callback captures this object and is cleared first, so a later directory change cannot
    // call into a destroyed DeskBus.
    system_.DataDirectoryTaken = nullptr;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(qt::deskbus::objectPath());
    if (!directoryName_.isEmpty()) bus.interface()->unregisterService(directoryName_);
    bus.interface()->unregisterService(qt::deskbus::serviceName());
}

void DeskBus::nameDirectory(const std::string& dataDirectoryCp932) {
    const QString name = qt::deskbus::directoryServiceName(dataDirectoryCp932);
    // An unchanged name is kept, since releasing it even briefly would let another copy take it.
    if (name == directoryName_) return;
    QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
    if (!directoryName_.isEmpty()) names->unregisterService(directoryName_);
    // Cleared before the request, so that after a refusal no name counts as held and a later call
    // for the same directory tries again.
    directoryName_.clear();
    // Not queued: one copy runs per data directory, and a name another copy holds (one
    // on a file system without locks) stays that copy's.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        names->registerService(name, QDBusConnectionInterface::DontQueueService,
                               QDBusConnectionInterface::DontAllowReplacement);
    // Only a name this connection really owns is recorded, as the destructor and the next change
    // release what is stored here.
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        directoryName_ = name;
    }
}

}  // namespace zelpa::app
