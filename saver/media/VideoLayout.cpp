#include "saver/media/VideoLayout.h"

namespace orvia {

namespace {

// Sizes beyond this come from a failed computation, not from a real video.
constexpr int kLargestSize = 30000;

struct Span {
    int length;     // along the side that decides the fit
    int crossWise;  // along the other side
};

// Fits along the side whose room is `room`: shrinks an overflowing video when asked,
// stretches a smaller one when asked, else keeps the zoomed size.
Span fitAlong(Span zoomed, int room, bool stretchToFit, bool shrinkToFit) {
    const bool overflows = room < zoomed.length;
    if (zoomed.length > 0 && ((overflows && shrinkToFit) || (!overflows && stretchToFit))) {
        const double scale = static_cast<double>(zoomed.length) / room;
        return {room, qRound(zoomed.crossWise / scale)};
    }
    return zoomed;
}

int startOf(int length, int room, bool center, int border, int screenLength) {
    const int start = center && length < room ? qRound(room / 2.0 - length / 2.0) : border;
    return start < border || start > screenLength ? border : start;
}

int saneLength(int length, int room) {
    return length < 0 || length > kLargestSize ? room : length;
}

}  // namespace

VideoPlacement VideoLayout::place(const VideoLayoutInput& input) {
    const int zoom = input.stretchToFit || input.shrinkToFit ? input.defaultZoom : input.zoom;
    const int roomWidth = input.panel.width() - 2 * input.border;
    const int roomHeight = input.panel.height() - 2 * input.border;
    if (roomWidth <= 0 || roomHeight <= 0 || input.video.width() <= 0 || input.video.height() <= 0)
        return {QRect(input.border, input.border, 0, 0), zoom};

    const int zoomedWidth = qRound(input.video.width() * zoom / 100.0);
    const int zoomedHeight = qRound(input.video.height() * zoom / 100.0);
    int width = 0;
    int height = 0;
    if (static_cast<double>(zoomedWidth) / roomWidth > static_cast<double>(zoomedHeight) / roomHeight) {
        const Span fitted = fitAlong({zoomedWidth, zoomedHeight}, roomWidth, input.stretchToFit, input.shrinkToFit);
        width = fitted.length;
        height = fitted.crossWise;
    } else {
        const Span fitted = fitAlong({zoomedHeight, zoomedWidth}, roomHeight, input.stretchToFit, input.shrinkToFit);
        height = fitted.length;
        width = fitted.crossWise;
    }
    width = saneLength(width, roomWidth);
    height = saneLength(height, roomHeight);
    const int left = startOf(width, roomWidth, input.center, input.border, input.screen.width());
    const int top = startOf(height, roomHeight, input.center, input.border, input.screen.height());
    return {QRect(left, top, width, height), width * 100 / input.video.width()};
}

}  // namespace orvia
