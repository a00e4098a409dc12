/*
 * Builds and runs the Files tab. A splitter holds the source choice and the preview on the left,
 * and the file grid with its button panels on the right. The page stays disabled until
 * attachSource supplies a FileSource and a settings record; only then are the grid menus built and
 * the commands enabled. Choices write to the settings and the source at once, and the page reports
 * the results through sourceChanged, currentFileCleared and focusedFileChanged. A folder listing
 * asked for while the favorites source is active is held back by a flag. The stored splitter width
 * waits until the page is visible and wide enough.
 */
#include "saver/config/SourcePage.h"

#include "saver/config/DescriptionBox.h"
#include "saver/config/FavoritesButtons.h"
#include "saver/config/FileCommandStates.h"
#include "saver/config/FileDisplayMenu.h"
#include "saver/config/FileGridFooter.h"
#include "saver/config/FileListDropTarget.h"
#include "saver/config/FileListMenu.h"
#include "saver/config/FileSortingMenu.h"
#include "saver/config/FolderBox.h"
#include "saver/config/TKHeaderPanel2.h"
#include "saver/config/PanelButton.h"
#include "saver/config/PreviewPane.h"
#include "saver/library/FileTypeMenu.h"
#include "saver/run/CaptionBuilder.h"
#include "saver/run/FileSource.h"
#include "saver/settings/TSettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

SourcePage::SourcePage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    headerBand_ = new TKHeaderPanel2(QStringLiteral("  Screen Saver Files"));
    layout->addWidget(headerBand_);
    splitter_ = new QSplitter;
    // Non-collapsible children, together with the minimum widths, keep both panes on screen.
    splitter_->setChildrenCollapsible(false);
    // Either side may be dragged down to 100 pixels, whatever its controls ask for.
    auto* left = new QWidget;
    left->setMinimumWidth(kLeastPaneWidth);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(buildSourceChoice(), 1);
    // The preview shares the height with the folder tree, so that a picture in it is large enough to judge.
    leftLayout->addWidget(buildPreview(), 1);
    splitter_->addWidget(left);

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    grdFiles_ = new QTableView;
    grdFiles_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFiles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The footer sits right under the grid, as its last row.
    auto* fileList = new QWidget;
    auto* fileListLayout = new QVBoxLayout(fileList);
    fileListLayout->setContentsMargins(0, 0, 0, 0);
    fileListLayout->setSpacing(0);
    fileListLayout->addWidget(grdFiles_, 1);
    fileListLayout->addWidget(new FileGridFooter(*grdFiles_));
    rightLayout->addWidget(fileList, 1);
    rightLayout->addWidget(buildFolderButtons());
    favoritesButtons_ = new FavoritesButtons;
    // An edit of the favorites list is reported as a change of the focused file, so the preview
    // follows the list.
    connect(favoritesButtons_, &FavoritesButtons::listEdited, this, &SourcePage::focusedFileChanged);
    connect(favoritesButtons_, &FavoritesButtons::addFilesRequested, this, &SourcePage::addFilesRequested);
    rightLayout->addWidget(favoritesButtons_);
    right->setMinimumWidth(kLeastPaneWidth);
    splitter_->addWidget(right);
    // Only the file list side takes up extra width when the page grows.
    splitter_->setStretchFactor(1, 1);
    layout->addWidget(splitter_, 1);
    // Must run after every control it toggles has been built. source_ is still null here, so it
    // skips doselectstatus.
    updateSourceControls();
    // Nothing on the page can act before there is a source to act on.
    setEnabled(false);
}

