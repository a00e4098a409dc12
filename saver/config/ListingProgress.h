#pragma once

#include "saver/run/FileSource.h"

#include <QElapsedTimer>
#include <chrono>
#include <functional>

namespace orvia {

class ProgressWindow;

// Shows the "Processing..." window for a folder listing that takes long, and stops the
// listing when the user cancels it there. A listing that ends within its first moments
// never shows the window, so the short listings of everyday use do not flash it.
class ListingProgress final : public FileSource::ListingWatcher {
public:
    // Time since the listing began before the window appears.
    static constexpr std::chrono::milliseconds kShowAfter{400};
    // Once shown, the window is updated and the user's input read every this many files.
    static constexpr int kFilesPerUpdate = 50;
    using Clock = std::function<std::chrono::milliseconds()>;

    // `window` must outlive this. Without a clock, the time since the program started.
    explicit ListingProgress(ProgressWindow& window, Clock clock = {});

    void setClock(Clock clock) { clock_ = std::move(clock); }

    bool filesListed(int count) override;
    void listingEnded() override;

private:
    std::chrono::milliseconds now() const;

    ProgressWindow& window_;
    Clock clock_;
    QElapsedTimer started_;
    std::chrono::milliseconds listingStart_{0};
};

}  // namespace orvia
