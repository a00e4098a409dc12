#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvia {

// What kind of drive holds a path, in the terms the rest of the program uses:
// NoRootDir stands for a removable medium that is not there.
enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CDRom, RamDisk };

// The facts about the machine a drive type depends on besides the mount table.
// The real one reads the file system; tests describe a machine of their own.
class DeviceLookup {
public:
    virtual ~DeviceLookup() = default;

    // Where a path leads once every link is followed, such as /sys/dev/block/8:1 to
    // /sys/devices/.../block/sda/sda1; empty when the path does not exist.
    virtual QString canonicalPath(const QString& path) const = 0;
    // The trimmed text of a sysfs attribute file such as .../block/sda/removable;
    // empty when there is no such file.
    virtual QString attribute(const QString& file) const = 0;
    virtual bool exists(const QString& path) const = 0;
};

// The drive type of the mount holding `path`, given the text of /proc/self/mountinfo.
// A missing path below /media, /run/media or /mnt that no mount of its own holds is
// a medium that is not inserted: NoRootDir. Unknown when no mount holds the path, and
// for the kernel's own file systems (/proc, /sys, /dev and the like), which are no disk.
DriveType DriveTypeFromMountInfo(const QString& path, const QByteArray& mountInfo, const DeviceLookup& devices);

// The drive type of `path` on this machine.
DriveType DriveTypeOf(const QString& path);

// One mount of the mount table and the type of the drive seen at its mount point.
struct MountedDrive {
    QString mountPoint;
    DriveType type = DriveType::Unknown;

    bool operator==(const MountedDrive&) const = default;
};

// Every mount of /proc/self/mountinfo text, in the order of the table. Of mounts stacked
// on one mount point the last one listed is the visible one, so all of them carry its type.
QList<MountedDrive> MountedDrivesFromMountInfo(const QByteArray& mountInfo, const DeviceLookup& devices);

// The mounts of this machine.
QList<MountedDrive> MountedDrives();

}  // namespace orvia
