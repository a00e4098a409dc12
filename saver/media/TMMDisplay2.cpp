#include "saver/media/TMMDisplay2.h"

#include "platform/DialogService.h"
#include "platform/FileNameBytes.h"
#include "saver/media/MediaErrorText.h"
#include "saver/media/MediaLog.h"
#include "saver/media/MediaTimeText.h"
#include "saver/media/VideoLayout.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

namespace orvia {

namespace {

// Opening waits for the player's verdict; a back end that gives none within this time
// has failed to open the file.
constexpr int kOpenWaitMilliseconds = 15000;
constexpr int kLabelHeight = 150;
// Narrower panels have no room for a caption.
constexpr int kNarrowestCaptionPanel = 50;
// Names at least this long get the smaller caption font.
constexpr int kLongNameLength = 60;
// The player has no step command of its own: a device step moves this far.
constexpr qint64 kDeviceStepMilliseconds = 1000;
constexpr qint64 kSkipBackDivisor = 14;
constexpr qint64 kSkipForwardDivisor = 16;

bool isLoaded(QMediaPlayer::MediaStatus status) {
    return status != QMediaPlayer::NoMedia && status != QMediaPlayer::LoadingMedia &&
           status != QMediaPlayer::InvalidMedia;
}

int captionPointSizeFor(const QString& name) {
    return name.size() < kLongNameLength ? TMMDisplay2::kCaptionPointSize : TMMDisplay2::kLongNameCaptionPointSize;
}

}  // namespace

TMMDisplay2::TMMDisplay2(QWidget* parent) : QWidget(parent) {
    positionTimer_.setInterval(StallWatch::kTickMilliseconds);
    connect(&positionTimer_, &QTimer::timeout, this, &TMMDisplay2::UpdatePosition);
}

TMMDisplay2::~TMMDisplay2() {
    // The player must not outlive its video output.
    if (player_) {
        player_->stop();
        player_->setVideoOutput(nullptr);
    }
}

void TMMDisplay2::ensurePlayer() {
    if (player_)
        return;
    player_ = std::make_unique<QMediaPlayer>();
    // Without an audio output the back end stops any file with sound in it.
    player_->setAudioOutput(new QAudioOutput(player_.get()));
    videoWidget_ = std::make_unique<QVideoWidget>(this);
    videoWidget_->setAspectRatioMode(Qt::IgnoreAspectRatio);
    videoWidget_->hide();
    player_->setVideoOutput(videoWidget_.get());
    // Queued: the sink announces a new size while it still holds its own lock.
    connect(
        videoWidget_->videoSink(), &QVideoSink::videoSizeChanged, this,
        [this] { takeVideoSize(videoWidget_->videoSink()->videoSize()); }, Qt::QueuedConnection);
    // Queued, the way a device's notifications arrive as messages: the handler reads the
    // mode the player is in by then, and may close or replay the file itself.
    connect(player_.get(), &QMediaPlayer::playbackStateChanged, this, &TMMDisplay2::MediaPlayerNotify,
            Qt::QueuedConnection);

    captionLabel_ = new QLabel(this);
    QFont captionFont = captionLabel_->font();
    captionFont.setBold(true);
    captionFont.setPointSize(kCaptionPointSize);
    captionLabel_->setFont(captionFont);
    captionLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    captionLabel_->setAlignment(Qt::AlignCenter);
    captionLabel_->setWordWrap(true);
    captionLabel_->setTextFormat(Qt::PlainText);
    captionLabel_->hide();
    layoutLabel();
}

bool TMMDisplay2::Play(const QString& fileName) {
    return playFile(fileName, true);
}

bool TMMDisplay2::Replay() {
    ensurePlayer();
    attachDisplay();
    return playFile(QString(), false);
}

bool TMMDisplay2::playFile(const QString& fileName, bool resetZoom) {
    ensurePlayer();
    captionText_.clear();
    const QString file = fileName.isEmpty() ? fileName_ : fileName;
    if (file.isEmpty())
        return false;
    trackEndDone_ = false;
    if (ready_ && mode() == DeviceMode::Paused && file == fileName_) {
        TogglePause();
        return true;
    }
    lengthText_.clear();
    if (file != fileName_) {
        ready_ = false;
        playing_ = false;
        stallWatch_.reset();
        loopAllowed_ = true;
        if (!OpenFile(file, resetZoom))
            return false;
    }
    openedOnly_ = false;
    player_->setPosition(0);
    player_->play();
    startPositionTimer();
    return true;
}

bool TMMDisplay2::OpenFile(const QString& fileName, bool resetZoom) {
    ensurePlayer();
    CloseMedia();
    showNameCaption(QFileInfo(fileName).fileName());
    videoWidth_ = 0;
    videoHeight_ = 0;
    if (resetZoom)
        zoom_ = defaultZoom_;
    attachDisplay();
    if (!openDevice(fileName))
        return false;
    fileName_ = fileName;
    ready_ = true;
    openedOnly_ = true;
    setStatus(StatusOpened);
    layoutVideo();
    startPositionTimer();
    return true;
}

bool TMMDisplay2::openDevice(const QString& fileName) {
    QEventLoop waitForVerdict;
    QMediaPlayer::Error error = QMediaPlayer::NoError;
    QString errorString;
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &waitForVerdict,
            [&waitForVerdict](QMediaPlayer::MediaStatus status) {
                if (status != QMediaPlayer::LoadingMedia)
                    waitForVerdict.quit();
            });
    // The first error tells the cause; the back end follows it with general ones.
    connect(player_.get(), &QMediaPlayer::errorOccurred, &waitForVerdict,
            [&](QMediaPlayer::Error occurred, const QString& text) {
                if (error == QMediaPlayer::NoError) {
                    error = occurred;
                    errorString = text;
                }
                waitForVerdict.quit();
            });
    QTimer::singleShot(kOpenWaitMilliseconds, &waitForVerdict, &QEventLoop::quit);
    setPlayerSource(fileName);
    if (player_->mediaStatus() == QMediaPlayer::LoadingMedia && error == QMediaPlayer::NoError)
        waitForVerdict.exec();

