#include "platform/MountTable.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <ostream>

namespace orvia {
namespace {

// A desktop with a SATA disk, an NVMe disk, two USB sticks, a card reader, two
// optical drives and network shares, as the mountinfo fixture mounts them.
class FixtureMachine final : public DeviceLookup {
public:
    FixtureMachine() {
        const QString ata = "/sys/devices/pci0000:00/0000:00:17.0";
        const QString usb = "/sys/devices/pci0000:00/0000:00:14.0";
        addPartition("/sys/dev/block/8:2", ata + "/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda2", "0");
        addPartition("/sys/class/block/nvme0n1p3",
                     "/sys/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1/nvme0n1p3", "0");
        // A USB disk reports itself as not removable: its device path tells.
        addPartition("/sys/dev/block/8:17", usb + "/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb/sdb1", "0");
        // A card reader on SATA: only the disk, not the partition, carries the flag.
        addPartition("/sys/dev/block/8:33", ata + "/ata2/host1/target1:0:0/1:0:0:0/block/sdc/sdc1", "1");
        // Mounted by label and with a 0:NN device number, as btrfs reports.
        links_.insert("/dev/disk/by-label/stick", "/dev/sde1");
        addPartition("/sys/class/block/sde1", usb + "/usb3/3-2/3-2:1.0/host7/target7:0:0/7:0:0:0/block/sde/sde1", "0");
        addDisk("/sys/dev/block/11:0", ata + "/ata3/host2/target2:0:0/2:0:0:0/block/sr0", "1");
        addDisk("/sys/dev/block/11:1", ata + "/ata4/host3/target3:0:0/3:0:0:0/block/sr1", "1");
        addDisk("/sys/dev/block/7:0", "/sys/devices/virtual/block/loop0", "0");
        links_.insert("/home/me/photos-link/a.jpg", "/media/me/My Photos/a.jpg");
        existing_.insert("/mnt/empty/file");
    }

    QString canonicalPath(const QString& path) const override { return links_.value(path); }
    QString attribute(const QString& file) const override { return attributes_.value(file); }
    bool exists(const QString& path) const override { return existing_.contains(path); }

private:
    void addDisk(const QString& link, const QString& devicePath, const QString& removable) {
        links_.insert(link, devicePath);
        attributes_.insert(devicePath + "/removable", removable);
    }

    void addPartition(const QString& link, const QString& devicePath, const QString& diskRemovable) {
        links_.insert(link, devicePath);
        attributes_.insert(devicePath + "/partition", devicePath.right(1));
        attributes_.insert(devicePath.section('/', 0, -2) + "/removable", diskRemovable);
    }

