// OrviaPilot.exe: the tray launcher.
#include "platform/IdleHook.h"
#include "platform/InstanceLock.h"

#include <QApplication>

int main(int argc, char** argv) {
    orvia::IdleHook::PrepareEventDispatcher();
    const orvia::InstanceLock instance(QStringLiteral("Orvia Launcher Semaphore"));
    if (!instance.held()) {
        return instance.exitCodeWithoutLock();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvia"));
    return 0;
}
