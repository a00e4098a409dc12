#include "saver/run/transitions/GeometricEffects.h"

#include "saver/run/transitions/FadeEffects.h"
#include "saver/run/transitions/ScaleEffects.h"
#include "saver/run/transitions/SlideEffects.h"
#include "saver/run/transitions/WipeEffects.h"

#include <array>

namespace orvia {

namespace {

constexpr int kFirstSlidingText = 215;

// The picture effect each "Sliding Text" code draws, from 215 on: the slides in from
// the sides and corners, "Quarters Slide in to Middle" and "Expand Out from Center".
constexpr std::array kSlidingTextCounterparts{65, 66, 67, 68, 13, 14, 15, 16, 76, 29};

int PictureCodeOf(int code) {
    const int index = code - kFirstSlidingText;
    if (index >= 0 && index < int(kSlidingTextCounterparts.size())) {
        return kSlidingTextCounterparts[std::size_t(index)];
    }
    return code;
}

}  // namespace

TransitionRenderer GeometricEffectFor(int code) {
    const int pictureCode = PictureCodeOf(code);
    for (const auto lookup : {&FadeEffectFor, &WipeEffectFor, &SlideEffectFor, &ScaleEffectFor}) {
        if (const TransitionRenderer renderer = lookup(pictureCode)) {
            return renderer;
        }
    }
    return nullptr;
}

}  // namespace orvia
