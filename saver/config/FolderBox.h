#pragma once

#include <QWidget>

class QCheckBox;
class QFileSystemModel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace orvia {

// The folder of the folder source: the folder box `edtDirectory`, "Browse...", the
// folder tree of the file system and "Include sub-folders". The box only shows and
// reports choices; listing the chosen folder is up to the owner.
class FolderBox : public QWidget {
    Q_OBJECT
public:
    explicit FolderBox(QWidget* parent = nullptr);

    QString folder() const;
    // Shows `folder` in the box and the tree without reporting a choice.
    void setFolder(const QString& folder);
    bool includeSubFolders() const;
    void setIncludeSubFolders(bool include);

    QLineEdit& edtDirectory() { return *edtDirectory_; }
    QPushButton& btnDirBrowse() { return *btnDirBrowse_; }
    QTreeView& folderTree() { return *folderTree_; }
    QCheckBox& chkSubfolders() { return *chkSubfolders_; }

signals:
    // The user chose a folder in the tree or through "Browse...".
    void folderChosen(const QString& folder);
    // The user typed into the box; a typed folder is not listed until something asks.
    void folderTyped(const QString& text);
    void subFoldersClicked(bool include);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnDirBrowseClick();
    void treeFolderChosen(const QModelIndex& index);
    // Opens the tree at `folder`: expanded down to it, it selected and in view.
    void showInTree(const QString& folder);
    // The tree reads folders in the background and sorts what it read, which moves the
    // rows; until the user takes the tree over, the folder is brought back into view.
    void revealOpeningFolder();
    void stopOpening();

    QLineEdit* edtDirectory_ = nullptr;
    QPushButton* btnDirBrowse_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QTreeView* folderTree_ = nullptr;
    QCheckBox* chkSubfolders_ = nullptr;
    bool treeStarted_ = false;
    QString openingFolder_;  // empty once the tree is where it should be or the user moved it
};

}  // namespace orvia