QWidget* SourcePage::buildSourceChoice() {
    auto* choice = new QWidget;
    auto* layout = new QVBoxLayout(choice);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* prompt = new QLabel(QStringLiteral("Specify the location of your photos and multimedia:"));
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    rdbFolder_ = new QRadioButton(QStringLiteral("Play files from a folder:"));
    rdbFolder_->setObjectName(QStringLiteral("rdbFolder"));
    rdbFavorites_ = new QRadioButton(QStringLiteral("Play files in a Favorites list:"));
    rdbFavorites_->setObjectName(QStringLiteral("rdbFavorites"));
    sourceChoice_ = new QButtonGroup(this);
    // The group makes the two radio buttons exclusive. Their ids are the Mode values.
    sourceChoice_->addButton(rdbFolder_, kFolderMode);
    sourceChoice_->addButton(rdbFavorites_, kFavoritesMode);
    rdbFolder_->setChecked(true);
    // Every change of the choice toggles the folder button, whether the user or SetTabToMode made it.
    connect(rdbFolder_, &QRadioButton::toggled, this, &SourcePage::rdbModeClick);
    folderBox_ = new FolderBox;
    connect(folderBox_, &FolderBox::folderChosen, this, &SourcePage::folderChosen);
    // Typing only stores the text as LastDir; nothing is listed until folderChosen.
    connect(folderBox_, &FolderBox::folderTyped, this, [this](const QString& text) { settings_->LastDir = text; });
    connect(folderBox_, &FolderBox::subFoldersClicked, this, &SourcePage::chkSubfoldersClick);
    layout->addWidget(rdbFolder_);
    layout->addWidget(folderBox_, 1);
    cmbBookmarkFile_ = new QComboBox;
    cmbBookmarkFile_->setObjectName(QStringLiteral("cmbBookmarkFile"));
    // activated fires only on a user's choice, not when showBookmarkItems sets the index from
    // code.
    connect(cmbBookmarkFile_, &QComboBox::activated, this, &SourcePage::cmbBookmarkFileChange);
    // The chooser beside its radio button keeps the page low enough for small screens.
    auto* favoritesRow = new QHBoxLayout;
    favoritesRow->addWidget(rdbFavorites_);
    favoritesRow->addWidget(cmbBookmarkFile_, 1);
    favoritesRow->addWidget(buildFileMenuButton());
    layout->addLayout(favoritesRow);
    return choice;
}

QWidget* SourcePage::buildFolderButtons() {
    folderButtons_ = new QWidget;
    auto* layout = new QHBoxLayout(folderButtons_);
    layout->setContentsMargins(0, 0, 0, 0);
    btnFileTypes_ = new PanelButton(QStringLiteral("File Types"), QStringLiteral("btnFileTypes"),
                                    QStringLiteral("Choose which kinds of files are listed"));
    fileTypesMenu_ = new QMenu(QStringLiteral("File Types"), btnFileTypes_);
    // The menu is rebuilt each time it opens, so its ticks always follow settings_->formats.
    connect(fileTypesMenu_, &QMenu::aboutToShow, this, &SourcePage::GenerateFileTypeMenu);
    btnFileTypes_->setMenu(fileTypesMenu_);
    layout->addWidget(btnFileTypes_);
    btnAddToFavorites_ = new PanelButton(QStringLiteral("Favorites"), QStringLiteral("btnAddToFavorites"),
                                         QStringLiteral("Add the selected files to your favorites list"));
    connect(btnAddToFavorites_, &QPushButton::clicked, this, &SourcePage::addSelectionToFavorites);
    layout->addWidget(btnAddToFavorites_);
    btnSorting_ = new PanelButton(QStringLiteral("Sorting"), QStringLiteral("btnSorting"),
                                  QStringLiteral("Choose the order in which the files of the folder are listed"));
    layout->addWidget(btnSorting_);
    layout->addStretch();
    btnDisplay_ = new PanelButton(QStringLiteral("Display"), QStringLiteral("btnDisplay"),
                                  QStringLiteral("Choose how the files of the folder are shown"));
    layout->addWidget(btnDisplay_);
    return folderButtons_;
}

QWidget* SourcePage::buildPreview() {
    auto* preview = new QWidget;
    auto* layout = new QVBoxLayout(preview);
    layout->setContentsMargins(0, 0, 0, 0);
    previewPane_ = new PreviewPane;
    layout->addWidget(previewPane_, 1);
    descriptionBox_ = new DescriptionBox;
    descriptionBox_->hide();
    layout->addWidget(descriptionBox_);
    return preview;
}

