#include "platform/MutterIdleTime.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace orvia {

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

}  // namespace

std::unique_ptr<MutterIdleTime> MutterIdleTime::Open() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kService).value()) {
        return nullptr;
    }
    return std::unique_ptr<MutterIdleTime>(new MutterIdleTime());
}

QString MutterIdleTime::name() const {
    return QStringLiteral("GNOME's idle monitor");
}

std::optional<qint64> MutterIdleTime::idleMilliseconds() {
    const QDBusReply<qulonglong> reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetIdletime")));
    if (!reply.isValid()) {
        return std::nullopt;
    }
    return static_cast<qint64>(reply.value());
}

bool MutterIdleTime::connected() const {
    return QDBusConnection::sessionBus().isConnected();
}

}  // namespace orvia
