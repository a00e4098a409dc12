#pragma once

#include "saver/imaging/Resample.h"
#include "saver/run/TransitionPlayer.h"
#include "saver/run/ZoomRules.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace orvia {

// The picture view of the full-screen window and of the configuration preview: one
// picture, centred on a plain or gradient background, sized by the automatic fit modes
// or a fixed zoom, with a hook that draws the captions over it.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    // Shows `picture` (centred) and repaints.
    void setImage(QImage picture);
    const QImage& image() const;
    bool hasImage() const;
    // No picture: background only.
    void clear();

    // Small pictures grow to fit the view. Turning it on ends a fixed zoom.
    bool autoStretch() const;
    void setAutoStretch(bool on);
    // Large pictures shrink to fit the view. Turning it on ends a fixed zoom.
    bool autoShrink() const;
    void setAutoShrink(bool on);
    // The percentage the picture is shown at now (computed from the fit when automatic; 100 when neither applies).
    double zoom() const;
    // A fixed percentage: turns both automatic modes off; the picture stays centred
    // (larger than the view: centred and cut).
    void setZoom(double percent);

    // Solid colour, or a vertical gradient from `colour` (top) to `gradientTo` (bottom).
    void setBackground(const QColor& colour, std::optional<QColor> gradientTo = std::nullopt);
    // Applied at once: the next paint uses it.
    void setResampleFilter(ResampleFilter filter);
    ResampleFilter resampleFilter() const;

    // Where the picture is drawn in widget coordinates (empty without a picture).
    QRect pictureRect() const;

    // Lets the user drag a picture larger than the view with the left mouse button to see
    // its other parts. A picture of another size or a new zoom starts centred again.
    void setMouseScrolling(bool on) { mouseScrolling_ = on; }

    // Called after the picture is painted on every paint, with the view's drawing area (captions are drawn here).
    std::function<void(QPainter& canvas, const QRect& area)> onDrawCanvas;

    // The view as it is painted now (background, picture, hook) as an image the size of the widget.
    QImage renderFrame();

    // Transitions. PrepareTransition captures what the view shows now (without the
    // paint hook) and keeps showing it while the next picture is loaded; RunTransition
    // then plays from it to the new content. The hook still draws on every frame.
    void PrepareTransition();
    void RunTransition(TransitionRenderer renderer, int durationMs, quint32 seed);
    bool transitionRunning() const { return player_.isRunning(); }
    TransitionPlayer& transitionPlayer() { return player_; }

signals:
    // A transition played to its end.
    void transitionFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The visible part of the picture, resampled to its place in the view. Resampling a
    // photo with Lanczos takes tens of milliseconds, so it is kept until the picture,
    // its place, the view size or the filter changes.
    struct ScaledPart {
        qint64 pictureKey = 0;
        QRect placed;
        QSize viewSize;
        ResampleFilter filter = ResampleFilter::None;
        QImage pixels;
        QPoint topLeft;
    };

    void recentre();
    void paintFrame(QPainter& painter);
    void paintPicture(QPainter& painter);
    QImage renderPicture();
    const QImage& backgroundPixels();
    const ScaledPart& scaledPart();

    QImage picture_;
    ViewScaling scaling_;
    QColor background_ = Qt::black;
    std::optional<QColor> gradientTo_;
    ResampleFilter filter_ = ResampleFilter::None;
    QImage backgroundCache_;
    ScaledPart scaledCache_;
    bool mouseScrolling_ = false;
    QPoint scroll_;                   // how far the picture is moved from its centred place
    std::optional<QPoint> dragFrom_;  // where a drag started, less the scroll it started from
    TransitionPlayer player_;
    QImage heldStart_;  // shown from PrepareTransition until RunTransition
};

}  // namespace orvia
