#pragma once

#include "saver/library/TFileRecord.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QSlider;
class QToolButton;

namespace orvia {

class ImageView;
class SlideshowEngine;
class TMMDisplay2;
class TfrmNewWindowDisplay;
class TfrmNewWindowSize;

// A window of its own that shows one file with the preview's file display: a picture
// (zoomed in steps), a GIF animation, a text, a font sample, a document, or a video or
// sound in a multimedia panel with its playback controls. Its toolbar also wraps text and
// adds the file to the current favorites list. It is a top-level window, arranged
// independently of the configuration window, and frees itself when closed. The engine
// and the shared size must outlive it.
class TfrmNewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 31;

    // Takes a copy of `file` and the shared size; the file is read once the window shows.
    TfrmNewWindow(SlideshowEngine& engine, const QString& programFolder, TfrmNewWindowSize& sharedSize,
                  const TFileRecord& file);
    ~TfrmNewWindow() override;

    const TFileRecord& file() const { return file_; }
    // Start-up is not over yet, or the file is being read.
    bool creating() const { return creating_; }
    bool loading() const { return loading_; }

    ImageView& ieNewImage() { return *ieNewImage_; }
    QLabel& lblZoom() { return *lblZoom_; }
    QSlider& trkmm() { return *trkmm_; }
    // The window's multimedia panel, once the file was a video or sound.
    TMMDisplay2* MMPanel() const;
    // The rich-text box of a text file or font sample, once one was shown.
    QWidget* RTFPanel() const;

signals:
    // Start-up is over: the file is shown, or showing it failed and the window is closing.
    void started();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addCommand(const QString& name, const QString& hint, const QIcon& icon, bool checkable);
    QWidget* buildToolbar();
    QToolButton* toolButton(QAction* action, const QString& name);
    void FormShow();
    void LoadFile();
    void enableCommands();
    bool showFile();
    void afterShowing();
    void holdSize(bool held);
    void MainPanelResize();
    void zoomStep(bool zoomIn);
    void showZoom();
    void followMediaPanel();
    void MMPanelStatusChanged();
    void MMPanelPositionChanged();
    void trkmmChange(int position);
    void actPlayExecute();
    void actPauseExecute();
    void actStopExecute();
    void actWrapTextExecute(bool wrap);
    void actBookmarkExecute();
    void setCaptionToFile();

    SlideshowEngine& engine_;
    TfrmNewWindowSize& sharedSize_;
    TFileRecord file_;
    bool creating_ = true;
    bool loading_ = true;
    // The toolbar follows the panel's state: what changes now does not act back on the panel.
    bool followingPanel_ = false;
    QPointer<TMMDisplay2> followedPanel_;

    QWidget* pnlToolbar_ = nullptr;
    QWidget* MainPanel_ = nullptr;
    ImageView* ieNewImage_ = nullptr;
    QLabel* lblZoom_ = nullptr;
    QLabel* trkIcon_ = nullptr;
    QSlider* trkmm_ = nullptr;
    QAction* actZoomIn_ = nullptr;
    QAction* actZoomOut_ = nullptr;
    QAction* actRewind_ = nullptr;
    QAction* actFF_ = nullptr;
    QAction* actPlay_ = nullptr;
    QAction* actPause_ = nullptr;
    QAction* actStop_ = nullptr;
    QAction* actLoop_ = nullptr;
    QAction* actWrapText_ = nullptr;
    QAction* actBookmark_ = nullptr;
    QAction* actClose_ = nullptr;
    QToolButton* btnMMLoop_ = nullptr;
    QToolButton* BtnBookmark_ = nullptr;
    std::unique_ptr<TfrmNewWindowDisplay> display_;
};

}  // namespace orvia
