#pragma once

#include "saver/run/TransitionCatalogue.h"
#include "saver/run/transitions/TransitionFrame.h"

#include <gtest/gtest.h>
#include <QImage>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace orvia::test {

// Two pictures that differ in every pixel, so a frame tells where each one shows: the
// start picture has even blue values, the end picture odd ones.
inline QImage TransitionStart(int width = 160, int height = 120) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 2) & 0xFE);
        }
    }
    return image;
}

inline QImage TransitionEnd(int width = 160, int height = 120) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = qRgb(255 - ((x * 3) & 0xFF), 255 - ((y * 11) & 0xFF), (((x ^ y) * 2) & 0xFE) | 1);
        }
    }
    return image;
}

inline QImage RenderTransitionFrame(TransitionRenderer renderer, const QImage& start, const QImage& end,
                                    double progress, quint32 seed = 1) {
    QImage out(start.size(), QImage::Format_RGB32);
    out.fill(Qt::magenta);
    renderer(TransitionFrame{start, end, progress, seed, out});
    return out;
}

// The share of pixels of `frame` that are exactly the end picture's.
inline double EndPictureShare(const QImage& frame, const QImage& end) {
    qint64 same = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(end.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            same += (a[x] & 0xFFFFFF) == (b[x] & 0xFFFFFF) ? 1 : 0;
        }
    }
    return double(same) / (qint64(frame.width()) * frame.height());
}

// Every pixel of `frame` is the start or the end picture's pixel at that place.
inline bool OnlyStartOrEnd(const QImage& frame, const QImage& start, const QImage& end) {
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            if (pixel != start.pixel(x, y) && pixel != end.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The catalogue's codes whose entries `belongs` accepts, in code order.
inline std::vector<int> CodesWhere(const std::function<bool(const TransitionCatalogue::Entry&)>& belongs) {
    std::vector<int> codes;
    for (const auto* entry = TransitionCatalogue::begin(); entry != TransitionCatalogue::end(); ++entry) {
        if (belongs(*entry)) {
            codes.push_back(entry->code);
        }
    }
    return codes;
}

// "Code41": the name of a test run for one effect.
inline std::string CodeName(const testing::TestParamInfo<int>& code) {
    return "Code" + std::to_string(code.param);
}

// Progress 0 and below give the start picture, 1 and above the end picture, exactly.
inline void ExpectExactEndpoints(TransitionRenderer renderer, std::initializer_list<QSize> sizes) {
    for (const QSize size : sizes) {
        const QImage start = TransitionStart(size.width(), size.height());
        const QImage end = TransitionEnd(size.width(), size.height());
        EXPECT_EQ(RenderTransitionFrame(renderer, start, end, 0.0), start) << size.width();
        EXPECT_EQ(RenderTransitionFrame(renderer, start, end, -0.5), start) << size.width();
        EXPECT_EQ(RenderTransitionFrame(renderer, start, end, 1.0), end) << size.width();
        EXPECT_EQ(RenderTransitionFrame(renderer, start, end, 1.5), end) << size.width();
    }
}

// The share of end-picture pixels never falls from progress 0 to 1 and lies strictly
// between 0 and 1 somewhere; with `onlyStartOrEnd` every frame is made of start and end
// pixels alone.
inline void ExpectGrowingReveal(TransitionRenderer renderer, bool onlyStartOrEnd) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    double previous = 0.0;
    bool partway = false;
    for (int step = 0; step <= 10; ++step) {
        const QImage frame = RenderTransitionFrame(renderer, start, end, step / 10.0);
        if (onlyStartOrEnd) {
            ASSERT_TRUE(OnlyStartOrEnd(frame, start, end)) << "progress " << step / 10.0;
        }
        const double share = EndPictureShare(frame, end);
        EXPECT_GE(share, previous) << "progress " << step / 10.0;
        partway = partway || (share > 0.0 && share < 1.0);
        previous = share;
    }
    EXPECT_TRUE(partway);
}

}  // namespace orvia::test
