#include "saver/run/SlideshowEngine.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "platform/LinuxDesktopCommandRunner.h"
#include "platform/LinuxDesktopWallpaper.h"
#include "platform/PostedMessage.h"
#include "saver/effects/DisplayStage.h"
#include "saver/effects/FrameList.h"
#include "saver/effects/PhotoPile.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/MediaFormats.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/BackgroundMusic.h"
#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/PictureCaptionSource.h"
#include "saver/run/QtSlideshowTimer.h"
#include "saver/run/RunFlags.h"
#include "saver/run/RunLog.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/run/WallpaperChanger.h"
#include "saver/settings/DataFolderLocator.h"
#include "saver/settings/TSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

namespace orvia {

namespace {

// The random numbers of the display-mode pick and the transitions: [0, bound).
int RandomBelow(int bound) {
    return int(QRandomGenerator::global()->bounded(bound));
}

}  // namespace

SlideshowEngine::SlideshowEngine(TSettings& settings, RunFlags& flags, RunMode runMode, QString programFolder,
                                 QObject* parent)
    : QObject(parent),
      settings_(settings),
      flags_(flags),
      runMode_(runMode),
      programFolder_(std::move(programFolder)),
      IEFunc_(std::make_unique<TIEFunctions>(programFolder_)),
      formats_(std::make_unique<MediaFormats>(settings_.formats, *IEFunc_, programFolder_)),
      slideshowtimer_(std::make_unique<QtSlideshowTimer>([this] { slideshow_->slideshowtimerTimer(); })),
      slideshow_(std::make_unique<Slideshow>(settings_, flags_, *slideshowtimer_, static_cast<SlideshowHost&>(*this),
                                             RandomBelow)) {
    createMessages();
    createMusic();
}

SlideshowEngine::~SlideshowEngine() = default;

void SlideshowEngine::createMessages() {
    messages_ = new MessageTarget(this);
    messages_->setHandler(Slideshow::kShowCurrent, [this](const PostedMessage&) { LoadFile(QString(), 0); });
    messages_->setHandler(Slideshow::kReloadCurrent, [this](const PostedMessage&) { LoadFile(QString(), 1); });
    messages_->setHandler(Slideshow::kZoomQuality, [this](const PostedMessage&) { setzoomproperties(targetView()); });
    messages_->setHandler(Slideshow::kAdvanceNow, [this](const PostedMessage&) { slideshow_->slideshowtimerTimer(); });
}

void SlideshowEngine::createMusic() {
    BackgroundMusicHost host;
    host.slideshowActive = [this] { return flags_.slideshowActive; };
    host.enabled = [this] { return settings_.BGMusicEnabled; };
    host.setEnabled = [this](bool on) { settings_.BGMusicEnabled = on; };
    host.randomOrder = [this] { return settings_.BGMusicRandom; };
    host.interactive = [this] { return IsInteractive(int(runMode_), flags_.configurationInteractive); };
    host.slideshowPlaysPlaylist = [this] {
        return settings_.Mode == FileRecords::kFavoritesMode && favoritesListIsMusicPlaylist();
    };
    host.player = [this]() -> TMMDisplay2& { return musicPlayer(); };
    host.random = RandomBelow;
    music_ = std::make_unique<BackgroundMusic>(std::move(host));
}

// At the end of a track the next one starts.
TMMDisplay2& SlideshowEngine::musicPlayer() {
    TMMDisplay2& player = filePresenter_->backgroundPlayer();
    if (musicPlayerHeard_ != &player) {
        musicPlayerHeard_ = &player;
        connect(&player, &TMMDisplay2::OnTrackEnded, this, [this] { music_->PlayBGMusic(); });
    }
    return player;
}

void SlideshowEngine::reloadMusicPlaylist() {
    music_->playlist() = LoadBGMusicFile(dataFolder_, programFolder_);
}

// Compared by path: two files that do not exist would compare as anything.
bool SlideshowEngine::favoritesListIsMusicPlaylist() {
    if (!fileSource_ || dataFolder_.isEmpty()) {
        return false;
    }
    const QString current = fileSource_->bookmarks().GetCurrentBookmarkListFilename();
    return !current.isEmpty() &&
           QFileInfo(current).absoluteFilePath() == QFileInfo(MusicPlaylistFile(dataFolder_)).absoluteFilePath();
}

void SlideshowEngine::CheckBookmarksModeForBGMusicFile() {
    if (favoritesListIsMusicPlaylist()) {
        BookmarkChooser& bookmarks = fileSource_->bookmarks();
        bookmarks.SaveBookmarkfile(bookmarks.GetCurrentBookmarkListFilename());
        reloadMusicPlaylist();
    }
}

void SlideshowEngine::actBGMusicExecute() {
    if (switchingMusic_) {
        return;
    }
    switchingMusic_ = true;
    settings_.BGMusicEnabled = !settings_.BGMusicEnabled;
    if (flags_.slideshowActive) {
        if (settings_.BGMusicEnabled) {
            music_->PlayBGMusic();
        } else {
            music_->StopBGMusic(filePresenter_->backgroundPlayerIfMade());
        }
    }
    switchingMusic_ = false;
}

void SlideshowEngine::attachDataModule(TdmTempDB& tables, const QString& dataFolder) {
    dataFolder_ = dataFolder;
    reloadMusicPlaylist();
    fileSource_ = std::make_unique<FileSource>(settings_, *formats_, tables, dataFolder,
                                               [this] { return IsInteractive(int(runMode_), false); });
    captionSource_ = std::make_unique<PictureCaptionSource>(*IEFunc_, [this] { return fileSource_->descriptions(); });
    filePresenter_ =
        std::make_unique<FilePresenter>(settings_, flags_, *slideshow_, *IEFunc_, *captionSource_,
                                        static_cast<FilePresenterHost&>(*this), programFolder_, RandomBelow, this);
    filePresenter_->compositions().setFrames(LoadFrameList(IncludeSlash(dataFolder) + QStringLiteral("Frames.dat"),
                                                           programFolder_ + QStringLiteral("Frames/")));
}

void SlideshowEngine::doidle() {
    if (fileSource_) {
        slideshow_->doidle();
    }
}

// ---- Showing files ----

bool SlideshowEngine::LoadFile(const QString& name, int showMode) {
    if (!fileSource_) {
        return true;
    }
    if (showMode == 1 && previewShown_ && !previewShown_() && !flags_.running) {
        showMode = 0;
    }
    TKFileDisplayController& grid = fileSource_->GridControl();
    const QString requested = name.isEmpty() ? grid.RowFullName(grid.FocusedRow()) : name;
    if (!slideshow_->mayStartLoad(!requested.isEmpty() && requested == fileSource_->currentFile().FullName &&
                                  grid.FocusedRow() >= 0)) {
        return true;
    }
    bool result = true;
    try {
        if (fileSource_->SetCurrentFile(name) && !fileSource_->currentFile().FullName.isEmpty()) {
            filePresenter_->ShowFile(showMode != 0 && showMode != -1);
        }
    } catch (const std::exception& error) {
        qCWarning(lcEngine) << "loading" << name << error.what();
        result = false;
    }
    QApplication::restoreOverrideCursor();
    announcePreviewChange();
    return result;
}

void SlideshowEngine::UnloadDisplayedImage() {
    filePresenter_->UnloadDisplayedImage();
    announcePreviewChange();
}

void SlideshowEngine::clearcurrentfile() {
    if (fileSource_) {
        fileSource_->clearcurrentfile();
    }
    // A slideshow's next transition starts from the picture on screen.
    if (!flags_.slideshowActive) {
        UnloadDisplayedImage();
    }
}

void SlideshowEngine::announcePreviewChange() {
    if (!flags_.running) {
        emit previewChanged();
    }
}

void SlideshowEngine::ReloadFile() {
    if (TMMDisplay2* panel = filePresenter_->mediaPanel(); panel && !panel->fileName().isEmpty()) {
        panel->Stop();
    }
    LoadFile(QString(), 1);
}

void SlideshowEngine::setzoomproperties(ImageView& view) {
    FilePresenter::setzoomproperties(view, settings_.ImageZoomQuality);
}

bool SlideshowEngine::stepDisplay(bool back) {
    TKFileDisplayController& grid = fileSource_->GridControl();
    return back ? grid.PreviousInOrder() : grid.NextInOrder();
}

// Without a private temporary folder there is no file of ours to delete.
void SlideshowEngine::DeletePOPFile() {
    if (const QString pileFile = PileOfPixFile(); !pileFile.isEmpty()) {
        DeleteFileIfExists(pileFile);
    }
}

// The pile and the wall keep their composed screen in the pile file.
QString SlideshowEngine::composedScreenFile() {
    if (!flags_.slideshowActive || !slideshow_->stage().composedAtScreenSize()) {
        return {};
    }
    return PileOfPixFile();
}

WallpaperChanger& SlideshowEngine::wallpaperChanger() {
    if (wallpaperChanger_) {
        return *wallpaperChanger_;
    }
    if (!desktopWallpaper_) {
        desktopWallpaper_ = std::make_unique<LinuxDesktopWallpaper>(DesktopOfThisSession(),
                                                                    std::make_unique<LinuxDesktopCommandRunner>());
    }
    WallpaperSources sources;
    sources.rowCount = [this] { return fileCount(); };
    sources.candidateAt = [this](int row) {
        TFileRecord record;
        fileSource_->GridControl().RowToFileRecord(row, record);
        return WallpaperCandidate{record.FullName, record.Kind};
    };
    sources.shownFile = [this] { return fileSource_ ? fileSource_->currentFile().FullName : QString(); };
    sources.runShownFile = [this] {
        return flags_.running && isScreenSaverRun() ? fileSource_->currentFile().FullName : QString();
    };
    sources.composedScreenFile = [this] { return composedScreenFile(); };
    sources.imageSupported = [this](const QString& file) { return formats_->CheckImageFormatSupported(file); };
    sources.convert = [this](const QString& source, const QString& target, QSize screen) {
        return IEFunc_->CreateResizedCopy(source, target, false, false, false, 2, true, 0, screen.height(),
                                          screen.width());
    };
    sources.screenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    };
    sources.random = RandomBelow;
    sources.storedStyle = [this] { return int(settings_.WallpaperStyle); };
    sources.pointerHidden = [this] { return flags_.running && !settings_.SSToolButton; };
    wallpaperChanger_ =
        std::make_unique<WallpaperChanger>(*desktopWallpaper_, std::move(sources), flags_.wallpaperChanged);
    return *wallpaperChanger_;
}

