#include "common/FolderPicker.h"

#include "common/FileRoutines.h"
#include "platform/DialogService.h"

namespace orvia {

bool BrowseForFolder(const QString& title, const QString& root, QString& folder, QWidget* owner,
                     const BrowseOptions& options) {
    if (!DirectoryExistsSafe(folder)) {
        folder.clear();
    }
    const FolderDialogRequest request{title, root, folder, options.showFiles, options.newFolderButton};
    // A typed-in path may name no folder: say so and let the user choose again.
    for (;;) {
        const std::optional<QString> chosen = DialogService::current().chooseFolder(owner, request);
        if (!chosen) {
            return false;
        }
        if (DirectoryExistsSafe(*chosen)) {
            folder = *chosen;
            return true;
        }
        ShowMessage(MessageIcon::Error, QString("\"%1\" is an invalid path").arg(*chosen), MessageButtons::OK, owner);
    }
}

}  // namespace orvia