    if (error == QMediaPlayer::NoError && isLoaded(player_->mediaStatus())) {
        if (player_->hasVideo() && !ownVideoWindow_) {
            // Shown over the whole room until the first frame tells the video's size.
            videoWidget_->setGeometry(rect().adjusted(border_, border_, -border_, -border_));
            videoWidget_->show();
            videoWidget_->raise();
        }
        return true;
    }
    if (error == QMediaPlayer::NoError) {
        error = QMediaPlayer::ResourceError;
        errorString = QStringLiteral("The file did not open in time");
    }
    reportLoadError(fileName, error, errorString);
    return false;
}

// The media back end is handed the file's URL as text, which loses a name that is not
// UTF-8; such a file is played from a device opened by the bytes of its name.
void TMMDisplay2::setPlayerSource(const QString& fileName) {
    const std::unique_ptr<QFile> previous = std::move(sourceFile_);  // closed once the player has let go
    if (IsUtf8FileName(fileName)) {
        player_->setSource(QUrl::fromLocalFile(fileName));
        return;
    }
    sourceFile_ = std::make_unique<QFile>();
    if (OpenFileByName(*sourceFile_, fileName, QIODevice::ReadOnly)) {
        player_->setSourceDevice(sourceFile_.get(), LocalFileUrl(fileName));
    } else {
        player_->setSource(LocalFileUrl(fileName));
    }
}

void TMMDisplay2::reportLoadError(const QString& fileName, QMediaPlayer::Error error, const QString& errorString) {
    qCWarning(lcMedia) << "Cannot open" << fileName << ":" << errorString;
    player_->setSource(QUrl());
    const QString text = MediaErrorText::loadErrorText(fileName, MediaErrorText::message(error, errorString, fileName));
    showCaptionText(text, font().pointSize(), false);
    emit OnLoadError(text);
    Beep();
}

void TMMDisplay2::attachDisplay() {
    const bool inPanel = !ownVideoWindow_;
    if ((videoWidget_->parentWidget() == this) == inPanel)
        return;
    videoWidget_->setParent(inPanel ? this : nullptr, inPanel ? Qt::Widget : Qt::Window);
}

TMMDisplay2::DeviceMode TMMDisplay2::mode() const {
    if (!player_ || !isLoaded(player_->mediaStatus()))
        return DeviceMode::NotReady;
    switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState: return DeviceMode::Playing;
    case QMediaPlayer::PausedState: return DeviceMode::Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return openedOnly_ ? DeviceMode::Open : DeviceMode::Stopped;
}

int TMMDisplay2::MediaStatus() const {
    switch (mode()) {
    case DeviceMode::Playing: return StatusPlaying;
    case DeviceMode::Paused: return StatusPaused;
    case DeviceMode::Stopped: return StatusStopped;
    case DeviceMode::NotReady:
    case DeviceMode::Open: break;
    }
    return StatusNone;
}

