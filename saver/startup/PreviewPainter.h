#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace orvia {

// The preview's slow cross-dissolve between the pictures "Orvia.res" and "Orvia2.res"
// of the program folder: each frame copies a growing number of pixels, at random
// positions, from the incoming picture onto the shown one. After a cycle of frames
// the two pictures swap roles, so the preview dissolves back and forth. A missing
// picture is replaced by a generated one: blue for "Orvia.res", green for "Orvia2.res".
class PreviewPainter {
public:
    // A random number from 0 to bound - 1.
    using RandomBelow = std::function<int(int bound)>;

    static constexpr int kCycleFrames = 1500;
    static constexpr double kRateGrowth = 1.005;

    // `windowSize` is the preview window's size (right - left, bottom - top); the
    // pictures are one pixel larger each way. `programFolder` ends with "/".
    PreviewPainter(QSize windowSize, QString programFolder, RandomBelow randomBelow);

    void nextFrame();

    const QImage& shownPicture() const { return shown_; }
    const QImage& incomingPicture() const { return incoming_; }
    // The part of the shown picture that goes to the window each frame.
    QRect drawingRect() const { return drawingRect_; }

    // A picture of `size` filled with `background`, "Orvia" written on it in `text`.
    static QImage GeneratedPicture(QSize size, QColor background, QColor text);

private:
    void startCycle();
    QImage loadPicture(const QString& fileName) const;
    void copyRandomPixels(int count);

    QRect drawingRect_;
    QSize pictureSize_;
    QString programFolder_;
    RandomBelow randomBelow_;
    QImage shown_;
    QImage incoming_;
    QString currentFileName_;
    // Starts past the cycle so that the first frame loads the pictures.
    int frameCounter_ = 9'999'999;
    double rate_ = 1.0;
};

}  // namespace orvia
