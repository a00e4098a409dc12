#include "saver/run/FilePresenter.h"

#include "common/ColorNames.h"
#include "common/ShellRoutines.h"
#include "platform/DialogService.h"
#include "platform/FileNameBytes.h"
#include "platform/UserFolders.h"
#include "saver/effects/DisplayStage.h"
#include "saver/imaging/PictureFileReader.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/CaptionBuilder.h"
#include "saver/run/DocumentView.h"
#include "saver/run/FileExistence.h"
#include "saver/run/ImageView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/RunLog.h"
#include "saver/run/Slideshow.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TfrmExFormats.h"
#include "saver/run/TransitionCatalogue.h"
#include "saver/run/ZoomRules.h"
#include "saver/run/transitions/TransitionEffects.h"
#include "saver/settings/TSettings.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace orvia {

FilePresenter::FilePresenter(const TSettings& settings, RunFlags& flags, Slideshow& slideshow, TIEFunctions& images,
                             CaptionSource& captions, FilePresenterHost& host, QString programFolder,
                             std::function<int(int)> randomBelow, QObject* parent)
    : QObject(parent),
      settings_(settings),
      flags_(flags),
      slideshow_(slideshow),
      images_(images),
      captions_(captions),
      host_(host),
      programFolder_(std::move(programFolder)),
      randomBelow_(std::move(randomBelow)),
      gifTimer_(new QTimer(this)),
      loadGuard_(UserFolders::PrivateTemp()),
      multishow_(settings, images),
      compositions_(settings_, images_, randomBelow_, programFolder_ + QStringLiteral("Frames/")) {
    gifTimer_->setSingleShot(true);
    connect(gifTimer_, &QTimer::timeout, this, &FilePresenter::GIFTimerTimer);
}

FilePresenter::~FilePresenter() = default;

TfrmExFormats* FilePresenter::exFormats() const {
    return exFormats_.data();
}

