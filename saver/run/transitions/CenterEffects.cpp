#include "saver/run/transitions/CenterEffects.h"

#include "saver/run/transitions/ShapeMasks.h"

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {

// The arms of a cross wipe are a third of the picture wide.
constexpr double kCrossArm = 1.0 / 3.0;

// From the centre the end picture grows inside the shape; to the centre the start
// picture shrinks inside it; in and out both happen and meet halfway.
enum class Motion { FromCenter, ToCenter, InAndOut };

struct CenterWipe {
    int code;
    Shape shape;
    Motion motion;
};

constexpr CenterWipe kCenterWipes[] = {
    {117, Shape::Circle, Motion::FromCenter},        {118, Shape::Circle, Motion::ToCenter},
    {177, Shape::DiagonalCross, Motion::FromCenter}, {178, Shape::DiagonalCross, Motion::ToCenter},
    {181, Shape::Diamond, Motion::FromCenter},       {182, Shape::Diamond, Motion::ToCenter},
    {201, Shape::Heart, Motion::FromCenter},         {202, Shape::Heart, Motion::ToCenter},
    {203, Shape::Star5, Motion::FromCenter},         {204, Shape::Star5, Motion::ToCenter},
    {205, Shape::Star6, Motion::FromCenter},         {206, Shape::Star6, Motion::ToCenter},
    {207, Shape::Explosion, Motion::FromCenter},     {208, Shape::Explosion, Motion::ToCenter},
    {183, Shape::Diamond, Motion::InAndOut},         {211, Shape::Heart, Motion::InAndOut},
    {212, Shape::Star5, Motion::InAndOut},           {213, Shape::Star6, Motion::InAndOut},
    {214, Shape::Explosion, Motion::InAndOut},
};

const CenterWipe& CenterWipeOf(int code) {
    return *std::find_if(std::begin(kCenterWipes), std::end(kCenterWipes),
                         [code](const CenterWipe& wipe) { return wipe.code == code; });
}

float Timed(Motion motion, float reach) {
    switch (motion) {
    case Motion::FromCenter: return reach;
    case Motion::ToCenter: return 1.0f - reach;
    case Motion::InAndOut: return 2.0f * std::min(reach, 1.0f - reach);
    }
    return reach;
}

void BuildCenterWipe(ThresholdField& field, int code, quint32) {
    const CenterWipe& wipe = CenterWipeOf(code);
    FillCellShapes(field, wipe.shape, 1, 1, CellTiming{{0.0}, 1.0});
    for (float& value : field.values) {
        value = Timed(wipe.motion, value);
    }
}

// When an arm reaches the point `along` (0 at the centre, 1 at the edge) of its axis, in
// the first half of the transition.
double ArmReach(double along, bool outwards) {
    return 0.5 * (outwards ? along : 1.0 - along);
}

// When a cross wipe reaches the point at `fromColumn` and `fromRow` (0 on the centre
// line, 1 at the edge): an arm's point when its axis gets there; a point of a corner when
// the widening arms do (outwards) or when the corner, filling from the picture's corner
// in towards the arms, does.
double CrossReach(double fromColumn, double fromRow, bool outwards) {
    const bool inHorizontalArm = fromRow <= kCrossArm;
    const bool inVerticalArm = fromColumn <= kCrossArm;
    if (!inHorizontalArm && !inVerticalArm) {
        const double fromArm = (std::min(fromRow, fromColumn) - kCrossArm) / (1.0 - kCrossArm);
        return 0.5 + 0.5 * (outwards ? fromArm : 1.0 - fromArm);
    }
    double reached = 0.5;
    if (inHorizontalArm) {
        reached = std::min(reached, ArmReach(fromColumn, outwards));
    }
    if (inVerticalArm) {
        reached = std::min(reached, ArmReach(fromRow, outwards));
    }
    return reached;
}

// A cross wipe draws the end picture as an upright cross. From the centre, its arms reach
// out to the middle of each edge in the first half and widen until they fill the corners
// in the second. To the centre, the arms reach in from the middle of each edge to the
// centre, then the corners fill from the picture's corners in towards the arms.
void BuildCrossWipe(ThresholdField& field, int code, quint32) {
    const bool outwards = code == 209;
    for (int y = 0; y < field.height; ++y) {
        const double fromRow = std::abs(2.0 * field.v(y) - 1.0);
        for (int x = 0; x < field.width; ++x) {
            field.at(x, y) = float(CrossReach(std::abs(2.0 * field.u(x) - 1.0), fromRow, outwards));
        }
    }
}

}  // namespace

TransitionRenderer CenterEffectFor(int code) {
    if (TransitionRenderer cross = RevealRendererFor<&BuildCrossWipe, 209, 210>(code)) {
        return cross;
    }
    return RevealRendererFor<&BuildCenterWipe, 117, 118, 177, 178, 181, 182, 201, 202, 203, 204, 205, 206, 207, 208,
                             183, 211, 212, 213, 214>(code);
}

}  // namespace orvia
