#include "saver/effects/StepDelay.h"

#include <algorithm>

namespace orvia {

int DelaySeconds(int position) {
    const int p = std::clamp(position, 0, 20);
    return p <= 10 ? p : 5 * p - 40;
}

}  // namespace orvia
