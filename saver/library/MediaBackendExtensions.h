#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

class RegistryStore;

// The sound and video extensions the media back end (Qt Multimedia over GStreamer)
// plays, made known to the program the way the system's multimedia registry would:
//
//   - the everyday ones as entries of win.ini [MCI Extensions], so that they count as
//     playable from the first run on;
//   - the further ones under the media player's extension keys of HKEY_LOCAL_MACHINE
//     with their handler named in system.ini [MCI32], so that "Expand Format Support"
//     finds and registers them.
//
// The back end cannot be asked yet, so both lists are fixed: what GStreamer's base,
// good, bad, ugly and libav plug-ins play on Debian.
class MediaBackendExtensions {
public:
    MediaBackendExtensions() = delete;

    // The handler name under which every back-end extension is registered.
    static const QString& handlerName();
    // Extensions without dot, lower case.
    static const QStringList& everydayExtensions();
    static const QStringList& furtherExtensions();

    // Writes whatever of the above is missing: the [MCI Extensions] section when
    // win.ini has none, and each further extension's handler key and the handler's
    // [MCI32] entry when absent. Entries already there are left as they are.
    static void registerWith(const QString& windowsFolder, RegistryStore& registry);
};

}  // namespace orvia