    QHash<QString, QString> links_;
    QHash<QString, QString> attributes_;
    QSet<QString> existing_;
};

QByteArray fixtureMountInfo() {
    return test::readFile(ORVIA_SOURCE_DIR "/tests/platform/fixtures/mountinfo.txt");
}

const char* nameOf(DriveType type) {
    switch (type) {
    case DriveType::Unknown: return "Unknown";
    case DriveType::NoRootDir: return "NoRootDir";
    case DriveType::Removable: return "Removable";
    case DriveType::Fixed: return "Fixed";
    case DriveType::Remote: return "Remote";
    case DriveType::CDRom: return "CDRom";
    case DriveType::RamDisk: return "RamDisk";
    }
    return "?";
}

struct DriveCase {
    const char* path;
    DriveType expected;
};

void PrintTo(const DriveCase& driveCase, std::ostream* out) {
    *out << driveCase.path << " on " << nameOf(driveCase.expected);
}

class DriveTypeOfFixture : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveTypeOfFixture, ClassifiesTheMountHoldingThePath) {
    const DriveCase& driveCase = GetParam();
    const DriveType type =
        DriveTypeFromMountInfo(QString::fromUtf8(driveCase.path), fixtureMountInfo(), FixtureMachine());
    EXPECT_STREQ(nameOf(type), nameOf(driveCase.expected)) << driveCase.path;
}

INSTANTIATE_TEST_SUITE_P(
    MountTable, DriveTypeOfFixture,
    ::testing::Values(
        DriveCase{"/", DriveType::Fixed}, DriveCase{"/etc/../etc/passwd", DriveType::Fixed},
        DriveCase{"/proc/1", DriveType::Unknown}, DriveCase{"/snap/core/1/bin", DriveType::Fixed},
        DriveCase{"/home/me/doc.txt", DriveType::Fixed}, DriveCase{"/home/me/plain-fuse/x", DriveType::Fixed},
        DriveCase{"/run/lock", DriveType::RamDisk}, DriveCase{"/home/me/Back\\slash\ttab/x", DriveType::RamDisk},
        DriveCase{"/var/stacked/x", DriveType::RamDisk},
        DriveCase{"/run/user/1000/gvfs/smb-share:server=nas/x", DriveType::Remote},
        DriveCase{"/mnt/nas/share", DriveType::Remote}, DriveCase{"/srv/share/x", DriveType::Remote},
        DriveCase{"/home/me/remote/x", DriveType::Remote}, DriveCase{"/media/me/My Photos", DriveType::Removable},
        DriveCase{"/media/me/My Photos/missing.jpg", DriveType::Removable},
        DriveCase{"/home/me/photos-link/a.jpg", DriveType::Removable}, DriveCase{"/mnt/backup/x", DriveType::Removable},
        DriveCase{"/media/me/stick/x", DriveType::Removable}, DriveCase{"/media/me/DVD/video.ts", DriveType::CDRom},
        DriveCase{"/media/me/Mac Disc/x", DriveType::CDRom}, DriveCase{"/media/me/DVD2/x", DriveType::NoRootDir},
        DriveCase{"/media/me/My Photos2", DriveType::NoRootDir}, DriveCase{"/run/media/me/USB/x", DriveType::NoRootDir},
        DriveCase{"/mnt/empty/file", DriveType::Fixed}, DriveCase{"/mnt", DriveType::Fixed}));

TEST(MountTable, NoMountHoldsAPathOfAnEmptyTable) {
    EXPECT_STREQ(nameOf(DriveTypeFromMountInfo("/etc", {}, FixtureMachine())), "Unknown");
    EXPECT_STREQ(nameOf(DriveTypeFromMountInfo("/media/me/USB", {}, FixtureMachine())), "NoRootDir");
}

// "mount point: type" per mount, so that a failure shows which mount differs.
QStringList described(const QList<MountedDrive>& drives) {
    QStringList lines;
    for (const MountedDrive& drive : drives) {
        lines.append(drive.mountPoint + ": " + nameOf(drive.type));
    }
    return lines;
}

TEST(MountTable, ListsEveryMountInTableOrderWithTheTypeSeenAtItsMountPoint) {
    const QStringList expected = {
        "/: Fixed",
        // The kernel's own file systems are no disk.
        "/proc: Unknown",
        "/dev: Unknown",
        "/run: RamDisk",
        "/home: Fixed",
        "/run/user/1000: RamDisk",
        "/run/user/1000/gvfs: Remote",
        "/media/me/My Photos: Removable",
        "/media/me/DVD: CDRom",
        "/media/me/Mac Disc: CDRom",
        "/mnt/nas: Remote",
        "/mnt/backup: Removable",
        "/srv/share: Remote",
        "/home/me/remote: Remote",
        "/media/me/stick: Removable",
        "/snap/core/1: Fixed",
        // Stacked mounts: the tmpfs listed last hides the disk below it.
        "/var/stacked: RamDisk",
        "/var/stacked: RamDisk",
        "/home/me/Back\\slash\ttab: RamDisk",
        "/home/me/plain-fuse: Fixed",
    };
    EXPECT_EQ(described(MountedDrivesFromMountInfo(fixtureMountInfo(), FixtureMachine())), expected)
        << "the cut-short line is left out";
}

TEST(MountTable, EscapesThatNameNoByteStayAsWritten) {
    const QByteArray mountInfo = "22 1 8:2 / /a\\400b\\09c\\04 rw - tmpfs tmpfs rw\n";
    const QList<MountedDrive> drives = MountedDrivesFromMountInfo(mountInfo, FixtureMachine());
    ASSERT_EQ(drives.size(), 1);
    EXPECT_EQ(drives.first().mountPoint, "/a\\400b\\09c\\04");
}

TEST(MountTable, ReadsThisMachinesMounts) {
    EXPECT_STREQ(nameOf(DriveTypeOf("/proc/self")), "Unknown");
    const QString absentMedium = "/media/orvia-absent-" + QUuid::createUuid().toString(QUuid::Id128) + "/a.jpg";
    EXPECT_STREQ(nameOf(DriveTypeOf(absentMedium)), "NoRootDir");

    const QList<MountedDrive> drives = MountedDrives();
    const auto root =
        std::find_if(drives.cbegin(), drives.cend(), [](const MountedDrive& drive) { return drive.mountPoint == "/"; });
    ASSERT_NE(root, drives.cend()) << "this machine mounts a root";
}

}  // namespace
}  // namespace orvia
