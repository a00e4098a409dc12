#include "saver/config/TfrmMain.h"

#include "common/FileRoutines.h"
#include "common/HelpTopics.h"
#include "common/HintDisplay.h"
#include "common/PathRoutines.h"
#include "common/ProgramInfo.h"
#include "common/RegistryRoutines.h"
#include "common/SpecialFolders.h"
#include "platform/DialogService.h"
#include "platform/IdleHook.h"
#include "platform/OrviaError.h"
#include "platform/RegistryStore.h"
#include "platform/UserFolders.h"
#include "saver/config/ConfigLog.h"
#include "saver/config/DescriptionBox.h"
#include "saver/config/DialogBracketService.h"
#include "saver/config/DialogState.h"
#include "saver/config/DisplayPage.h"
#include "saver/config/FavoritesButtons.h"
#include "saver/config/FileCommandStates.h"
#include "saver/config/FileGridDetails.h"
#include "saver/config/FileGridLayout.h"
#include "saver/config/FileListViews.h"
#include "saver/config/FileThumbnails.h"
#include "saver/config/ListingProgress.h"
#include "saver/config/MusicPage.h"
#include "saver/config/OtherPage.h"
#include "saver/config/PreviewPane.h"
#include "saver/config/ProgressWindow.h"
#include "saver/config/SideTabs.h"
#include "saver/config/SourcePage.h"
#include "saver/config/TdlgDataFolder.h"
#include "saver/config/TrayIconSwitch.h"
#include "saver/config/dialogs/SettingsDialogs.h"
#include "saver/config/dialogs/TdlgAddFiles.h"
#include "saver/effects/DisplayStage.h"
#include "saver/library/DefaultDir.h"
#include "saver/library/FormatListBuilder.h"
#include "saver/library/MciExtensions.h"
#include "saver/run/DocumentView.h"
#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/run/WallpaperChanger.h"
#include "saver/settings/DataFolderLocator.h"
#include "saver/settings/Folders.h"
#include "saver/settings/SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orvia {

namespace {

const QString kOrviaKey = QStringLiteral("SOFTWARE\\Dovrel\\Orvia");
const QString kLauncherFile = QStringLiteral("OrviaPilot.exe");
const QString kPreferencesError = QStringLiteral(
    "Orvia encountered an error loading your preferences from the registry, if this problem should continue "
    "please delete the registry key; 'HKEY_CURRENT_USER\\Software\\Dovrel\\Orvia'.");

// The tab pages in their order; "Files" shows both the folder source (3) and the
// favorites source (4).
enum TabPage { kDisplayPage = 0, kSourcePage = 1, kMusicPage = 2, kOtherPage = 3 };

// An option page scrolls when the window is made smaller than the page.
QScrollArea* Scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

}  // namespace

TfrmMain::TfrmMain(RunMode runMode, bool uninstall, RegistryStore& registry, QWidget* parent)
    : QMainWindow(parent), registry_(registry), runMode_(runMode), flags_(RunFlags::Process()) {
    buildControls();
    FormCreate(uninstall);
}

// The description box outlives this window's members (it goes with the child widgets),
// so its focus changes must not reach the filter once they are gone.
TfrmMain::~TfrmMain() {
    sourcePage_->descriptionBox().memDescription().removeEventFilter(this);
}

