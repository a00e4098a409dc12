#include "saver/library/TDiskScanDrives.h"

namespace orvia {

QStringList FixedMountPoints(const QList<MountedDrive>& mounts) {
    QStringList roots;
    for (const MountedDrive& mount : mounts) {
        if (mount.type == DriveType::Fixed && !roots.contains(mount.mountPoint)) {
            roots.append(mount.mountPoint);
        }
    }
    return roots;
}

QStringList FixedDriveRoots() {
    return FixedMountPoints(MountedDrives());
}

}  // namespace orvia
