#pragma once

#include "platform/DesktopWallpaper.h"
#include "saver/library/TFileRecord.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/ImageView.h"
#include "saver/run/Slideshow.h"
#include "saver/settings/RunMode.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace orvia {

class FileSource;
class MediaFormats;
class MessageTarget;
class PictureCaptionSource;
class TIEFunctions;
class TdlgScreenSaver;
class TdmTempDB;
class WallpaperChanger;
class BackgroundMusic;
struct RunFlags;
struct TSettings;

// The slideshow engine of the process: the file source with the play order, the
// slideshow with its timer and posted messages, and the file presenter that shows one
// file. It draws into the full-screen view while a run is on and into the
// configuration window's preview otherwise. Both windows work through it; it lives as
// long as the process's windows.
class SlideshowEngine : public QObject, private SlideshowHost, private FilePresenterHost {
    Q_OBJECT
public:
    // `settings` is the process's record; `programFolder` ends with a separator.
    SlideshowEngine(TSettings& settings, RunFlags& flags, RunMode runMode, QString programFolder,
                    QObject* parent = nullptr);
    ~SlideshowEngine() override;

    // The data module is created after the engine; from then on the engine works on its
    // playlist tables. `dataFolder` holds the favorites lists and the descriptions.
    void attachDataModule(TdmTempDB& tables, const QString& dataFolder);
    // The two places it shows files in: the configuration window's preview and the
    // full-screen window. Both must outlive the engine's use of them.
    void setPreviewView(ImageView& view) { iePreview_ = &view; }
    void attachScreenSaver(TdlgScreenSaver& screenSaver) { screenSaver_ = &screenSaver; }
    // Null until the full-screen window is attached.
    TdlgScreenSaver* screenSaver() { return screenSaver_; }
    // The configuration window's "Preview" switch, asked at each load: off, a file the
    // user selects only becomes current. Without one the preview is on.
    void setPreviewSwitch(std::function<bool()> previewShown) { previewShown_ = std::move(previewShown); }

    TSettings& settings() { return settings_; }
    RunFlags& runFlags() { return flags_; }
    RunMode runMode() const { return runMode_; }
    TIEFunctions& IEFunc() { return *IEFunc_; }
    MediaFormats& mediaFormats() { return *formats_; }
    // Null until the data module is attached.
    FileSource* fileSource() { return fileSource_.get(); }
    Slideshow& slideshow() { return *slideshow_; }
    FilePresenter& filePresenter() { return *filePresenter_; }

    // Shows `name`, or the current row when empty: showMode 1 shows it (outside a run
    // only while the preview is on), 2 shows it anyway, 0 and -1 only make it current.
    // False when an error escaped.
    bool LoadFile(const QString& name, int showMode);
    void UnloadDisplayedImage();
    // No file is current any more, and outside a slideshow nothing shows one: a playing
    // sound or video stops.
    void clearcurrentfile();
    // Shows the current file again from the start, stopping a playing video or sound.
    void ReloadFile();
    void setzoomproperties(ImageView& view);
    // One step of the play order; false at the start or end of a list that does not loop.
    bool stepDisplay(bool back);
    // Clears the photo pile's work file, so its next photo starts afresh.
    void DeletePOPFile();
    // The picture of the whole pile or wall while such a run shows one; empty otherwise.
    QString composedScreenFile();

    // The desktop that takes the wallpaper: the session's own unless another was set
    // before the changer's first use.
    void setDesktopWallpaper(std::unique_ptr<DesktopWallpaper> desktop) { desktopWallpaper_ = std::move(desktop); }
    WallpaperChanger& wallpaperChanger();
    // The music playlist and its player; read from the data folder with the data module.
    BackgroundMusic& backgroundMusic() { return *music_; }
    // Reads the playlist file again, as after the configuration window wrote it.
    void reloadMusicPlaylist();
    // A favorites list that is the playlist file is saved and read back as the playlist, so
    // edits made to it as favorites reach the music.
    void CheckBookmarksModeForBGMusicFile();
    // "Play Background Music": switches the music; a running slideshow starts or stops it.
    void actBGMusicExecute();
    // Files in the current list, and the zero-based place of the current one (-1: none).
    int fileCount() override;
    int currentIndex();
    // The current file is a video or sound in the multimedia panel.
    bool currentFilePlaysInPanel() override;
    bool slideshowTimerRunning() const { return slideshow_->timerRunning(); }
    void stopSlideshowTimer() { slideshow_->stopTimer(); }
    // The idle handler's turn: the slideshow's idle rules and pending work.
    void doidle();

signals:
    // A file was loaded, made current or unloaded outside a run: the preview's
    // commands follow what it shows now.
    void previewChanged();

private:
    void createMessages();
    void announcePreviewChange();
    void createMusic();
    bool favoritesListIsMusicPlaylist();
    TMMDisplay2& musicPlayer();

    // SlideshowHost
    bool stepPlayOrder(bool back) override;
    void loadCurrentFile(int showMode) override;
    void postMessage(int number) override;
    bool displayControllerBusy() override;
    bool displayInitialised() override;
    bool isScreenSaverRun() override;
    bool currentFileIsFirst() override;
    void setPlayDirection(int direction) override;
    void clearGrouping() override;
    void startPlaying() override;
    void stopPlaying() override;
    void changeWallpaper() override;

    // FilePresenterHost
    ImageView& targetView() override;
    bool fullScreenRunning() override;
    TFileRecord& currentFile() override;
    const DisplayStage& displayStage() override;
    void setCaptions(const QString& top, const QString& bottom) override;
    void showWarning(const QString& text) override;
    void hideWarningAndCaptions() override;
    void fileChanged() override;

    TSettings& settings_;
    RunFlags& flags_;
    RunMode runMode_;
    QString programFolder_;
    std::unique_ptr<TIEFunctions> IEFunc_;
    std::unique_ptr<MediaFormats> formats_;
    std::unique_ptr<SlideshowTimer> slideshowtimer_;
    std::unique_ptr<Slideshow> slideshow_;
    std::unique_ptr<FileSource> fileSource_;
    std::unique_ptr<PictureCaptionSource> captionSource_;
    std::unique_ptr<FilePresenter> filePresenter_;
    std::unique_ptr<DesktopWallpaper> desktopWallpaper_;
    std::unique_ptr<WallpaperChanger> wallpaperChanger_;
    std::unique_ptr<BackgroundMusic> music_;
    QString dataFolder_;
    bool switchingMusic_ = false;
    QPointer<TMMDisplay2> musicPlayerHeard_;  // the player whose track ends the music hears
    MessageTarget* messages_ = nullptr;
    QPointer<ImageView> iePreview_;
    TdlgScreenSaver* screenSaver_ = nullptr;
    std::function<bool()> previewShown_;
};

}  // namespace orvia
