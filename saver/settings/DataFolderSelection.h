#pragma once

#include <QString>
#include <array>

class QWidget;

namespace orvia {

// The choices of the data folder dialog, in their order on screen.
enum class DataFolderOption { Orvia, Pindle, Kestrova, Other };

// What the data folder dialog decides: which option is chosen, what the "Other
// Folder:" box holds, and whether OK may close the dialog. The window only shows it.
class DataFolderSelection {
public:
    DataFolderSelection();

    // The Orvia and "Other Folder:" options are always there; the other programs'
    // options only while their data folders exist.
    bool IsAvailable(DataFolderOption option) const;

    // Selects the option whose folder is `folder` (compared without regard to case),
    // else "Other Folder:" with `folder` in the box.
    void SetDirectory(const QString& folder);
    // The chosen option's folder, or the box's text for "Other Folder:".
    QString GetDirectory() const;

    DataFolderOption Selected() const { return selected_; }
    void Select(DataFolderOption option) { selected_ = option; }
    // The box and its "Browse..." button are for "Other Folder:" only.
    bool OtherFolderEditable() const { return selected_ == DataFolderOption::Other; }
    const QString& OtherFolder() const { return otherFolder_; }

    // Lets the user pick a folder, starting at the box's; true when the box changed.
    bool Browse(QWidget* owner);

    // The checks of OK: tells the user what is wrong and answers false when the
    // dialog must stay open; creates the chosen folder when missing.
    bool Confirm(QWidget* owner) const;

private:
    const QString& folderOf(DataFolderOption option) const;

    // The product data folders, indexed by option; the Other slot stays empty.
    std::array<QString, 4> productFolders_;
    DataFolderOption selected_ = DataFolderOption::Orvia;
    QString otherFolder_;
};

}  // namespace orvia
