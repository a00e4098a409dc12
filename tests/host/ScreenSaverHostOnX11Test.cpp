#include "common/ScreenSaverSettings.h"
#include "platform/ProfileFile.h"
#include "tests/host/HostProcessFixture.h"

#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <ostream>

namespace orvia {
namespace {

// The real orvia-host on the tests' X display, with a session bus of its own and a
// stand-in screen saver, moved by the X server's own input (xdotool).
class ScreenSaverHostOnX11 : public test::HostProcessFixture {
protected:
    void SetUp() override {
        // Skipped before the base SetUp runs, so no bus is started and no settings are written.
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty()) {
            GTEST_SKIP() << "needs an X display and xdotool";
        }
        HostProcessFixture::SetUp();
    }

    // `display` replaces the tests' X display.
    void startHost(QProcess& host, const QString& display = {}) {
        // Removing WAYLAND_DISPLAY leaves DISPLAY as the only desktop the host's environment
        // names. An empty `display` keeps the tests' own.
        ASSERT_NO_FATAL_FAILURE(HostProcessFixture::startHost(host, [&display](QProcessEnvironment& environment) {
            if (!display.isEmpty()) {
                environment.insert("DISPLAY", display);
            }
            environment.remove("WAYLAND_DISPLAY");
        }));
    }

    // Waits until the host logs where it reads idle time from, so later timings start from a host
    // that is already counting.
    void startHost(const QString& display = {}) {
        ASSERT_NO_FATAL_FAILURE(startHost(host_, display));
        ASSERT_TRUE(idleTimeRead()) << log_.constData();
    }

    // The first entry is the program and the rest are its arguments. A failed assertion here ends
    // only this helper, not the calling test.
    static void run(const QStringList& command) {
        QProcess tool;
        tool.start(command.first(), command.mid(1));
        ASSERT_TRUE(tool.waitForFinished(10000));
    }

    // Input the X server counts, ending the user's idle time.
    static void touch() { run({"xdotool", "mousemove_relative", "--", "3", "0"}); }
};

TEST_F(ScreenSaverHostOnX11, StartsTheSaverAfterTheIdleTimeAndAgainOnlyAfterTheRunEnds) {
    // The first touch at 0 s and the second at 1.5 s fall within one 2 s time-out, so a start must
    // count from the second move.
    ASSERT_NO_FATAL_FAILURE(startHost());
    // The pointer keeps moving past the time-out: the saver waits for the last move.
    touch();
    QTest::qWait(1500);
    touch();
    QElapsedTimer sinceLastInput;
    sinceLastInput.start();
    ASSERT_TRUE(startsReach(1)) << log_.constData();
    // 2000 ms minus 200 ms of slack for timer and polling jitter. The upper bound of 3500 ms
    // allows for the host's check interval and the script's own start-up.
    EXPECT_GE(sinceLastInput.elapsed(), 1800);
    EXPECT_LE(sinceLastInput.elapsed(), 3500);
    EXPECT_EQ(saver_.starts(), QStringList{"/s"});

    // The host must not start a second run while the first script is still waiting for its "end"
    // file.
    outlastTheTimeOut();
    EXPECT_EQ(saver_.starts().size(), 1) << "no second start while the run lasts";

    saver_.endRun();
    // Waiting for the log makes sure the host has seen the run end before the input. The next
    // count then starts from this touch and not from the run's end.
    ASSERT_TRUE(logged("run ended"));
    touch();
    sinceLastInput.restart();
    ASSERT_TRUE(startsReach(2)) << log_.constData();
    EXPECT_GE(sinceLastInput.elapsed(), 1800);
    EXPECT_LE(sinceLastInput.elapsed(), 3500);
}

TEST_F(ScreenSaverHostOnX11, StartsNothingWhileAPlayerHoldsAnInhibitor) {
    ASSERT_NO_FATAL_FAILURE(startHost());
    // Inhibit calls only make sense once the host owns the service name on the private bus.
    ASSERT_TRUE(logged("offering \"org.freedesktop.ScreenSaver\""));
    QDBusConnection bus(test::kHostTestBus);
    // The cookie is the handle that UnInhibit later needs. The log line the host writes joins the
    // application name and the reason given here.
    const QDBusReply<uint> cookie =
        bus.call(QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                                "org.freedesktop.ScreenSaver", "Inhibit")
                 << QStringLiteral("test player") << QStringLiteral("a video plays"));
    ASSERT_TRUE(cookie.isValid()) << cookie.error().message().toStdString();