bool FilePresenter::ShowFile(bool asStep) {
    if (StartupFlags::Process().terminateRequest) {
        return false;
    }
    if (host_.fileCount() == 0) {
        if (asStep && !host_.fullScreenRunning()) {
            ShowMessage(MessageIcon::Information, QStringLiteral("There are no files to display."), MessageButtons::OK);
        }
        return false;
    }
    if (!slideshow_.beginLoad()) {
        return false;
    }
    ImageView& view = host_.targetView();
    view.show();
    if (!host_.fullScreenRunning() && view.cursor().shape() != Qt::BlankCursor) {
        view.setCursor(Qt::BusyCursor);
    }
    TFileRecord& record = host_.currentFile();
    qCDebug(lcPresenter) << "loading" << record.FullName;
    try {
        if (record.Filename.isEmpty()) {
            if (settings_.BeepOnTask) {
                Beep();
            }
            record.FullName.clear();
            finishLoad();
            return false;
        }
        QString warning;
        const int exists = ConfirmFileExists(record.FullName, settings_.CDRomDrive, warning);
        if (exists <= 0) {
            // A missing file leaves an empty view for one normal interval.
            UnloadDisplayedImage();
            if (exists == 0) {
                host_.showWarning(warning);
            }
            finishLoad();
            return false;
        }
    } catch (const std::exception& error) {
        qCWarning(lcPresenter) << "checking" << record.FullName << error.what();
        finishLoad();
        return false;
    }
    flags_.mediaFinished = false;
    record.Zoom = SetCurrentZoomToDefault(record.Kind, settings_.ImageStretch, settings_.ImageShrink,
                                          settings_.VideoStretch, settings_.VideoShrink);
    yieldBackgroundMusic(record);
    bool shown = false;
    try {
        if (!asStep) {
            host_.hideWarningAndCaptions();
            shown = true;
        } else if (!loadGuard_.mayLoad(record.FullName)) {
            qCInfo(lcPresenter) << "skipped, as a run crashed while it loaded it:" << record.FullName;
            dropPicture();
            failed();
        } else if (gridShowsFiles()) {
            const LoadGuard::Loading loading = loadGuard_.loading(record.FullName);
            showInGrid(record);
            shown = !flags_.fastAdvance;
        } else {
            const CaptionTexts texts = BuildCaptions(settings_, record, captions_);
            host_.setCaptions(texts.top, texts.bottom);
            const LoadGuard::Loading loading = loadGuard_.loading(record.FullName);
            shown = showByKind(record);
            if (shown && record.Kind != mkVideo) {
                _updatedisplaysize();
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcPresenter) << "showing" << record.FullName << error.what();
        shown = false;
    }
    host_.fileChanged();
    finishLoad();
    return shown;
}

void FilePresenter::finishLoad() {
    qCDebug(lcPresenter) << (flags_.fastAdvance ? "skipped" : "shown") << host_.currentFile().FullName;
    if (!host_.fullScreenRunning()) {
        host_.targetView().unsetCursor();
    }
    slideshow_.FileLoadingCompleted();
    flags_.fileShown = true;
}

// Pictures go to the view; text, fonts and documents to the extra-formats window,
// videos and sounds to its multimedia panel. False when nothing could be shown.
bool FilePresenter::showByKind(TFileRecord& record) {
    if (record.Kind == mkImage) {
        hideExFormats();
        return loadPhoto(record);
    }
    dropPicture();
    switch (record.Kind) {
    case mkText:
    case mkCommonWindows: return showInExFormats(record);
    case mkSound:
    case mkVideo: return playMedia(record);
    default: failed(); return false;
    }
}

bool FilePresenter::gridShowsFiles() {
    return flags_.slideshowActive && host_.displayStage().showsFilesInGrid();
}

// The grid builds no captions of its own file: it draws the view's over its whole area.
void FilePresenter::showInGrid(TFileRecord& record) {
    ImageView& view = host_.targetView();
    // Nothing plays in the grid, so the timer never waits for a video's or sound's end.
    flags_.mediaFinished = true;
    if (!multishow_.MultiShowStep(record, exFormatsFor(view), view)) {
        failed();
    }
}

void FilePresenter::hidemultiss() {
    if (exFormats_) {
        multishow_.hidemultiss(*exFormats_);
    }
    hideExFormats();
}

// A file that is not a picture covers the view, so the picture under it goes: the next
// transition then starts from the plain background that was really on screen, not from
// a picture (or the last frame of an animation) shown files ago.
void FilePresenter::dropPicture() {
    gifTimer_->stop();
    animation_.stop();
    host_.targetView().clear();
}

// The panel plays the file; the end of its track re-arms the slideshow.
bool FilePresenter::playMedia(const TFileRecord& record) {
    TMMDisplay2& panel = exFormatsFor(host_.targetView()).showMediaPanel();
    if (record.Kind == mkVideo) {
        applyVideoZoom(panel, record.Zoom);
    }
    if (IsTooLargeToPlay(flags_.slideshowActive, settings_.LaunchBigMMSize,
                         StatPath(record.FullName).value_or(PathStatus{}).size)) {
        qCInfo(lcPresenter) << "skipped as too large:" << record.FullName;
        failed();
        return false;
    }
    panel.setLoop(false);
    if (!panel.Play(record.FullName)) {
        failed();
        return false;
    }
    return true;
}

// The background music makes way for a video or sound: it pauses for another file and
// stops when the file is the track it plays; it goes on with any other kind of file.
void FilePresenter::yieldBackgroundMusic(const TFileRecord& record) {
    TMMDisplay2* music = exFormats_ ? exFormats_->MMBackground() : nullptr;
    if (!music) {
        return;
    }
    const bool media = record.Kind == mkSound || record.Kind == mkVideo;
    if (media && music->mode() == TMMDisplay2::DeviceMode::Playing) {
        if (music->fileName() == record.FullName) {
            music->Stop();
        } else {
            music->TogglePause();
        }
    } else if (!media && music->mode() == TMMDisplay2::DeviceMode::Paused) {
        music->TogglePause();
    }
}

void FilePresenter::applyVideoZoom(TMMDisplay2& panel, int code) {
    panel.setDefaultZoom(settings_.DefaultVideoZoom);
    panel.setStretchToFit(code == kZoomFit || code == kZoomStretchOnly);
    panel.setShrinkToFit(code == kZoomFit || code == kZoomShrinkOnly);
    if (code == kZoomActualSize) {
        panel.SetZoom(settings_.DefaultVideoZoom);
    } else if (code > 0) {
        panel.SetZoom(code);
    }
}

bool IsTooLargeToPlay(bool slideshowActive, int launchBigMMSize, qint64 fileSize) {
    constexpr qint64 kMegabyte = 1048576;
    return slideshowActive && launchBigMMSize > 0 && fileSize > launchBigMMSize * kMegabyte;
}

TMMDisplay2& FilePresenter::backgroundPlayer() {
    if (!exFormats_) {
        exFormatsFor(host_.targetView()).hide();
    }
    return *exFormats_->MMBackground();
}

TMMDisplay2* FilePresenter::backgroundPlayerIfMade() const {
    return exFormats_ ? exFormats_->MMBackground() : nullptr;
}

TMMDisplay2* FilePresenter::mediaPanel() const {
    return exFormats_ ? exFormats_->MMPanel() : nullptr;
}

void FilePresenter::failed() {
    flags_.mediaFinished = true;
    flags_.fastAdvance = true;
}

bool FilePresenter::loadPhoto(TFileRecord& record) {
    if (flags_.slideshowActive && host_.displayStage().composedAtScreenSize()) {
        return showComposed(record);
    }
    ImageView& view = host_.targetView();
    flags_.loadCancelRequested = false;
    const bool isGIF = record.Extension.format == ImageFormat::GIF;
    // A file the user stepped to comes plainly; so does any file outside a slideshow.
    const PhotoArrival arrival =
        host_.displayStage().photoArrival(settings_, PhotoStep{flags_.slideshowActive, flags_.navigationUsed});
    const bool transition = arrival.throughTransition;
    flags_.navigationUsed = false;
    view.setAutoStretch(settings_.ImageStretch);
    view.setAutoShrink(settings_.ImageShrink);
    gifTimer_->stop();
    animation_.start(0);
    QSize wanted = view.size();
    if (flags_.slideshowActive && view.screen()) {
        wanted = view.screen()->size();
    }
    if (transition) {
        view.PrepareTransition();
    }
    try {
        TImageIO io;
        images_.LoadImageForDisplay(io, record.FullName, record.Extension, settings_.AutoAdjustOrientation, true,
                                    wanted.width(), wanted.height());
        record.LoadScale = qint16(std::max(1, io.params.jpegScaleUsed));
        view.setImage(std::move(io.image));
        if (transition) {
            // The transition ends on the picture as it will stay, at its final size.
            flags_.mediaFinished = false;
            _updatedisplaysize();
            runTransition(view, arrival.transitionMs);
        }
        frameCount_ = 0;
        if (record.Extension.format == ImageFormat::TIFF) {
            frameCount_ = std::max(0, PictureFileReader(record.FullName)->imageCount());
        }
        if (isGIF && gifFrames_.open(record.FullName)) {
            frameCount_ = gifFrames_.frameCount();
            animation_.start(gifFrames_.frameCount());
            if (animation_.animates()) {
                setnextGIFDELAY();
            }
        }
        return true;
    } catch (const std::exception& error) {
        qCInfo(lcPresenter) << "cannot show" << record.FullName << error.what();
        if (!host_.fullScreenRunning() && images_.NeedsImageMagickPlugin(record.FullName)) {
            const QString question =
                QStringLiteral(
                    "An error was encountered displaying the file, %1.\n\n\nYou need to install the Image "
                    "Formats Plug-In from:\n\n%2\n\n\nDo you want to do this now?")
                    .arg(record.FullName, settings_.PluginWebPage);
            if (ShowMessage(MessageIcon::Confirmation, question, MessageButtons::YesNo) == MessageAnswer::Yes) {
                OpenInBrowser(nullptr, settings_.PluginWebPage);
            }
        }
        view.clear();
        failed();
        return false;
    }
}

// The photo pile and the memory wall compose the photo into the pile file at the view's
// size; the view shows that file fitted to itself. A photo that could not be composed
// leaves the last picture on screen and the next file follows soon.
bool FilePresenter::showComposed(TFileRecord& record) {
    ImageView& view = host_.targetView();
    flags_.navigationUsed = false;
    gifTimer_->stop();
    animation_.start(0);
    frameCount_ = 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const ComposedPhoto composed =
        compositions_.compose(host_.displayStage().mode(),
                              CompositionRequest{record.FullName, view.size(), screen ? screen->size() : view.size(),
                                                 slideshow_.memoryWallSteps()});
    const QImage picture = composed.made ? QImage(compositions_.pile().PileOfPixFile()) : QImage();
    if (picture.isNull()) {
        failed();
        return false;
    }
    if (composed.wallStep) {
        slideshow_.countMemoryWallStep();
    }
    if (composed.pushEffect != 0) {
        view.PrepareTransition();
    }
    record.Zoom = kZoomFit;
    record.LoadScale = 1;
    view.setAutoStretch(true);
    view.setAutoShrink(true);
    view.setImage(picture);
    if (composed.pushEffect != 0) {
        view.RunTransition(TransitionEffects::RendererFor(composed.pushEffect), settings_.MemoryWallTransDuration,
                           quint32(randomBelow_(1 << 30)));
    }
    return true;
}

bool FilePresenter::showInExFormats(const TFileRecord& record) {
    TfrmExFormats& window = exFormatsFor(host_.targetView());
    bool shown = false;
    if (record.Kind == mkText) {
        shown = window.ShowTextFile(record.FullName);
    } else if (record.Extension.text == u"TTF" || record.Extension.text == u"OTF") {
        shown = window.ShowFontFile(record.FullName, programFolder_);
    } else {
        shown = window.ShowDocument(record.FullName);
    }
    if (!shown) {
        failed();
    }
    return shown;
}

TfrmExFormats& FilePresenter::exFormatsFor(ImageView& view) {
    if (!exFormats_) {
        exFormats_ = new TfrmExFormats(&view);
        // A document fails only once the view has tried to render it: the slideshow
        // then moves on after the short interval.
        connect(exFormats_->ShowWeb(), &DocumentView::loadFailed, this, [this] {
            failed();
            slideshow_.UpdateSlideInterval();
        });
        connect(exFormats_->MMPanel(), &TMMDisplay2::OnTrackEnded, this, [this] {
            flags_.mediaFinished = true;
            slideshow_.mediaTrackEnded();
        });
    } else if (exFormats_->parentWidget() != &view) {
        exFormats_->setParent(&view);
    }
    std::optional<QColor> gradientTo;
    if (settings_.BackgroundColour != settings_.BackgroundColour2) {
        gradientTo = ColorToQColor(settings_.BackgroundColour2);
    }
    exFormats_->setBackground(ColorToQColor(settings_.BackgroundColour), gradientTo);
    exFormats_->setGeometry(view.rect());
    exFormats_->show();
    exFormats_->raise();
    return *exFormats_;
}

void FilePresenter::hideExFormats() {
    if (exFormats_) {
        exFormats_->hideAll();
        exFormats_->hide();
    }
}

void FilePresenter::runTransition(ImageView& view, int durationMs) {
    const int code = TransitionCatalogue::ChooseTransition(settings_.TransSelection, randomBelow_);
    view.RunTransition(TransitionEffects::RendererFor(code), durationMs, quint32(randomBelow_(1 << 30)));
}

void FilePresenter::_updatedisplaysize() {
    if (flags_.mediaFinished) {
        return;
    }
    const TFileRecord& record = host_.currentFile();
    if (record.Kind != mkImage) {
        return;
    }
    ImageView& view = host_.targetView();
    const int code = record.Zoom == kZoomActualSize ? 100 : record.Zoom;
    if (code > 0) {
        DoZoom(code);
        return;
    }
    const bool stretch = code == kZoomFit || code == kZoomStretchOnly;
    const bool shrink = code == kZoomFit || code == kZoomShrinkOnly;
    if (view.autoStretch() != stretch || view.autoShrink() != shrink) {
        view.setAutoStretch(stretch);
        view.setAutoShrink(shrink);
        view.update();
    }
}

// The percentage refers to the full-size picture, whatever reduction it was decoded at.
void FilePresenter::DoZoom(int percent) {
    if (percent < 0) {
        return;
    }
    const TFileRecord& record = host_.currentFile();
    if (record.Kind == mkVideo) {
        if (TMMDisplay2* panel = mediaPanel()) {
            panel->setStretchToFit(false);
            panel->setShrinkToFit(false);
            panel->SetZoom(percent);
        }
        return;
    }
    host_.targetView().setZoom(double(percent) * std::max<int>(1, record.LoadScale));
}

void FilePresenter::ZoomInOut(bool zoomIn) {
    TFileRecord& record = host_.currentFile();
    int code = record.Zoom;
    if (code < 0 && record.Kind == mkVideo) {
        code = mediaPanel() ? mediaPanel()->EffectiveZoom() : 100;
    } else if (code < 0) {
        code = int(host_.targetView().zoom()) / std::max<int>(1, record.LoadScale);
    }
    const int next = NextZoomCode(code, zoomIn);
    if (next == code && !zoomIn) {
        return;
    }
    record.Zoom = next;
    DoZoom(next);
}

void FilePresenter::setzoomproperties(ImageView& view, int imageZoomQuality) {
    view.setResampleFilter(ResampleFilterFor(imageZoomQuality));
}

void FilePresenter::setnextGIFDELAY() {
    if (animation_.animates() && !flags_.loadCancelRequested) {
        gifTimer_->setInterval(GifAnimation::FrameIntervalMs(gifFrames_.delayHundredths(animation_.frameIndex())));
        gifTimer_->start();
    }
}

// Each frame is read from the file when its turn comes; the animation ends once it has
// used up the time the slide is shown.
void FilePresenter::GIFTimerTimer() {
    gifTimer_->stop();
    const std::optional<int> frame =
        animation_.advance(flags_.slideshowActive, gifTimer_->interval(), slideshow_.timerInterval());
    if (!frame) {
        if (flags_.slideshowActive) {
            flags_.fileDone = true;
        }
        return;
    }
    flags_.loading = true;
    QImage picture = gifFrames_.frame(*frame);
    flags_.loading = false;
    if (picture.isNull()) {
        animation_.stop();
        return;
    }
    host_.targetView().setImage(std::move(picture));
    setnextGIFDELAY();
}

void FilePresenter::UnloadDisplayedImage() {
    gifTimer_->stop();
    animation_.stop();
    ImageView& view = host_.targetView();
    view.clear();
    view.setZoom(100);
    // The grid of a running slideshow stays; a missing file only leaves its cells as they are.
    if (!gridShowsFiles()) {
        hideExFormats();
    }
}

}  // namespace orvia
