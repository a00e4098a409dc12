#pragma once

#include "saver/settings/FormatSettings.h"

#include <QString>
#include <functional>

namespace orvia {

// What loading and saving the settings need to know about the machine and the running
// program. Filled by the program at start-up; tests fill it by hand.
struct SettingsEnvironment {
    int monitorCount = 1;
    int screenWidth = 0;
    int screenHeight = 0;
    int bitsPerPixel = 32;
    QString programFile;            // full path of the running program
    QString programFolder;          // with a trailing "/"
    QString productVersion;         // product version text of the program's version strings
    int today = 0;                  // whole days since 30 December 1899
    QString configurationFontName;  // font of the configuration window
    bool configurationRun = false;  // run mode "configure": the only run that asks questions
    QString dataFolder;             // the data folder, the default of DataPath

    // Fills the five extension lists with the default lists of the supported formats.
    std::function<void(FormatSettings&)> setDefaultFormats;
    // The default source folder, used when no source folder is stored.
    std::function<QString()> defaultSourceFolder;
    // Opens a web address; when empty, the user's browser is used.
    std::function<void(const QString& address)> openInBrowser;

    // The machine facts (screens, program file and folder, version, today, the
    // application font) as this process sees them; the data folder and the three
    // functions are left to the caller.
    static SettingsEnvironment fromSystem(bool configurationRun);
};

}  // namespace orvia