int SlideshowEngine::fileCount() {
    return fileSource_ ? fileSource_->GridControl().RowCount() : 0;
}

int SlideshowEngine::currentIndex() {
    return fileSource_ ? fileSource_->GridControl().CurrentIndex() : -1;
}

bool SlideshowEngine::currentFilePlaysInPanel() {
    const TMediaKind kind = fileSource_->currentFile().Kind;
    return kind == mkSound || kind == mkVideo;
}

// ---- The slideshow's host ----

bool SlideshowEngine::stepPlayOrder(bool back) {
    return stepDisplay(back);
}

void SlideshowEngine::loadCurrentFile(int showMode) {
    LoadFile(QString(), showMode);
}

void SlideshowEngine::postMessage(int number) {
    PostMessage(messages_, number);
}

bool SlideshowEngine::displayControllerBusy() {
    return fileSource_ && fileSource_->GridControl().IsBusy();
}

bool SlideshowEngine::displayInitialised() {
    return StartupFlags::Process().displayInitialised;
}

bool SlideshowEngine::isScreenSaverRun() {
    return runMode_ == RunMode::ScreenSaver;
}

bool SlideshowEngine::currentFileIsFirst() {
    return fileSource_->GridControl().CurrentIndex() <= 0;
}

void SlideshowEngine::setPlayDirection(int direction) {
    fileSource_->GridControl().SetSlideshowMethod(direction);
}

