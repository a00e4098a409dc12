#pragma once

#include "platform/IdleInhibitor.h"

#include <QDBusContext>
#include <QMap>
#include <QObject>
#include <memory>

class QDBusServiceWatcher;

namespace orvia {

// GNOME's session manager, which keeps the inhibitors of every program that asked it to
// keep the session from going idle (org.gnome.SessionManager.IsInhibited with the idle flag).
// Where no session manager answers, nothing is inhibited through it.
class GnomeSessionInhibitor final : public IdleInhibitor {
public:
    QString inhibitedBy() override;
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
