#include "saver/config/TfrmMain.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "common/ProgramInfo.h"
#include "common/RegistryRoutines.h"
#include "common/SpecialFolders.h"
#include "platform/DialogService.h"
#include "platform/IdleHook.h"
#include "platform/OrviaError.h"
#include "platform/RegistryStore.h"
#include "platform/UserFolders.h"
#include "saver/config/FileSource.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/DefaultDir.h"
#include "saver/library/FormatListBuilder.h"
#include "saver/library/MediaFormats.h"
#include "saver/library/MciExtensions.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/DocumentView.h"
#include "saver/run/ImageView.h"
#include "saver/run/PictureCaptionSource.h"
#include "saver/run/QtSlideshowTimer.h"
#include "saver/run/RunFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/settings/DataFolderLocator.h"
#include "saver/settings/Folders.h"
#include "saver/settings/SettingsStore.h"
#include "saver/settings/TdlgDataFolder.h"
#include "saver/startup/StartupFlags.h"
#include "saver/startup/TrayAutorun.h"

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QSplitter>
#include <QWheelEvent>
#include "platform/PostedMessage.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace orvia {

namespace {

Q_LOGGING_CATEGORY(lcMain, "orvia.config.main")

const QString kOrviaKey = QStringLiteral("SOFTWARE\\Dovrel\\Orvia");
const QString kPreferencesError = QStringLiteral(
    "Orvia encountered an error loading your preferences from the registry, if this problem should continue "
    "please delete the registry key; 'HKEY_CURRENT_USER\\Software\\Dovrel\\Orvia'.");

// The tab pages in the order of the source modes they show: "Source" shows both
// the folder source (3) and the favorites source (4).
enum TabPage { kDisplayPage = 0, kSourcePage = 1, kMusicPage = 2, kOtherPage = 3 };

// The random numbers of the display-mode pick and the transitions: [0, bound).
int RandomBelow(int bound) {
    return int(QRandomGenerator::global()->bounded(bound));
}

}  // namespace

TfrmMain::TfrmMain(const CommandLine& commandLine, RegistryStore& registry, QWidget* parent)
    : QMainWindow(parent), registry_(registry), runMode_(commandLine.runMode()), flags_(RunFlags::Process()) {
    buildControls();
    FormCreate(commandLine);
    createSlideshow();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::buildControls() {
    setWindowTitle(QStringLiteral("Orvia!"));
    pgcMain = new QTabWidget(this);
    auto* display = new QWidget;
    auto* displayLayout = new QVBoxLayout(display);
    auto* about = new QGroupBox(QStringLiteral("About Orvia"));
    auto* aboutLayout = new QVBoxLayout(about);
    aboutLayout->addWidget(new QLabel(QStringLiteral("<b>Orvia!</b>")));
    aboutLayout->addWidget(new QLabel(QStringLiteral("Multimedia Screen Saver")));
    lblVersion = new QLabel;
    aboutLayout->addWidget(lblVersion);
    displayLayout->addWidget(about);
    displayLayout->addStretch();
    pgcMain->addTab(display, QStringLiteral("Display"));
    auto* source = new QWidget;
    auto* sourceLayout = new QVBoxLayout(source);
    auto* splitter = new QSplitter;
    grdFiles = new QTableView;
    grdFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(grdFiles, &QTableView::doubleClicked, this, [this] { LoadFile(QString(), 2); });
    splitter->addWidget(grdFiles);
    auto* preview = new QWidget;
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    iePreview_ = new ImageView;
    iePreview_->setMinimumSize(160, 120);
    previewLayout->addWidget(iePreview_, 1);
    chkPreview_ = new QCheckBox(QStringLiteral("Preview"));
    chkPreview_->setChecked(true);
    previewLayout->addWidget(chkPreview_);
    splitter->addWidget(preview);
    sourceLayout->addWidget(splitter);
    pgcMain->addTab(source, QStringLiteral("Source"));
    pgcMain->addTab(new QWidget, QStringLiteral("Music"));
    pgcMain->addTab(new QWidget, QStringLiteral("Other"));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(pgcMain);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { closeByButton(true); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { closeByButton(false); });
    layout->addWidget(buttons);
    setCentralWidget(central);

    auto* resetSettings = new QAction(QStringLiteral("Reset Settings"), this);
    resetSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Escape));
    connect(resetSettings, &QAction::triggered, this, &TfrmMain::resetSettingsCommand);
    addAction(resetSettings);
}