void TMMDisplay2::MediaPlayerNotify() {
    const DeviceMode current = mode();
    ready_ = current == DeviceMode::Open || current == DeviceMode::Playing || current == DeviceMode::Paused;
    playing_ = current == DeviceMode::Playing;
    const int previous = status_;
    status_ = MediaStatus();
    if (previous != StatusPlaying || status_ != StatusPlaying)
        emit OnStatusChanged();
    if (playing_) {
        trackEndDone_ = false;
        loopAllowed_ = true;
    }
    if (current == DeviceMode::Stopped)
        DoTrackEnd(false);
}

void TMMDisplay2::DoTrackEnd(bool fromTimer) {
    if (trackEndDone_)
        return;
    trackEndDone_ = true;
    if (loop_ && loopAllowed_ && (fromTimer || !ownVideoWindow_)) {
        Replay();
        return;
    }
    if (IsVideo() && displayVideoText_) {
        const QString videoText = QFileInfo(fileName_).fileName() + u'\n' +
                                  QStringLiteral("%1 x %2").arg(videoWidth_).arg(videoHeight_) + u'\n' + LengthText();
        showCaptionText(videoText, kCaptionPointSize, false);
    }
    CloseMedia();
    emit OnTrackEnded();
}

void TMMDisplay2::Stop() {
    if (!ready_ && !playing_)
        return;
    loopAllowed_ = false;
    openedOnly_ = false;
    player_->stop();
    // A stop is always answered by a notification, also when the player was not moving.
    QMetaObject::invokeMethod(this, &TMMDisplay2::MediaPlayerNotify, Qt::QueuedConnection);
}

void TMMDisplay2::TogglePause() {
    if (!ready_ && !playing_)
        return;
    openedOnly_ = false;
    if (mode() == DeviceMode::Paused)
        player_->play();
    else
        player_->pause();
}

void TMMDisplay2::CloseMedia() {
    if (!player_)
        return;
    positionTimer_.stop();
    if (!player_->source().isEmpty()) {
        ready_ = false;
        player_->stop();
        player_->setSource(QUrl());
        fileName_.clear();
        status_ = StatusNone;
    }
    videoWidget_->hide();
    displayRect_ = QRect();
    update();
}

void TMMDisplay2::Seek(qint64 position) {
    if (!ready_ || position == player_->position())
        return;
    player_->setPosition(qMax<qint64>(0, position));
    if (mode() != DeviceMode::Paused) {
        openedOnly_ = false;
        player_->play();
    }
    trackEndDone_ = false;
}

void TMMDisplay2::SkipBack() {
    if (!ready_ && !playing_)
        return;
    const qint64 step = deviceFFAndRW_ ? kDeviceStepMilliseconds : MediaLength() / kSkipBackDivisor;
    Seek(player_->position() - step);
}

void TMMDisplay2::SkipForward() {
    if (!ready_ && !playing_)
        return;
    const qint64 step = deviceFFAndRW_ ? kDeviceStepMilliseconds : MediaLength() / kSkipForwardDivisor;
    Seek(step + player_->position());
}

void TMMDisplay2::UpdatePosition() {
    if (!player_)
        return;
    if (showCaption_)
        updatePositionCaption();
    const qint64 position = player_->position();
    const StallWatch::Tick tick = stallWatch_.tick(position, mode() == DeviceMode::Paused);
    if (tick.positionChanged)
        emit OnPositionChanged(PositionText(false));
    // A length of 0 is not known yet, not a track that has ended.
    const qint64 length = MediaLength();
    if (length > 0 && position >= length)
        DoTrackEnd(true);
    if (tick.stalled)
        Stop();
    if (player_->playbackState() == QMediaPlayer::PlayingState && status_ != StatusPlaying)
        setStatus(StatusPlaying);
}

void TMMDisplay2::updatePositionCaption() {
    int pointSize = 0;
    if (captionText_.isEmpty()) {
        captionText_ = QFileInfo(fileName_).fileName();
        layoutLabel();
        pointSize = captionPointSizeFor(fileName_);
    }
    showCaptionText(captionText_ + QStringLiteral("\n(") + PositionText(true) + u')', pointSize, true);
}

qint64 TMMDisplay2::MediaLength() const {
    return player_ ? player_->duration() : 0;
}