ImageView& SourcePage::iePreview() {
    return previewPane_->iePreview();
}

QCheckBox& SourcePage::chkPreview() {
    return previewPane_->chkPreview();
}

void SourcePage::attachSource(FileSource& source, TSettings& settings) {
    source_ = &source;
    settings_ = &settings;
    favoritesButtons_->attachSource(source);
    descriptionBox_->attachSource(source);
    buildFileListMenus();
    // The drop target is parented to the page, which deletes it.
    new FileListDropTarget(*grdFiles_, source, this);
    // Ends the disabled state set by the constructor.
    setEnabled(true);
}

void SourcePage::buildFileListMenus() {
    TKFileDisplayController& grid = source_->GridControl();
    auto* display = new FileDisplayMenu(grid, *settings_, btnDisplay_);
    btnDisplay_->setMenu(display);
    // One display menu serves the Display buttons of both the folder panel and the favorites
    // panel.
    favoritesButtons_->btnDisplay().setMenu(display);
    auto* sorting = new FileSortingMenu(source_->records(), grid.model(), *settings_, btnSorting_);
    btnSorting_->setMenu(sorting);
    fileListMenu_ =
        new FileListMenu(*grdFiles_, grid, source_->records(),
                         {*favoritesButtons_, *btnAddToFavorites_, *display, *sorting, *fileTypesMenu_}, this);
    connect(fileListMenu_, &FileListMenu::wallpaperRequested, this, &SourcePage::wallpaperRequested);
    // From here on, every change of the list or the selection reruns doselectstatus. The direct
    // call sets the states for the current list at once.
    WhenListOrSelectionChanges(grid, *this, [this] { doselectstatus(); });
    doselectstatus();
}

void SourcePage::doselectstatus() {
    const FileCommandStates states =
        FileCommandStates::of(FileListState::of(source_->GridControl(), !rdbFolder_->isChecked()));
    btnAddToFavorites_->setEnabled(states.addToFavorites);
    // newFavoritesList_ already exists, because buildFileMenuButton runs in the constructor.
    newFavoritesList_->setVisible(states.newFavoritesListShown);
}

void SourcePage::ShowSettings() {
    folderBox_->setFolder(settings_->LastDir);
    folderBox_->setIncludeSubFolders(settings_->SubFolders);
    // Blocking the signals keeps the restore from running rdbModeClick, which would switch the
    // source's mode and relist. That is why updateSourceControls is called explicitly below.
    const QSignalBlocker blocker(rdbFolder_);
    (settings_->Mode == kFolderMode ? rdbFolder_ : rdbFavorites_)->setChecked(true);
    updateSourceControls();
    showBookmarkItems();
    ShowDescriptionBox(settings_->SSTopTextDisplayText, settings_->SSBottomTextDisplayText);
    descriptionBox_->GetFileDescription();
    previewPane_->ShowSettings();
    headerBand_->setVisible(settings_->Headers);
    // The width is only recorded here. applySourceWidth applies it once the page is visible and
    // wide enough, and the show and resize handlers retry until then.
    pendingSourceWidth_ = settings_->OrviaSourceWidth;
    applySourceWidth();
}

int SourcePage::sourceWidth() const {
    // While a stored width is still pending, it is returned instead of the splitter's current
    // layout. Reading the width before the page is ever shown therefore gives back the stored
    // value.
    return pendingSourceWidth_ ? *pendingSourceWidth_ : splitter_->sizes().value(0);
}

void SourcePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applySourceWidth();
}

void SourcePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applySourceWidth();
}

