/*
 * A three-step wizard in one dialog: pick a folder, tick file kinds, choose an order, then Finish
 * searches, sorts and adds every found file to the favorites. The steps are pages of a stacked
 * widget; step() is the page index plus one, and showStep sets title, buttons and focus for a
 * step. Leaving step 1 stores the folder and leaving step 2 builds the extension list, and
 * Finish's search uses both, so the steps must be passed in order. While a search runs,
 * runningSearch_ points at it so Previous, Cancel and Esc can stop it.
 */
#include "saver/config/dialogs/TdlgAddFiles.h"

#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "saver/config/ProgressWindow.h"
#include "saver/library/FavoritesEditor.h"
#include "saver/settings/Folders.h"
#include "saver/settings/TSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Used as the first page's title and as the window title: bare on the last step, with "(Step n of
// …)" added on the others.
const QString kCaption = QStringLiteral("Add Files to Favorites");

// Sets the object name and returns the control, so creation and naming fit in one expression.
template <typename Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A step of the wizard: its bold title, the line that says what to do, and the controls.
QWidget* wizardPage(const QString& title, const QString& text, QLayout* controls) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* lblTitle = named(new QLabel(title), "lblTitle");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblTitle->setFont(bold);
    layout->addWidget(lblTitle);
    auto* lblText = named(new QLabel(text), "lblText");
    lblText->setWordWrap(true);
    layout->addWidget(lblText);
    layout->addSpacing(4);
    // Stretch 1 gives the controls the spare height while the title and text keep theirs.
    layout->addLayout(controls, 1);
    return page;
}

