#pragma once

namespace orvia {

// The delay of slider position `position` (0..20) in seconds: the position itself
// up to 10, then 15, 20, ... 60.
int DelaySeconds(int position);

}  // namespace orvia
