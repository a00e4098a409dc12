#include "platform/LinuxDesktopCommandRunner.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <memory>

namespace orvia {
namespace {

TEST(LinuxDesktopCommandRunner, EachArgumentReachesTheProgramWhole) {
    const QStringList arguments{"a b", "-x", "--set=1", "it's \"q\"", "back\\slash", "new\nline", "caf\u00e9", ""};
    const CommandResult result = LinuxDesktopCommandRunner().runProgram("printf", QStringList{"%s\\0"} + arguments);

    ASSERT_TRUE(result.succeeded) << result.error.toStdString();
    EXPECT_EQ(result.output, (arguments.join(QChar(0)) + QChar(0)).toUtf8());
}

TEST(LinuxDesktopCommandRunner, AFailureSaysWhy) {
    LinuxDesktopCommandRunner runner;
    const CommandResult complained = runner.runProgram("sh", {"-c", "echo 'No such schema' >&2; exit 1"});
    EXPECT_FALSE(complained.succeeded);
    EXPECT_EQ(complained.error, "No such schema");

    const CommandResult silent = runner.runProgram("sh", {"-c", "exit 3"});
    EXPECT_FALSE(silent.succeeded);
    EXPECT_EQ(silent.error, "sh ended with exit code 3");

    const CommandResult missing = runner.runProgram("orvia-no-such-program", {});
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.error, "orvia-no-such-program could not be started");
}

// The Plasma shell's scripting object as it appears on the bus: it keeps the scripts it is
// given and raises an error for a script holding "throw". It runs in its own thread, so
// that it answers while the runner waits for the reply.
class FakePlasmaShell : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")

public:
    QStringList scripts() const {
        const QMutexLocker lock(&mutex_);
        return scripts_;
    }

public slots:
    void evaluateScript(const QString& script) {
        const QMutexLocker lock(&mutex_);
        scripts_.append(script);
        if (script.contains("throw")) {
            sendErrorReply(QDBusError::Failed, "Error: widgets are locked");
        }
    }

private:
    mutable QMutex mutex_;
    QStringList scripts_;
};

// A session bus of the test's own: a dbus-daemon listening in the private home.
class PrivateSessionBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        const QString address = "unix:path=" + test::freshFolder("bus") + "/socket";
        daemon_.start("dbus-daemon",
                      {"--session", "--nofork", "--nopidfile", "--print-address", "--address=" + address});
        ASSERT_TRUE(daemon_.waitForReadyRead(30000)) << "dbus-daemon did not start";
        const QDBusConnection service = QDBusConnection::connectToBus(address, kServiceConnection);
        ASSERT_TRUE(QDBusConnection::connectToBus(address, kClientConnection).isConnected());
        ASSERT_TRUE(service.isConnected());
        shell_ = std::make_unique<FakePlasmaShell>();
        shell_->moveToThread(&shellThread_);
        shellThread_.start();
    }

    void TearDown() override {
        QDBusConnection::disconnectFromBus(kServiceConnection);
        QDBusConnection::disconnectFromBus(kClientConnection);
        shellThread_.quit();
        shellThread_.wait();
        daemon_.kill();
        daemon_.waitForFinished();
    }

    void offerShell() {
        QDBusConnection service(kServiceConnection);
        ASSERT_TRUE(service.registerObject("/PlasmaShell", shell_.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService("org.kde.plasmashell"));
    }

    static constexpr const char* kServiceConnection = "orvia-test-plasma-shell";
    static constexpr const char* kClientConnection = "orvia-test-client";
    QProcess daemon_;
    QThread shellThread_;
    std::unique_ptr<FakePlasmaShell> shell_;
};

TEST_F(PrivateSessionBus, TheScriptReachesThePlasmaShell) {
    offerShell();
    const QString script = "var image = \"file:///a%20b.bmp\";\nprint(image);";

    const CommandResult result = LinuxDesktopCommandRunner(kClientConnection).evaluatePlasmaScript(script);

    EXPECT_TRUE(result.succeeded) << result.error.toStdString();
    EXPECT_EQ(shell_->scripts(), QStringList{script});
}

TEST_F(PrivateSessionBus, AScriptErrorComesBackAsTheFailure) {
    offerShell();
    const CommandResult result = LinuxDesktopCommandRunner(kClientConnection).evaluatePlasmaScript("throw 1;");
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.error, "Error: widgets are locked");
}

TEST_F(PrivateSessionBus, WithoutAPlasmaShellTheCallFails) {
    const CommandResult result = LinuxDesktopCommandRunner(kClientConnection).evaluatePlasmaScript("print(1);");
    EXPECT_FALSE(result.succeeded);
    EXPECT_FALSE(result.error.isEmpty());
}

}  // namespace
}  // namespace orvia

#include "LinuxDesktopCommandRunnerTest.moc"