void TfrmMain::FormCreate(const CommandLine& commandLine) {
    StartupFlags& flags = StartupFlags::Process();
    pgcMain->setCurrentIndex(kDisplayPage);
    if (commandLine.isUninstall()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TrayAutorun::Remove();
        flags.initialising = true;
        idle_ = std::make_unique<IdleHook>([this] { return doidle(); }, this);
        flags.terminateRequest = true;
        createImageServices();
        return;
    }
    setAcceptDrops(true);
    idle_ = std::make_unique<IdleHook>([this] { return doidle(); }, this);
    try {
        establishFolders();
    } catch (const std::exception& error) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Form creation error!: %1").arg(QString::fromUtf8(error.what())),
                    MessageButtons::OK, this);
    }
    createImageServices();
}

void TfrmMain::createImageServices() {
    IEFunc_ = std::make_unique<TIEFunctions>(programFolder_);
    formats_ = std::make_unique<MediaFormats>(settings_.formats, *IEFunc_, programFolder_);
}

void TfrmMain::attachDataModule(TdmTempDB& tables) {
    QString dataFolder = IncludeSlash(settings_.DataPath);
    if (dataFolder.isEmpty()) {
        // Without a data folder the lists live in the private temporary folder for this run.
        dataFolder = TempFolder();
    }
    fileSource_ = std::make_unique<FileSource>(settings_, *formats_, tables, dataFolder, [this] {
        return IsInteractive(int(runMode_), false);
    });
    fileSource_->GridControl().setAttachedGrid(grdFiles);
    captionSource_ = std::make_unique<PictureCaptionSource>(*IEFunc_, nullptr);
    filePresenter_ = std::make_unique<FilePresenter>(settings_, flags_, *slideshow_, *IEFunc_, *captionSource_,
                                                   static_cast<FilePresenterHost&>(*this), programFolder_,
                                                   RandomBelow, this);
    connect(grdFiles->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (runMode_ == RunMode::Configure && !flags_.slideshowActive && !flags_.running) {
            LoadFile(QString(), 1);
        }
    });
}

void TfrmMain::createSlideshow() {
    slideshowtimer_ = std::make_unique<QtSlideshowTimer>([this] { slideshow_->slideshowtimerTimer(); });
    slideshow_ = std::make_unique<Slideshow>(settings_, flags_, *slideshowtimer_, static_cast<SlideshowHost&>(*this),
                                             RandomBelow);
    messages_ = new MessageTarget(this);
    messages_->setHandler(Slideshow::kShowCurrent, [this](const PostedMessage&) { LoadFile(QString(), 0); });
    messages_->setHandler(Slideshow::kReloadCurrent, [this](const PostedMessage&) { LoadFile(QString(), 1); });
    messages_->setHandler(Slideshow::kZoomQuality, [this](const PostedMessage&) { setzoomproperties(targetView()); });
    messages_->setHandler(Slideshow::kAdvanceNow, [this](const PostedMessage&) { slideshow_->slideshowtimerTimer(); });
}

void TfrmMain::establishFolders() {
    if (!registry_.createKey(RegistryRoot::CurrentUser, kOrviaKey)) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Error encountered opening Orvia."), MessageButtons::OK, this);
        return;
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
    helpFile_ = programFolder_ + QStringLiteral("help/index.html");
}

SettingsStore TfrmMain::settingsStore() {
    SettingsEnvironment environment = SettingsEnvironment::fromSystem(runMode_ == RunMode::Configure);
    environment.programFolder = programFolder_;
    environment.dataFolder = settings_.DataPath;
    environment.setDefaultFormats = [this](FormatSettings& formats) {
        MciExtensions mci(UserFolders::WindowsFolder(), registry_);
        FormatListBuilder(formats, mci, programFolder_, [] { return DocumentView::CanBeCreated(); })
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
        guardedStep(QStringLiteral("Error encountered loading user settings from registry!"), [this] {
            EnsureCommonCacheFolder(FolderContext{programFolder_, settings_.DataPath});
            ReadGridLayout(registry_, kGridLayoutKey, gridLayout_);
            settingsStore().load(settings_);
        });
        guardedStep(QStringLiteral("Error #SU11"), [this] {
            if (!settings_.LastDir.isEmpty() && !DirectoryExistsSafe(settings_.LastDir)) {
                settings_.LastDir.clear();
            }
        });
        guardedStep(kPreferencesError, [this] { applyWindowGeometry(); });
        guardedStep(QStringLiteral("Error encountered on start up"), [this] { fileSource_->openDescriptions(*IEFunc_); });
        guardedStep(QStringLiteral("Error #SU45"),
                    [this] { fileSource_->GridControl().SetFileDisplayMode(settings_.FileDisplayMode); });
        slideshow_->DelayTrackChange(settings_.SlideshowDelay);
        SetupApplicationDisplay(settings_.FilePosition);
    });
}

