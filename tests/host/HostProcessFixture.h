#pragma once

#include "common/ScreenSaverSettings.h"
#include "platform/ProfileFile.h"
#include "tests/host/SaverScript.h"

#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <functional>

namespace orvia::test {

// The test's own connection to the host's private session bus.
inline const QString kHostTestBus = QStringLiteral("orvia-host-test");

// The real orvia-host with a session bus of its own, screen saving on after 2 seconds
// and a stand-in screen saver; the tests say which desktop it runs on.
class HostProcessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
            GTEST_SKIP() << "needs dbus-daemon";
        }
        ASSERT_NO_FATAL_FAILURE(startBus());
        ASSERT_TRUE(ScreenSaverSettings::SetScreenSaveActive(true));
        ASSERT_TRUE(ScreenSaverSettings::SetTimeOutSeconds(2));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ScreenSaverSettings::SystemIniPath()).path()));
        ASSERT_TRUE(ProfileFile::writeString(ScreenSaverSettings::SystemIniPath(), ScreenSaverSettings::kBootSection,
                                             ScreenSaverSettings::kProgramEntry, saver_.program()));
    }

    void TearDown() override {
        saver_.endRun();
        for (QProcess* process : {&host_, &bus_}) {
            process->terminate();
            process->waitForFinished(5000);
        }
        QDBusConnection::disconnectFromBus(kHostTestBus);
    }

    void startBus() {
        bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        ASSERT_TRUE(bus_.waitForReadyRead(10000));
        busAddress_ = QString::fromUtf8(bus_.readLine()).trimmed();
        ASSERT_TRUE(QDBusConnection::connectToBus(busAddress_, kHostTestBus).isConnected());
    }

    // `desktop` sets the variables that name the desktop the host runs on.
    void startHost(QProcess& host, const std::function<void(QProcessEnvironment&)>& desktop) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        desktop(environment);
        environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
        host.setProcessEnvironment(environment);
        host.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&host, &QProcess::readyRead, [this, &host] { log_ += host.readAll(); });
        host.start(ORVIA_PROGRAM_DIR "/orvia-host", QStringList());
        ASSERT_TRUE(host.waitForStarted());
    }

    bool idleTimeRead() {
        return WaitUntil([this] { return log_.contains("idle time from"); });
    }

    bool logged(const char* text) {
        return WaitUntil([this, text] { return log_.contains(text); }, 10000);
    }

    bool startsReach(int count, int timeoutMs = 10000) {
        return WaitUntil([this, count] { return saver_.starts().size() >= count; }, timeoutMs);
    }

    // Starting nothing is no event to wait for: longer than the time-out with some to spare.
    static void outlastTheTimeOut() { QTest::qWait(3000); }

    SaverScript saver_;
    QProcess bus_;
    QString busAddress_;
    QProcess host_;
    QByteArray log_;
};

}  // namespace orvia::test
