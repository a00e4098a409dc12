#pragma once

#include "saver/effects/PhotoCompositions.h"
#include "saver/library/TFileRecord.h"
#include "saver/run/GifAnimation.h"
#include "saver/run/GifFrameReader.h"
#include "saver/run/LoadGuard.h"
#include "saver/run/MultishowDisplay.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

class QTimer;
class QWidget;

namespace orvia {

class CaptionSource;
class DisplayStage;
class ImageView;
class TMMDisplay2;
class Slideshow;
class TIEFunctions;
class TfrmExFormats;
struct RunFlags;
struct TSettings;

// Where the file display shows things and whom it tells.
class FilePresenterHost {
public:
    virtual ~FilePresenterHost() = default;
    // The full-screen view while a run is on, the configuration window's preview otherwise.
    virtual ImageView& targetView() = 0;
    virtual bool fullScreenRunning() = 0;
    virtual int fileCount() = 0;
    virtual TFileRecord& currentFile() = 0;
    // The stage of the run's display mode.
    virtual const DisplayStage& displayStage() = 0;
    virtual void setCaptions(const QString& top, const QString& bottom) = 0;
    virtual void showWarning(const QString& text) = 0;
    virtual void hideWarningAndCaptions() = 0;
    // A new file is on screen: the pointer hides again until it really moves.
    virtual void fileChanged() = 0;
};

// During a slideshow a video or sound larger than `launchBigMMSize` megabytes is skipped
// (0: no limit).
bool IsTooLargeToPlay(bool slideshowActive, int launchBigMMSize, qint64 fileSize);

// Turns the current file into pixels: the existence check, the zoom defaults, the
// dispatch by media kind, the photo loader with its GIF animation, the scaling rules,
// the text, font and document views, and the clean-up when a file goes.
class FilePresenter : public QObject {
    Q_OBJECT
public:
    FilePresenter(const TSettings& settings, RunFlags& flags, Slideshow& slideshow, TIEFunctions& images,
                  CaptionSource& captions, FilePresenterHost& host, QString programFolder,
                  std::function<int(int)> randomBelow, QObject* parent = nullptr);
    ~FilePresenter() override;

    // Shows the current file; `asStep` false only makes it current. False when the file
    // could not be shown (missing, unreadable, refused, or another load still runs).
    bool ShowFile(bool asStep);
    void UnloadDisplayedImage();
    // The scaling of the current file's zoom code on the view.
    void _updatedisplaysize();
    void DoZoom(int percent);
    void ZoomInOut(bool zoomIn);
    static void setzoomproperties(ImageView& view, int imageZoomQuality);

    // The multishow grid; the run marks it for rebuilding when a slideshow starts.
    MultishowDisplay& multishow() { return multishow_; }
    // The slideshow of the grid stopped: the grid empties and goes, with the window it is on.
    void hidemultiss();

    // The multimedia panel, once the extra-formats window exists.
    TMMDisplay2* mediaPanel() const;
    // The background music's player; the extra-formats window is made, hidden, when there is none.
    TMMDisplay2& backgroundPlayer();
    TMMDisplay2* backgroundPlayerIfMade() const;

    // The extra-formats window, once a text, font or document was shown.
    TfrmExFormats* exFormats() const;
    const GifAnimation& animation() const { return animation_; }
    // Frames of the shown GIF or pages of the shown TIFF; 0 for other pictures.
    int frameCount() const { return frameCount_; }
    QTimer& GIFTimer() { return *gifTimer_; }
    void GIFTimerTimer();
    // The photo pile and the memory wall, which compose photos for their display modes.
    PhotoCompositions& compositions() { return compositions_; }

private:
    void finishLoad();
    void runTransition(ImageView& view, int durationMs);
    bool showByKind(TFileRecord& record);
    // A slideshow in the grid's mode shows every file in the grid.
    bool gridShowsFiles();
    void showInGrid(TFileRecord& record);
    bool loadPhoto(TFileRecord& record);
    bool showComposed(TFileRecord& record);
    void dropPicture();
    bool showInExFormats(const TFileRecord& record);
    bool playMedia(const TFileRecord& record);
    void yieldBackgroundMusic(const TFileRecord& record);
    void applyVideoZoom(TMMDisplay2& panel, int code);
    TfrmExFormats& exFormatsFor(ImageView& view);
    void hideExFormats();
    void setnextGIFDELAY();
    void failed();

    const TSettings& settings_;
    RunFlags& flags_;
    Slideshow& slideshow_;
    TIEFunctions& images_;
    CaptionSource& captions_;
    FilePresenterHost& host_;
    QString programFolder_;
    std::function<int(int)> randomBelow_;  // the transition's effect and pattern
    QPointer<TfrmExFormats> exFormats_;
    QTimer* gifTimer_;
    GifAnimation animation_;
    GifFrameReader gifFrames_;
    int frameCount_ = 0;
    LoadGuard loadGuard_;
    MultishowDisplay multishow_;
    PhotoCompositions compositions_;
};

}  // namespace orvia
