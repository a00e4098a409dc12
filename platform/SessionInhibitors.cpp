#include "platform/SessionInhibitors.h"

#include "platform/PlatformLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace orvia {

namespace {

const QString kSessionManager = QStringLiteral("org.gnome.SessionManager");
constexpr uint kInhibitIdle = 8;

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
// Players call either path.
const QStringList kScreenSaverPaths = {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")};

}  // namespace

QString GnomeSessionInhibitor::inhibitedBy() {
    const QDBusReply<bool> reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(kSessionManager, QStringLiteral("/org/gnome/SessionManager"), kSessionManager,
                                       QStringLiteral("IsInhibited"))
        << kInhibitIdle);
    return reply.isValid() && reply.value() ? QStringLiteral("a program holds an idle inhibitor of the session")
                                            : QString();
}

std::unique_ptr<ScreenSaverInhibitService> ScreenSaverInhibitService::Register() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return nullptr;
    }
    std::unique_ptr<ScreenSaverInhibitService> service(new ScreenSaverInhibitService());
    for (const QString& path : kScreenSaverPaths) {
        bus.registerObject(path, service.get(), QDBusConnection::ExportAllSlots);
    }
    if (!bus.registerService(kScreenSaverService)) {
        qCInfo(lcUserIdle) << "another program offers" << kScreenSaverService;
        return nullptr;
    }
    qCInfo(lcUserIdle) << "offering" << kScreenSaverService << "for the players' inhibitors";
    return service;
}

ScreenSaverInhibitService::ScreenSaverInhibitService() : watcher_(new QDBusServiceWatcher(this)) {
    watcher_->setConnection(QDBusConnection::sessionBus());
    watcher_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &ScreenSaverInhibitService::ownerLeft);
}

ScreenSaverInhibitService::~ScreenSaverInhibitService() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const QString& path : kScreenSaverPaths) {
        bus.unregisterObject(path);
    }
    bus.unregisterService(kScreenSaverService);
}

QString ScreenSaverInhibitService::inhibitedBy() {
    return holders_.isEmpty() ? QString() : holders_.first().description;
}

uint ScreenSaverInhibitService::Inhibit(const QString& applicationName, const QString& reason) {
    const QString busName = calledFromDBus() ? message().service() : QString();
    const uint cookie = nextCookie_++;
    holders_.insert(cookie,
                    {busName, QStringLiteral("%1 inhibits the screen saver (%2)").arg(applicationName, reason)});
    if (!busName.isEmpty()) {
        watcher_->addWatchedService(busName);
    }
    qCInfo(lcUserIdle) << applicationName << "inhibits the screen saver:" << reason;
    return cookie;
}

void ScreenSaverInhibitService::UnInhibit(uint cookie) {
    holders_.remove(cookie);
}

bool ScreenSaverInhibitService::GetActive() {
    return false;
}

void ScreenSaverInhibitService::ownerLeft(const QString& busName) {
    for (auto holder = holders_.begin(); holder != holders_.end();) {
        holder = holder->busName == busName ? holders_.erase(holder) : std::next(holder);
    }
    watcher_->removeWatchedService(busName);
}

}  // namespace orvia
