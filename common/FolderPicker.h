#pragma once

#include <QString>

class QWidget;

namespace orvia {

struct BrowseOptions {
    bool showFiles = false;        // list files beside the folders
    bool newFolderButton = false;  // let the user create folders
};

// Lets the user pick an existing folder, starting at `folder` (or at `root` when
// `folder` does not exist). True and the choice in `folder` on OK; false on Cancel.
bool BrowseForFolder(const QString& title, const QString& root, QString& folder, QWidget* owner = nullptr,
                     const BrowseOptions& options = {});

}  // namespace orvia
