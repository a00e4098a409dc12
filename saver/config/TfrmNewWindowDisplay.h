#pragma once

#include "saver/library/TFileRecord.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/RunFlags.h"

#include <QString>
#include <memory>

namespace orvia {

class CaptionSource;
class ImageView;
class Slideshow;
class SlideshowEngine;
class SlideshowHost;
class SlideshowTimer;
class TfrmExFormats;
class TMMDisplay2;

// The showing of one file in a viewer window: the file display the preview uses, with
// state of its own (flags, animation, extra-formats panels), drawing into the viewer's
// own picture view. A viewer and the preview, or two viewers, never share a picture, a
// text panel or a multimedia panel. The engine must outlive it.
class TfrmNewWindowDisplay final : private FilePresenterHost {
public:
    TfrmNewWindowDisplay(SlideshowEngine& engine, ImageView& view, const QString& programFolder);
    ~TfrmNewWindowDisplay() override;

    // Shows `file` into the view with the preview's scaling settings. False when it could
    // not be shown; `problem` then holds what the file display reported, if anything.
    bool show(const TFileRecord& file, QString& problem);
    // A file is being read now.
    bool loading() const { return flags_.loading; }
    // The copy of the file record the window shows.
    TFileRecord& file() { return file_; }
    FilePresenter& presenter() { return *presenter_; }
    // The text, document and multimedia panels, once the file needed them.
    TfrmExFormats* exFormats() const { return presenter_->exFormats(); }
    TMMDisplay2* mediaPanel() const { return presenter_->mediaPanel(); }
    // After the view was resized: the panels cover it again and the picture's fit follows.
    void relayout();

private:
    // FilePresenterHost: a viewer shows its one file, without captions or a slideshow.
    ImageView& targetView() override { return view_; }
    bool fullScreenRunning() override { return false; }
    int fileCount() override { return 1; }
    TFileRecord& currentFile() override { return file_; }
    const DisplayStage& displayStage() override;
    void setCaptions(const QString&, const QString&) override {}
    void showWarning(const QString& text) override { warning_ = text; }
    void hideWarningAndCaptions() override {}
    void fileChanged() override {}

    ImageView& view_;
    TFileRecord file_;
    RunFlags flags_;
    QString warning_;
    std::unique_ptr<SlideshowTimer> timer_;
    std::unique_ptr<SlideshowHost> still_;
    std::unique_ptr<Slideshow> slideshow_;
    std::unique_ptr<CaptionSource> noCaptions_;
    std::unique_ptr<FilePresenter> presenter_;
};

}  // namespace orvia
