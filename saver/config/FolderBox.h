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

private:
    void btnDirBrowseClick();
    void treeFolderChosen(const QModelIndex& index);
    void showInTree(const QString& folder);

    QLineEdit* edtDirectory_ = nullptr;
    QPushButton* btnDirBrowse_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QTreeView* folderTree_ = nullptr;
    QCheckBox* chkSubfolders_ = nullptr;
    bool treeStarted_ = false;
};

}  // namespace orvia