void TfrmMain::buildControls() {
    setWindowTitle(QStringLiteral("Orvia Multimedia Screen Saver"));
    // Every hint of the program's windows is wrapped and shown for the same time.
    new HintDisplay(this);
    progressWindow_ = new ProgressWindow(this);
    QFont text(QStringLiteral("Tahoma"));
    text.setPixelSize(11);
    setFont(text);
    pgcMain = new SideTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    displayPage_ = new DisplayPage;
    sourcePage_ = new SourcePage;
    musicPage_ = new MusicPage;
    otherPage_ = new OtherPage;
    connect(&sourcePage_->grdFiles(), &QTableView::doubleClicked, this, [this] { LoadFile(QString(), 2); });
    pgcMain->addTab(Scrolled(displayPage_), QStringLiteral("Display"));
    pgcMain->addTab(sourcePage_, QStringLiteral("Files"));
    pgcMain->addTab(Scrolled(musicPage_), QStringLiteral("Music"));
    pgcMain->addTab(Scrolled(otherPage_), QStringLiteral("Other"));
    styleTabs();
    // The mode pictures are read only once the user looks at them.
    connect(pgcMain, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == kDisplayPage) {
            displayPage_->loadPictures(programFolder_);
        }
    });
    connect(otherPage_, &OtherPage::delayChanged, this,
            [this](int position) { engine_->slideshow().DelayTrackChange(position); });
    // The description box is there while a caption line shows descriptions.
    connect(otherPage_, &OtherPage::trayIconApplied, this, &TfrmMain::SetTrayIcon);
    connect(otherPage_, &OtherPage::changeWallpaperRequested, this,
            [this](int style) { engine_->wallpaperChanger().ChangeWallpaper(QString(), true, style); });
    connect(otherPage_, &OtherPage::captionChoiceChanged, this,
            [this] { sourcePage_->ShowDescriptionBox(otherPage_->topCaption(), otherPage_->bottomCaption()); });
    connect(sourcePage_, &SourcePage::sourceChanged, this, &TfrmMain::SetModeCaption);
    connect(sourcePage_, &SourcePage::wallpaperRequested, this,
            [this](int style) { engine_->wallpaperChanger().SetCurrentWallpaper(style); });
    sourcePage_->descriptionBox().memDescription().installEventFilter(this);

    displayPage_->bindTo(bindings_, settings_.SlideshowMode);
    musicPage_->bindTo(bindings_, settings_, programFolder_);
    otherPage_->bindTo(bindings_, settings_);
    ConnectSettingsDialogs(*this, *displayPage_, otherPage_->advancedButton());

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(pgcMain, 1);
    layout->addWidget(makeButtonBar());
    setCentralWidget(central);

    auto* resetSettings = new QAction(QStringLiteral("Reset Settings"), this);
    resetSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Escape));
    connect(resetSettings, &QAction::triggered, this, &TfrmMain::resetSettingsCommand);
    addAction(resetSettings);
}

void TfrmMain::styleTabs() {
    const std::pair<const char*, QStyle::StandardPixmap> icons[] = {
        {"video-display", QStyle::SP_ComputerIcon},
        {"folder-pictures", QStyle::SP_DirIcon},
        {"audio-x-generic", QStyle::SP_MediaVolume},
        {"preferences-system", QStyle::SP_FileDialogDetailedView},
    };
    for (int page = 0; page < pgcMain->count(); ++page) {
        const auto& [themeName, fallback] = icons[page];
        pgcMain->setTabIcon(page, QIcon::fromTheme(QString::fromLatin1(themeName), style()->standardIcon(fallback)));
    }
}

QWidget* TfrmMain::makeButtonBar() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto addButton = [&](const QString& caption, const QString& name) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        layout->addWidget(button);
        return button;
    };
    btnPreview_ = addButton(QStringLiteral("Preview Screen Saver"), QStringLiteral("btnPreview"));
    btnPreview_->setToolTip(
        QStringLiteral("Shows the screen saver full screen with the options chosen here; any key or mouse movement "
                       "ends it and returns to this window"));
    connect(btnPreview_, &QPushButton::clicked, this, &TfrmMain::btnPreviewClick);
    btnMultishow_ = addButton(QStringLiteral("Multishow"), QStringLiteral("btnMultishow"));
    btnMultishow_->setCheckable(true);
    btnMultishow_->setToolTip(QStringLiteral("Plays the files here as a grid of photos that fills cell by cell"));
    connect(btnMultishow_, &QPushButton::clicked, this, &TfrmMain::actMultishowExecute);
    layout->addStretch();
    QPushButton* ok = addButton(QStringLiteral("OK"), QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("btnCancel"));
    QPushButton* help = addButton(QStringLiteral("Help"), QStringLiteral("btnHelp"));
    connect(help, &QPushButton::clicked, this, &TfrmMain::showHelpContents);
    // F1 anywhere in the window shows the same contents.
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, &TfrmMain::showHelpContents);
    connect(ok, &QPushButton::clicked, this, &TfrmMain::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, [this] { closeByButton(false); });
    return bar;
}