    ASSERT_TRUE(logged("waits: \"test player inhibits the screen saver (a video plays)\"")) << log_.constData();
    outlastTheTimeOut();
    EXPECT_TRUE(saver_.starts().isEmpty());

    // The release goes to /ScreenSaver, while the hold went to /org/freedesktop/ScreenSaver. The
    // host is expected to answer on both paths.
    bus.call(QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/ScreenSaver",
                                            "org.freedesktop.ScreenSaver", "UnInhibit")
             << cookie.value());
    EXPECT_TRUE(startsReach(1)) << log_.constData();
}

TEST_F(ScreenSaverHostOnX11, AnInhibitorEndsWithThePlayerThatHeldIt) {
    ASSERT_NO_FATAL_FAILURE(startHost());
    ASSERT_TRUE(logged("offering \"org.freedesktop.ScreenSaver\""));
    const QString player = QStringLiteral("orvia-host-test-player");
    {
        // A connection of its own gives the player a bus name separate from the test's. Leaving
        // this block destroys only the handle; the connection stays open until disconnectFromBus.
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress_, player);
        bus.call(QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/ScreenSaver",
                                                "org.freedesktop.ScreenSaver", "Inhibit")
                 << QStringLiteral("test player") << QStringLiteral("a video plays"));
    }
    // Waiting for the log makes sure the inhibitor is registered before its owner leaves the bus.
    ASSERT_TRUE(logged("waits: \"test player")) << log_.constData();
    // Dropping the player's connection must be enough for the host to forget its inhibitor, since
    // no UnInhibit is ever sent.
    QDBusConnection::disconnectFromBus(player);
    EXPECT_TRUE(startsReach(1)) << log_.constData();
}

TEST_F(ScreenSaverHostOnX11, StartsNothingWhileScreenSavingIsOff) {
    // The setting is switched off before the host starts. Switching it back on at 422 checks that
    // the host reads it again while it waits.
    ASSERT_TRUE(ScreenSaverSettings::SetScreenSaveActive(false));
    ASSERT_NO_FATAL_FAILURE(startHost());
    ASSERT_TRUE(logged("waits: \"screen saving is off\""));
    outlastTheTimeOut();
    EXPECT_TRUE(saver_.starts().isEmpty());

    ASSERT_TRUE(ScreenSaverSettings::SetScreenSaveActive(true));
    EXPECT_TRUE(startsReach(1)) << log_.constData();
}

// An X server whose own screen saver is off ("xset s off" on a desktop; this X server is
// started that way, as the tests' Xvfb does not take the change from xset), and the host
// ends with that server.
TEST_F(ScreenSaverHostOnX11, StartsNothingWhileTheXServersScreenSaverIsSwitchedOff) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
        GTEST_SKIP() << "needs Xvfb for an X server of the test's own";
    }
    QProcess server;
    // With -displayfd 1, Xvfb writes the number of the display it picked to its standard output.
    // "-s 0" starts it with its screen saver switched off, and -nolisten tcp keeps it local.
    server.start("Xvfb", {"-displayfd", "1", "-s", "0", "-nolisten", "tcp", "-screen", "0", "320x240x24"});
    ASSERT_TRUE(server.waitForReadyRead(10000));
    // Xvfb prints only the number, so the display name needs the leading colon, e.g. "1" becomes
    // ":1".
    const QString display = u':' + QString::fromUtf8(server.readLine()).trimmed();
    ASSERT_NO_FATAL_FAILURE(startHost(display));
    ASSERT_TRUE(logged("waits: \"the X server's screen saver is switched off\"")) << log_.constData();
    outlastTheTimeOut();
    EXPECT_TRUE(saver_.starts().isEmpty());

    server.terminate();
    ASSERT_TRUE(server.waitForFinished(10000));
    EXPECT_TRUE(host_.waitForFinished(5000)) << "the host ends with its X server";
}

