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
#include "saver/settings/DataFolderLocator.h"
#include "saver/settings/Folders.h"
#include "saver/settings/SettingsStore.h"
#include "saver/settings/TdlgDataFolder.h"
#include "saver/startup/StartupFlags.h"
#include "saver/startup/TrayAutorun.h"

#include <QAction>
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

}  // namespace

TfrmMain::TfrmMain(const CommandLine& commandLine, RegistryStore& registry, QWidget* parent)
    : QMainWindow(parent), registry_(registry), runMode_(commandLine.runMode()) {
    buildControls();
    FormCreate(commandLine);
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
    grdFiles = new QTableView;
    grdFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sourceLayout->addWidget(grdFiles);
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
        // The document view that decides the "TEST" entries comes with the file display.
        FormatListBuilder(formats, mci, programFolder_, [] { return false; }).SetDefaultFormats(false);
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
    }
    return true;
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
    DeleteFileIfExists(TempFolder() + QStringLiteral("~pop.bmp"));
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

}  // namespace orvia
