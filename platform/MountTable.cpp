#include "platform/MountTable.h"

#include "platform/PlatformLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace orvia {

namespace {

struct MountEntry {
    QByteArray device;  // major:minor of the mounted device, "0:NN" for devices without a block device
    QString mountPoint;
    QString fileSystem;
    QString source;
};

// The folders desktops mount removable media below.
const QStringList& removableMediaFolders() {
    static const QStringList folders{"/media", "/run/media", "/mnt"};
    return folders;
}

bool isNetworkFileSystem(const QString& fileSystem) {
    static const QStringList kernelTypes{"nfs", "nfs4", "cifs", "smb3",      "smbfs",  "sshfs", "ncpfs",
                                         "afs", "ceph", "9p",   "glusterfs", "lustre", "davfs"};
    static const QStringList fuseTypes{"fuse.sshfs",     "fuse.rclone",  "fuse.gvfsd-fuse", "fuse.s3fs",
                                       "fuse.curlftpfs", "fuse.davfs2",  "fuse.glusterfs",  "fuse.cephfs",
                                       "fuse.gcsfuse",   "fuse.smbnetfs"};
    return kernelTypes.contains(fileSystem) || fuseTypes.contains(fileSystem);
}

// A backslash and three octal digits naming one byte (at most \377).
bool isOctalEscape(const QByteArray& field, qsizetype at) {
    if (field[at] != '\\' || at + 3 >= field.size() || field[at + 1] > '3') {
        return false;
    }
    for (qsizetype i = at + 1; i <= at + 3; ++i) {
        if (field[i] < '0' || field[i] > '7') {
            return false;
        }
    }
    return true;
}

// Mount points and sources escape blanks, tabs, new lines and backslashes as \ooo.
QString unescapeField(const QByteArray& field) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (isOctalEscape(field, i)) {
            bytes.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
            i += 3;
        } else {
            bytes.append(field[i]);
        }
    }
    return QFile::decodeName(bytes);
}

// One line of mountinfo: "36 35 98:0 /root /mnt rw,noatime master:1 - ext3 /dev/sda1 rw".
// The optional fields before "-" vary in number.
std::optional<MountEntry> parseMountLine(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype separator = fields.indexOf("-", 6);
    if (separator < 0 || separator + 2 >= fields.size()) {
        return std::nullopt;
    }
    return MountEntry{fields[2], unescapeField(fields[4]), QString::fromUtf8(fields[separator + 1]),
                      unescapeField(fields[separator + 2])};
}

QList<MountEntry> parseMountInfo(const QByteArray& text) {
    QList<MountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        if (auto entry = parseMountLine(line)) {
            mounts.append(*entry);
        } else {
            qCWarning(lcMounts) << "Unreadable mountinfo line:" << line;
        }
    }
    return mounts;
}

bool isAtOrBelow(const QString& path, const QString& folder) {
    return path == folder || folder == "/" || path.startsWith(folder + '/');
}

bool isStrictlyBelow(const QString& path, const QString& folder) {
    return path.startsWith(folder + '/');
}

// The mount whose mount point is the longest prefix of the path; of mounts stacked
// on one mount point the last one listed is the visible one.
const MountEntry* mountHolding(const QString& path, const QList<MountEntry>& mounts) {
    const MountEntry* holder = nullptr;
    for (const MountEntry& mount : mounts) {
        const bool holds = isAtOrBelow(path, mount.mountPoint);
        if (holds && (!holder || mount.mountPoint.size() >= holder->mountPoint.size())) {
            holder = &mount;
        }
    }
    return holder;
}

// A medium is missing when the path lies below a removable-media folder, does not
// exist, and is held by no mount below that folder (only by the system disk).
bool isMissingMedium(const QString& path, const MountEntry* holder, const DeviceLookup& devices) {
    for (const QString& folder : removableMediaFolders()) {
        if (isStrictlyBelow(path, folder)) {
            const bool mediumMounted = holder && isStrictlyBelow(holder->mountPoint, folder);
            return !mediumMounted && !devices.exists(path);
        }
    }
    return false;
}

// The sysfs folder of the mounted block device, from its device number or else from
// the /dev node it was mounted from (file systems such as btrfs report 0:NN numbers).
QString sysfsDevicePath(const MountEntry& mount, const DeviceLookup& devices) {
    const QString byNumber = devices.canonicalPath("/sys/dev/block/" + QString::fromLatin1(mount.device));
    if (!byNumber.isEmpty() || !mount.source.startsWith("/dev/")) {
        return byNumber;
    }
    const QString node = devices.canonicalPath(mount.source);
    const QString kernelName = QFileInfo(node.isEmpty() ? mount.source : node).fileName();
    return devices.canonicalPath("/sys/class/block/" + kernelName);
}