// The stored width of the source side waits until the page has its own width; none
// stored gives the source side the width its controls ask for. Either side keeps at
// least 100 pixels.
void SourcePage::applySourceWidth() {
    const int total = splitter_->width() - splitter_->handleWidth();
    // Example: a splitter 400 wide with a 4-pixel handle gives a total of 396, which is at least
    // 200, so the width is applied. A total of 150 leaves it pending for a later resize.
    if (!pendingSourceWidth_ || !isVisible() || total < 2 * kLeastPaneWidth) {
        return;
    }
    const int wanted = *pendingSourceWidth_ > 0 ? *pendingSourceWidth_ : splitter_->widget(0)->sizeHint().width();
    // Example: total 396 and a stored 350 clamp to 296, giving sizes 296 and 100. A stored value
    // of zero or less uses the left side's size hint.
    const int width = std::clamp(wanted, kLeastPaneWidth, total - kLeastPaneWidth);
    splitter_->setSizes({width, total - width});
    // Clearing the pending value makes later resizes leave the splitter where the user dragged it.
    pendingSourceWidth_.reset();
}

void SourcePage::SetTabToMode(int mode) {
    (mode == kFolderMode ? rdbFolder_ : rdbFavorites_)->setChecked(true);
}

void SourcePage::ShowDescriptionBox(int topCaption, int bottomCaption) {
    descriptionBox_->setVisible(CaptionsShowDescription(topCaption, bottomCaption));
}

bool SourcePage::inFolderSource() const {
    // Decided by the settings record's Mode, not by the radio buttons.
    return settings_->Mode == kFolderMode;
}

void SourcePage::rdbModeClick() {
    updateSourceControls();
    // The current file is cleared before the mode switches, so no file of the old list stays
    // shown.
    emit currentFileCleared();
    const int mode = rdbFolder_->isChecked() ? kFolderMode : kFavoritesMode;
    source_->records().SetMode(mode);
    // A folder table of one row or none may never have been listed.
    if (mode == kFolderMode && (folderListingRequested_ || source_->GridControl().RowCount() < 2)) {
        UpdateGridDirectory();
    }
    emit sourceChanged();
    emit focusedFileChanged();
}

void SourcePage::updateSourceControls() {
    const bool folderSource = rdbFolder_->isChecked();
    folderBox_->setEnabled(folderSource);
    folderButtons_->setVisible(folderSource);
    cmbBookmarkFile_->setEnabled(!folderSource);
    btnFileMenu_->setEnabled(!folderSource);
    favoritesButtons_->setVisible(!folderSource);
    if (source_) {
        // Skipped before a source is attached, because doselectstatus reads the source's grid.
        doselectstatus();
    }
}

void SourcePage::folderChosen(const QString& folder) {
    settings_->LastDir = folder;
    emit sourceChanged();
    relistAndShow();
}

void SourcePage::chkSubfoldersClick(bool include) {
    settings_->SubFolders = include;
    relistAndShow();
}

void SourcePage::GenerateFileTypeMenu() {
    fileTypesMenu_->clear();
    // Each action keeps its own copy of its item. Toggling uses the entry as it was when the menu
    // opened, and the menu is rebuilt on the next opening.
    for (const FileTypeMenuItem& item : GenerateFileTypeMenuItems(settings_->formats)) {
        QAction* action = fileTypesMenu_->addAction(item.caption);
        action->setCheckable(true);
        action->setChecked(item.checked);
        connect(action, &QAction::triggered, this, [this, item] {
            ToggleFileType(settings_->formats, item);
            relistAndShow();
        });
    }
}

void SourcePage::addSelectionToFavorites() {
    QModelIndexList rows = source_->GridControl().selectionModel().selectedRows();
    // Sorting puts the rows in grid order, so files are added in list order rather than the order
    // they were selected.
    std::sort(rows.begin(), rows.end());
    QStringList fullNames;
    TFileRecord record;
    for (const QModelIndex& row : rows) {
        // Rows whose record cannot be set are skipped.
        if (source_->records().SetFileRecordByNode(record, row.row())) {
            fullNames.append(record.FullName);
        }
    }
    source_->bookmarks().favorites().AddSelectionToFavorites(fullNames, true);
}

