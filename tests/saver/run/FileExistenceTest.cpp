#include "saver/run/FileExistence.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QStorageInfo>
#include <QStringList>

namespace orvia {
namespace {

// A drive-type answer that records what it was asked.
struct DriveTypeProbe {
    DriveType answer = DriveType::Fixed;
    QStringList asked;

    std::function<DriveType(const QString&)> function() {
        return [this](const QString& path) {
            asked.append(path);
            return answer;
        };
    }
};

TEST(FileExistence, AnExistingFileIsThere) {
    const QString folder = test::freshFolder("exists");
    test::writeFile(folder + "/a.jpg", "x");
    DriveTypeProbe probe{DriveType::CDRom, {}};
    QString warning;
    EXPECT_EQ(ConfirmFileExists(folder + "/a.jpg", {}, warning, probe.function()), 1);
    EXPECT_TRUE(warning.isEmpty());

    EXPECT_EQ(ConfirmFileExists("%/a.jpg", folder, warning, probe.function()), 1) << "% stands for the CD folder";
}

TEST(FileExistence, NoPathIsMissing) {
    DriveTypeProbe probe{DriveType::CDRom, {}};
    QString warning;
    for (const QString& name : {QString(), QString("a.jpg")}) {
        EXPECT_EQ(ConfirmFileExists(name, "/media/cdrom", warning, probe.function()), -1) << name.toStdString();
    }
    EXPECT_TRUE(probe.asked.isEmpty());
    EXPECT_TRUE(warning.isEmpty());
}

TEST(FileExistence, OnlyRemovableMediaAskForTheMedium) {
    const std::pair<DriveType, int> table[] = {
        {DriveType::Removable, 0}, {DriveType::CDRom, 0},    {DriveType::NoRootDir, 0}, {DriveType::Fixed, -1},
        {DriveType::Remote, -1},   {DriveType::Unknown, -1}, {DriveType::RamDisk, -1},
    };
    for (const auto& [type, result] : table) {
        DriveTypeProbe probe{type, {}};
        QString warning;
        EXPECT_EQ(ConfirmFileExists("E:\\Photos\\a.jpg", {}, warning, probe.function()), result) << int(type);
        EXPECT_EQ(warning.isEmpty(), result != 0) << int(type);
    }
}

TEST(FileExistence, TheInsertMessageNamesTheDriveAndTheMedium) {
    DriveTypeProbe probe{DriveType::CDRom, {}};
    QString warning;
    ASSERT_EQ(ConfirmFileExists("e:\\Photos\\a.jpg", {}, warning, probe.function()), 0);
    EXPECT_EQ(warning,
              "The file, a.jpg, is located on a CD-ROM.  Please insert the CD-ROM into your E drive and "
              "select the file again.");

    probe.answer = DriveType::Removable;
    ASSERT_EQ(ConfirmFileExists("%:\\b.png", "f", warning, probe.function()), 0);
    EXPECT_EQ(warning,
              "The file, b.png, is located on a disk.  Please insert the disk into your F drive and "
              "select the file again.");
}

TEST(FileExistence, AMissingMediumIsNamedByTheFolderItWouldBeMountedOn) {
    const QString cdFolder = test::freshFolder("cdrom");
    DriveTypeProbe probe{DriveType::NoRootDir, {}};
    QString warning;
    ASSERT_EQ(ConfirmFileExists("%/Photos/2004/a.jpg", cdFolder + "/", warning, probe.function()), 0);
    EXPECT_EQ(probe.asked, QStringList{cdFolder + "/Photos/2004/a.jpg"});
    EXPECT_EQ(warning,
              "The file, a.jpg, is located on a removable device.  Please insert the removable device "
              "into your " +
                  cdFolder + " drive and select the file again.");

    probe.answer = DriveType::Removable;
    ASSERT_EQ(ConfirmFileExists(cdFolder + "/Photos/a.jpg", {}, warning, probe.function()), 0);
    EXPECT_TRUE(warning.contains("into your " + QStorageInfo(cdFolder).rootPath() + " drive"))
        << "a medium that is there is named by its mount point: " << warning.toStdString();
}

TEST(FileExistence, DriveWords) {
    const std::pair<DriveType, QString> table[] = {
        {DriveType::Removable, "disk"},
        {DriveType::Fixed, "hard disk"},
        {DriveType::Remote, "network drive"},
        {DriveType::CDRom, "CD-ROM"},
        {DriveType::NoRootDir, "removable device"},
        {DriveType::Unknown, ""},
        {DriveType::RamDisk, ""},
    };
    for (const auto& [type, word] : table) {
        EXPECT_EQ(DriveWord(type), word) << int(type);
    }
}

}  // namespace
}  // namespace orvia