void TfrmMain::showHelpContents() {
    ShowHelpTopic(programFolder_, QString::fromLatin1(kHelpContentsTopic), this);
}

void TfrmMain::FormCreate(bool uninstall) {
    StartupFlags& flags = StartupFlags::Process();
    pgcMain->setCurrentIndex(kDisplayPage);
    if (uninstall) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The launcher lies beside the running program.
        TrayIconSwitch(UserFolders::ProgramFolder() + kLauncherFile).SetTrayIcon(false);
        flags.initialising = true;
        idle_ = std::make_unique<IdleHook>([this] { return doidle(); }, this);
        flags.terminateRequest = true;
        createEngine();
        return;
    }
    setAcceptDrops(true);
    idle_ = std::make_unique<IdleHook>([this] { return doidle(); }, this);
    try {
        establishFolders();
    } catch (const std::exception& error) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("Form creation error!: %1").arg(QString::fromUtf8(error.what())), MessageButtons::OK,
                    this);
    }
    createEngine();
}

void TfrmMain::createEngine() {
    engine_ = std::make_unique<SlideshowEngine>(settings_, flags_, runMode_, programFolder_);
    engine_->setPreviewView(sourcePage_->iePreview());
    dialogState_ = std::make_unique<DialogState>(*engine_);
    dialogBracket_ = std::make_unique<DialogBracketService>(DialogService::current(), *dialogState_);
    dialogOverride_ = std::make_unique<DialogService::Override>(*dialogBracket_);
}

void TfrmMain::attachDataModule(TdmTempDB& tables) {
    QString dataFolder = IncludeSlash(settings_.DataPath);
    if (dataFolder.isEmpty()) {
        // Without a data folder the lists live in the private temporary folder for this run.
        dataFolder = TempFolder();
    }
    engine_->attachDataModule(tables, dataFolder);
    FileSource& source = *engine_->fileSource();
    gridDetails_ = std::make_unique<FileGridDetails>(engine_->IEFunc(), [&source] { return source.descriptions(); });
    source.GridControl().model().setDetails(gridDetails_.get());
    fileListViews_ = std::make_unique<FileListViews>(source.GridControl());
    fileListViews_->setAttachedGrid(&sourcePage_->grdFiles());
    fileThumbnails_ = std::make_unique<FileThumbnails>(sourcePage_->grdFiles(), source.GridControl(), *fileListViews_,
                                                       programFolder_);
    sourcePage_->attachSource(*engine_->fileSource(), settings_);
    sourcePage_->previewPane().attachEngine(*engine_, programFolder_);
    // Only the configuration run has a window to show the progress of a long listing in.
    if (runMode_ == RunMode::Configure) {
        listingProgress_ = std::make_unique<ListingProgress>(*progressWindow_);
        source.setListingWatcher(listingProgress_.get());
    }
    // "Add Files": the wizard appends to the current favorites list, which then shows its new rows.
    connect(sourcePage_, &SourcePage::addFilesRequested, this, [this, &source] {
        DialogState::Scope dialog(*dialogState_, {.showFocusedFile = true});
        TdlgAddFiles wizard(settings_, source.bookmarks().favorites(), this);
        if (wizard.exec() == QDialog::Accepted) {
            dialog.filesChanged();
        }
    });
    // Switching the source ends the preview slideshow of the old one.
    connect(sourcePage_, &SourcePage::currentFileCleared, this, [this] {
        if (flags_.slideshowActive && !flags_.running) {
            ActivateSlideshow(false);
        }
        engine_->clearcurrentfile();
    });
    connect(sourcePage_, &SourcePage::focusedFileChanged, this, [this] {
        if (runMode_ == RunMode::Configure) {
            LoadFile(QString(), 1);
        }
    });
    connect(sourcePage_->grdFiles().selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (runMode_ == RunMode::Configure && !flags_.slideshowActive && !flags_.running) {
            LoadFile(QString(), 1);
        }
    });
}