// A game or a video player that suspends the X server's screen saver leaves no trace in the
// extension's state or idle time; the host still waits, and names the program.
TEST_F(ScreenSaverHostOnX11, StartsNothingWhileAProgramSuspendsTheXServersScreenSaver) {
    QProcess game;
    // SAVER_SUSPENDER is the helper program's path, given by the build. The helper prints
    // "suspended" only after the X server accepted the request, so the host cannot start before
    // the suspension exists.
    game.start(SAVER_SUSPENDER, QStringList());
    ASSERT_TRUE(game.waitForReadyRead(10000)) << game.readAllStandardError().constData();
    ASSERT_EQ(game.readLine().trimmed(), "suspended");

    ASSERT_NO_FATAL_FAILURE(startHost());
    // The reason names the suspending program together with its process id, which the host must
    // find on its own.
    const QByteArray reason =
        QStringLiteral("waits: \"saver_suspender (process %1) suspends the X server's screen saver\"")
            .arg(game.processId())
            .toUtf8();
    ASSERT_TRUE(logged(reason.constData())) << log_.constData();
    outlastTheTimeOut();
    EXPECT_TRUE(saver_.starts().isEmpty());

    // Closing the helper's standard input ends its read loop. The helper then disconnects, which
    // lifts the suspension.
    game.closeWriteChannel();
    ASSERT_TRUE(game.waitForFinished(10000));
    EXPECT_TRUE(startsReach(1)) << log_.constData();
}

TEST_F(ScreenSaverHostOnX11, StartsNothingWhileAFullScreenWindowHasTheFocus) {
    if (QStandardPaths::findExecutable("xprop").isEmpty() || QStandardPaths::findExecutable("xmessage").isEmpty()) {
        GTEST_SKIP() << "needs xprop and xmessage";
    }
    QProcess presentation;
    // xmessage gives a real X window that the test can mark as full-screen without a window
    // manager.
    presentation.start("xmessage", {"-title", "orvia-presentation", "A presentation"});
    ASSERT_TRUE(presentation.waitForStarted());
    QProcess search;
    // --sync makes xdotool wait until a window with exactly this title exists. It prints matching
    // window ids one per line, and the first is used.
    search.start("xdotool", {"search", "--sync", "--name", "^orvia-presentation$"});
    ASSERT_TRUE(search.waitForFinished(10000));
    const QString window = QString::fromUtf8(search.readAllStandardOutput()).split(u'\n').first().trimmed();
    ASSERT_FALSE(window.isEmpty());
    // What a window manager publishes for a full-screen window with the focus.
    run({"xprop", "-id", window, "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"});
    // 32a stores the state as a list of atoms, and 32x stores the active window as a window id,
    // the formats a window manager uses for these properties.
    run({"xprop", "-root", "-f", "_NET_ACTIVE_WINDOW", "32x", "-set", "_NET_ACTIVE_WINDOW", window});

    ASSERT_NO_FATAL_FAILURE(startHost());
    ASSERT_TRUE(logged("waits: \"a full-screen window has the focus\"")) << log_.constData();
    // No outlastTheTimeOut here: the host's log line already shows it is waiting because of the
    // window.
    EXPECT_TRUE(saver_.starts().isEmpty());

    // Without an active window on the root, the full-screen window no longer has the focus, so the
    // reason lapses.
    run({"xprop", "-root", "-remove", "_NET_ACTIVE_WINDOW"});
    EXPECT_TRUE(startsReach(1)) << log_.constData();
    presentation.terminate();
    presentation.waitForFinished(5000);
}

// A desktop service that keeps the players' inhibitors and answers one yes/no question
// about them, as the test sets it; a question with other arguments gets an error.
struct DesktopService {
    // Name of the case, used in the test names and in PrintTo.
    const char* desktop;
    QString service;
    QString path;
    QString method;
    QVariantList arguments;
    const char* reason;
};

// The desktop's name stands for the case, so that CTest's names of the cases stay the same
// from build to build.
void PrintTo(const DesktopService& service, std::ostream* out) {
    *out << service.desktop;
}

