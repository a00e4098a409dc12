#include "saver/run/transitions/CenterEffects.h"

#include "saver/run/transitions/ShapeMasks.h"

#include <algorithm>

namespace orvia {

namespace {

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
    {209, Shape::Cross, Motion::FromCenter},         {210, Shape::Cross, Motion::ToCenter},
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

}  // namespace

TransitionRenderer CenterEffectFor(int code) {
    return RevealRendererFor<&BuildCenterWipe, 117, 118, 177, 178, 181, 182, 201, 202, 203, 204, 205, 206, 207, 208,
                             209, 210, 183, 211, 212, 213, 214>(code);
}

}  // namespace orvia
