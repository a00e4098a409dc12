#include "saver/settings/DataFolderLocator.h"

#include "common/FileRoutines.h"
#include "saver/settings/Folders.h"
#include "saver/settings/SettingsLog.h"

#include <initializer_list>
#include <utility>

namespace orvia {

namespace {

constexpr int kConfigureRunMode = 2;
// The rounds a start makes to get a data folder before it gives up.
constexpr int kStartupRounds = 3;

QString firstExisting(std::initializer_list<QString> folders) {
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && DirectoryExistsSafe(folder)) {
            return folder;
        }
    }
    return {};
}

// This program's own data folder, made when missing; empty when it cannot be made.
QString createdOwnDataFolder() {
    const QString own = DefaultOrviaDataFolder();
    if (EnsureFolder(own, false)) {
        return own;
    }
    qCWarning(lcDataFolders) << "cannot create the data folder" << own;
    return {};
}

}  // namespace

bool IsInteractive(int runMode, bool configurationInteractive) {
    return runMode == kConfigureRunMode || configurationInteractive;
}

DataFolderLocator::DataFolderLocator(bool interactive, AskUser askUser)
    : interactive_(interactive), askUser_(std::move(askUser)) {}

QString DataFolderLocator::GetDatapath(const QString& preferred, bool forceAsk) const {
    QString result = firstExisting({preferred, GetPindleDataFolder(), GetKestrovaDataFolder()});
    if (result.isEmpty()) {
        result = createdOwnDataFolder();
    }
    if ((result.isEmpty() || forceAsk) && interactive_ && askUser_) {
        if (const std::optional<QString> chosen = askUser_(result)) {
            result = *chosen;
        }
    }
    return result;
}

std::optional<QString> DataFolderLocator::StartupDataFolder(const QString& dataPath) const {
    QString folder = dataPath.trimmed();
    if (folder.isEmpty()) {
        folder = GetDatapath({}, false);
    }
    if (folder.isEmpty()) {
        folder = DefaultOrviaDataFolder();
    }
    for (int round = 0; !DirectoryExistsSafe(folder); ++round) {
        if (round == kStartupRounds) {
            qCWarning(lcDataFolders) << "no usable data folder after" << kStartupRounds << "rounds";
            return std::nullopt;
        }
        if (ForceFolder(folder, false, false)) {
            break;
        }
        folder = GetDatapath({}, true);
    }
    return folder;
}

}  // namespace orvia
