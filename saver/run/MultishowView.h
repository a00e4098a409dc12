#pragma once

#include "saver/effects/MultishowGrid.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace orvia {

// The multishow grid `ieMultiView`: photos in a fixed grid of cells on a plain or
// gradient background, or on a tiled texture. Each photo is fitted into its cell with a
// thin black border and, when asked, a soft shadow; the latest photo can be framed in red.
class MultishowView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSelectionFrameWidth = 3;
    static constexpr int kShadowRadius = 3;
    static constexpr int kShadowOffset = 2;

    explicit MultishowView(QWidget* parent = nullptr);

    // Removes every cell and lays the grid out as `geometry` says.
    void clear(const MultishowGeometry& geometry = {});
    // Appends a blank cell at the end; its index.
    int appendCell();
    int cellCount() const { return int(cells_.size()); }
    // The picture of cell `index`, fitted into the cell; a null picture blanks it.
    void setCellImage(int index, const QImage& picture);
    const QImage& cellImage(int index) const { return cells_.at(std::size_t(index)); }
    QRect cellRect(int index) const { return geometry_.cellRect(index); }
    // The cell framed in red while the frame is visible; -1 for none.
    void selectCell(int index);
    int selectedCell() const { return selected_; }

    void setSelectionFrameVisible(bool visible);
    void setSoftShadow(bool on);
    // A null picture removes the texture.
    void setWallpaper(const QImage& texture);
    bool hasWallpaper() const { return !wallpaper_.isNull(); }
    // A vertical gradient to `gradientTo` when that is given and differs.
    void setBackground(const QColor& colour, std::optional<QColor> gradientTo);

    // Drawn over the whole grid after the cells: the captions of the view it covers.
    std::function<void(QPainter& canvas, const QRect& area)> onDrawCanvas;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBackground(QPainter& painter);
    void paintCell(QPainter& painter, int index);

    MultishowGeometry geometry_;
    std::vector<QImage> cells_;
    int selected_ = -1;
    bool selectionFrame_ = false;
    bool softShadow_ = false;
    QImage wallpaper_;
    QColor background_ = Qt::black;
    std::optional<QColor> gradientTo_;
};

}  // namespace orvia