// Restores the pointer when the work ends, however it ends.
class HourglassCursor {
public:
    // Override cursors stack, so each constructor is paired with exactly one restore in the
    // destructor; copying is deleted so no copy restores a second time.
    HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { QApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace

TdlgAddFiles::TdlgAddFiles(TSettings& settings, FavoritesEditor& favorites, QWidget* owner)
    : QDialog(owner), settings_(settings), favorites_(favorites) {
    setObjectName(QStringLiteral("dlgAddFiles"));
    // Replaced by showStep(1) at the end of the constructor.
    setWindowTitle(QStringLiteral("Wizard"));
    auto* layout = new QVBoxLayout(this);
    pgcWizard_ = named(new QStackedWidget, "pgcWizard");
    pgcWizard_->addWidget(buildFolderPage());
    pgcWizard_->addWidget(buildTypesPage());
    pgcWizard_->addWidget(buildSortingPage());
    layout->addWidget(pgcWizard_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnPrevious_ = named(new QPushButton(QStringLiteral("&Previous")), "btnPrevious");
    btnNext_ = named(new QPushButton(QStringLiteral("&Next")), "btnNext");
    btnCancel_ = named(new QPushButton(QStringLiteral("Cancel")), "btnCancel");
    for (QPushButton* button : {btnPrevious_, btnNext_, btnCancel_}) {
        buttons->addWidget(button);
    }
    // Enter goes on to the next step unless a button has the focus.
    btnNext_->setDefault(true);
    layout->addLayout(buttons);
    connect(btnPrevious_, &QPushButton::clicked, this, &TdlgAddFiles::btnPreviousClick);
    connect(btnNext_, &QPushButton::clicked, this, &TdlgAddFiles::btnNextClick);
    connect(btnCancel_, &QPushButton::clicked, this, &TdlgAddFiles::btnCancelClick);

    // The progress window belongs to the dialog and is used only while searchFolder runs.
    progress_ = new ProgressWindow(this);
    // The height comes from the size hint with all three pages in the stack, and a stacked
    // widget's hint covers its largest page, so no step needs more room.
    setFixedSize(kWidth, sizeHint().height());

    const QString remembered = settings_.DefaultAddPixFolder;
    const bool rememberedExists = !remembered.isEmpty() && QFileInfo(remembered).isDir();
    // Falls back to the Pictures folder when the remembered one is empty or no longer a folder. If
    // selectFolder fails nothing is selected, and Next then asks for a folder.
    selectFolder(rememberedExists ? remembered : GetFolder(FolderKind::Pictures, {QString(), settings_.DataPath}));
    showStep(1);
}

TdlgAddFiles::~TdlgAddFiles() = default;

QWidget* TdlgAddFiles::buildFolderPage() {
    folders_ = new QFileSystemModel(this);
    // Only folders and drives are listed, without the "." and ".." entries; hidden folders only
    // when the settings show hidden files.
    QDir::Filters filters = QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot;
    if (settings_.ShowHiddenFiles) {
        filters |= QDir::Hidden;
    }
    folders_->setFilter(filters);
    // The model gathers nothing until a root path is set.
    folders_->setRootPath(QStringLiteral("/"));
    tvFolders_ = named(new QTreeView, "tvFolders");
    tvFolders_->setModel(folders_);
    tvFolders_->setHeaderHidden(true);
    // Column 0 holds the names; size, type and date columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column) {
        tvFolders_->hideColumn(column);
    }
    tvFolders_->setToolTip(QStringLiteral("Select the directory where files will be retrieved from"));
    tvFolders_->setMinimumHeight(220);
    // The whole folder name stays readable however deep the tree goes.
    tvFolders_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // With ResizeToContents and no stretch, a deep name widens the column and the tree scrolls
    // sideways rather than cutting the name short.
    tvFolders_->header()->setStretchLastSection(false);
    // The folders around the selected one arrive, and are sorted, later, each time pushing
    // it down the tree: it is kept in sight until the user scrolls or clicks in the tree.
    connect(tvFolders_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { followSelection_ = false; });
    // Clicks reach the viewport rather than the tree itself, so the filter watches the viewport;
    // see eventFilter.
    tvFolders_->viewport()->installEventFilter(this);
    const auto follow = [this] {
        if (followSelection_) {
            showSelectedFolder();
        }
    };
    // Both signals arrive as folder contents load and are sorted in the background, each one able
    // to move the selected row.
    connect(folders_, &QAbstractItemModel::layoutChanged, this, follow);
    connect(folders_, &QAbstractItemModel::rowsInserted, this, follow);

    auto* controls = new QVBoxLayout;
    controls->addWidget(tvFolders_, 1);
    auto* row = new QHBoxLayout;
    chkSubFolders_ = named(new QCheckBox(QStringLiteral("&Also add sub-folders")), "chkSubFolders");
    chkSubFolders_->setChecked(true);
    row->addWidget(chkSubFolders_);
    row->addStretch();
    auto* btnBrowse = named(new QPushButton(QStringLiteral("&Browse...")), "btnBrowse");
    btnBrowse->setToolTip(QStringLiteral("Type or pick the folder in the folder chooser"));
    connect(btnBrowse, &QPushButton::clicked, this, &TdlgAddFiles::btnBrowseClick);
    row->addWidget(btnBrowse);
    controls->addLayout(row);
    return wizardPage(kCaption, QStringLiteral("Select a folder containing image or multimedia files:"), controls);
}

// Appends one row below the existing ones: the tick in column 0, its edit in column 1. The edit is
// handed back through `box`, the tick as the result; names are "chk" and "edt" plus `name`.
QCheckBox* TdlgAddFiles::addKind(QGridLayout& grid, const QString& caption, const char* name, QLineEdit*& box) {
    const int row = grid.rowCount();
    auto* tick = new QCheckBox(caption);
    tick->setObjectName(QStringLiteral("chk") + QLatin1String(name));
    box = new QLineEdit;
    box->setObjectName(QStringLiteral("edt") + QLatin1String(name));
    grid.addWidget(tick, row, 0);
    grid.addWidget(box, row, 1);
    return tick;
}

QWidget* TdlgAddFiles::buildTypesPage() {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    chkImages_ = addKind(*grid, QStringLiteral("&Images:"), "Images", edtImages_);
    chkVideos_ = addKind(*grid, QStringLiteral("&Video Files:"), "Videos", edtVideos_);
    chkSounds_ = addKind(*grid, QStringLiteral("&Sound Files:"), "Sounds", edtSounds_);
    chkText_ = addKind(*grid, QStringLiteral("&Text files:"), "Text", edtText_);
    chkOther_ = addKind(*grid, QStringLiteral("&Other files:"), "Other", edtOther_);
    chkCustom_ = addKind(*grid, QStringLiteral("&Custom (e.g. *.abc):"), "Custom", edtCustom_);
    chkImages_->setChecked(true);
    chkVideos_->setChecked(true);
    // The five built-in lists only show the format settings; only the custom text can be typed.
    for (QLineEdit* list : {edtImages_, edtVideos_, edtSounds_, edtText_, edtOther_}) {
        list->setReadOnly(true);
        // The lists are long; the cursor at their start shows their beginning.
        list->setFocusPolicy(Qt::ClickFocus);
    }
    // The custom edit starts disabled and follows its tick from then on.
    edtCustom_->setEnabled(false);
    edtCustom_->setPlaceholderText(QStringLiteral("*.abc;"));
    connect(chkCustom_, &QCheckBox::toggled, edtCustom_, &QLineEdit::setEnabled);
    // An empty stretching row below the last kind keeps the rows at the top of the page.
    grid->setRowStretch(grid->rowCount(), 1);
    return wizardPage(QStringLiteral("File Types"),
                      QStringLiteral("Select the file types to add to your slideshow list:"), grid);
}

QWidget* TdlgAddFiles::buildSortingPage() {
    auto* controls = new QVBoxLayout;
    // Kept in the order of AddFilesOrder, because chosenOrder turns a button's index into that
    // enum; a new choice must take the same place in both.
    const std::pair<const char*, const char*> choices[] = {{"File&name", "rdbFilename"},
                                                           {"F&older", "rdbFolder"},
                                                           {"File &Size", "rdbFileSize"},
                                                           {"File &Date", "rdbFileDate"},
                                                           {"File T&ype", "rdbFileType"}};
    // After wizardPage all five buttons share one parent, so their automatic exclusivity keeps
    // exactly one checked.
    for (const auto& [caption, name] : choices) {
        auto* choice = named(new QRadioButton(QString::fromLatin1(caption)), name);
        orderChoices_.append(choice);
        controls->addWidget(choice);
    }
    orderChoices_.constFirst()->setChecked(true);
    controls->addSpacing(8);
    chkAscending_ = named(new QCheckBox(QStringLiteral("Sort &Ascending")), "chkAscending");
    chkAscending_->setChecked(true);
    controls->addWidget(chkAscending_);
    controls->addStretch();
    return wizardPage(QStringLiteral("Sorting"), QStringLiteral("Add files in the following order:"), controls);
}

int TdlgAddFiles::step() const {
    return pgcWizard_->currentIndex() + 1;
}

QString TdlgAddFiles::selectedFolder() const {
    const QModelIndexList rows = tvFolders_->selectionModel()->selectedRows();
    // Empty when nothing is selected; the tree's default single selection leaves at most one row.
    return rows.isEmpty() ? QString() : folders_->filePath(rows.constFirst());
}

bool TdlgAddFiles::selectFolder(const QString& folder) {
    // An invalid index, as for a path the model cannot show, leaves the selection unchanged and
    // reports false.
    const QModelIndex index = folders_->index(ExcludeSlash(folder));
    if (!index.isValid()) {
        return false;
    }
    tvFolders_->setCurrentIndex(index);
    // Re-arms following, which a scroll or click may have turned off, so the new folder stays in
    // sight while the folders around it load.
    followSelection_ = true;
    showSelectedFolder();
    return true;
}

void TdlgAddFiles::showSelectedFolder() {
    tvFolders_->scrollTo(tvFolders_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

bool TdlgAddFiles::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvFolders_->viewport() && event->type() == QEvent::MouseButtonPress) {
        followSelection_ = false;
    }
    // The filter only watches; every event still goes on to the viewport.
    return QDialog::eventFilter(watched, event);
}

void TdlgAddFiles::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a tree with its size can bring the folder into sight.
    showSelectedFolder();
}

void TdlgAddFiles::showStep(int step) {
    pgcWizard_->setCurrentIndex(step - 1);
    const bool last = step == kStepCount;
    // For example step 1 reads the caption followed by "(Step 1 of " and kStepCount.
    setWindowTitle(last ? kCaption : kCaption + QStringLiteral(" (Step %1 of %2)").arg(step).arg(kStepCount));
    btnPrevious_->setEnabled(step > 1);
    btnNext_->setText(last ? QStringLiteral("&Finish") : QStringLiteral("&Next"));
    btnNext_->setToolTip(last ? QStringLiteral("Search the folder and add the files found to your favorites list")
                              : QString());
    switch (step) {
    case 1: tvFolders_->setFocus(); break;
    case 2:
        // Refilled on every visit, so the lists match the current format settings.
        showFormatLists();
        chkImages_->setFocus();
        break;
    // The last step: focus goes to whichever order choice is checked.
    default:
        for (QRadioButton* choice : std::as_const(orderChoices_)) {
            if (choice->isChecked()) {
                choice->setFocus();
            }
        }
    }
}

void TdlgAddFiles::showFormatLists() {
    const FormatSettings& formats = settings_.formats;
    const std::pair<QLineEdit*, const QString&> lists[] = {{edtImages_, formats.ImageFormat},
                                                           {edtVideos_, formats.VideoFormat},
                                                           {edtSounds_, formats.SoundFormat},
                                                           {edtText_, formats.TextFormat},
                                                           {edtOther_, formats.OfficeFormat}};
    for (const auto& [box, list] : lists) {
        box->setText(list);
        // Putting the cursor at 0 shows a long list from its beginning; the tooltip shows it
        // whole.
        box->setCursorPosition(0);
        box->setToolTip(list);
    }
}

void TdlgAddFiles::btnPreviousClick() {
    stopSearch();
    if (step() > 1) {
        showStep(step() - 1);
    }
}

void TdlgAddFiles::btnNextClick() {
    // A page's check can refuse to move on, leaving the user on it; on the last step Next acts as
    // Finish.
    switch (step()) {
    case 1:
        if (leaveFolderPage()) {
            showStep(2);
        }
        break;
    case 2:
        if (leaveTypesPage()) {
            showStep(3);
        }
        break;
    default: btnFinishClick();
    }
}

bool TdlgAddFiles::leaveFolderPage() {
    const QString folder = selectedFolder();
    if (folder.isEmpty()) {
        ShowMessage(MessageIcon::Information, QStringLiteral("Select a folder to search for files"), MessageButtons::OK,
                    this);
        return false;
    }
    folder_ = folder;
    // Stored in the settings at once, so the next wizard starts here even if this one is cancelled
    // later.
    settings_.DefaultAddPixFolder = folder;
    return true;
}

bool TdlgAddFiles::leaveTypesPage() {
    const AddFilesKinds kinds{.images = chkImages_->isChecked(),
                              .videos = chkVideos_->isChecked(),
                              .sounds = chkSounds_->isChecked(),
                              .text = chkText_->isChecked(),
                              .other = chkOther_->isChecked(),
                              .custom = chkCustom_->isChecked(),
                              .customList = edtCustom_->text()};
    formatList_ = JoinFormatList(settings_.formats, kinds);
    // Empty when nothing is ticked, or when only Custom is ticked and its text is empty.
    if (formatList_.isEmpty()) {
        ShowMessage(MessageIcon::Information, QStringLiteral("You have not selected any file types to add!"),
                    MessageButtons::OK, this);
        return false;
    }
    return true;
}

void TdlgAddFiles::btnCancelClick() {
    stopSearch();
    // Only the last step asks for confirmation; earlier steps close at once.
    if (step() == kStepCount &&
        ShowMessage(MessageIcon::Confirmation, QStringLiteral("Are you sure you want to cancel addition of files?"),
                    MessageButtons::YesNo, this) != MessageAnswer::Yes) {
        return;
    }
    // Calls the base class directly because this class's reject would only repeat the stop just
    // done.
    QDialog::reject();
}

// Esc and the window's close box arrive here; they stop a running search and close without asking.
void TdlgAddFiles::reject() {
    stopSearch();
    QDialog::reject();
}

void TdlgAddFiles::stopSearch() {
    // Null except while searchFolder is running a search.
    if (runningSearch_) {
        runningSearch_->requestStop();
    }
}

void TdlgAddFiles::btnBrowseClick() {
    FolderDialogRequest request;
    request.title = QStringLiteral("Select a folder containing image or multimedia files:");
    request.folder = selectedFolder();
    // Nothing happens when the user cancels the chooser.
    const std::optional<QString> chosen = DialogService::current().chooseFolder(this, request);
    if (chosen && !selectFolder(*chosen)) {
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("The folder, ") + *chosen +
                        QStringLiteral(", cannot be shown.  Please select another folder."),
                    MessageButtons::OK, this);
    }
}

