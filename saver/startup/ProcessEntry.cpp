#include "saver/startup/ProcessEntry.h"

#include "platform/InstanceLock.h"
#include "saver/startup/PreviewRunner.h"
#include "platform/RegistryStore.h"
#include "saver/config/TfrmMain.h"
#include "saver/library/TdmTempDB.h"
#include "saver/run/DocumentView.h"
#include "saver/run/TdlgScreenSaver.h"

#include <QApplication>
#include <QLoggingCategory>

namespace orvia {

namespace {

// Debug messages only when asked for through QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcStartup, "orvia.startup", QtInfoMsg)

const QString kInstanceLockName = QStringLiteral("Orvia SS Semaphore");

}  // namespace

ProcessEntry::ProcessEntry(const CommandLine& commandLine)
    : runMode_(commandLine.runMode()), previewWindow_(commandLine.previewWindow()) {
    CommandLine::SetProcess(commandLine);
}

// Changing the Windows 9x password has no counterpart here: that mode ends at once,
// before any lock, window or setting. The other modes run once per user at a time;
// a second start ends silently.
int ProcessEntry::run(int& argc, char** argv) {
    if (runMode_ == RunMode::ChangePassword) {
        return 0;
    }
    const InstanceLock instance(kInstanceLockName);
    if (instance.alreadyExists()) {
        return 0;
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
    QApplication::setApplicationDisplayName(QStringLiteral("Orvia Multimedia Screen Saver"));
    const CommandLine& commandLine = CommandLine::Process();
    RegistryStore& registry = RegistryStore::current();
    // Declared first so that it goes last: both windows work on its tables.
    std::unique_ptr<TdmTempDB> dmTempDB;
    std::unique_ptr<TdlgScreenSaver> screenSaver;
    std::unique_ptr<TfrmMain> frmMain;
    const auto createDataModule = [&] {
        dmTempDB = std::make_unique<TdmTempDB>(frmMain->settings(), frmMain->mediaFormats());
        frmMain->attachDataModule(*dmTempDB);
    };
    if (runMode_ == RunMode::Configure) {
        frmMain = std::make_unique<TfrmMain>(commandLine, registry);
        createDataModule();
        screenSaver = std::make_unique<TdlgScreenSaver>();
    } else {
        screenSaver = std::make_unique<TdlgScreenSaver>();
        frmMain = std::make_unique<TfrmMain>(commandLine, registry);
        createDataModule();
    }
    screenSaver->setMainForm(*frmMain);
    frmMain->attachScreenSaver(*screenSaver);
    if (runMode_ == RunMode::Configure) {
        frmMain->show();
    } else if (!commandLine.isUninstall()) {
        screenSaver->show();
    }
    return QApplication::exec();
}

}  // namespace orvia
