/*
 * Keeps guarded pointers to the viewer windows it opens, so a window that freed itself on closing
 * turns to null. Opening needs a current file and unloads the preview's playing media. It then
 * reuses a viewer whose file name matches, ignoring case, before creating a new one. An event
 * filter on the configuration window closes the viewers when that window hides, and the destructor
 * deletes those still open.
 */
#include "saver/config/TfrmNewWindowList.h"

#include "platform/DialogService.h"
#include "saver/config/ConfigLog.h"
#include "saver/config/TfrmNewWindow.h"
#include "saver/run/FileSource.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"

#include <QEvent>
#include <QWidget>

namespace orvia {

TfrmNewWindowList::TfrmNewWindowList(SlideshowEngine& engine, QString programFolder, QWidget& configurationWindow)
    : QObject(&configurationWindow),
      engine_(engine),
      programFolder_(std::move(programFolder)),
      configurationWindow_(configurationWindow) {
    configurationWindow_.installEventFilter(this);
}

// Windows still open go now, while what they show from is still there.
TfrmNewWindowList::~TfrmNewWindowList() {
    for (const QPointer<TfrmNewWindow>& window : std::as_const(windows_)) {
        // Deleting null does nothing, so windows that already closed are passed over.
        delete window.data();
    }
}

QList<TfrmNewWindow*> TfrmNewWindowList::windows() const {
    QList<TfrmNewWindow*> open;
    for (const QPointer<TfrmNewWindow>& window : windows_) {
        if (window) {
            open.append(window.data());
        }
    }
    return open;
}

TfrmNewWindow* TfrmNewWindowList::windowShowing(const QString& fullName) const {
    for (TfrmNewWindow* window : windows()) {
        if (window->file().FullName.compare(fullName, Qt::CaseInsensitive) == 0) {
            return window;
        }
    }
    return nullptr;
}

TfrmNewWindow* TfrmNewWindowList::actNewWindowExecute() {
    FileSource* source = engine_.fileSource();
    if (!source || source->currentFile().FullName.isEmpty()) {
        return nullptr;
    }
    // The preview's sound or video gives way: the viewer plays it instead.
    if (engine_.currentFilePlaysInPanel()) {
        engine_.UnloadDisplayedImage();
    }
    const TFileRecord& file = source->currentFile();
    if (TfrmNewWindow* shown = windowShowing(file.FullName)) {
        if (shown->isMinimized()) {
            shown->showNormal();
        }
        shown->raise();
        shown->activateWindow();
        return shown;
    }
    RunFlags& flags = engine_.runFlags();
    // A load still running in the engine is flagged to cancel before the viewer starts its own
    // read.
    if (flags.loading) {
        flags.loadCancelRequested = true;
    }
    try {
        auto* window = new TfrmNewWindow(engine_, programFolder_, size_, file);
        // Null entries left by closed windows are pruned first, so the list holds only windows
        // that are open.
        windows_.removeAll(nullptr);
        windows_.append(window);
        window->show();
        return window;
    } catch (const std::exception& error) {
        // A window whose constructor throws is never added: the user gets a warning and null is
        // returned.
        qCWarning(lcMain) << "creating a viewer for" << file.FullName << error.what();
        ShowMessage(MessageIcon::Warning, QStringLiteral("Error encountered creating new image window!"));
        return nullptr;
    }
}

// The configuration window closed, or went back behind a run: its viewers go with it.
bool TfrmNewWindowList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &configurationWindow_ && event->type() == QEvent::Hide) {
        closeAll();
    }
    return QObject::eventFilter(watched, event);
}

void TfrmNewWindowList::closeAll() {
    for (TfrmNewWindow* window : windows()) {
        window->close();
    }
}

}  // namespace orvia
