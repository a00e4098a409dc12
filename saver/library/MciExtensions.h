#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvia {

class RegistryStore;

// The sound and video extensions the system's multimedia layer plays, as kept in
// win.ini [MCI Extensions] of the Windows folder, and the registration of further
// extensions whose handler the system knows.
class MciExtensions {
public:
    // The system's profile files live in `windowsFolder` (with a trailing "/");
    // the media player's extension keys are read from `registry`.
    MciExtensions(QString windowsFolder, RegistryStore& registry);

    // Where the system keeps what it plays.
    static inline const QString kWinIni = QStringLiteral("win.ini");
    static inline const QString kSystemIni = QStringLiteral("system.ini");
    static inline const QString kExtensionsSection = QStringLiteral("MCI Extensions");
    static inline const QString kDriversSection = QStringLiteral("MCI32");
    static inline const QString kOldDriversSection = QStringLiteral("MCI");
    static inline const QString kPlayerExtensionsKey =
        QStringLiteral("\\SOFTWARE\\Microsoft\\Multimedia\\MPlayer2\\Extensions");
    static inline const QString kHandlerValue = QStringLiteral("MCIHandler");

    // Every key of [MCI Extensions] as a lower-case mask ("*.wav;*.mid;"); empty when
    // the section cannot be read. Read on the first call and kept, so extensions
    // registered later count from the next run on.
    const QString& DetectMCISupportedFIles();

    // For each mask ("*.mpg"): when the media player's key of its extension names a
    // handler that system.ini lists in [MCI32] or [MCI], the extension is entered in
    // win.ini [MCI Extensions] with that handler. Returns how many were entered.
    int registerMissing(const QStringList& masks);

private:
    QString handlerOf(const QString& extensionWithDot) const;
    bool systemKnowsHandler(const QString& handler) const;
    void registerBackendOnce();

    QString windowsFolder_;
    RegistryStore& registry_;
    std::optional<QString> detected_;
    bool backendRegistered_ = false;
};

}  // namespace orvia
