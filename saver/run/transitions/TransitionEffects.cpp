#include "saver/run/transitions/TransitionEffects.h"

#include "saver/run/transitions/GeometricEffects.h"
#include "saver/run/transitions/PatternEffects.h"

namespace orvia::TransitionEffects {

TransitionRenderer RendererFor(int code) {
    if (const TransitionRenderer geometric = GeometricEffectFor(code)) {
        return geometric;
    }
    return PatternEffectFor(code);
}

}  // namespace orvia::TransitionEffects
