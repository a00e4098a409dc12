#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace orvia {

// Whether the program may stop and ask the user something: in the configuration
// run (run mode 2), and while the configuration window is open over a screen-saver
// run. A screen-saver run on its own never asks.
bool IsInteractive(int runMode, bool configurationInteractive);

// Finds the folder for the user's data (descriptions, favorites lists, the music
// playlist, the frame list), asking the user only when the program is interactive.
class DataFolderLocator {
public:
    // Shows the data folder dialog preset to `proposed`: the user's choice, or
    // nothing when the user cancelled.
    using AskUser = std::function<std::optional<QString>(const QString& proposed)>;

    DataFolderLocator(bool interactive, AskUser askUser);

    // `preferred` when it exists, else the first existing data folder of Pindle
    // Manager and Kestrova, else this program's own, created when missing. The user
    // confirms or changes that proposal when there is none or `forceAsk` is set.
    // Empty when there is no usable folder.
    QString GetDatapath(const QString& preferred, bool forceAsk) const;

    // The data folder a start works with, from the `DataPath` setting: proposed when
    // the setting is empty, created when missing, and when that fails proposed again
    // (asking when interactive), for at most three rounds. Nothing when no
    // round gave an existing folder.
    std::optional<QString> StartupDataFolder(const QString& dataPath) const;

private:
    bool interactive_;
    AskUser askUser_;
};

}  // namespace orvia
