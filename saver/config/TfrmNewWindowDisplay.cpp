/*
 * Builds a display of its own for one viewer: a slideshow and a presenter wired to stub hosts that
 * report a single file that is always first and never changes, and no captions. show stores the
 * record and clears the warning before the presenter runs. Any warning the presenter reports
 * through showWarning during that call is therefore handed back as the problem. relayout stretches
 * any visible extra-format panels over the view before the presenter recomputes the display size.
 */
#include "saver/config/TfrmNewWindowDisplay.h"

#include "saver/effects/DisplayStage.h"
#include "saver/run/CaptionBuilder.h"
#include "saver/run/ImageView.h"
#include "saver/run/QtSlideshowTimer.h"
#include "saver/run/Slideshow.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/TfrmExFormats.h"

#include <QRandomGenerator>

namespace orvia {

namespace {

// A viewer shows one file and never steps to another: nothing of the slideshow's
// window applies.
class StillHost final : public SlideshowHost {
public:
    int fileCount() override { return 1; }
    bool stepPlayOrder(bool) override { return false; }
    void loadCurrentFile(int) override {}
    void postMessage(int) override {}
    bool currentFilePlaysInPanel() override { return false; }
    bool displayControllerBusy() override { return false; }
    bool displayInitialised() override { return true; }
    bool isScreenSaverRun() override { return false; }
    bool currentFileIsFirst() override { return true; }
    void setPlayDirection(int) override {}
    void clearGrouping() override {}
    void startPlaying() override {}
    void stopPlaying() override {}
    void changeWallpaper() override {}
};

// The viewer draws no captions over its file.
class NoCaptions final : public CaptionSource {
public:
    TDateTime pictureDate(const QString&) override { return 0; }
    CameraFacts cameraFacts(const QString&) override { return {}; }
    QString description(const QString&) override { return {}; }
};

// Returns a value in [0, bound) from the global generator, so bound must be positive; the
// slideshow and the presenter both draw from it.
int RandomBelow(int bound) {
    return int(QRandomGenerator::global()->bounded(bound));
}

}  // namespace

TfrmNewWindowDisplay::TfrmNewWindowDisplay(SlideshowEngine& engine, ImageView& view, const QString& programFolder)
    : view_(view),
      timer_(std::make_unique<QtSlideshowTimer>([] {})),
      still_(std::make_unique<StillHost>()),
      slideshow_(std::make_unique<Slideshow>(engine.settings(), flags_, *timer_, *still_, RandomBelow)),
      noCaptions_(std::make_unique<NoCaptions>()),
      presenter_(std::make_unique<FilePresenter>(engine.settings(), flags_, *slideshow_, engine.IEFunc(), *noCaptions_,
                                                 static_cast<FilePresenterHost&>(*this), programFolder, RandomBelow)) {}

// The presenter goes first: its panels hear from the slideshow until then.
TfrmNewWindowDisplay::~TfrmNewWindowDisplay() {
    presenter_.reset();
}

const DisplayStage& TfrmNewWindowDisplay::displayStage() {
    // Every viewer takes the full-screen stage.
    return StageFor(DisplayMode::FullScreen);
}

bool TfrmNewWindowDisplay::show(const TFileRecord& file, QString& problem) {
    file_ = file;
    warning_.clear();
    const bool shown = presenter_->ShowFile(true);
    problem = warning_;
    return shown;
}

void TfrmNewWindowDisplay::relayout() {
    if (TfrmExFormats* panels = exFormats(); panels && !panels->isHidden()) {
        panels->setGeometry(view_.rect());
    }
    presenter_->_updatedisplaysize();
}

}  // namespace orvia
