#include "saver/startup/ProgramInfoWindow.h"

#include "common/ProgramInfo.h"
#include "platform/RegistryStore.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvia {

ProgramInfoWindow::ProgramInfoWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Orvia"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("<h2>Orvia!</h2>Multimedia Screen Saver")));
    layout->addWidget(new QLabel(QStringLiteral("Version %1").arg(OwnVersionText())));
    layout->addWidget(new QLabel(QStringLiteral("Settings: %1").arg(RegistryStore::defaultPath())));
}

}  // namespace orvia
