/*
 * Connects the Display tab's three "Settings..." buttons and the Advanced button to functions that
 * build the matching dialog on the stack, run it modally and then act on the result. Each dialog
 * gets the window's settings record, the program folder and a picture opener that calls back into
 * the window. Only the memory wall has an after-step: its accepted frames go to the running
 * compositions and into Frames.dat in the data folder. Advanced Options runs inside a dialog-state
 * scope and gets callbacks for work that needs the window.
 */
#include "saver/config/dialogs/SettingsDialogs.h"

#include "common/PathRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/UserFolders.h"
#include "saver/config/ConfigLog.h"
#include "saver/config/DialogState.h"
#include "saver/config/DisplayPage.h"
#include "saver/config/FileGridDetails.h"
#include "saver/config/TKThumbnailGrid.h"
#include "saver/config/TdlgDataFolder.h"
#include "saver/config/TfrmMain.h"
#include "saver/config/dialogs/TdlgGetGridSize.h"
#include "saver/config/dialogs/TdlgMemoryWallSettings.h"
#include "saver/config/dialogs/TdlgMultiShowSettings.h"
#include "saver/config/dialogs/TdlgOptions.h"
#include "saver/config/dialogs/TdlgPileOfPix.h"
#include "saver/effects/FrameList.h"
#include "saver/library/FormatListBuilder.h"
#include "saver/library/MciExtensions.h"
#include "saver/run/DocumentView.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/SlideshowEngine.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSaveFile>

namespace orvia {

namespace {

// Rows of the Display page whose settings buttons open a dialog here; the values are passed to
// display.settingsButton, and no other row is connected.
enum DisplayModeRow { kMultishowRow = 1, kPileRow = 2, kWallRow = 3 };

QString FramesListFile(TfrmMain& window) {
    return IncludeSlash(window.settings().DataPath) + QStringLiteral("Frames.dat");
}

// The frame list is kept in the data folder so the next run hangs the same frames.
void SaveFrameList(const QString& file, const QStringList& frames) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous list intact.
    QSaveFile output(file);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCWarning(lcMain) << "the frame list cannot be written:" << file;
        return;
    }
    // One frame per line, each ending in a newline; an empty list writes a single newline.
    output.write((frames.join(u'\n') + u'\n').toUtf8());
    if (!output.commit()) {
        qCWarning(lcMain) << "the frame list cannot be written:" << file;
    }
}

PictureOpener PictureOpenerOf(TfrmMain& window) {
    // The opener keeps a reference to the window; each dialog given one is destroyed before its
    // Show function returns, so the reference never outlives the window.
    return [&window](const QString& title) { return window.OpenPictureFile(title); };
}

void ShowMultishowSettings(TfrmMain& window) {
    TdlgMultiShowSettings dialog(window.settings(), window.programFolder(), PictureOpenerOf(window),
                                 &TdlgGetGridSize::ShowGridSelection, &window);
    dialog.exec();
}

void ShowPileSettings(TfrmMain& window) {
    TdlgPileOfPix dialog(window.settings(), window.programFolder(), PictureOpenerOf(window), &window);
    dialog.exec();
}

void ShowWallSettings(TfrmMain& window) {
    const QString listFile = FramesListFile(window);
    // The frames folder is built by plain concatenation, so programFolder() must already end in a
    // separator.
    TdlgMemoryWallSettings dialog(window.settings(),
                                  LoadFrameList(listFile, window.programFolder() + QStringLiteral("Frames/")),
                                  window.programFolder(), PictureOpenerOf(window), &window);
    if (dialog.exec() == QDialog::Accepted) {
        // Both steps happen only on OK: cancelling leaves the running compositions and the file
        // unchanged. A failed save only logs a warning; the new frames stay in use for this run.
        window.engine().filePresenter().compositions().setFrames(dialog.frames());
        SaveFrameList(listFile, dialog.frames());
    }
}

// Empties the thumbnail grid's caches, the thumbnail files of its disk cache and the
// image-dimension cache.
bool ClearThumbnailCaches(TfrmMain& window) {
    // Stays true unless removing a cache file fails; remove is evaluated before the &&, so every
    // file is still tried after a failure.
    bool cleared = true;
    if (auto* grid = window.findChild<TKThumbnailGrid*>()) {
        ThumbnailSource& source = grid->Source();
        source.InvalidateFile(2, QString(), true);
        const QString folder = source.diskCache().Directory();
        // An empty folder is skipped, since QDir on an empty path would be the current directory.
        if (!folder.isEmpty()) {
            QDir cache(folder);
            for (const QString& file : cache.entryList({QStringLiteral("~x*")}, QDir::Files)) {
                cleared = cache.remove(file) && cleared;
            }
        }
        grid->UpdateGrid();
    }
    // Each part is skipped when the window lacks it; with neither present the result is true.
    if (FileGridDetails* details = window.gridDetails()) {
        details->ImageDimensionsCache().Clear();
    }
    return cleared;
}

AdvancedOptionsActions AdvancedActionsOf(TfrmMain& window) {
    return {
        .toolbarChosen =
            [&window] {
                // Found by object name; a missing check box counts as not chosen.
                const auto* toolbar = window.findChild<QCheckBox*>(QStringLiteral("chkToolbar"));
                return toolbar && toolbar->isChecked();
            },
        .expandFormats =
            [&window](const FormatSettings& current) {
                // Works on a copy, so the caller's formats change only if it takes the returned
                // value.
                FormatSettings expanded = current;
                MciExtensions mci(UserFolders::WindowsFolder(), RegistryStore::current());
                FormatListBuilder(expanded, mci, window.programFolder(), true, [] {
                    return DocumentView::CanBeCreated();
                }).SetDefaultFormats(true);
                return expanded;
            },
        .clearCaches = [&window] { return ClearThumbnailCaches(window); },
        .chooseDataFolder = [&window](const QString& current) { return TdlgDataFolder::Ask(current, &window); },
        .saveAll = [&window] { window.writereg(); },
    };
}

void ShowAdvancedOptions(TfrmMain& window) {
    // The scope lives until the function returns, so it spans the whole modal run of the dialog.
    const DialogState::Scope bracket(window.dialogState());
    TdlgOptions dialog(window.settings(), window.programFolder(), AdvancedActionsOf(window), &window);
    dialog.exec();
}

}  // namespace

void ConnectSettingsDialogs(TfrmMain& window, DisplayPage& display, QPushButton& advanced) {
    const std::pair<int, void (*)(TfrmMain&)> rows[] = {
        {kMultishowRow, &ShowMultishowSettings}, {kPileRow, &ShowPileSettings}, {kWallRow, &ShowWallSettings}};
    for (const auto& [row, show] : rows) {
        QObject::connect(&display.settingsButton(row), &QPushButton::clicked, &window,
                         [&window, show] { show(window); });
    }
    QObject::connect(&advanced, &QPushButton::clicked, &window, [&window] { ShowAdvancedOptions(window); });
}

}  // namespace orvia