// A partition has no removable flag of its own: the disk above it has.
QString sysfsDiskPath(const QString& devicePath, const DeviceLookup& devices) {
    const bool isPartition = !devices.attribute(devicePath + "/partition").isEmpty();
    return isPartition ? QFileInfo(devicePath).path() : devicePath;
}

bool runsThroughUsb(const QString& sysfsPath) {
    const QStringList components = sysfsPath.split('/', Qt::SkipEmptyParts);
    return std::any_of(components.begin(), components.end(),
                       [](const QString& component) { return component.startsWith("usb"); });
}

DriveType blockDeviceType(const MountEntry& mount, const DeviceLookup& devices) {
    const QString devicePath = sysfsDevicePath(mount, devices);
    if (devicePath.isEmpty()) {
        return DriveType::Fixed;
    }
    const QString diskPath = sysfsDiskPath(devicePath, devices);
    if (QFileInfo(diskPath).fileName().startsWith("sr")) {
        return DriveType::CDRom;
    }
    const bool removable = devices.attribute(diskPath + "/removable") == "1" || runsThroughUsb(diskPath);
    return removable ? DriveType::Removable : DriveType::Fixed;
}

// The kernel's views of itself (processes, devices, control groups, tracing): no disk
// and no files of the user behind them.
bool isKernelFileSystem(const QString& fileSystem) {
    static const QStringList kernelTypes{"proc",       "sysfs",      "devtmpfs", "devpts",      "cgroup",   "cgroup2",
                                         "securityfs", "debugfs",    "tracefs",  "pstore",      "bpf",      "mqueue",
                                         "hugetlbfs",  "configfs",   "fusectl",  "binfmt_misc", "efivarfs", "nsfs",
                                         "autofs",     "rpc_pipefs", "selinuxfs"};
    return kernelTypes.contains(fileSystem);
}

DriveType mountType(const MountEntry& mount, const DeviceLookup& devices) {
    if (isKernelFileSystem(mount.fileSystem)) {
        return DriveType::Unknown;
    }
    if (mount.fileSystem == "iso9660" || mount.fileSystem == "udf") {
        return DriveType::CDRom;
    }
    if (isNetworkFileSystem(mount.fileSystem)) {
        return DriveType::Remote;
    }
    if (mount.fileSystem == "tmpfs" || mount.fileSystem == "ramfs") {
        return DriveType::RamDisk;
    }
    return blockDeviceType(mount, devices);
}

// The path as the mount table sees it: absolute, cleaned, links followed when it exists.
QString mountTablePath(const QString& path, const DeviceLookup& devices) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString canonical = devices.canonicalPath(absolute);
    return canonical.isEmpty() ? absolute : canonical;
}

class SystemDeviceLookup final : public DeviceLookup {
public:
    QString canonicalPath(const QString& path) const override { return QFileInfo(path).canonicalFilePath(); }

    QString attribute(const QString& file) const override {
        QFile attributeFile(file);
        if (!attributeFile.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(attributeFile.readAll()).trimmed();
    }

    bool exists(const QString& path) const override { return QFileInfo::exists(path); }
};

DriveType driveTypeAmong(const QString& path, const QList<MountEntry>& mounts, const DeviceLookup& devices) {
    const QString mountPath = mountTablePath(path, devices);
    const MountEntry* holder = mountHolding(mountPath, mounts);
    if (isMissingMedium(mountPath, holder, devices)) {
        return DriveType::NoRootDir;
    }
    return holder ? mountType(*holder, devices) : DriveType::Unknown;
}

QByteArray readMountInfo() {
    QFile mountInfo("/proc/self/mountinfo");
    if (!mountInfo.open(QIODevice::ReadOnly)) {
        qCWarning(lcMounts) << "Cannot read the mount table:" << mountInfo.errorString();
        return {};
    }
    // Files in /proc report size 0: read to the end, not by size.
    return mountInfo.readAll();
}

}  // namespace

DriveType DriveTypeFromMountInfo(const QString& path, const QByteArray& mountInfo, const DeviceLookup& devices) {
    return driveTypeAmong(path, parseMountInfo(mountInfo), devices);
}

DriveType DriveTypeOf(const QString& path) {
    return DriveTypeFromMountInfo(path, readMountInfo(), SystemDeviceLookup());
}

QList<MountedDrive> MountedDrivesFromMountInfo(const QByteArray& mountInfo, const DeviceLookup& devices) {
    const QList<MountEntry> mounts = parseMountInfo(mountInfo);
    QList<MountedDrive> drives;
    drives.reserve(mounts.size());
    for (const MountEntry& mount : mounts) {
        drives.append({mount.mountPoint, driveTypeAmong(mount.mountPoint, mounts, devices)});
    }
    return drives;
}

QList<MountedDrive> MountedDrives() {
    return MountedDrivesFromMountInfo(readMountInfo(), SystemDeviceLookup());
}

}  // namespace orvia
