#include "platform/qt/QtDeskBus.h"

#include <cstdlib>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>

#include "platform/Error.h"
#include "platform/files/Files.h"

namespace zelpa::qt::deskbus {
namespace {

// A copy that does not answer this soon is taken as not answering (its start-up or a
// long save holds it up): the second start then says the directory is in use.
constexpr int kAnswerMilliseconds = 5000;
constexpr qsizetype kNameDigits = 16;

}  // namespace

QString serviceName() {
    return QStringLiteral("org.zelpa.Zelpa");
}

QString directoryServiceName(const std::string& dataDirectoryCp932) {
    std::string path = dataDirectoryCp932;
    try {
        path = files::nativePath(dataDirectoryCp932);
    } catch (const Error&) {
        // Not a name of the file system: no copy can be running there.
    }
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(path), QCryptographicHash::Sha256);
    return serviceName() + QStringLiteral(".Directory_") +
           QString::fromLatin1(digest.toHex().left(kNameDigits));
}

QString objectPath() {
    return QStringLiteral("/org/zelpa/Desk");
}

QString interfaceName() {
    return QStringLiteral("org.zelpa.Desk1");
}

bool showDeskOf(const std::string& dataDirectoryCp932) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(directoryServiceName(dataDirectoryCp932), objectPath(),
                                       interfaceName(), QStringLiteral("ShowDesk"));
    call.setAutoStartService(false);
    return bus.call(call, QDBus::Block, kAnswerMilliseconds).type() == QDBusMessage::ReplyMessage;
}

}  // namespace zelpa::qt::deskbus
