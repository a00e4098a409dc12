#include "saver/config/FolderBox.h"

#include "saver/config/TBrowseFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTreeView>

namespace orvia {

FolderBox::FolderBox(QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edtDirectory_ = new QLineEdit;
    edtDirectory_->setObjectName(QStringLiteral("edtDirectory"));
    btnDirBrowse_ = new QPushButton(QStringLiteral("Browse..."));
    btnDirBrowse_->setObjectName(QStringLiteral("btnDirBrowse"));
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    folderTree_ = new QTreeView;
    folderTree_->setObjectName(QStringLiteral("tvFolders"));
    folderTree_->setModel(folders_);
    folderTree_->setHeaderHidden(true);
    // Small enough for the window to fit a low screen; the tree takes any height it gets.
    folderTree_->setMinimumHeight(48);
    // Only the names: size, type and date say nothing about a folder to choose.
    for (int column = 1; column < folders_->columnCount(); ++column) {
        folderTree_->hideColumn(column);
    }
    chkSubfolders_ = new QCheckBox(QStringLiteral("Include sub-folders"));
    chkSubfolders_->setObjectName(QStringLiteral("chkSubfolders"));
    layout->addWidget(edtDirectory_, 0, 0);
    layout->addWidget(btnDirBrowse_, 0, 1);
    layout->addWidget(folderTree_, 1, 0, 1, 2);
    layout->addWidget(chkSubfolders_, 2, 0, 1, 2);

    connect(btnDirBrowse_, &QPushButton::clicked, this, &FolderBox::btnDirBrowseClick);
    connect(edtDirectory_, &QLineEdit::textEdited, this, &FolderBox::folderTyped);
    connect(chkSubfolders_, &QCheckBox::clicked, this, &FolderBox::subFoldersClicked);
    // Only the user's click or Enter chooses: the tree also moves on its own while it
    // fills in the background.
    connect(folderTree_, &QTreeView::clicked, this, &FolderBox::treeFolderChosen);
    connect(folderTree_, &QTreeView::activated, this, &FolderBox::treeFolderChosen);
    connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (openingFolder_.startsWith(path)) {
            revealOpeningFolder();
        }
    });
    connect(folders_, &QAbstractItemModel::layoutChanged, this, &FolderBox::revealOpeningFolder);
    connect(folderTree_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &FolderBox::stopOpening);
    folderTree_->viewport()->installEventFilter(this);
    folderTree_->installEventFilter(this);
}

QString FolderBox::folder() const {
    return edtDirectory_->text();
}

void FolderBox::setFolder(const QString& folder) {
    edtDirectory_->setText(folder);
    showInTree(folder);
}

bool FolderBox::includeSubFolders() const {
    return chkSubfolders_->isChecked();
}

void FolderBox::setIncludeSubFolders(bool include) {
    chkSubfolders_->setChecked(include);
}

void FolderBox::btnDirBrowseClick() {
    TBrowseFolder browser;
    browser.Title = QStringLiteral("Choose a folder containing multimedia files:");
    browser.InitialDir = folder();
    if (!browser.Execute(this)) {
        return;
    }
    setFolder(browser.Path());
    emit folderChosen(browser.Path());
}

void FolderBox::treeFolderChosen(const QModelIndex& index) {
    const QString chosen = folders_->filePath(index);
    if (chosen.isEmpty() || chosen == folder()) {
        return;
    }
    edtDirectory_->setText(chosen);
    emit folderChosen(chosen);
}

void FolderBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The file system is read and watched only once someone looks at the tree: a
    // screen-saver run never shows it.
    if (!treeStarted_) {
        treeStarted_ = true;
        folders_->setRootPath(QDir::rootPath());
        showInTree(folder());
    }
}

void FolderBox::showInTree(const QString& folder) {
    if (!treeStarted_) {
        return;
    }
    openingFolder_ = folder;
    if (folder.isEmpty()) {
        folderTree_->setCurrentIndex(QModelIndex());
        return;
    }
    revealOpeningFolder();
}

// Scrolling to the folder expands every folder above it.
void FolderBox::revealOpeningFolder() {
    if (openingFolder_.isEmpty()) {
        return;
    }
    const QModelIndex index = folders_->index(openingFolder_);
    if (!index.isValid()) {
        return;
    }
    folderTree_->setCurrentIndex(index);
    folderTree_->scrollTo(index);
}

void FolderBox::stopOpening() {
    openingFolder_.clear();
}

// A press, a turn of the wheel or a key in the tree is the user's own move.
bool FolderBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress: stopOpening(); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvia
