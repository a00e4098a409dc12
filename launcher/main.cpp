// OrviaPilot.exe: the tray launcher.
#include "launcher/Launcher.h"
#include "launcher/LauncherLog.h"
#include "launcher/LauncherMode.h"
#include "launcher/TMainForm.h"
#include "launcher/TrayWait.h"
#include "platform/DialogService.h"
#include "platform/IdleHook.h"
#include "platform/InstanceLock.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;

constexpr auto kTrayPatience = 10s;
constexpr auto kTrayPollInterval = 250ms;

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvia;
    IdleHook::PrepareEventDispatcher();
    const LauncherMode mode = LauncherModeOf(ArgumentsOf(argc, argv));
    // Only the tray icon is single-instance; the switch modes run beside it.
    std::optional<InstanceLock> instance;
    if (mode == LauncherMode::Tray) {
        instance.emplace(QStringLiteral("Orvia Launcher Semaphore"));
        if (!instance->held()) {
            return instance->exitCodeWithoutLock();
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvia"));
    SetApplicationTitle(QStringLiteral("Orvia Screen Saver"));
    // The tray icon outlives the hidden window; the program ends when the window says so.
    QApplication::setQuitOnLastWindowClosed(false);
    const Launcher launcher(QCoreApplication::applicationFilePath());
    std::unique_ptr<TMainForm> form;
    const auto showForm = [&] {
        form = std::make_unique<TMainForm>(mode, launcher);
        QObject::connect(form.get(), &TMainForm::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        form->show();
    };
    if (mode != LauncherMode::Tray) {
        showForm();
        return QApplication::exec();
    }
    TrayWait trayWait([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, kTrayPatience, kTrayPollInterval);
    QObject::connect(&trayWait, &TrayWait::trayFound, &app, showForm);
    QObject::connect(&trayWait, &TrayWait::noTray, &app, [] {
        qCWarning(lcLauncher) << "no system tray on this desktop; the launcher ends";
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("The Orvia icon cannot be shown: this desktop has no system tray.  You can start "
                                   "and configure Orvia from your desktop's menu instead."));
        QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, &trayWait, &TrayWait::start);
    return QApplication::exec();
}