AddFilesOrder TdlgAddFiles::chosenOrder() const {
    // The checked button's index is the enum value; with none checked the order is Filename.
    for (int choice = 0; choice < orderChoices_.size(); ++choice) {
        if (orderChoices_.at(choice)->isChecked()) {
            return AddFilesOrder(choice);
        }
    }
    return AddFilesOrder::Filename;
}

void TdlgAddFiles::btnFinishClick() {
    // Blocks until the search ends, while the progress callback keeps the window responsive.
    QStringList found = searchFolder();
    // Replaces the scanning title the progress callback left behind.
    setWindowTitle(kCaption);
    // Also empty when the search was stopped before it found anything; the user stays on the last
    // step and can change the choices.
    if (found.isEmpty()) {
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("No files of the supported type could be located in the location that you "
                                   "specified.  Please select a new location!"),
                    MessageButtons::OK, this);
        return;
    }
    {
        const HourglassCursor hourglass;
        // The hourglass covers only the sorting; the block's end restores the pointer before any
        // file is added, since adding can ask questions.
        SortFoundFiles(found, chosenOrder(), chkAscending_->isChecked());
    }
    // A question about an unsupported file concerns that file only: the others are added
    // whatever the answer.
    for (const QString& fullName : std::as_const(found)) {
        favorites_.AddFileToFavorites(fullName, -1, true);
    }
    // Closes with Accepted only after every file has been offered to the favorites.
    accept();
}

