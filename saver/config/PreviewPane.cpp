/*
 * Shows the selected file beside the file list, either as a picture in the image view or through
 * the engine's multimedia panel with play, stop and position controls. Until attachEngine is
 * called, engine_ and settings_ are null: the button logic copes with that, but ShowSettings and
 * chkPreviewClick need an engine attached first. Loading goes through SlideshowEngine::LoadFile
 * and UnloadDisplayedImage. Button states are worked out again in UpdateButtonDisplay whenever the
 * engine reports a preview change or the media panel reports a status change; followMediaPanel
 * connects each new panel once.
 */
#include "saver/config/PreviewPane.h"

#include "saver/config/TfrmNewWindowList.h"
#include "saver/library/TFileRecord.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/settings/TSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Takes the theme icon when the theme has one, and otherwise the style's standard icon; the hint
// doubles as the accessible name.
QToolButton* CommandButton(const QString& name, const QString& hint, const char* themeIcon,
                           QStyle::StandardPixmap fallback, QWidget& owner) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(themeIcon), owner.style()->standardIcon(fallback)));
    button->setAutoRaise(true);
    return button;
}

}  // namespace

PreviewPane::PreviewPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    iePreview_ = new ImageView;
    iePreview_->setObjectName(QStringLiteral("iePreview"));
    iePreview_->setMinimumSize(120, 90);
    layout->addWidget(iePreview_, 1);
    gauge_ = new QProgressBar;
    gauge_->setObjectName(QStringLiteral("gauge"));
    // ShowGauge switches between this 0 to 100 range and the 0 to 0 busy range.
    gauge_->setRange(0, 100);
    gauge_->setMaximumHeight(8);
    gauge_->setTextVisible(false);
    // Hidden until ShowGauge asks for it.
    gauge_->hide();
    layout->addWidget(gauge_);
    layout->addWidget(buildMediaControls());
    layout->addWidget(buildCommands());
    // No engine yet, so mediaPanel is null: the media controls are hidden and "Show file" is
    // disabled because Preview starts ticked.
    UpdateButtonDisplay();
}

QWidget* PreviewPane::buildMediaControls() {
    mediaControls_ = new QWidget;
    auto* layout = new QHBoxLayout(mediaControls_);
    layout->setContentsMargins(0, 0, 0, 0);
    btnPlay_ = CommandButton(QStringLiteral("btnPlay"), QStringLiteral("Play the multimedia file"),
                             "media-playback-start", QStyle::SP_MediaPlay, *this);
    connect(btnPlay_, &QToolButton::clicked, this, &PreviewPane::btnPlayClick);
    btnStop_ = CommandButton(QStringLiteral("btnStop"), QStringLiteral("Stop playback of the multimedia file"),
                             "media-playback-stop", QStyle::SP_MediaStop, *this);
    connect(btnStop_, &QToolButton::clicked, this, &PreviewPane::btnStopClick);
    trkPosition_ = new QSlider(Qt::Horizontal);
    trkPosition_->setObjectName(QStringLiteral("trkPosition"));
    // Positions are percentages of the media length; showPosition and trkPositionChange convert
    // both ways.
    trkPosition_->setRange(0, 100);
    trkPosition_->setToolTip(QStringLiteral("The playing position; drag it to move through the file"));
    // Every value change seeks, including each step of a drag. Updates made by the code go through
    // QSignalBlocker, so only the user's moves seek.
    connect(trkPosition_, &QSlider::valueChanged, this, &PreviewPane::trkPositionChange);
    layout->addWidget(btnPlay_);
    layout->addWidget(btnStop_);
    layout->addWidget(trkPosition_, 1);
    return mediaControls_;
}

QWidget* PreviewPane::buildCommands() {
    auto* commands = new QWidget;
    auto* layout = new QHBoxLayout(commands);
    layout->setContentsMargins(0, 0, 0, 0);
    chkPreview_ = new QCheckBox(QStringLiteral("Preview"));
    chkPreview_->setObjectName(QStringLiteral("chkPreview"));
    chkPreview_->setChecked(true);
    chkPreview_->setToolTip(QStringLiteral("Show each file as soon as it is selected"));
    // clicked fires only for the user, so ShowSettings' setChecked does not load or unload
    // anything.
    connect(chkPreview_, &QCheckBox::clicked, this, &PreviewPane::chkPreviewClick);
    btnShowFile_ = CommandButton(QStringLiteral("btnShowFile"), QStringLiteral("Show the selected file"),
                                 "document-preview", QStyle::SP_FileDialogContentsView, *this);
    connect(btnShowFile_, &QToolButton::clicked, this, &PreviewPane::btnShowFileClick);
    btnNewWindow_ =
        CommandButton(QStringLiteral("btnNewWindow"), QStringLiteral("Display the selected file in a new window"),
                      "window-new", QStyle::SP_TitleBarMaxButton, *this);
    // Enabled by attachEngine once there is a window list to send the command to.
    btnNewWindow_->setEnabled(false);
    layout->addWidget(chkPreview_);
    layout->addStretch();
    layout->addWidget(btnShowFile_);
    layout->addWidget(btnNewWindow_);
    return commands;
}

void PreviewPane::attachEngine(SlideshowEngine& engine, const QString& programFolder) {
    engine_ = &engine;
    settings_ = &engine.settings();
    newWindows_ = new TfrmNewWindowList(engine, programFolder, *window());
    connect(btnNewWindow_, &QToolButton::clicked, newWindows_, &TfrmNewWindowList::actNewWindowExecute);
    btnNewWindow_->setEnabled(true);
    // The setting, not the box, is asked: a file shown before the box was filled
    // follows the stored choice too.
    engine.setPreviewSwitch([this] { return settings_->ShowPreview; });
    connect(&engine, &SlideshowEngine::previewChanged, this, &PreviewPane::UpdateButtonDisplay);
    UpdateButtonDisplay();
}

