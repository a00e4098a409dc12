#pragma once

#include "platform/IdleInhibitor.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QMap>
#include <QObject>
#include <memory>

class QDBusServiceWatcher;

namespace orvia {

// An inhibitor list that the desktop keeps, asked over the session bus whether a program
// holds an inhibitor now. Where no desktop service answers, nothing is inhibited through it.
// A desktop that owns org.freedesktop.ScreenSaver keeps the players' requests there but
// offers no way to read them; it hands them on to one of these lists.
class DesktopInhibitorQuery final : public IdleInhibitor {
public:
    // GNOME's session manager: org.gnome.SessionManager.IsInhibited with the idle flag.
    static DesktopInhibitorQuery GnomeSession();
    // KDE Plasma's power management, where its screen locker takes the players' requests:
    // PolicyAgent.HasInhibition for the screen's settings.
    static DesktopInhibitorQuery KdePowerManagement();
    // The freedesktop power-management service (XFCE's power manager, LXQt's and others):
    // org.freedesktop.PowerManagement.Inhibit.HasInhibit.
    static DesktopInhibitorQuery PowerManagement();
    // The desktop's own screen saver, showing now (org.freedesktop.ScreenSaver.GetActive):
    // this one is asked only where another program than the host owns that service.
    static DesktopInhibitorQuery DesktopScreenSaver();

    QString inhibitedBy() override;

private:
    DesktopInhibitorQuery(QDBusMessage question, QString description);

    QDBusMessage question_;
    QString description_;
};

// The freedesktop screen-saver service (org.freedesktop.ScreenSaver) that video players
// and presentation programs ask to keep the screen saver away. A desktop with a screen
// saver of its own offers it and keeps the inhibitors itself; on a desktop without one,
// the players' requests would be lost, so this host offers the service instead: an
// inhibitor holds until its owner gives its cookie back or leaves the bus.
class ScreenSaverInhibitService final : public QObject, public IdleInhibitor, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Nothing when the session bus cannot be had or another program owns the service.
    static std::unique_ptr<ScreenSaverInhibitService> Register();
    ~ScreenSaverInhibitService() override;

    QString inhibitedBy() override;

public slots:
    uint Inhibit(const QString& applicationName, const QString& reason);
    void UnInhibit(uint cookie);
    // Whether a screen saver is showing: never one of this service's own.
    bool GetActive();

private:
    struct Holder {
        QString busName;
        QString description;
    };

    ScreenSaverInhibitService();
    void ownerLeft(const QString& busName);

    QDBusServiceWatcher* watcher_;
    QMap<uint, Holder> holders_;
    uint nextCookie_ = 1;
};

}  // namespace orvia
