#include "saver/run/StartupFlags.h"

namespace orvia {

StartupFlags& StartupFlags::Process() {
    static StartupFlags flags;
    return flags;
}

}  // namespace orvia
