#pragma once

#include "platform/DialogService.h"
#include "saver/config/SettingBindings.h"
#include "saver/run/ConfigurationHost.h"
#include "saver/settings/GridLayout.h"
#include "saver/settings/RunMode.h"
#include "saver/settings/TSettings.h"

#include <QEvent>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QTabWidget;

namespace orvia {

class DialogBracketService;
class DialogState;
class DisplayPage;
struct FileCommandStates;
class FileGridDetails;
class FileListViews;
class FileThumbnails;
class IdleHook;
class ListingProgress;
class MediaFormats;
class MusicPage;
class OtherPage;
class ProgressWindow;
class RegistryStore;
class SettingsStore;
class Slideshow;
class SlideshowEngine;
class SourcePage;
class TdmTempDB;
struct RunFlags;

// The configuration window. It exists for the whole process in the configuration
// run and in a screen-saver run (hidden there unless the user asks for it), owns the
// settings record and the slideshow engine, and loads the settings on the first show
// of either window.
class TfrmMain : public QMainWindow, public ConfigurationHost {
    Q_OBJECT
public:
    // Creating the window is FormCreate: folders, idle handler, and with `uninstall`
    // ("/UNINSTALL") the removal of the tray autorun before the program ends.
    TfrmMain(RunMode runMode, bool uninstall, RegistryStore& registry, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TSettings& settings() { return settings_; }
    const QString& programFolder() const { return programFolder_; }
    const GridLayout& gridLayout() const { return gridLayout_; }
    RunMode runMode() const { return runMode_; }
    SlideshowEngine& engine() { return *engine_; }
    MediaFormats& mediaFormats();
    Slideshow& slideshow();

    // The data module is created after this window; from then on the window works
    // on its playlist tables.
    void attachDataModule(TdmTempDB& tables);

    // The engine's commands, under the names the rest of the program knows.
    void ActivateSlideshow(bool on);
    bool LoadFile(const QString& name, int showMode);
    void UnloadDisplayedImage();
    void ReloadFile();
    void DeletePOPFile();

    // ConfigurationHost
    void Setup() override;
    void showModalOverRun() override;

    // Selects the source, fills its table and positions the current row;
    // `resumePosition` is the stored FilePosition.
    void SetupApplicationDisplay(int resumePosition);
    // Writes the whole settings record with the window's geometry as it is now; false
    // when it could not be written.
    bool writereg();
    // Resets the window's geometry to sensible proportions.
    void reseteverything();

    // The picture-open dialog the settings dialogs share for textures and frames. It
    // starts in the folder of the last picture chosen, else in the shipped "Wallpaper"
    // folder. The chosen file, or nothing when the user cancelled.
    std::optional<QString> OpenPictureFile(const QString& title);

    // "Reset Settings" (Ctrl+Esc): asks, then resets the window's geometry.
    void resetSettingsCommand();
    // Closes the window by its OK (applying and saving) or Cancel (changing nothing) button.
    void closeByButton(bool save);
    // "OK": closes the window only when the source has files and a display mode is ticked.
    void btnOKClick();
    // "Help" and F1: the contents of the help pages in the browser.
    void showHelpContents();

    // Fills the option controls from the settings record.
    void ShowSettings();
    // Copies the option controls into the settings record; nothing before ShowSettings
    // ran. False when the window is to stay open.
    bool ApplySettings();
    // The caption names the source: its folder, or its favorites list.
    void SetModeCaption();
    // Switches the tray launcher's start at logon and the running icon to `on` once the
    // display is initialised (filling the controls while loading does not act); a
    // launcher that cannot be found leaves the box unticked.
    void SetTrayIcon(bool on);
    static bool IsSetToAutoRun();

    // The file grid's details with the image-dimension cache; null before the data module.
    FileGridDetails* gridDetails() { return gridDetails_.get(); }
    // Brackets the dialogs of the window and edits the preview must not disturb.
    DialogState& dialogState() { return *dialogState_; }
    // With `show` off the progress window is closed; otherwise, with `withWindow`, it
    // shows `message` and done of total as a percentage (a moving bar when total is
    // not known, below one).
    void showprogress(bool show, bool withWindow, const QString& message, int total, int done);
    // Null outside the configuration run.
    ListingProgress* listingProgress() { return listingProgress_.get(); }
    // "Preview Screen Saver": the full-screen run, modal, with the options as the
    // controls show them now; afterwards the preview is cleared.
    void btnPreviewClick();
    // "Multishow": starts the preview slideshow in the grid of photos, or stops the
    // slideshow that runs. It shows a check mark while the grid plays.
    void actMultishowExecute();

signals:
    // The window, shown over a run, was closed.
    void hiddenOverRun();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FormCreate(bool uninstall);
    void establishFolders();
    void createEngine();
    // The client area a first window opens with.
    static constexpr QSize kFirstClientSize{795, 572};
    // The stored size and place, or the first size centred when none is stored.
    void applyWindowGeometry();
    // Puts the window's size and place in normal state, and whether it is maximised,
    // into the record; every save starts with it.
    void captureWindowGeometry();
    QRect availableScreenArea() const;
    bool doidle();
    bool FormCloseQuery();
    void FormClose();
    void buildControls();
    bool previewSlideshowKey(int key);
    // The check mark of "Multishow" follows the slideshow: stopped by a key, it goes.
    void showMultishowCheck();
    // What the commands on the file list can do with the list as it is now.
    FileCommandStates commandStates();
    // F5: the folder listed again (folder source) and the views refreshed.
    void refreshFilesKey();
    // The description box holds the dialog state while it has the focus.
    void watchDescriptionFocus(QEvent::Type type, Qt::FocusReason reason);
    void setDelayPosition(int position);
    QWidget* makeButtonBar();
    void styleTabs();
    // The preview's background follows the background colours.
    void applyPreviewBackground();
    void reloadMusicFavorites();
    SettingsStore settingsStore();
    // Runs one start-up step; an unexpected failure shows `message` and start-up goes on.
    void guardedStep(const QString& message, const std::function<void()>& step);
    // The file grid's stored layout on the grid; its sort becomes the folder list's.
    void restoreGridLayout();
    bool writeGridLayout();

    RegistryStore& registry_;
    RunMode runMode_;
    TSettings settings_;
    GridLayout gridLayout_;
    QString programFolder_;
    std::unique_ptr<IdleHook> idle_;
    std::unique_ptr<SlideshowEngine> engine_;
    // Declared in this order so that the service is out of use before it goes.
    std::unique_ptr<DialogState> dialogState_;
    std::unique_ptr<DialogBracketService> dialogBracket_;
    std::unique_ptr<DialogService::Override> dialogOverride_;
    ProgressWindow* progressWindow_ = nullptr;
    std::unique_ptr<ListingProgress> listingProgress_;
    bool descriptionHeld_ = false;
    std::unique_ptr<FileGridDetails> gridDetails_;
    std::unique_ptr<FileListViews> fileListViews_;
    std::unique_ptr<FileThumbnails> fileThumbnails_;
    RunFlags& flags_;
    QTabWidget* pgcMain = nullptr;
    DisplayPage* displayPage_ = nullptr;
    SourcePage* sourcePage_ = nullptr;
    MusicPage* musicPage_ = nullptr;
    OtherPage* otherPage_ = nullptr;
    QPushButton* btnPreview_ = nullptr;
    QPushButton* btnMultishow_ = nullptr;
    SettingBindings bindings_;
    bool settingsShown_ = false;
};

}  // namespace orvia
