/*
 * Tests the recursive folder scanner. The fixture builds a small tree with hidden files,
 * dot-folders, a named pipe and a symlink loop, then records each file and folder the scan reports
 * through its callbacks. The tests check which entries the mask and the recurse, hidden and system
 * switches let through. They also check that Stop during a scan skips folders not yet entered and
 * is cleared by the next scan, and that a bad start folder still finishes once. The drive tests
 * check how fixed mount points are picked, both from a drive list and from mountinfo text.
 */
#include "saver/library/TDiskScan.h"

#include "saver/library/TDiskScanDrives.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>

namespace orvia {
namespace {

class TDiskScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = test::freshFolder("scan");
        // Files under .git and sub/.cache sit in dot-folders, which the scan must never enter,
        // while .hidden.jpg is a dot-file lying directly in a scanned folder.
        for (const char* name : {"a.jpg", "b.png", ".hidden.jpg", "sub/c.jpg", "sub/deep/d.JPG", ".git/objects/e.jpg",
                                 "sub/.cache/f.jpg"}) {
            test::writeFile(root + u'/' + name, "x");
        }
        // A named pipe with a picture name is reported as a file, and the attribute cases show it
        // counts as a system entry: it drops out whenever system files are excluded.
        ASSERT_EQ(mkfifo(QFile::encodeName(root + "/pipe.jpg").constData(), 0644), 0);
        // A loop back up the tree, which the scan must not follow.
        ASSERT_EQ(symlink("..", QFile::encodeName(root + "/sub/up").constData()), 0);
        // The trailing separator given here is not kept by StartDirectory, as the first test
        // compares it with root.
        scan.SetStartDirectory(root + u'/');
        // Files are stored relative to root without the leading slash, while folders keep it, so
        // the start folder itself is recorded as an empty string.
        scan.OnFileFound = [this](TDiskScan&, const QString& name) { files.append(name.mid(root.size() + 1)); };
        scan.OnDirFound = [this](TDiskScan&, const QString& folder) { folders.append(folder.mid(root.size())); };
        scan.OnScanFinish = [this](TDiskScan&) { ++finishes; };
    }

    QStringList sortedFiles() const {
        QStringList sorted = files;
        sorted.sort();
        return sorted;
    }

    QString root;
    TDiskScan scan;
    QStringList files;
    QStringList folders;
    int finishes = 0;
};

TEST_F(TDiskScanTest, ScansTheTreeButNeverEntersDotFolders) {
    EXPECT_EQ(scan.StartDirectory(), root);
    EXPECT_TRUE(scan.Scan());

    // With the scan's default settings b.png, the hidden file and the pipe are all reported; the
    // only files missing are those in dot-folders and anything reachable again through the sub/up
    // loop.
    EXPECT_EQ(sortedFiles(), QStringList({".hidden.jpg", "a.jpg", "b.png", "pipe.jpg", "sub/c.jpg", "sub/deep/d.JPG"}));
    folders.sort();
    EXPECT_EQ(folders, QStringList({"", "/sub", "/sub/deep"}));
    EXPECT_EQ(finishes, 1);
}

TEST_F(TDiskScanTest, AppliesTheMaskAndTheAttributeTest) {
    struct Case {
        const char* mask;
        bool recurse;
        bool hidden;
        bool system;
        QStringList expected;
    };
    // d.JPG passing *.jpg shows the mask ignores letter case; "?.*" wants one character before the
    // dot, so pipe.jpg fails it; with recurse false only root's own files appear.
    const Case cases[] = {
        {"*.jpg", true, true, true, {".hidden.jpg", "a.jpg", "pipe.jpg", "sub/c.jpg", "sub/deep/d.JPG"}},
        {"*.jpg", false, true, true, {".hidden.jpg", "a.jpg", "pipe.jpg"}},
        {"*.*", false, false, false, {"a.jpg", "b.png"}},
        {"?.*", true, false, true, {"a.jpg", "b.png", "sub/c.jpg", "sub/deep/d.JPG"}},
        {"*.*", true, true, false, {".hidden.jpg", "a.jpg", "b.png", "sub/c.jpg", "sub/deep/d.JPG"}},
    };
    for (const Case& c : cases) {
        files.clear();
        scan.SetFileMask(c.mask);
        scan.RecurseDirectories = c.recurse;
        scan.IncludeHiddenFiles = c.hidden;
        scan.IncludeSystemFiles = c.system;
        scan.Scan();
        EXPECT_EQ(sortedFiles(), c.expected) << c.mask << " recurse " << c.recurse;
    }
    // Each Scan call fires OnScanFinish once, so five cases give five finishes.
    EXPECT_EQ(finishes, int(std::size(cases)));
}

