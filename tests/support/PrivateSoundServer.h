#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace orvia::test {

// A sound server of this test process only, with a null sink, so that playback needs
// no sound card. It lives in the process's private runtime folder (XDG_RUNTIME_DIR),
// where the players of this process find it.
class PrivateSoundServer {
public:
    static bool start() {
        return runQuietly(QStringLiteral("pulseaudio"),
                          {QStringLiteral("-n"), QStringLiteral("--daemonize=yes"),
                           QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--load=module-native-protocol-unix"),
                           QStringLiteral("--load=module-null-sink sink_name=orvia_null"),
                           QStringLiteral("--load=module-always-sink")}) &&
               runQuietly(QStringLiteral("pactl"), {QStringLiteral("info")});
    }
    static void stop() { runQuietly(QStringLiteral("pactl"), {QStringLiteral("exit")}); }

private:
    static bool runQuietly(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
};

// The private sound server for one test, stopped again however the test ends.
struct ScopedSoundServer {
    ScopedSoundServer() : started(PrivateSoundServer::start()) {}
    ~ScopedSoundServer() {
        if (started) {
            PrivateSoundServer::stop();
        }
    }
    ScopedSoundServer(const ScopedSoundServer&) = delete;
    ScopedSoundServer& operator=(const ScopedSoundServer&) = delete;
    const bool started;
};

// The default sink's mute as pactl reads it: "yes", "no", or empty when pactl failed.
inline QString pactlMute() {
    QProcess pactl;
    pactl.start("pactl", {"get-sink-mute", "@DEFAULT_SINK@"});
    if (!pactl.waitForFinished(30000) || pactl.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed().section(u' ', -1);
}

inline bool pactlSetMute(bool mute) {
    return QProcess::execute("pactl", {"set-sink-mute", "@DEFAULT_SINK@", mute ? "1" : "0"}) == 0;
}

inline bool pulseaudioInstalled() {
    return !QStandardPaths::findExecutable("pulseaudio").isEmpty() &&
           !QStandardPaths::findExecutable("pactl").isEmpty();
}

}  // namespace orvia::test
