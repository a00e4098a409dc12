#pragma once

#include "host/SaverSchedule.h"

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class IdleInhibitor;
class IdleTimeSource;

// Starts the default screen saver with "/s" when the schedule says so, and waits for that
// run to end before it counts idle time again. The settings are read afresh at every look.
class ScreenSaverHost final : public QObject {
    Q_OBJECT
public:
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;
    using SettingsReader = std::function<SaverSchedule::Settings()>;

    ScreenSaverHost(IdleTimeSource& idleTime, std::vector<IdleInhibitor*> inhibitors, Clock clock,
                    SettingsReader readSettings, QObject* parent = nullptr);
    ~ScreenSaverHost() override;

    // Takes the first look at once.
    void start();

signals:
    // The desktop's session is over: there is nothing left to watch.
    void desktopGone();

private:
    void check();
    void startRun(const QString& program);
    void runFinished();
    QString inhibitedBy() const;
    void logWaitReason(const QString& reason);

    IdleTimeSource& idleTime_;
    std::vector<IdleInhibitor*> inhibitors_;
    Clock clock_;
    SettingsReader readSettings_;
    SaverSchedule schedule_;
    QTimer timer_;
    std::unique_ptr<QProcess> run_;
    QString loggedWaitReason_;
};

}  // namespace orvia
