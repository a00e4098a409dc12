#pragma once

#include "saver/library/TFileRecord.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/Slideshow.h"
#include "saver/settings/GridLayout.h"
#include "saver/settings/TSettings.h"
#include "saver/startup/CommandLine.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace orvia {

class FileSource;
class IdleHook;
class ImageView;
class MessageTarget;
class PictureCaptionSource;
class TdlgScreenSaver;
struct RunFlags;
class MediaFormats;
class RegistryStore;
class SettingsStore;
class TIEFunctions;
class TdmTempDB;

// The configuration window. It exists for the whole process in the configuration
// run and in a screen-saver run (hidden there unless the user asks for it), owns the
// settings record, and loads it on the first show of either window.
class TfrmMain : public QMainWindow, private SlideshowHost, private FilePresenterHost {
    Q_OBJECT
public:
    // Creating the window is FormCreate: folders, idle handler, "/UNINSTALL".
    TfrmMain(const CommandLine& commandLine, RegistryStore& registry, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TSettings& settings() { return settings_; }
    const QString& programFolder() const { return programFolder_; }
    const QString& helpFile() const { return helpFile_; }
    const GridLayout& gridLayout() const { return gridLayout_; }
    RunMode runMode() const { return runMode_; }
    TIEFunctions& IEFunc() { return *IEFunc_; }
    MediaFormats& mediaFormats() { return *formats_; }

    // The data module is created after this window; from then on the window works
    // on its playlist tables.
    void attachDataModule(TdmTempDB& tables);
    FileSource& fileSource() { return *fileSource_; }

    // The full-screen window of this process; set once both windows exist.
    void attachScreenSaver(TdlgScreenSaver& screenSaver) { screenSaver_ = &screenSaver; }

    RunFlags& runFlags() { return flags_; }
    Slideshow& slideshow() { return *slideshow_; }
    FilePresenter& filePresenter() { return *filePresenter_; }
    ImageView& iePreview() { return *iePreview_; }
    bool slideshowTimerRunning() const { return slideshow_->timerRunning(); }
    // The current file is a video or sound in the multimedia panel.
    bool currentFilePlaysInPanel() override;
    void stopSlideshowTimer() { slideshow_->stopTimer(); }

    // Shows `name`, or the current row when empty: showMode 1 shows it (in the
    // configuration run only while the preview is on), 2 shows it anyway, 0 and -1 only
    // make it current. False when an error escaped.
    bool LoadFile(const QString& name, int showMode);
    void UnloadDisplayedImage();
    void ReloadFile();
    void setzoomproperties(ImageView& view);
    // One step of the display controller; false at the start or end of a list that
    // does not loop.
    bool stepDisplay(bool back);
    // Clears the photo pile's work file, so its next photo starts afresh.
    void DeletePOPFile();
    // Shows this window modally over a run, until it is closed.
    void showModalOverRun();

    // Loads the settings record and prepares the display; runs once per process, on
    // the first show of whichever window is shown first.
    void Setup();
    // Selects the source, fills its table and positions the current row;
    // `resumePosition` is the stored FilePosition.
    void SetupApplicationDisplay(int resumePosition);
    // Writes the whole settings record; false when it could not be written.
    bool writereg();
    // Resets the window's geometry to sensible proportions.
    void reseteverything();

    // "Reset Settings" (Ctrl+Esc): asks, then resets the window's geometry.
    void resetSettingsCommand();
    // Closes the window by its OK (saving) or Cancel (not saving) button.
    void closeByButton(bool save);

signals:
    // The window, shown over a run, was closed.
    void hiddenOverRun();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FormCreate(const CommandLine& commandLine);
    void establishFolders();
    void createImageServices();
    void selectSource(int resumePosition);
    void applyWindowGeometry();
    bool doidle();
    bool FormCloseQuery();
    void FormClose();
    void buildControls();
    void createSlideshow();
    void handlePostedMessages();
    bool previewChecked() const;

    // SlideshowHost
    int fileCount() override;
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
    int displayMode() override;
    void setCaptions(const QString& top, const QString& bottom) override;
    void showWarning(const QString& text) override;
    void hideWarningAndCaptions() override;
    void fileChanged() override;
    void fileLoadEnded() override;
    SettingsStore settingsStore();
    // Runs one start-up step; an unexpected failure shows `message` and start-up goes on.
    void guardedStep(const QString& message, const std::function<void()>& step);

    RegistryStore& registry_;
    RunMode runMode_;
    TSettings settings_;
    GridLayout gridLayout_;
    QString programFolder_;
    QString helpFile_;
    std::unique_ptr<TIEFunctions> IEFunc_;
    std::unique_ptr<MediaFormats> formats_;
    std::unique_ptr<FileSource> fileSource_;
    std::unique_ptr<IdleHook> idle_;
    RunFlags& flags_;
    TdlgScreenSaver* screenSaver_ = nullptr;
    std::unique_ptr<SlideshowTimer> slideshowtimer_;
    std::unique_ptr<Slideshow> slideshow_;
    std::unique_ptr<PictureCaptionSource> captionSource_;
    std::unique_ptr<FilePresenter> filePresenter_;
    MessageTarget* messages_ = nullptr;
    ImageView* iePreview_ = nullptr;
    QCheckBox* chkPreview_ = nullptr;
    QTabWidget* pgcMain = nullptr;
    QLabel* lblVersion = nullptr;
    QTableView* grdFiles = nullptr;
};

}  // namespace orvia