TEST_F(TDiskScanTest, StopSkipsEveryFolderNotYetEntered) {
    // The scan is stopped from the first folder callback, so only root is reported; the check that
    // no file name contains a slash proves no subfolder was entered, though root's own files may
    // still be reported.
    scan.OnDirFound = [this](TDiskScan& sender, const QString& folder) {
        folders.append(folder);
        sender.Stop();
    };
    scan.Scan();

    EXPECT_EQ(folders, QStringList({root}));
    EXPECT_TRUE(scan.Stopped());
    for (const QString& name : files) {
        EXPECT_FALSE(name.contains(u'/')) << name.toStdString();
    }
    EXPECT_EQ(finishes, 1);

    // With the callback removed, a second scan over the same object checks that Scan resets the
    // stop flag rather than keeping it.
    scan.OnDirFound = nullptr;
    files.clear();
    scan.Scan();
    EXPECT_FALSE(scan.Stopped()) << "a new scan starts afresh";
    EXPECT_TRUE(files.contains("sub/deep/d.JPG"));
}

TEST_F(TDiskScanTest, AFolderThatCannotBeSearchedStillFinishesTheScan) {
    // A start path below a regular file cannot be listed; the scan reports no files but still
    // calls OnScanFinish once.
    scan.SetStartDirectory(root + "/a.jpg/nothing");
    scan.Scan();
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(finishes, 1);
}

TEST_F(TDiskScanTest, WithoutStartFolderScansEveryFixedDrive) {
    const QString other = test::freshFolder("other-disk");
    test::writeFile(other + "/z.jpg", "x");
    // With no start folder the roots come from the function given to SetDriveRoots, taken in the
    // order returned, and names are reported as full paths.
    scan.SetStartDirectory({});
    scan.RecurseDirectories = false;
    scan.SetDriveRoots([&] { return QStringList({root, other}); });
    QStringList names;
    scan.OnFileFound = [&](TDiskScan&, const QString& name) { names.append(name); };

    scan.Scan();

    EXPECT_TRUE(names.contains(root + "/a.jpg"));
    // z.jpg is the only file in other, and other comes second, so it must be the last name
    // reported.
    EXPECT_EQ(names.last(), other + "/z.jpg") << "drives in the order given";
    EXPECT_EQ(finishes, 1);
}

TEST(TDiskScanDrivesTest, PicksTheFixedMountPointsInTableOrderEachOnce) {
    // The table holds a duplicate /home and non-fixed types; only Fixed entries survive, in table
    // order, each once.
    const QList<MountedDrive> mounts = {{"/", DriveType::Fixed},
                                        {"/proc", DriveType::Unknown},
                                        {"/home", DriveType::Fixed},
                                        {"/mnt/my disk", DriveType::Fixed},
                                        {"/media/stick", DriveType::Removable},
                                        {"/home", DriveType::Fixed}};

    EXPECT_EQ(FixedMountPoints(mounts), QStringList({"/", "/home", "/mnt/my disk"}));
}

// A machine whose mounts have no block devices to look up.
class NoDevices final : public DeviceLookup {
public:
    // Every lookup fails, so the drive types must be decided from the mountinfo lines alone.
    QString canonicalPath(const QString&) const override { return {}; }
    QString attribute(const QString&) const override { return {}; }
    bool exists(const QString&) const override { return false; }
};

// The kernel's own file systems hold no files of the user; a scan of "every disk" that
// walked them would read tens of thousands of entries of /proc alone.
TEST(TDiskScanDrivesTest, EveryDiskMeansTheDisksNotTheKernelsFileSystems) {
    // Each line follows the kernel mountinfo layout: the mount point is the fifth field, and the
    // file system type follows the " - " separator; only the ext4, btrfs and vfat mounts are
    // expected to remain.
    const QByteArray mountInfo =
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "23 22 0:21 / /proc rw,nosuid,relatime shared:12 - proc proc rw\n"
        "24 22 0:22 / /sys rw,nosuid,relatime shared:2 - sysfs sysfs rw\n"
        "25 22 0:5 / /dev rw,nosuid,relatime shared:8 - devtmpfs udev rw\n"
        "26 25 0:23 / /dev/pts rw,nosuid,relatime shared:9 - devpts devpts rw\n"
        "27 24 0:26 / /sys/fs/cgroup rw,nosuid,relatime shared:4 - cgroup2 cgroup2 rw\n"
        "28 22 8:3 / /home rw,relatime shared:30 - btrfs /dev/sda3 rw\n"
        "29 24 0:27 / /sys/kernel/debug rw,relatime - debugfs debugfs rw\n"
        "30 23 0:28 / /proc/sys/fs/binfmt_misc rw,relatime - autofs systemd-1 rw\n"
        "31 22 8:1 / /boot/efi rw,relatime shared:31 - vfat /dev/sda1 rw\n";
    EXPECT_EQ(FixedMountPoints(MountedDrivesFromMountInfo(mountInfo, NoDevices())),
              QStringList({"/", "/home", "/boot/efi"}));

    // The same rule is checked on the machine running the test: no root may be /proc, /sys or /dev
    // or lie below them, and appending a slash keeps a name such as /devices from matching /dev.
    for (const QString& root : FixedDriveRoots()) {
        for (const char* kernelFolder : {"/proc", "/sys", "/dev"}) {
            EXPECT_FALSE(root == kernelFolder || root.startsWith(QLatin1String(kernelFolder) + u'/'))
                << root.toStdString() << " is scanned on this machine";
        }
    }
}

}  // namespace
}  // namespace orvia
