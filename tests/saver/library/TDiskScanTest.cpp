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
        for (const char* name : {"a.jpg", "b.png", ".hidden.jpg", "sub/c.jpg", "sub/deep/d.JPG", ".git/objects/e.jpg",
                                 "sub/.cache/f.jpg"}) {
            test::writeFile(root + u'/' + name, "x");
        }
        ASSERT_EQ(mkfifo(QFile::encodeName(root + "/pipe.jpg").constData(), 0644), 0);
        // A loop back up the tree, which the scan must not follow.
        ASSERT_EQ(symlink("..", QFile::encodeName(root + "/sub/up").constData()), 0);
        scan.SetStartDirectory(root + u'/');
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
    EXPECT_EQ(finishes, int(std::size(cases)));
}

TEST_F(TDiskScanTest, StopSkipsEveryFolderNotYetEntered) {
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

    scan.OnDirFound = nullptr;
    files.clear();
    scan.Scan();
    EXPECT_FALSE(scan.Stopped()) << "a new scan starts afresh";
    EXPECT_TRUE(files.contains("sub/deep/d.JPG"));
}

TEST_F(TDiskScanTest, AFolderThatCannotBeSearchedStillFinishesTheScan) {
    scan.SetStartDirectory(root + "/a.jpg/nothing");
    scan.Scan();
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(finishes, 1);
}

TEST_F(TDiskScanTest, WithoutStartFolderScansEveryFixedDrive) {
    const QString other = test::freshFolder("other-disk");
    test::writeFile(other + "/z.jpg", "x");
    scan.SetStartDirectory({});
    scan.RecurseDirectories = false;
    scan.SetDriveRoots([&] { return QStringList({root, other}); });
    QStringList names;
    scan.OnFileFound = [&](TDiskScan&, const QString& name) { names.append(name); };

    scan.Scan();

    EXPECT_TRUE(names.contains(root + "/a.jpg"));
    EXPECT_EQ(names.last(), other + "/z.jpg") << "drives in the order given";
    EXPECT_EQ(finishes, 1);
}

TEST(TDiskScanDrivesTest, PicksTheFixedMountPointsInTableOrderEachOnce) {
    const QList<MountedDrive> mounts = {{"/", DriveType::Fixed},
                                        {"/proc", DriveType::Unknown},
                                        {"/home", DriveType::Fixed},
                                        {"/mnt/my disk", DriveType::Fixed},
                                        {"/media/stick", DriveType::Removable},
                                        {"/home", DriveType::Fixed}};

    EXPECT_EQ(FixedMountPoints(mounts), QStringList({"/", "/home", "/mnt/my disk"}));
}

}  // namespace
}  // namespace orvia
