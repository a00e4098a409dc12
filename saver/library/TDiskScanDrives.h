#pragma once

#include "platform/MountTable.h"

#include <QList>
#include <QStringList>

namespace orvia {

// The mount points of `mounts` whose drive type is Fixed, in the order given, each once.
QStringList FixedMountPoints(const QList<MountedDrive>& mounts);

// The fixed disks of this machine, as the disk scanner visits them.
QStringList FixedDriveRoots();

}  // namespace orvia
