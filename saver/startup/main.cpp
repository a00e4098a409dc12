// Orvia.scr: the screen saver program.
#include "common/ProgramInfo.h"
#include "platform/IdleHook.h"
#include "platform/InstanceLock.h"
#include "platform/RegistryStore.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    orvia::IdleHook::PrepareEventDispatcher();
    const orvia::InstanceLock instance(QStringLiteral("Orvia SS Semaphore"));
    if (instance.alreadyExists()) {
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvia"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvia Multimedia Screen Saver"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvia"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("<h2>Orvia!</h2>Multimedia Screen Saver")));
    layout->addWidget(new QLabel(QStringLiteral("Version %1").arg(orvia::OwnVersionText())));
    layout->addWidget(new QLabel(QStringLiteral("Settings: %1").arg(orvia::RegistryStore::defaultPath())));
    window.show();
    return QApplication::exec();
}
