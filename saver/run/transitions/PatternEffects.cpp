#include "saver/run/transitions/PatternEffects.h"

#include "saver/run/transitions/BarEffects.h"
#include "saver/run/transitions/CenterEffects.h"
#include "saver/run/transitions/MultipleExpandEffects.h"
#include "saver/run/transitions/OtherEffects.h"
#include "saver/run/transitions/RandomEffects.h"
#include "saver/run/transitions/RotateEffects.h"
#include "saver/run/transitions/ShredEffects.h"

namespace orvia {

TransitionRenderer PatternEffectFor(int code) {
    for (const auto familyFor : {&CenterEffectFor, &ShredEffectFor, &BarEffectFor, &MultipleExpandEffectFor,
                                 &RandomEffectFor, &RotateEffectFor, &OtherEffectFor}) {
        if (TransitionRenderer renderer = familyFor(code)) {
            return renderer;
        }
    }
    return nullptr;
}

}  // namespace orvia
