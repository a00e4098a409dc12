/*
 * Finds out over the session D-Bus whether something on the desktop holds off idleness or the
 * screen saver, and can itself offer the freedesktop ScreenSaver service so that players' inhibit
 * calls reach this program. A DesktopInhibitorQuery pairs a prepared method call with a
 * description, and inhibitedBy returns that description when the service answers true.
 * ScreenSaverInhibitService keeps one holder per cookie handed out by Inhibit. It drops all
 * holders of a bus name once that name leaves the bus, and reports the first holder it still
 * keeps.
 */
#include "platform/SessionInhibitors.h"

#include "platform/PlatformLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace orvia {

namespace {

// A desktop service that hangs must not hold the host up for D-Bus's default 25 seconds.
constexpr int kAnswerTimeoutMs = 1000;

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
// Players call either path.
const QStringList kScreenSaverPaths = {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")};

}  // namespace

DesktopInhibitorQuery::DesktopInhibitorQuery(QDBusMessage question, QString description)
    : question_(std::move(question)), description_(std::move(description)) {}

DesktopInhibitorQuery DesktopInhibitorQuery::GnomeSession() {
    constexpr uint kInhibitIdle = 8;
    const QString service = QStringLiteral("org.gnome.SessionManager");
    return {QDBusMessage::createMethodCall(service, QStringLiteral("/org/gnome/SessionManager"), service,
                                           QStringLiteral("IsInhibited"))
                << kInhibitIdle,
            QStringLiteral("a program holds an idle inhibitor of the session")};
}

DesktopInhibitorQuery DesktopInhibitorQuery::KdePowerManagement() {
    constexpr uint kChangeScreenSettings = 4;
    return {QDBusMessage::createMethodCall(QStringLiteral("org.kde.Solid.PowerManagement"),
                                           QStringLiteral("/org/kde/Solid/PowerManagement/PolicyAgent"),
                                           QStringLiteral("org.kde.Solid.PowerManagement.PolicyAgent"),
                                           QStringLiteral("HasInhibition"))
                << kChangeScreenSettings,
            QStringLiteral("a program holds an inhibitor of KDE's power management")};
}

DesktopInhibitorQuery DesktopInhibitorQuery::PowerManagement() {
    return {QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.PowerManagement"),
                                           QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
                                           QStringLiteral("org.freedesktop.PowerManagement.Inhibit"),
                                           QStringLiteral("HasInhibit")),
            QStringLiteral("a program holds an inhibitor of the desktop's power management")};
}

DesktopInhibitorQuery DesktopInhibitorQuery::DesktopScreenSaver() {
    // Only the first path is asked, though the service below answers on both.
    return {QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPaths.first(), kScreenSaverService,
                                           QStringLiteral("GetActive")),
            QStringLiteral("the desktop's own screen saver shows")};
}

QString DesktopInhibitorQuery::inhibitedBy() {
    // This blocks the caller for at most kAnswerTimeoutMs. A timeout, an absent service or a reply
    // that is not a boolean leaves the reply invalid, which counts as no inhibitor.
    const QDBusReply<bool> reply = QDBusConnection::sessionBus().call(question_, QDBus::Block, kAnswerTimeoutMs);
    return reply.isValid() && reply.value() ? description_ : QString();
}

std::unique_ptr<ScreenSaverInhibitService> ScreenSaverInhibitService::Register() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return nullptr;
    }
    // The objects are registered before the name is claimed, so a call sent as soon as the name
    // appears already finds both paths.
    std::unique_ptr<ScreenSaverInhibitService> service(new ScreenSaverInhibitService());
    for (const QString& path : kScreenSaverPaths) {
        bus.registerObject(path, service.get(), QDBusConnection::ExportAllSlots);
    }
    // When another program owns the name, returning nullptr destroys the service, and its
    // destructor unregisters the paths registered above.
    if (!bus.registerService(kScreenSaverService)) {
        qCInfo(lcUserIdle) << "another program offers" << kScreenSaverService;
        return nullptr;
    }
    qCInfo(lcUserIdle) << "offering" << kScreenSaverService << "for the players' inhibitors";
    return service;
}

// The watcher is a child of this object, so it is deleted with it.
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
    // A direct call, not made over D-Bus, has no bus name, so its holder is never watched and
    // stays until UnInhibit is called with its cookie.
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
    // Only this cookie's holder goes. The bus name stays watched until it leaves the bus.
    holders_.remove(cookie);
}

bool ScreenSaverInhibitService::GetActive() {
    // Players asking this service are always told that the screen saver is not showing.
    return false;
}

void ScreenSaverInhibitService::ownerLeft(const QString& busName) {
    for (auto holder = holders_.begin(); holder != holders_.end();) {
        // erase returns the following holder, so the loop advances without skipping one after a
        // removal.
        holder = holder->busName == busName ? holders_.erase(holder) : std::next(holder);
    }
    // All of this name's holders are gone now. If the name comes back and calls Inhibit again,
    // Inhibit watches it anew.
    watcher_->removeWatchedService(busName);
}

}  // namespace orvia