void TfrmMain::applyWindowGeometry() {
    if (settings_.OrviaHeight <= 0) {
        reseteverything();
        return;
    }
    setGeometry(settings_.OrviaLeft, settings_.OrviaTop, settings_.OrviaWidth, settings_.OrviaHeight);
    if (settings_.OrviaMax) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TfrmMain::SetupApplicationDisplay(int resumePosition) {
    StartupFlags& flags = StartupFlags::Process();
    try {
        flags.initialising = false;
        try {
            selectSource(resumePosition);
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

void TfrmMain::selectSource(int resumePosition) {
    pgcMain->setCurrentIndex(kSourcePage);
    fileSource_->selectStartingSource(resumePosition, runMode_);
}

bool TfrmMain::writereg() {
    return settingsStore().save(settings_);
}

void TfrmMain::reseteverything() {
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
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

void TfrmMain::resetSettingsCommand() {
    const QString question = QStringLiteral("Are you sure you want to reset all your view settings?");
    if (ShowMessage(MessageIcon::Confirmation, question, MessageButtons::YesNo, this) == MessageAnswer::Yes) {
        reseteverything();
    }
}

void TfrmMain::closeByButton(bool save) {
    StartupFlags::Process().closedByButton = true;
    if (save) {
        writereg();
    }
    close();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (StartupFlags::Process().firstShow) {
        Setup();
    }
    lblVersion->setText(OwnVersionText());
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
    if (slideshow_ && fileSource_) {
        slideshow_->doidle();
    }
    return true;
}

// ---- Showing files ----

bool TfrmMain::previewChecked() const {
    return chkPreview_->isChecked();
}

bool TfrmMain::LoadFile(const QString& name, int showMode) {
    if (!fileSource_) {
        return true;
    }
    if (showMode == 1 && !previewChecked() && !flags_.running) {
        showMode = 0;
    }
    const QString requested = name.isEmpty() ? fileSource_->GridControl().RowFullName(fileSource_->GridControl().FocusedRow()) : name;
    if (!slideshow_->mayStartLoad(!requested.isEmpty() && requested == fileSource_->currentFile().FullName &&
                                  fileSource_->GridControl().FocusedRow() >= 0)) {
        return true;
    }
    bool result = true;
    try {
        if (fileSource_->SetCurrentFile(name) && !fileSource_->currentFile().FullName.isEmpty()) {
            filePresenter_->ShowFile(showMode != 0 && showMode != -1);
        }
    } catch (const std::exception& error) {
        qCWarning(lcMain) << "loading" << name << error.what();
        result = false;
    }
    QApplication::restoreOverrideCursor();
    return result;
}

void TfrmMain::UnloadDisplayedImage() {
    filePresenter_->UnloadDisplayedImage();
}

void TfrmMain::ReloadFile() {
    if (TMMDisplay2* panel = filePresenter_->mediaPanel(); panel && !panel->fileName().isEmpty()) {
        panel->Stop();
    }
    LoadFile(QString(), 1);
}

void TfrmMain::setzoomproperties(ImageView& view) {
    FilePresenter::setzoomproperties(view, settings_.ImageZoomQuality);
}

bool TfrmMain::stepDisplay(bool back) {
    TKFileDisplayController& grid = fileSource_->GridControl();
    return back ? grid.PreviousInOrder() : grid.NextInOrder();
}

void TfrmMain::DeletePOPFile() {
    DeleteFileIfExists(TempFolder() + QStringLiteral("~pop.bmp"));
}

void TfrmMain::showModalOverRun() {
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

// ---- The slideshow's host ----

int TfrmMain::fileCount() {
    return fileSource_ ? fileSource_->GridControl().RowCount() : 0;
}

bool TfrmMain::stepPlayOrder(bool back) {
    return stepDisplay(back);
}

void TfrmMain::loadCurrentFile(int showMode) {
    LoadFile(QString(), showMode);
}

void TfrmMain::postMessage(int number) {
    PostMessage(messages_, number);
}

bool TfrmMain::currentFilePlaysInPanel() {
    const TMediaKind kind = fileSource_->currentFile().Kind;
    return kind == mkSound || kind == mkVideo;
}

bool TfrmMain::displayControllerBusy() {
    return fileSource_ && fileSource_->GridControl().IsBusy();
}

bool TfrmMain::displayInitialised() {
    return StartupFlags::Process().displayInitialised;
}

bool TfrmMain::isScreenSaverRun() {
    return runMode_ == RunMode::ScreenSaver;
}

bool TfrmMain::currentFileIsFirst() {
    return fileSource_->GridControl().CurrentIndex() <= 0;
}

void TfrmMain::setPlayDirection(int direction) {
    settings_.SlideshowDirection = direction;
    fileSource_->GridControl().SetSlideshowMethod(direction);
}

void TfrmMain::clearGrouping() {
    fileSource_->GridControl().ClearGrouping();
}

void TfrmMain::startPlaying() {
    if (screenSaver_ && flags_.running) {
        screenSaver_->PositionOnDesktop(true);
    }
    DeletePOPFile();
    fileSource_->GridControl().BuildPlayOrder(false);
    if (!settings_.SSToolButton) {
        targetView().setCursor(Qt::BlankCursor);
    }
}

void TfrmMain::stopPlaying() {
    if (!settings_.SSToolButton) {
        targetView().unsetCursor();
    }
    hideWarningAndCaptions();
    DeletePOPFile();
}

// The wallpaper changer takes its turn here once it exists.
void TfrmMain::changeWallpaper() {}

// ---- The file display's host ----

ImageView& TfrmMain::targetView() {
    return flags_.running && screenSaver_ ? screenSaver_->ieSS() : *iePreview_;
}

bool TfrmMain::fullScreenRunning() {
    return flags_.running;
}

TFileRecord& TfrmMain::currentFile() {
    return fileSource_->currentFile();
}

int TfrmMain::displayMode() {
    return slideshow_->CurrentDisplayMode();
}

void TfrmMain::setCaptions(const QString& top, const QString& bottom) {
    if (screenSaver_) {
        screenSaver_->ShowSSFileName(top, bottom);
    }
}

void TfrmMain::showWarning(const QString& text) {
    if (screenSaver_) {
        screenSaver_->ShowSSWarning(text);
    }
}

void TfrmMain::hideWarningAndCaptions() {
    if (screenSaver_) {
        screenSaver_->hideWarning();
        screenSaver_->ShowSSFileName(QString(), QString());
    }
}

void TfrmMain::fileChanged() {
    if (screenSaver_) {
        screenSaver_->fileChanged();
    }
}

void TfrmMain::fileLoadEnded() {}

// ---- Keys and the wheel ----

void TfrmMain::keyReleaseEvent(QKeyEvent* event) {
    QMainWindow::keyReleaseEvent(event);
    if (event->modifiers() & ~Qt::KeypadModifier) {
        return;
    }
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int key = event->key();
    const auto stepAndLoad = [this](bool back) {
        if (stepDisplay(back)) {
            LoadFile(QString(), 1);
        }
    };
    if (flags_.slideshowActive && !flags_.running) {
        switch (key) {
        case Qt::Key_Escape: slideshow_->ActivateSlideshow(false); return;
        case Qt::Key_Left:
        case Qt::Key_Up: stepAndLoad(true); return;
        case Qt::Key_Right:
        case Qt::Key_Down: stepAndLoad(false); return;
        case Qt::Key_Comma: slideshow_->DelayTrackChange(slideshow_->delayPosition() - 1); return;
        case Qt::Key_Period: slideshow_->DelayTrackChange(slideshow_->delayPosition() + 1); return;
        default: break;
        }
    }
    if (key == Qt::Key_S && !keypad) {
        slideshow_->ActivateSlideshow(!flags_.slideshowActive);
    } else if (key == Qt::Key_0 && keypad) {
        if (flags_.loading) {
            flags_.loadCancelRequested = true;
        } else {
            ReloadFile();
        }
    } else if (key == Qt::Key_F5) {
        fileSource_->listFolder();
    }
}

void TfrmMain::wheelEvent(QWheelEvent* event) {
    if (!settings_.UseMouseWheel || !flags_.slideshowActive) {
        QMainWindow::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    slideshow_->DelayTrackChange(slideshow_->delayPosition() + steps);
    event->accept();
}

// Unsaved changes of the current favorites list are saved without a question; a
// save that fails or is cancelled keeps the window open.
bool TfrmMain::FormCloseQuery() {
    const StartupFlags& flags = StartupFlags::Process();
    if (flags.terminateRequest || flags.initialising || !fileSource_) {
        return true;
    }
    return fileSource_->bookmarks().PromptToSaveBookmarkFileChanges();
}

void TfrmMain::FormClose() {
    StartupFlags& flags = StartupFlags::Process();
    flags.closing = true;
    if (flags.initialising) {
        return;
    }
    if (runMode_ == RunMode::Configure && !flags.closedByButton) {
        writereg();
    }
    if (fileSource_) {
        fileSource_->bookmarks().SaveBookmarkHistory();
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
