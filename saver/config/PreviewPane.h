#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QProgressBar;
class QSlider;
class QToolButton;

namespace orvia {

class ImageView;
class SlideshowEngine;
class TfrmNewWindowList;
class TMMDisplay2;
struct TSettings;

// The preview area of the Files tab: the view the selected file is shown in, the
// "Preview" switch (ShowPreview) that decides whether a selected file is shown at once
// or only on request, the playback controls of a sound or video playing in the view,
// and the gauge of the progress display.
class PreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPane(QWidget* parent = nullptr);

    // From now on the pane shows the engine's files and is its preview switch; the
    // engine must outlive the pane. `programFolder` serves the viewer windows.
    void attachEngine(SlideshowEngine& engine, const QString& programFolder);
    // Ticks "Preview" as the settings say, without showing anything.
    void ShowSettings();
    // Shows the playback controls only while a sound or video is loaded in the view, and
    // offers "Show the selected file" only for a picture while "Preview" is off.
    void UpdateButtonDisplay();
    // The gauge under the view: hidden when `show` is off; otherwise showing `percent`,
    // or only activity when it is below zero.
    void ShowGauge(bool show, int percent);

    ImageView& iePreview() { return *iePreview_; }
    QCheckBox& chkPreview() { return *chkPreview_; }
    QToolButton& btnPlay() { return *btnPlay_; }
    QToolButton& btnStop() { return *btnStop_; }
    QSlider& trkPosition() { return *trkPosition_; }
    QToolButton& btnShowFile() { return *btnShowFile_; }
    QToolButton& btnNewWindow() { return *btnNewWindow_; }
    QProgressBar& gauge() { return *gauge_; }
    // The viewer windows "Display the selected file in a new window" opened; null until
    // the engine is attached.
    TfrmNewWindowList* newWindows() const { return newWindows_; }

private:
    QWidget* buildMediaControls();
    QWidget* buildCommands();
    void chkPreviewClick(bool on);
    void btnPlayClick();
    void btnStopClick();
    void btnShowFileClick();
    void updateMediaControls();
    // The current file of the list is a picture.
    bool pictureSelected() const;
    // The media panel is made on the first sound or video; the pane follows it from then on.
    void followMediaPanel();
    TMMDisplay2* mediaPanel() const;
    bool mediaLoaded() const;
    void showPosition();
    void trkPositionChange(int percent);

    SlideshowEngine* engine_ = nullptr;
    TSettings* settings_ = nullptr;
    QPointer<TMMDisplay2> followedPanel_;
    // The sound or video the view plays, kept for "play" once a stop has closed it.
    QString mediaFile_;

    ImageView* iePreview_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QWidget* mediaControls_ = nullptr;
    QToolButton* btnPlay_ = nullptr;
    QToolButton* btnStop_ = nullptr;
    QSlider* trkPosition_ = nullptr;
    QCheckBox* chkPreview_ = nullptr;
    QToolButton* btnShowFile_ = nullptr;
    QToolButton* btnNewWindow_ = nullptr;
    TfrmNewWindowList* newWindows_ = nullptr;
};

}  // namespace orvia
