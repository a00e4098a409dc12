#pragma once

#include "saver/settings/GridLayout.h"
#include "saver/settings/TSettings.h"
#include "saver/startup/CommandLine.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class QTabWidget;
class QTableView;

namespace orvia {

class FileSource;
class IdleHook;
class MediaFormats;
class RegistryStore;
class SettingsStore;
class TIEFunctions;
class TdmTempDB;

// The configuration window. It exists for the whole process in the configuration
// run and in a screen-saver run (hidden there unless the user asks for it), owns the
// settings record, and loads it on the first show of either window.
class TfrmMain : public QMainWindow {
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

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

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
    QTabWidget* pgcMain = nullptr;
    QLabel* lblVersion = nullptr;
    QTableView* grdFiles = nullptr;
};

}  // namespace orvia
