#pragma once

#include <QRect>
#include <QSize>

namespace orvia {

// Where a video goes inside the multimedia panel, and at which zoom.
struct VideoLayoutInput {
    QSize panel;
    QSize video;
    QSize screen;  // a corner beyond the screen falls back to the border
    int zoom = 100;
    int defaultZoom = 100;
    int border = 1;
    bool center = false;
    bool stretchToFit = false;
    bool shrinkToFit = false;
};

struct VideoPlacement {
    QRect rect;
    int zoom = 100;  // the zoom the rectangle shows the video at, in percent
};

class VideoLayout {
public:
    // The video is zoomed, then fitted to the panel less the border on the side it
    // overflows most (shrinking) or fills least (stretching), then centred or put at the border.
    static VideoPlacement place(const VideoLayoutInput& input);
};

}  // namespace orvia