// Answers calls at one object path on the test's own connection, so any bus name that connection
// owns reaches it.
class DesktopServiceStandIn final : public QDBusVirtualObject {
public:
    explicit DesktopServiceStandIn(const DesktopService& service) : service_(service) {}
    void setHeld(bool held) { held_ = held; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Other members are left unhandled.
        if (message.member() != service_.method) {
            return false;
        }
        connection.send(
            message.arguments() == service_.arguments
                ? message.createReply(held_)
                : message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("unexpected arguments")));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    DesktopService service_;
    bool held_ = false;
};

// Runs the X11 host fixture once for each DesktopService below.
class DesktopInhibitorsOnX11 : public ScreenSaverHostOnX11, public ::testing::WithParamInterface<DesktopService> {};

// The desktop owns org.freedesktop.ScreenSaver (KDE Plasma, XFCE...), so the host does not
// keep the players' inhibitors itself; it asks the desktop's own lists instead.
TEST_P(DesktopInhibitorsOnX11, StartsNothingWhileTheDesktopHoldsAnInhibitor) {
    QDBusConnection bus(test::kHostTestBus);
    // Taking org.freedesktop.ScreenSaver before the host starts makes the host find it owned
    // ("another program offers"). The host must then ask the desktop instead of keeping inhibitors
    // itself.
    ASSERT_TRUE(bus.registerService("org.freedesktop.ScreenSaver"));
    DesktopServiceStandIn desktop(GetParam());
    desktop.setHeld(true);
    ASSERT_TRUE(bus.registerVirtualObject(GetParam().path, &desktop));
    // When the case's service is org.freedesktop.ScreenSaver itself, it is already registered
    // above.
    if (GetParam().service != "org.freedesktop.ScreenSaver") {
        ASSERT_TRUE(bus.registerService(GetParam().service));
    }

    ASSERT_NO_FATAL_FAILURE(startHost());
    ASSERT_TRUE(logged("another program offers \"org.freedesktop.ScreenSaver\"")) << log_.constData();
    ASSERT_TRUE(logged(GetParam().reason)) << log_.constData();
    outlastTheTimeOut();
    EXPECT_TRUE(saver_.starts().isEmpty());

    // From now on the same question is answered false, and the saver must start.
    desktop.setHeld(false);
    EXPECT_TRUE(startsReach(1)) << log_.constData();
}

// Each case pairs a service, path and method with the exact arguments the host is expected to
// send. The name generator uses the desktop field, so test names stay fixed.
INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopInhibitorsOnX11,
    ::testing::Values(DesktopService{"Gnome",
                                     "org.gnome.SessionManager",
                                     "/org/gnome/SessionManager",
                                     "IsInhibited",
                                     {8u},
                                     "waits: \"a program holds an idle inhibitor of the session\""},
                      DesktopService{"KdePlasma",
                                     "org.kde.Solid.PowerManagement",
                                     "/org/kde/Solid/PowerManagement/PolicyAgent",
                                     "HasInhibition",
                                     {4u},
                                     "waits: \"a program holds an inhibitor of KDE's power management\""},
                      DesktopService{"PowerManager",
                                     "org.freedesktop.PowerManagement",
                                     "/org/freedesktop/PowerManagement/Inhibit",
                                     "HasInhibit",
                                     {},
                                     "waits: \"a program holds an inhibitor of the desktop's power management\""},
                      DesktopService{"ScreenSaverShowing",
                                     "org.freedesktop.ScreenSaver",
                                     "/org/freedesktop/ScreenSaver",
                                     "GetActive",
                                     {},
                                     "waits: \"the desktop's own screen saver shows\""}),
    [](const ::testing::TestParamInfo<DesktopService>& each) { return each.param.desktop; });

// Both hosts share the fixture's bus and log_. The second host is started without waiting for an
// idle-time line, because it is expected to end at once, with exit code 0, while the first keeps
// running.
TEST_F(ScreenSaverHostOnX11, ASecondHostEndsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(startHost());
    QProcess second;
    ASSERT_NO_FATAL_FAILURE(startHost(second));
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(host_.state(), QProcess::Running);
}

}  // namespace
}  // namespace orvia