MediaFormats& TfrmMain::mediaFormats() {
    return engine_->mediaFormats();
}

Slideshow& TfrmMain::slideshow() {
    return engine_->slideshow();
}

void TfrmMain::establishFolders() {
    // The folders come from what the store holds, or from their defaults when it holds
    // nothing; the settings load tells a configuration run that settings cannot be saved.
    if (!registry_.createKey(RegistryRoot::CurrentUser, kOrviaKey)) {
        qCWarning(lcMain) << "the settings store cannot be written:" << registry_.path();
    }
    programFolder_ = ResolveProgramFolder(ReadRegString(kOrviaKey, QStringLiteral("OrviaDirectory")).trimmed(),
                                          UserFolders::ProgramFolder());
    const DataFolderLocator locator(IsInteractive(int(runMode_), false),
                                    [this](const QString& proposed) { return TdlgDataFolder::Ask(proposed, this); });
    const std::optional<QString> dataFolder =
        locator.StartupDataFolder(ReadRegString(kOrviaKey, QStringLiteral("DataPath")));
    if (!dataFolder) {
        throw OrviaError(QStringLiteral("No data folder could be established"));
    }
    settings_.DataPath = *dataFolder;
}

SettingsStore TfrmMain::settingsStore() {
    SettingsEnvironment environment = SettingsEnvironment::fromSystem(runMode_ == RunMode::Configure);
    environment.programFolder = programFolder_;
    environment.dataFolder = settings_.DataPath;
    environment.setDefaultFormats = [this](FormatSettings& formats) {
        MciExtensions mci(UserFolders::WindowsFolder(), registry_);
        FormatListBuilder(formats, mci, programFolder_, IsInteractive(int(runMode_), flags_.configurationInteractive),
                          [] { return DocumentView::CanBeCreated(); })
            .SetDefaultFormats(false);
    };
    environment.defaultSourceFolder = [this] {
        return getDefaultDir(DefaultDirFolders::ofThisSystem(programFolder_), IsInteractive(int(runMode_), false));
    };
    return SettingsStore(registry_, environment);
}

void TfrmMain::guardedStep(const QString& message, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        qCWarning(lcMain) << message << error.what();
        ShowMessage(MessageIcon::Information, message, MessageButtons::OK, this);
    }
}

void TfrmMain::Setup() {
    StartupFlags& flags = StartupFlags::Process();
    if (!flags.firstShow) {
        return;
    }
    flags.firstShow = false;
    guardedStep(QStringLiteral("Unspecified Start up Error!"), [this] {
        FileSource& source = *engine_->fileSource();
        guardedStep(QStringLiteral("Error encountered loading user settings from registry!"), [this] {
            const FolderContext folders{programFolder_, settings_.DataPath};
            if (EnsureCommonCacheFolder(folders) && gridDetails_) {
                gridDetails_->ImageDimensionsCache().SetCacheDirectory(GetFolder(FolderKind::CommonCache, folders));
            }
            if (gridDetails_) {
                gridDetails_->ImageDimensionsCache().SetMemoryCacheCount(1000);
            }
            restoreGridLayout();
            settingsStore().load(settings_);
            if (fileThumbnails_) {
                fileThumbnails_->applySettings(settings_, gridDetails_->ImageDimensionsCache().CacheDirectory());
            }
        });
        guardedStep(QStringLiteral("Error #SU11"), [this] {
            if (!settings_.LastDir.isEmpty() && !DirectoryExistsSafe(settings_.LastDir)) {
                settings_.LastDir.clear();
            }
        });
        guardedStep(kPreferencesError, [this] { applyWindowGeometry(); });
        guardedStep(QStringLiteral("Error encountered on start up"),
                    [this, &source] { source.openDescriptions(engine_->IEFunc()); });
        guardedStep(QStringLiteral("Error #SU45"), [this, &source] {
            source.GridControl().SetFileDisplayMode(settings_.FileDisplayMode);
            source.GridControl().model().setHideExtensions(settings_.HideFileExt);
        });
        engine_->slideshow().UpdateSlideInterval();
        SetupApplicationDisplay(settings_.FilePosition);
        ShowSettings();
    });
}

