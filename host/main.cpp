// orvia-host: starts the default screen saver when the desktop has been idle long enough.
#include "common/ScreenSaverSettings.h"
#include "host/HostLog.h"
#include "host/ScreenSaverHost.h"
#include "platform/InstanceLock.h"
#include "platform/MutterIdleTime.h"
#include "platform/SessionInhibitors.h"
#include "platform/WaylandIdleTime.h"
#include "platform/X11IdleDesktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

using namespace orvia;

// On Wayland the X server sees only the input of X programs, so its idle time would be
// wrong there; only the desktop's own idle interface counts.
bool waylandDesktop() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
}

SaverSchedule::Settings currentSettings() {
    return {ScreenSaverSettings::IsScreenSaveActive(), ScreenSaverSettings::DefaultScreenSaver(),
            ScreenSaverSettings::TimeOutSeconds()};
}

}  // namespace

int main(int argc, char** argv) {
    const InstanceLock instance(QStringLiteral("Orvia Host Semaphore"));
    if (!instance.held()) {
        return instance.exitCodeWithoutLock();
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvia"));

    QElapsedTimer clock;
    clock.start();
    const auto now = [&clock] { return clock.elapsed(); };

    const std::unique_ptr<X11IdleDesktop> x11 = waylandDesktop() ? nullptr : X11IdleDesktop::Open();
    const std::unique_ptr<MutterIdleTime> mutter = x11 ? nullptr : MutterIdleTime::Open();
    const std::unique_ptr<WaylandIdleTime> wayland = x11 || mutter ? nullptr : WaylandIdleTime::Open(now);
    IdleTimeSource* idleTime = x11      ? static_cast<IdleTimeSource*>(x11.get())
                               : mutter ? static_cast<IdleTimeSource*>(mutter.get())
                                        : wayland.get();
    if (idleTime == nullptr) {
        qCWarning(lcHost) << "this desktop tells no idle time (no X server with the screen-saver extension, no GNOME "
                             "idle monitor, no Wayland idle notifications); the screen saver is never started";
        return 0;
    }
    qCInfo(lcHost) << "idle time from" << idleTime->name();

    DesktopInhibitorQuery sessionInhibitors = DesktopInhibitorQuery::GnomeSession();
    DesktopInhibitorQuery kdeInhibitors = DesktopInhibitorQuery::KdePowerManagement();
    DesktopInhibitorQuery powerInhibitors = DesktopInhibitorQuery::PowerManagement();
    DesktopInhibitorQuery desktopScreenSaver = DesktopInhibitorQuery::DesktopScreenSaver();
    const std::unique_ptr<ScreenSaverInhibitService> inhibitService = ScreenSaverInhibitService::Register();
    std::vector<IdleInhibitor*> inhibitors{&sessionInhibitors, &kdeInhibitors, &powerInhibitors};
    if (x11) {
        inhibitors.push_back(x11.get());
    }
    // A desktop that offers the players' service keeps their inhibitors itself and hands
    // them on to one of the lists above; there the host also waits while the desktop's own
    // screen saver shows. Where nobody offers it, the host keeps the inhibitors.
    inhibitors.push_back(inhibitService ? static_cast<IdleInhibitor*>(inhibitService.get()) : &desktopScreenSaver);

    ScreenSaverHost host(*idleTime, std::move(inhibitors), now, &currentSettings);
    QObject::connect(&host, &ScreenSaverHost::desktopGone, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    host.start();
    return QCoreApplication::exec();
}