void PreviewPane::ShowSettings() {
    chkPreview_->setChecked(settings_->ShowPreview);
    UpdateButtonDisplay();
}

// On, the selected file is shown at once; off, the view empties until the user asks for a file.
void PreviewPane::chkPreviewClick(bool on) {
    settings_->ShowPreview = on;
    if (on) {
        // Both commands pass an empty name, which the engine resolves itself; they differ only in
        // the mode number, 1 here and 2 in btnShowFileClick.
        engine_->LoadFile(QString(), 1);
    } else {
        engine_->UnloadDisplayedImage();
    }
}

void PreviewPane::btnShowFileClick() {
    engine_->LoadFile(QString(), 2);
}

void PreviewPane::btnPlayClick() {
    // Plays the name remembered by updateMediaControls; nothing happens before a file has been
    // seen in the panel.
    if (TMMDisplay2* panel = mediaPanel(); panel && !mediaFile_.isEmpty()) {
        panel->Play(mediaFile_);
    }
}

void PreviewPane::btnStopClick() {
    if (TMMDisplay2* panel = mediaPanel()) {
        panel->Stop();
    }
}

void PreviewPane::UpdateButtonDisplay() {
    updateMediaControls();
    // With Preview ticked the selection already shows, so the button is offered only when Preview
    // is off and the current file is a picture.
    btnShowFile_->setEnabled(!chkPreview_->isChecked() && pictureSelected());
}

void PreviewPane::updateMediaControls() {
    // Connects a newly created panel before its state is read, so its later status and position
    // changes reach this pane.
    followMediaPanel();
    TMMDisplay2* panel = mediaPanel();
    const bool media = mediaLoaded();
    mediaControls_->setVisible(media);
    const TMMDisplay2::DeviceMode mode = panel ? panel->mode() : TMMDisplay2::DeviceMode::NotReady;
    const bool moving = mode == TMMDisplay2::DeviceMode::Playing || mode == TMMDisplay2::DeviceMode::Paused;
    // mediaLoaded is only true with a panel, so the pointer is valid here. A new file name resets
    // mediaFile_ and moves the slider to that file's position.
    if (media && !panel->fileName().isEmpty() && panel->fileName() != mediaFile_) {
        mediaFile_ = panel->fileName();
        showPosition();
    }
    if (!moving) {
        // A stopped or ended file starts again from its beginning.
        const QSignalBlocker blocker(trkPosition_);
        trkPosition_->setValue(0);
    }
    // Play stays available while paused; stop and the slider only make sense while a file is
    // playing or paused.
    btnPlay_->setEnabled(media && mode != TMMDisplay2::DeviceMode::Playing);
    btnStop_->setEnabled(media && moving);
    trkPosition_->setEnabled(media && moving);
}

bool PreviewPane::pictureSelected() const {
    const FileSource* source = engine_ ? engine_->fileSource() : nullptr;
    // The selection counts only when it has a file name and is of kind mkImage.
    return source && !source->currentFile().FullName.isEmpty() && source->currentFile().Kind == mkImage;
}

void PreviewPane::ShowGauge(bool show, int percent) {
    if (!show) {
        gauge_->hide();
        return;
    }
    // A negative percent switches to the 0 to 0 range, which shows a busy bar instead of a level.
    if (percent < 0) {
        gauge_->setRange(0, 0);
    } else {
        gauge_->setRange(0, 100);
        gauge_->setValue(percent);
    }
    gauge_->show();
}

void PreviewPane::followMediaPanel() {
    TMMDisplay2* panel = mediaPanel();
    // A null panel or the one already followed needs no new connections, which keeps them from
    // being made twice.
    if (!panel || panel == followedPanel_) {
        return;
    }
    followedPanel_ = panel;
    connect(panel, &TMMDisplay2::OnPositionChanged, this, &PreviewPane::showPosition);
    connect(panel, &TMMDisplay2::OnStatusChanged, this, &PreviewPane::UpdateButtonDisplay);
}

TMMDisplay2* PreviewPane::mediaPanel() const {
    // Null when no engine is attached or the engine has no file source; the file presenter's panel
    // can be null too, so every caller checks.
    return engine_ && engine_->fileSource() ? engine_->filePresenter().mediaPanel() : nullptr;
}

// The multimedia panel stands in the view exactly while a sound or video is loaded there.
bool PreviewPane::mediaLoaded() const {
    const TMMDisplay2* panel = mediaPanel();
    // isVisibleTo judges visibility inside the view, so the answer does not depend on whether the
    // pane itself is on screen.
    return panel && iePreview_->isAncestorOf(panel) && panel->isVisibleTo(iePreview_);
}

// The slider follows the playback except while the user holds it.
void PreviewPane::showPosition() {
    // Leaves the slider alone while the user is dragging it.
    if (trkPosition_->isSliderDown()) {
        return;
    }
    const TMMDisplay2* panel = mediaPanel();
    const qint64 length = panel ? panel->MediaLength() : 0;
    const QSignalBlocker blocker(trkPosition_);
    // Position 30000 of length 120000 gives 30000 * 100 / 120000 = 25. The 64-bit product keeps
    // large positions from overflowing, and a length of 0 gives 0 instead of dividing by zero.
    trkPosition_->setValue(length > 0 ? int(panel->MediaPosition() * 100 / length) : 0);
}

void PreviewPane::trkPositionChange(int percent) {
    if (TMMDisplay2* panel = mediaPanel()) {
        // The reverse of showPosition: 25 percent of a 120000 length seeks to 30000.
        panel->Seek(panel->MediaLength() * percent / 100);
    }
}

}  // namespace orvia
