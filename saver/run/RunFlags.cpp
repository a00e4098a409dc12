/*
 * One RunFlags per process, made on the first call to Process().
 */
#include "saver/run/RunFlags.h"

namespace orvia {

RunFlags& RunFlags::Process() {
    static RunFlags flags;
    return flags;
}

}  // namespace orvia
