#include "saver/settings/DataFolderSelection.h"

#include "common/FileRoutines.h"
#include "common/FolderPicker.h"
#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "saver/settings/Folders.h"

namespace orvia {

namespace {

std::size_t indexOf(DataFolderOption option) {
    return static_cast<std::size_t>(option);
}

}  // namespace

DataFolderSelection::DataFolderSelection()
    : productFolders_{DefaultOrviaDataFolder(), GetPindleDataFolder(), GetKestrovaDataFolder(), QString()} {}

bool DataFolderSelection::IsAvailable(DataFolderOption option) const {
    switch (option) {
    case DataFolderOption::Pindle:
    case DataFolderOption::Kestrova: return DirectoryExistsSafe(folderOf(option));
    case DataFolderOption::Orvia:
    case DataFolderOption::Other: return true;
    }
    return false;
}

void DataFolderSelection::SetDirectory(const QString& folder) {
    const QString withSlash = IncludeSlash(folder);
    for (const DataFolderOption option :
         {DataFolderOption::Pindle, DataFolderOption::Kestrova, DataFolderOption::Orvia}) {
        if (withSlash.compare(folderOf(option), Qt::CaseInsensitive) == 0) {
            selected_ = option;
            return;
        }
    }
    selected_ = DataFolderOption::Other;
    otherFolder_ = folder;
}

QString DataFolderSelection::GetDirectory() const {
    return OtherFolderEditable() ? otherFolder_ : folderOf(selected_);
}

bool DataFolderSelection::Browse(QWidget* owner) {
    QString folder = otherFolder_;
    if (!BrowseForFolder(QStringLiteral("Select the data folder"), QString(), folder, owner)) {
        return false;
    }
    otherFolder_ = folder;
    return true;
}

bool DataFolderSelection::Confirm(QWidget* owner) const {
    const QString folder = GetDirectory();
    if (folder.trimmed().isEmpty()) {
        ShowMessage(MessageIcon::Information, QStringLiteral("Please specify a directory."), MessageButtons::OK, owner);
        return false;
    }
    if (!EnsureFolder(folder, false)) {
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("An error was encountered creating the folder: \n\n") + folder, MessageButtons::OK,
                    owner);
        return false;
    }
    return true;
}

const QString& DataFolderSelection::folderOf(DataFolderOption option) const {
    return productFolders_[indexOf(option)];
}

}  // namespace orvia