void SourcePage::showBookmarkItems() {
    const BookmarkChooser& bookmarks = source_->bookmarks();
    // Keeps the clear and the refill from emitting index-change signals.
    const QSignalBlocker blocker(cmbBookmarkFile_);
    cmbBookmarkFile_->clear();
    for (const QString& item : bookmarks.items()) {
        cmbBookmarkFile_->addItem(bookmarks.itemCaption(item));
    }
    cmbBookmarkFile_->setCurrentIndex(bookmarks.selectedIndex());
}

void SourcePage::cmbBookmarkFileChange(int index) {
    BookmarkChooser& bookmarks = source_->bookmarks();
    runListCommand(bookmarks.ChooseBookmarkFile(bookmarks.items().value(index)));
}

QPushButton* SourcePage::buildFileMenuButton() {
    btnFileMenu_ = new QPushButton(QStringLiteral("File.."));
    btnFileMenu_->setObjectName(QStringLiteral("btnFileMenu"));
    auto* menu = new QMenu(btnFileMenu_);
    const auto addCommand = [this, menu](const QString& caption, bool (BookmarkChooser::*command)()) {
        // Each command reports whether it changed the current list. runListCommand gets that
        // result, and addCommand returns the action so it can be kept.
        return menu->addAction(caption, this, [this, command] { runListCommand((source_->bookmarks().*command)()); });
    };
    // Saving leaves the rows as they are; only the chooser's names and counts change.
    menu->addAction(QStringLiteral("Save Favorites List"), this, [this] {
        BookmarkChooser& bookmarks = source_->bookmarks();
        bookmarks.SaveBookmarkfile(bookmarks.GetCurrentBookmarkListFilename());
        showBookmarkItems();
    });
    menu->addAction(QStringLiteral("Save Favorites List as..."), this, [this] {
        BookmarkChooser& bookmarks = source_->bookmarks();
        bookmarks.SaveBookmarkFileAs(bookmarks.GetCurrentBookmarkListFilename());
        showBookmarkItems();
    });
    menu->addSeparator();
    newFavoritesList_ = addCommand(QStringLiteral("New Favorites List"), &BookmarkChooser::NewBookmarkFile);
    addCommand(QStringLiteral("Open Favorites List..."), &BookmarkChooser::OpenBookmarkFile);
    addCommand(QStringLiteral("Merge Favorites List with..."), &BookmarkChooser::MergeBookmarkFile);
    menu->addSeparator();
    QAction* remove =
        addCommand(QStringLiteral("Delete Current Favorites List"), &BookmarkChooser::DeleteCurrentBookmarkFile);
    // A new list has no file yet to delete.
    connect(menu, &QMenu::aboutToShow, this, [this, remove] {
        const BookmarkChooser& bookmarks = source_->bookmarks();
        // Evaluated each time the menu opens. Delete is disabled while the selected chooser entry
        // is the placeholder of a new list.
        remove->setEnabled(bookmarks.items().value(bookmarks.selectedIndex()) != BookmarkChooser::kNewListPlaceholder);
    });
    btnFileMenu_->setMenu(menu);
    return btnFileMenu_;
}

void SourcePage::runListCommand(bool changed) {
    // The chooser is refreshed after every command, whether or not it changed the list.
    showBookmarkItems();
    if (!changed) {
        return;
    }
    // When the list has a first row there is a file to show; otherwise the current file is
    // cleared.
    if (source_->GridControl().FirstRow()) {
        emit focusedFileChanged();
    } else {
        emit currentFileCleared();
    }
    emit sourceChanged();
}

bool SourcePage::UpdateGridDirectory() {
    if (!inFolderSource()) {
        // The request is remembered, so rdbModeClick lists the folder when the folder source is
        // chosen again.
        folderListingRequested_ = true;
        return false;
    }
    folderListingRequested_ = false;
    source_->listFolder();
    return true;
}

void SourcePage::relistAndShow() {
    // The focused file is shown only when a listing actually took place.
    if (UpdateGridDirectory()) {
        emit focusedFileChanged();
    }
}

}  // namespace orvia
