#include "saver/run/transitions/MultipleExpandEffects.h"

#include "saver/run/transitions/ShapeMasks.h"

#include <algorithm>
#include <cstddef>

namespace orvia {

namespace {

constexpr int kRows = 3;

struct MultipleExpand {
    int code;
    Shape shape;
};

constexpr MultipleExpand kMultipleExpands[] = {
    {113, Shape::Rectangle}, {114, Shape::Triangle},  {115, Shape::Circle},
    {116, Shape::Diamond},   {196, Shape::Heart},     {197, Shape::Star5},
    {198, Shape::Star6},     {199, Shape::Explosion}, {200, Shape::LightningBolt},
};

void BuildMultipleExpand(ThresholdField& field, int code, quint32) {
    const Shape shape =
        std::find_if(std::begin(kMultipleExpands), std::end(kMultipleExpands), [code](const MultipleExpand& entry) {
            return entry.code == code;
        })->shape;
    const int columns = SquareCellColumns(field, kRows);
    FillCellShapes(field, shape, columns, kRows,
                   CellTiming{std::vector<double>(std::size_t(columns) * kRows, 0.0), 1.0});
}

}  // namespace

TransitionRenderer MultipleExpandEffectFor(int code) {
    return RevealRendererFor<&BuildMultipleExpand, 113, 114, 115, 116, 196, 197, 198, 199, 200>(code);
}

}  // namespace orvia
