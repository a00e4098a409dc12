#pragma once

#include <QByteArray>
#include <QTemporaryDir>

namespace orvia::bench {

// Points the settings, data and cache folders of the measured run into `home`, so a
// benchmark never touches the user's own; without a display it draws offscreen. Called
// before the application object is made.
inline void UsePrivateHome(const QTemporaryDir& home) {
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        qputenv(variable, home.path().toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

}  // namespace orvia::bench
