#include "saver/config/TBrowseFolder.h"

#include "common/FolderPicker.h"

namespace orvia {

// The style bits have no meaning for the desktop's folder dialog; files and the
// new-folder button do.
bool TBrowseFolder::Execute(QWidget* owner) {
    QString folder = InitialDir;
    const BrowseOptions options{.showFiles = (Options & bfShowFiles) != 0,
                                .newFolderButton = (Options & bfNewFolderButton) != 0};
    if (!BrowseForFolder(Title, QString(), folder, owner, options)) {
        return false;
    }
    path_ = folder;
    return true;
}

}  // namespace orvia
