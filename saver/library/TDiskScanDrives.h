#pragma once

#include "platform/MountTable.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace orvia {

// The mount points of /proc/self/mountinfo text whose drive type is Fixed, in the
// order of the table, each once.
QStringList FixedMountPoints(const QByteArray& mountInfo,
                             const std::function<DriveType(const QString& mountPoint)>& driveTypeOf);

// The fixed disks of this machine, as the disk scanner visits them.
QStringList FixedDriveRoots();

}  // namespace orvia
