#pragma once

#include <QString>

class QWidget;

namespace orvia {

// The folder picker as a component: set the title, the folder to start in and the
// options, run Execute, and read the chosen folder from Path.
class TBrowseFolder {
public:
    // Option bits; the default 9 is the new dialog style with its new-folder button.
    static constexpr int bfNewDialogStyle = 1;
    static constexpr int bfEditBox = 2;
    static constexpr int bfShareable = 4;
    static constexpr int bfNewFolderButton = 8;
    static constexpr int bfShowFiles = 16;
    static constexpr int kDefaultOptions = bfNewDialogStyle | bfNewFolderButton;

    QString Title;
    QString InitialDir;
    int Options = kDefaultOptions;

    // Shows the picker over `owner`; true with the choice in Path on OK.
    bool Execute(QWidget* owner);
    const QString& Path() const { return path_; }

private:
    QString path_;
};

}  // namespace orvia
