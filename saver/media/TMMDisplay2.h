#pragma once

#include "saver/media/StallWatch.h"

#include <QColor>
#include <QFile>
#include <QMediaPlayer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

class QLabel;
class QPainter;
class QVideoWidget;

namespace orvia {

struct TMultiMediaProperties {
    QString lengthText;
    int videoWidth = 0;
    int videoHeight = 0;
};

// A panel that plays one video or sound file: the video is shown inside the panel at a
// chosen zoom, fitted or centred; for sounds the file name and the playing position are
// shown as a caption. The end of a track is reported once, also when the player stops
// advancing without reporting it.
//
// The player's states are read as the modes of a media device: open (loaded, not yet
// played), playing, paused and stopped (played or stopped since it was opened). Its
// notifications arrive queued, the way device notifications arrive as messages.
class TMMDisplay2 : public QWidget {
    Q_OBJECT

public:
    enum Status { StatusNone = 0, StatusStopped = 1, StatusPlaying = 2, StatusPaused = 3, StatusOpened = 4 };
    enum class DeviceMode { NotReady, Open, Playing, Paused, Stopped };

    static constexpr int kCaptionPointSize = 14;
    static constexpr int kLongNameCaptionPointSize = 11;

    explicit TMMDisplay2(QWidget* parent = nullptr);
    ~TMMDisplay2() override;

    // Opens `fileName` (when it is not the open one) and plays it from the start; the
    // same file, paused, resumes instead. An empty name plays the current file.
    // False when the file could not be opened (the load error has been reported).
    bool Play(const QString& fileName);
    // Plays the current file again, keeping the zoom (resumes when paused).
    bool Replay();
    // Closes what is open and opens `fileName` without playing it, waiting for the
    // outcome; false after reporting a load error.
    bool OpenFile(const QString& fileName, bool resetZoom);

    void Stop();
    void TogglePause();
    void CloseMedia();
    void Seek(qint64 position);
    void SkipBack();
    void SkipForward();

    // The position timer's work, every 200 ms while a file is open.
    void UpdatePosition();

    qint64 MediaLength() const;
    // Milliseconds played of the open file; 0 before anything was opened.
    qint64 MediaPosition() const { return player_ ? player_->position() : 0; }
    int MediaStatus() const;
    bool IsVideo() const { return videoWidth_ > 2; }
    DeviceMode mode() const;
    int status() const { return status_; }

    TMultiMediaProperties GetProperties();
    static void ClearProperties(TMultiMediaProperties& properties) { properties = {}; }

    void SetZoom(int percent);
    int zoom() const { return zoom_; }
    int EffectiveZoom() const;

    QString LengthText();
    QString PositionText(bool verbose) const;

    // The file open in the player, and where the video is shown.
    QString fileName() const { return fileName_; }
    QRect DisplayRect() const { return displayRect_; }
    // The caption label's text while it is shown, else empty.
    QString shownCaption() const;

    bool DeviceFFAndRW() const { return deviceFFAndRW_; }
    void setDeviceFFAndRW(bool on) { deviceFFAndRW_ = on; }
    QColor BackgroundColor() const { return color_; }
    void setBackgroundColor(const QColor& colour);
    QColor Color() const { return color_; }
    void setColor(const QColor& colour) { setBackgroundColor(colour); }
    int DefaultZoom() const { return defaultZoom_; }
    void setDefaultZoom(int percent) { defaultZoom_ = percent; }
    bool Center() const { return center_; }
    void setCenter(bool on);
    bool Loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool OwnVideoWindow() const { return ownVideoWindow_; }
    void setOwnVideoWindow(bool on) { ownVideoWindow_ = on; }
    bool StretchToFit() const { return stretchToFit_; }
    void setStretchToFit(bool on);
    bool ShrinkToFit() const { return shrinkToFit_; }
    void setShrinkToFit(bool on);
    int Border() const { return border_; }
    void setBorder(int pixels) { border_ = pixels; }
    unsigned TimeOut() const { return stallWatch_.timeOutSeconds(); }
    void setTimeOut(unsigned seconds) { stallWatch_.setTimeOutSeconds(seconds); }
    bool ShowCaption() const { return showCaption_; }
    void setShowCaption(bool on) { showCaption_ = on; }
    bool DisplayVideoText() const { return displayVideoText_; }
    void setDisplayVideoText(bool on) { displayVideoText_ = on; }
    bool DrawGradient() const { return drawGradient_; }
    void setDrawGradient(bool on);
    QColor GradientColor2() const { return gradientColor2_; }
    void setGradientColor2(const QColor& colour);

signals:
    void OnStatusChanged();
    void OnZoomChanged(int zoom);
    // Drawn over the panel colour and under the gradient.
    void OnDrawBackground(QPainter* painter, int width, int height);
    void OnPositionChanged(const QString& status);
    void OnLoadError(const QString& error);
    void OnTrackEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ensurePlayer();
    bool playFile(const QString& fileName, bool resetZoom);
    bool openDevice(const QString& fileName);
    void setPlayerSource(const QString& fileName);
    void reportLoadError(const QString& fileName, QMediaPlayer::Error error, const QString& errorString);
    void attachDisplay();
    void MediaPlayerNotify();
    void DoTrackEnd(bool fromTimer);
    void takeVideoSize(const QSize& size);
    void layoutVideo();
    void layoutLabel();
    void showCaptionText(const QString& text, int pointSize, bool isPositionCaption);
    void hideCaption();
    void showNameCaption(const QString& name);
    void updatePositionCaption();
    void setStatus(int status);
    void startPositionTimer();

    // A file whose name Qt cannot pass on, opened by its bytes for the player to read;
    // declared before the player, which reads from it until its end.
    std::unique_ptr<QFile> sourceFile_;
    // The player and what it needs, made on first use.
    std::unique_ptr<QMediaPlayer> player_;
    // Owned here rather than by the panel: with `OwnVideoWindow` it is a window of its own.
    std::unique_ptr<QVideoWidget> videoWidget_;
    QLabel* captionLabel_ = nullptr;
    QTimer positionTimer_;
    StallWatch stallWatch_;

    QString fileName_;
    int status_ = StatusNone;
    bool ready_ = false;
    bool playing_ = false;
    bool loopAllowed_ = false;
    bool trackEndDone_ = false;
    // Loaded and neither played nor stopped since: the device's "open" mode.
    bool openedOnly_ = false;
    int videoWidth_ = 0;
    int videoHeight_ = 0;
    int zoom_ = 100;
    QRect displayRect_;
    QString lengthText_;
    QString captionText_;

    bool deviceFFAndRW_ = false;
    QColor color_ = Qt::black;
    int defaultZoom_ = 100;
    bool center_ = false;
    bool loop_ = false;
    bool ownVideoWindow_ = false;
    bool stretchToFit_ = false;
    bool shrinkToFit_ = false;
    int border_ = 1;
    bool showCaption_ = true;
    bool displayVideoText_ = true;
    bool drawGradient_ = false;
    QColor gradientColor2_ = QColor(0, 0, 128);
};

}  // namespace orvia