TMultiMediaProperties TMMDisplay2::GetProperties() {
    return {LengthText(), videoWidth_, videoHeight_};
}

void TMMDisplay2::SetZoom(int percent) {
    if (percent == zoom_)
        return;
    zoom_ = percent;
    layoutVideo();
}

int TMMDisplay2::EffectiveZoom() const {
    return videoWidth_ < 3 || videoHeight_ < 3 ? defaultZoom_ : zoom_;
}

QString TMMDisplay2::LengthText() {
    if (lengthText_.isEmpty() && MediaLength() > 0)
        lengthText_ = MediaTimeText::format(MediaLength(), false);
    return lengthText_;
}

QString TMMDisplay2::PositionText(bool verbose) const {
    if (!player_)
        return QString();
    return MediaTimeText::span(player_->position(), MediaLength(), verbose);
}

QString TMMDisplay2::shownCaption() const {
    return captionLabel_ && !captionLabel_->isHidden() ? captionLabel_->text() : QString();
}

void TMMDisplay2::setBackgroundColor(const QColor& colour) {
    color_ = colour;
    update();
}

void TMMDisplay2::setCenter(bool on) {
    center_ = on;
    layoutVideo();
}

void TMMDisplay2::setStretchToFit(bool on) {
    stretchToFit_ = on;
    layoutVideo();
}

void TMMDisplay2::setShrinkToFit(bool on) {
    shrinkToFit_ = on;
    layoutVideo();
}

void TMMDisplay2::setDrawGradient(bool on) {
    drawGradient_ = on;
    update();
}

void TMMDisplay2::setGradientColor2(const QColor& colour) {
    gradientColor2_ = colour;
    update();
}

void TMMDisplay2::takeVideoSize(const QSize& size) {
    if (!size.isValid())
        return;
    videoWidth_ = size.width();
    videoHeight_ = size.height();
    if (ownVideoWindow_) {
        videoWidget_->resize(size);
        videoWidget_->show();
        return;
    }
    hideCaption();
    layoutVideo();
}

void TMMDisplay2::layoutVideo() {
    if (!IsVideo() || ownVideoWindow_)
        return;
    VideoLayoutInput input;
    input.panel = size();
    input.video = QSize(videoWidth_, videoHeight_);
    input.screen = screen()->geometry().size();
    input.zoom = zoom_;
    input.defaultZoom = defaultZoom_;
    input.border = border_;
    input.center = center_;
    input.stretchToFit = stretchToFit_;
    input.shrinkToFit = shrinkToFit_;
    const VideoPlacement placement = VideoLayout::place(input);
    displayRect_ = placement.rect;
    videoWidget_->setGeometry(displayRect_);
    zoom_ = placement.zoom;
    emit OnZoomChanged(zoom_);
}

void TMMDisplay2::layoutLabel() {
    if (!captionLabel_)
        return;
    if (height() < kLabelHeight)
        captionLabel_->setGeometry(0, 0, width(), height());
    else
        captionLabel_->setGeometry(0, height() / 4, width(), kLabelHeight);
}

void TMMDisplay2::showCaptionText(const QString& text, int pointSize, bool isPositionCaption) {
    if (!showCaption_ || width() <= kNarrowestCaptionPanel || (isPositionCaption && IsVideo())) {
        hideCaption();
        return;
    }
    if (pointSize > 0) {
        QFont captionFont = captionLabel_->font();
        captionFont.setPointSize(pointSize);
        captionLabel_->setFont(captionFont);
    }
    captionLabel_->setText(text);
    captionLabel_->show();
    captionLabel_->raise();
}

void TMMDisplay2::hideCaption() {
    captionLabel_->hide();
    captionLabel_->clear();
}

void TMMDisplay2::showNameCaption(const QString& name) {
    captionText_ = name;
    showCaptionText(name, captionPointSizeFor(name), false);
}

void TMMDisplay2::setStatus(int status) {
    status_ = status;
    emit OnStatusChanged();
}

void TMMDisplay2::startPositionTimer() {
    positionTimer_.start();
}

void TMMDisplay2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    emit OnDrawBackground(&painter, width(), height());
    if (drawGradient_ && color_ != gradientColor2_) {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, color_);
        gradient.setColorAt(1, gradientColor2_);
        painter.fillRect(rect(), gradient);
    }
}

void TMMDisplay2::resizeEvent(QResizeEvent*) {
    layoutLabel();
    layoutVideo();
}

}  // namespace orvia
