#include "saver/config/DialogState.h"

#include "saver/run/FileSource.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/settings/TSettings.h"

#include <utility>

namespace orvia {

void DialogState::BeginDialogDisplay(Options options) {
    showFocusedFile_ = showFocusedFile_ || options.showFocusedFile;
    if (depth_++ > 0) {
        return;
    }
    // A full-screen run goes on under its messages, and its play order keeps the focus.
    const RunFlags& flags = engine_.runFlags();
    if (flags.slideshowActive && !flags.running) {
        engine_.slideshow().ActivateSlideshow(false);
    }
    FileSource* source = engine_.fileSource();
    rememberedKey_ = source && !flags.running ? source->GridControl().FocusedKey() : -1;
    if (options.unloadFile) {
        engine_.UnloadDisplayedImage();
    }
}

void DialogState::EndDialogDisplay(bool filesChanged) {
    filesChanged_ = filesChanged_ || filesChanged;
    if (--depth_ > 0) {
        return;
    }
    const bool refresh = std::exchange(filesChanged_, false);
    const bool show = std::exchange(showFocusedFile_, false);
    FileSource* source = engine_.fileSource();
    if (!source) {
        return;
    }
    if (refresh || source->folderRefreshPending()) {
        refreshFiles();
    }
    // A message shown in the middle of a listing leaves the focus to the listing.
    TKFileDisplayController& grid = source->GridControl();
    if (rememberedKey_ >= 0 && !grid.IsBusy() && grid.FocusedKey() != rememberedKey_) {
        grid.FocusKey(rememberedKey_);
    }
    if (show) {
        engine_.LoadFile(QString(), 1);
    }
}

void DialogState::refreshFiles() {
    FileSource& source = *engine_.fileSource();
    if (engine_.settings().Mode == 3) {
        source.listFolder();
    } else {
        source.GridControl().Refresh();
    }
}

}  // namespace orvia