void TfrmMain::restoreGridLayout() {
    if (!fileListViews_) {
        return;
    }
    gridLayout_ = FileGridLayout::Design();
    ReadGridLayout(registry_, kGridLayoutKey, gridLayout_);
    fileListViews_->gridLayout()->apply(gridLayout_);
    const PlaylistModel& model = engine_->fileSource()->GridControl().model();
    engine_->fileSource()->records().setFolderSort(model.sortColumn(), model.sortOrder());
}

bool TfrmMain::writeGridLayout() {
    if (!fileListViews_) {
        return true;
    }
    const FileRecords& records = engine_->fileSource()->records();
    gridLayout_ = fileListViews_->gridLayout()->capture(records.folderSortColumn(), records.folderSortOrder());
    return WriteGridLayout(registry_, kGridLayoutKey, gridLayout_);
}

// ---- Window geometry: stored as the client area in normal state ----

void TfrmMain::applyWindowGeometry() {
    if (settings_.OrviaHeight <= 0) {
        // Nothing stored yet: the window's own size, in the middle of its screen.
        QRect first(QPoint(), kFirstClientSize);
        first.moveCenter(availableScreenArea().center());
        setGeometry(first);
        return;
    }
    setGeometry(settings_.OrviaLeft, settings_.OrviaTop, settings_.OrviaWidth, settings_.OrviaHeight);
    if (settings_.OrviaMax) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TfrmMain::captureWindowGeometry() {
    // A window never shown has no size or place of its own; the record keeps what it read.
    if (!isVisible()) {
        return;
    }
    const QRect normal = normalGeometry();
    settings_.OrviaLeft = normal.left();
    settings_.OrviaTop = normal.top();
    settings_.OrviaWidth = normal.width();
    settings_.OrviaHeight = normal.height();
    settings_.OrviaMax = isMaximized();
    settings_.OrviaSourceWidth = sourcePage_->sourceWidth();
}

QRect TfrmMain::availableScreenArea() const {
    return screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TfrmMain::SetupApplicationDisplay(int resumePosition) {
    StartupFlags& flags = StartupFlags::Process();
    try {
        flags.initialising = false;
        try {
            pgcMain->setCurrentIndex(kSourcePage);
            engine_->fileSource()->selectStartingSource(resumePosition, runMode_);
        } catch (const std::exception& error) {
            qCWarning(lcMain) << "setting the initial display:" << error.what();
            ShowMessage(MessageIcon::Warning, QStringLiteral("Error encountered setting initial display"),
                        MessageButtons::OK, this);
        }
    } catch (...) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Unspecified Display Initialisation Error!"),
                    MessageButtons::OK, this);
    }
    // The idle handler and the slideshow wait for this, whatever happened above.
    flags.displayInitialised = true;
}

bool TfrmMain::writereg() {
    captureWindowGeometry();
    const bool settingsSaved = settingsStore().save(settings_);
    return writeGridLayout() && settingsSaved;
}

void TfrmMain::reseteverything() {
    const QRect available = availableScreenArea();
    QRect frame = geometry();
    if (frame.height() < 200) {
        frame.setHeight(460);
    }
    if (frame.width() < 250) {
        frame.setWidth(624);
    }
    frame.moveCenter(available.center());
    setGeometry(frame);
}

std::optional<QString> TfrmMain::OpenPictureFile(const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.folder =
        settings_.OpenImageFolder.isEmpty() ? programFolder_ + QStringLiteral("Wallpaper/") : settings_.OpenImageFolder;
    const QStringList masks = settings_.formats.ImageFormat.split(u';', Qt::SkipEmptyParts);
    request.filter = QStringLiteral("Pictures (%1);;All files (*)").arg(masks.join(u' '));
    std::optional<QString> chosen = DialogService::current().openFile(this, request);
    if (chosen) {
        settings_.OpenImageFolder = IncludeSlash(QFileInfo(*chosen).path());
    }
    return chosen;
}

void TfrmMain::resetSettingsCommand() {
    const QString question = QStringLiteral("Are you sure you want to reset all your view settings?");
    if (ShowMessage(MessageIcon::Confirmation, question, MessageButtons::YesNo, this) == MessageAnswer::Yes) {
        reseteverything();
    }
}