QStringList TdlgAddFiles::searchFolder() {
    // Lives on this stack frame; runningSearch_ must not point at it once the function returns.
    AddFilesSearch search(folder_, chkSubFolders_->isChecked(), formatList_);
    {
        const HourglassCursor hourglass;
        // Set before run so that Previous, Cancel or Esc, handled inside processEvents, can reach
        // requestStop.
        runningSearch_ = &search;
        // Clears anything an earlier run left in the progress window before the new progress is
        // shown.
        progress_->finish();
        progress_->showProgress(QStringLiteral("Searching Folders"), -1);
        // Called for every file met, matching or not. processEvents repaints the window and
        // handles clicks during the search; returning false after the progress window's cancel
        // makes the search stop.
        search.run([this](const QString& fullName, int found) {
            progress_->showProgress(QStringLiteral("Processing File, ") + fullName, -1);
            setWindowTitle(QStringLiteral("Scanning Folder: ") + QFileInfo(fullName).path() +
                           QStringLiteral("  File Count: ") + QString::number(found));
            QCoreApplication::processEvents();
            return !progress_->cancelRequested();
        });
        // Cleared before the search object goes out of scope, so stopSearch never reaches a
        // destroyed search.
        runningSearch_ = nullptr;
        progress_->finish();
    }
    // Reported even when the search was stopped or found nothing, before Finish's no-files
    // message.
    reportUnreadableFolders(search.unreadableFolders());
    return search.foundFiles();
}

// The search goes on past a folder it cannot read; the user learns which files it missed.
void TdlgAddFiles::reportUnreadableFolders(const QStringList& folders) {
    // Nothing to report when every folder could be read.
    if (folders.isEmpty()) {
        return;
    }
    ShowMessage(MessageIcon::Information,
                QStringLiteral("The following folders could not be read, so no files were added from them:\n\n") +
                    folders.join(u'\n'),
                MessageButtons::OK, this);
}

}  // namespace orvia
