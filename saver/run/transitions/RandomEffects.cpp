#include "saver/run/transitions/RandomEffects.h"

#include "saver/run/transitions/ShapeMasks.h"

#include <cstddef>

namespace orvia {

namespace {

// Boxes split the picture into this many rows of roughly square boxes.
constexpr int kBoxRows = 24;
constexpr int kBigBoxRows = 8;
// Random shapes: this many rows of cells, each shape appearing within the first half of
// the transition and taking the rest of it to fill its cell.
constexpr int kShapeRows = 5;
constexpr double kShapeAppearance = 0.5;

void BuildRandomPoints(ThresholdField& field, int, quint32 seed) {
    for (std::size_t cell = 0; cell < field.values.size(); ++cell) {
        field.values[cell] = float(SeededUnit(seed, cell));
    }
}

void FillRandomBoxes(ThresholdField& field, quint32 seed, int rows) {
    const int columns = SquareCellColumns(field, rows);
    for (int y = 0; y < field.height; ++y) {
        const int row = y * rows / field.height;
        for (int x = 0; x < field.width; ++x) {
            const int box = row * columns + x * columns / field.width;
            field.at(x, y) = float(SeededUnit(seed, quint64(box)));
        }
    }
}

void BuildRandomBoxes(ThresholdField& field, int, quint32 seed) {
    FillRandomBoxes(field, seed, kBoxRows);
}

void BuildRandomBigBoxes(ThresholdField& field, int, quint32 seed) {
    FillRandomBoxes(field, seed, kBigBoxRows);
}

Shape RandomShapeOf(int code) {
    switch (code) {
    case 192: return Shape::Heart;
    case 193: return Shape::Star5;
    case 194: return Shape::Star6;
    default: return Shape::Explosion;
    }
}

void BuildRandomShapes(ThresholdField& field, int code, quint32 seed) {
    const int columns = SquareCellColumns(field, kShapeRows);
    CellTiming timing;
    timing.length = 1.0 - kShapeAppearance;
    for (int cell = 0; cell < columns * kShapeRows; ++cell) {
        timing.starts.push_back(kShapeAppearance * SeededUnit(seed, quint64(cell)));
    }
    FillCellShapes(field, RandomShapeOf(code), columns, kShapeRows, timing);
}

}  // namespace

TransitionRenderer RandomEffectFor(int code) {
    if (code == 25) {
        return &RenderRevealOf<25, &BuildRandomPoints>;
    }
    if (code == 26) {
        return &RenderRevealOf<26, &BuildRandomBoxes>;
    }
    if (code == 185) {
        return &RenderRevealOf<185, &BuildRandomBigBoxes>;
    }
    return RevealRendererFor<&BuildRandomShapes, 192, 193, 194, 195>(code);
}

}  // namespace orvia