void TfrmMain::closeByButton(bool save) {
    if (save && !ApplySettings()) {
        return;
    }
    StartupFlags::Process().closedByButton = true;
    if (save) {
        writereg();
    }
    close();
}

void TfrmMain::btnOKClick() {
    const bool folderSource = settings_.Mode == 3;
    if (engine_->fileSource() && engine_->fileSource()->GridControl().RowCount() == 0) {
        const QString message =
            folderSource ? QStringLiteral(
                               "There are no files in the selected folder, so your screen saver will have nothing to "
                               "display.  Click 'Browse' and select a folder which contains image or multimedia "
                               "files.")
                         : QStringLiteral(
                               "You do not have any favorites, so your screen saver will have nothing to display.  "
                               "Click 'Add Files' and select a folder which contains image or multimedia files.");
        ShowMessage(MessageIcon::Information, message, MessageButtons::OK, this);
        pgcMain->setCurrentIndex(kSourcePage);
        return;
    }
    if (!displayPage_->anyModeTicked()) {
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("You have not selected any display modes for your slideshow."), MessageButtons::OK,
                    this);
        pgcMain->setCurrentIndex(kDisplayPage);
        return;
    }
    closeByButton(true);
}

void TfrmMain::ShowSettings() {
    bindings_.show();
    sourcePage_->ShowSettings();
    settingsShown_ = true;
    applyPreviewBackground();
    SetModeCaption();
}

void TfrmMain::SetTrayIcon(bool on) {
    if (!StartupFlags::Process().displayInitialised) {
        return;
    }
    otherPage_->setTrayIconShown(TrayIconSwitch(programFolder_ + kLauncherFile).SetTrayIcon(on));
}

bool TfrmMain::IsSetToAutoRun() {
    return TrayIconSwitch::IsSetToAutoRun();
}

bool TfrmMain::ApplySettings() {
    if (!settingsShown_) {
        return true;
    }
    if (musicPage_->chkBGMusic().isChecked() && musicPage_->lbxBGMusic().count() == 0) {
        const QString question = QStringLiteral(
            "You have selected the option to play background music, but have not selected any files to "
            "play!  Do you ant to do this now?");
        if (ShowMessage(MessageIcon::Confirmation, question, MessageButtons::YesNo, this) == MessageAnswer::Yes) {
            pgcMain->setCurrentIndex(kMusicPage);
            musicPage_->addSoundFiles();
            return false;
        }
        musicPage_->chkBGMusic().setChecked(false);
    }
    bindings_.apply();
    engine_->reloadMusicPlaylist();
    reloadMusicFavorites();
    applyPreviewBackground();
    return true;
}

// A favorites list that is the music playlist itself shows the playlist just written.
void TfrmMain::reloadMusicFavorites() {
    FileSource* source = engine_->fileSource();
    if (!source) {
        return;
    }
    const QString current = source->bookmarks().GetCurrentBookmarkListFilename();
    if (QFileInfo(current) == QFileInfo(MusicPlaylistFile(settings_.DataPath))) {
        source->bookmarks().LoadBookmarkFile(current);
    }
}

void TfrmMain::applyPreviewBackground() {
    const QColor top = ColorToQColor(settings_.BackgroundColour);
    const QColor bottom = ColorToQColor(settings_.BackgroundColour2);
    sourcePage_->iePreview().setBackground(top, top == bottom ? std::nullopt : std::optional<QColor>(bottom));
}

void TfrmMain::SetModeCaption() {
    if (settings_.Mode == 3) {
        setWindowTitle(QStringLiteral("Orvia - Folder: ") + settings_.LastDir);
    } else if (FileSource* source = engine_->fileSource()) {
        const QString list = QFileInfo(source->bookmarks().GetCurrentBookmarkListFilename()).fileName();
        setWindowTitle(QStringLiteral("Orvia - Favorites List: ") + list);
    }
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (StartupFlags::Process().firstShow) {
        Setup();
    }
    displayPage_->showVersion(OwnVersionText());
    unsetCursor();
}

