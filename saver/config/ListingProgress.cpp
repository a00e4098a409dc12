/*
 * Decides for each batch of listed files whether to show or update the progress window, and
 * whether the listing goes on.
 */
#include "saver/config/ListingProgress.h"

#include "saver/config/ProgressWindow.h"

#include <QCoreApplication>

namespace orvia {

ListingProgress::ListingProgress(ProgressWindow& window, Clock clock) : window_(window), clock_(std::move(clock)) {
    started_.start();
}

std::chrono::milliseconds ListingProgress::now() const {
    return clock_ ? clock_() : std::chrono::milliseconds(started_.elapsed());
}

// Count 1 starts the timer. While hidden, the window appears at the first call 400 ms or more in;
// once shown, it updates at counts 50, 100 and so on. False means the user cancelled.
bool ListingProgress::filesListed(int count) {
    if (count == 1) {
        listingStart_ = now();
    }
    if (!window_.isVisible()) {
        if (now() - listingStart_ < kShowAfter) {
            return true;
        }
    } else if (count % kFilesPerUpdate != 0) {
        return true;
    }
    window_.showProgress(QStringLiteral("Listing the files of the folder: %1 found so far.").arg(count), -1);
    // The window paints and its "Cancel" is heard only while events are handled.
    QCoreApplication::processEvents();
    return !window_.cancelRequested();
}

void ListingProgress::listingEnded() {
    window_.finish();
}

}  // namespace orvia
