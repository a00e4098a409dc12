#include "saver/startup/ProcessEntry.h"

#include "platform/DialogService.h"
#include "platform/InstanceLock.h"
#include "platform/RegistryStore.h"
#include "saver/run/DocumentView.h"
#include "saver/startup/PreviewRunner.h"
#include "saver/startup/ProgramWindows.h"
#include "saver/startup/StartupLog.h"
#include "saver/startup/XScreenSaverEmbedding.h"

#include <QApplication>

namespace orvia {

namespace {

// Debug messages only when asked for through QT_LOGGING_RULES.

const QString kInstanceLockName = QStringLiteral("Orvia SS Semaphore");

}  // namespace

ProcessEntry::ProcessEntry(const CommandLine& commandLine)
    : runMode_(commandLine.runMode()), previewWindow_(commandLine.previewWindow()) {
    CommandLine::SetProcess(commandLine);
}

// Changing the Windows 9x password has no counterpart here: that mode ends at once,
// before any lock, window or setting. The other modes run once per user at a time;
// a second start ends silently, and one that cannot take the lock does not start.
int ProcessEntry::run(int& argc, char** argv) {
    if (runMode_ == RunMode::ChangePassword) {
        return 0;
    }
    const InstanceLock instance(kInstanceLockName);
    if (!instance.held()) {
        return instance.exitCodeWithoutLock();
    }
    DocumentView::PrepareApplication();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvia"));
    qCDebug(lcStartup) << "instance started in run mode" << static_cast<int>(runMode_);
    if (runMode_ == RunMode::Preview) {
        PreviewRunner(previewWindow_).run();
        return 0;
    }
    return runWindows();
}

// The first window created is the main window: the configuration window in the
// configuration run, the full-screen window in a screen-saver run, where the
// configuration window stays hidden.
int ProcessEntry::runWindows() {
    SetApplicationTitle(QStringLiteral("Orvia Multimedia Screen Saver"));
    const CommandLine& commandLine = CommandLine::Process();
    // Made before the windows, so that the run's window goes before xscreensaver's window that holds it.
    XScreenSaverEmbedding embedding(commandLine.runWindow());
    ProgramWindows windows(runMode_, commandLine.isUninstall(), RegistryStore::current());
    if (commandLine.runWindow() != 0) {
        embedding.embed(windows.screenSaver());
    }
    if (!commandLine.isUninstall()) {
        windows.showMainWindow();
    }
    return QApplication::exec();
}

}  // namespace orvia