bool TfrmMain::doidle() {
    StartupFlags& flags = StartupFlags::Process();
    if (flags.closing) {
        return true;
    }
    if (flags.terminateRequest) {
        flags.terminateRequest = false;
        QApplication::restoreOverrideCursor();
        QApplication::quit();
        return true;
    }
    if (engine_) {
        engine_->doidle();
        showMultishowCheck();
    }
    if (fileThumbnails_) {
        fileThumbnails_->idle();
    }
    return true;
}

// ---- The engine's commands ----

void TfrmMain::ActivateSlideshow(bool on) {
    engine_->slideshow().ActivateSlideshow(on);
}

bool TfrmMain::LoadFile(const QString& name, int showMode) {
    return engine_->LoadFile(name, showMode);
}

void TfrmMain::UnloadDisplayedImage() {
    engine_->UnloadDisplayedImage();
}

void TfrmMain::ReloadFile() {
    engine_->ReloadFile();
}

void TfrmMain::DeletePOPFile() {
    engine_->DeletePOPFile();
}

void TfrmMain::btnPreviewClick() {
    TdlgScreenSaver* screenSaver = engine_->screenSaver();
    if (!screenSaver) {
        return;
    }
    {
        const DialogState::Scope run(*dialogState_, {.unloadFile = true});
        if (settingsShown_) {
            bindings_.apply();
            applyPreviewBackground();
        }
        screenSaver->exec();
    }
    // The run's last file is not the file selected here.
    UnloadDisplayedImage();
    sourcePage_->iePreview().clear();
}

void TfrmMain::actMultishowExecute() {
    if (flags_.slideshowActive) {
        ActivateSlideshow(false);
    } else if (commandStates().slideshow) {
        // A slideshow needs a file to go on to.
        engine_->slideshow().ActivateSlideshow(true, DisplayMode::Multishow);
    }
    showMultishowCheck();
}

void TfrmMain::showMultishowCheck() {
    btnMultishow_->setChecked(flags_.slideshowActive && engine_->slideshow().stage().showsFilesInGrid());
}

void TfrmMain::showprogress(bool show, bool withWindow, const QString& message, int total, int done) {
    PreviewPane& pane = sourcePage_->previewPane();
    if (!show) {
        progressWindow_->finish();
        pane.ShowGauge(false, 0);
        return;
    }
    const int percent = ProgressPercent(total, done);
    pane.ShowGauge(true, percent);
    if (withWindow) {
        progressWindow_->showProgress(message, percent);
    }
}

void TfrmMain::showModalOverRun() {
    ShowSettings();
    btnPreview_->hide();
    QEventLoop loop;
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    raise();
    activateWindow();
    connect(this, &TfrmMain::hiddenOverRun, &loop, &QEventLoop::quit);
    loop.exec();
    setWindowModality(Qt::NonModal);
}

// ---- Keys and the wheel ----

// The keys of the preview slideshow; true when `key` was one of them.
bool TfrmMain::previewSlideshowKey(int key) {
    Slideshow& show = engine_->slideshow();
    const auto stepAndLoad = [this](bool back) {
        if (engine_->stepDisplay(back)) {
            LoadFile(QString(), 1);
        }
    };
    switch (key) {
    case Qt::Key_Escape: ActivateSlideshow(false); return true;
    case Qt::Key_Left:
    case Qt::Key_Up: stepAndLoad(true); return true;
    case Qt::Key_Right:
    case Qt::Key_Down: stepAndLoad(false); return true;
    case Qt::Key_Comma: setDelayPosition(show.delayPosition() - 1); return true;
    case Qt::Key_Period: setDelayPosition(show.delayPosition() + 1); return true;
    default: return false;
    }
}