void SlideshowEngine::clearGrouping() {
    fileSource_->GridControl().ClearGrouping();
}

void SlideshowEngine::startPlaying() {
    if (screenSaver_ && flags_.running) {
        screenSaver_->PositionOnDesktop(true);
    }
    DeletePOPFile();
    filePresenter_->multishow().markForRebuild();
    fileSource_->GridControl().BuildPlayOrder(false);
    if (!settings_.SSToolButton) {
        targetView().setCursor(Qt::BlankCursor);
    }
    CheckBookmarksModeForBGMusicFile();
    music_->PlayBGMusic();
}

void SlideshowEngine::stopPlaying() {
    if (slideshow_->stage().showsFilesInGrid()) {
        filePresenter_->hidemultiss();
    }
    if (!settings_.SSToolButton) {
        targetView().unsetCursor();
    }
    hideWarningAndCaptions();
    DeletePOPFile();
    music_->StopBGMusic(filePresenter_->backgroundPlayerIfMade());
}

void SlideshowEngine::changeWallpaper() {
    if (fileSource_) {
        wallpaperChanger().ChangeWallpaper(QString(), false, WallpaperChanger::kStyleFromSettings);
    }
}

// ---- The file presenter's host ----

ImageView& SlideshowEngine::targetView() {
    return flags_.running && screenSaver_ ? screenSaver_->ieSS() : *iePreview_;
}

bool SlideshowEngine::fullScreenRunning() {
    return flags_.running;
}

TFileRecord& SlideshowEngine::currentFile() {
    return fileSource_->currentFile();
}

const DisplayStage& SlideshowEngine::displayStage() {
    return slideshow_->stage();
}

void SlideshowEngine::setCaptions(const QString& top, const QString& bottom) {
    if (screenSaver_) {
        screenSaver_->ShowSSFileName(top, bottom);
    }
}

void SlideshowEngine::showWarning(const QString& text) {
    if (screenSaver_) {
        screenSaver_->ShowSSWarning(text);
    }
}

void SlideshowEngine::hideWarningAndCaptions() {
    if (screenSaver_) {
        screenSaver_->hideWarning();
        screenSaver_->ShowSSFileName(QString(), QString());
    }
}

void SlideshowEngine::fileChanged() {
    if (screenSaver_) {
        screenSaver_->fileChanged();
    }
}

}  // namespace orvia
