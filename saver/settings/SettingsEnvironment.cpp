#include "saver/settings/SettingsEnvironment.h"

#include "common/DateTime.h"
#include "common/PathRoutines.h"
#include "common/ProgramInfo.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace orvia {

SettingsEnvironment SettingsEnvironment::fromSystem(bool configurationRun) {
    SettingsEnvironment environment;
    environment.monitorCount = int(QGuiApplication::screens().size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        environment.screenWidth = screen->geometry().width();
        environment.screenHeight = screen->geometry().height();
        environment.bitsPerPixel = screen->depth();
    }
    environment.programFile = ProgramFileName();
    environment.programFolder = IncludeSlash(ProgramFolder());
    environment.productVersion = OwnVersionText();
    environment.today = int(std::floor(DateTimeFromQt(QDateTime::currentDateTime())));
    environment.configurationFontName = QGuiApplication::font().family();
    environment.configurationRun = configurationRun;
    return environment;
}

}  // namespace orvia