// Esc is Cancel when it is not the preview slideshow's; it acts on the press, as a
// dialog's does, so the release of an Esc that closed a menu does not close the window.
void TfrmMain::keyPressEvent(QKeyEvent* event) {
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    const bool previewSlideshowRuns = flags_.slideshowActive && !flags_.running;
    if (escape && !dialogState_->active() && !previewSlideshowRuns) {
        event->accept();
        closeByButton(false);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TfrmMain::keyReleaseEvent(QKeyEvent* event) {
    QMainWindow::keyReleaseEvent(event);
    if ((event->modifiers() & ~Qt::KeypadModifier) || dialogState_->active()) {
        return;
    }
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int key = event->key();
    if (flags_.slideshowActive && !flags_.running && previewSlideshowKey(key)) {
        return;
    }
    if (key == Qt::Key_S && !keypad) {
        // A slideshow needs a file to go on to.
        if (flags_.slideshowActive || commandStates().slideshow) {
            ActivateSlideshow(!flags_.slideshowActive);
        }
    } else if (key == Qt::Key_0 && keypad) {
        if (flags_.loading) {
            flags_.loadCancelRequested = true;
        } else {
            ReloadFile();
        }
    } else if (key == Qt::Key_F5) {
        refreshFilesKey();
    } else if (key == Qt::Key_Delete && settings_.Mode == SourcePage::kFavoritesMode &&
               sourcePage_->grdFiles().hasFocus()) {
        // "Remove" acts only while it is enabled.
        sourcePage_->favoritesButtons().btnRemove().click();
    }
}

void TfrmMain::refreshFilesKey() {
    FileSource* source = engine_->fileSource();
    if (!source) {
        return;
    }
    if (settings_.Mode == SourcePage::kFolderMode) {
        source->listFolder();
    }
    source->GridControl().Refresh();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &sourcePage_->descriptionBox().memDescription() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        watchDescriptionFocus(event->type(), static_cast<QFocusEvent*>(event)->reason());
    }
    return QMainWindow::eventFilter(watched, event);
}

// The box keeps the focus while the window is inactive or a menu is open: only a focus
// that really moves ends the state.
void TfrmMain::watchDescriptionFocus(QEvent::Type type, Qt::FocusReason reason) {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !dialogState_) {
        return;
    }
    if (type == QEvent::FocusIn && !descriptionHeld_) {
        descriptionHeld_ = true;
        dialogState_->BeginDialogDisplay({});
    } else if (type == QEvent::FocusOut && descriptionHeld_) {
        descriptionHeld_ = false;
        dialogState_->EndDialogDisplay(false);
    }
}

void TfrmMain::wheelEvent(QWheelEvent* event) {
    if (!settings_.UseMouseWheel || !flags_.slideshowActive) {
        QMainWindow::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    setDelayPosition(engine_->slideshow().delayPosition() + steps);
    event->accept();
}

FileCommandStates TfrmMain::commandStates() {
    const bool favoritesSource = settings_.Mode != SourcePage::kFolderMode;
    return FileCommandStates::of(FileListState::of(engine_->fileSource()->GridControl(), favoritesSource));
}

// The delay changed by keys or the wheel; "Show each photo for:" follows.
void TfrmMain::setDelayPosition(int position) {
    Slideshow& show = engine_->slideshow();
    show.DelayTrackChange(position);
    otherPage_->showDelay(show.delayPosition());
}

// Unsaved changes of the current favorites list are saved without a question; a
// save that fails or is cancelled keeps the window open.
bool TfrmMain::FormCloseQuery() {
    const StartupFlags& flags = StartupFlags::Process();
    if (flags.terminateRequest || flags.initialising || !engine_->fileSource()) {
        return true;
    }
    return engine_->fileSource()->bookmarks().PromptToSaveBookmarkFileChanges();
}

void TfrmMain::FormClose() {
    StartupFlags& flags = StartupFlags::Process();
    flags.closing = true;
    if (flags.initialising) {
        return;
    }
    if (runMode_ == RunMode::Configure && !flags.closedByButton) {
        ApplySettings();
        writereg();
    }
    if (FileSource* source = engine_->fileSource()) {
        source->bookmarks().SaveBookmarkHistory();
    }
    DeletePOPFile();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Over a run this window only goes away; the run then ends and the program with it.
    if (flags_.configurationOpen) {
        event->accept();
        emit hiddenOverRun();
        return;
    }
    FormClose();
    event->accept();
}

}  // namespace orvia
