#include "common/FileRoutines.h"
#include "common/FolderPicker.h"

#include "platform/OrviaError.h"
#include "platform/ScriptedDialogService.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace orvia {
namespace {

using test::freshFolder;
using test::writeFile;

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

QStringList entriesOf(const QString& folder) {
    return sorted(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// A path nothing can create: its parent is a regular file. Root ignores permission bits.
QString uncreatablePath(const QString& folder) {
    writeFile(folder + "/plain-file", "x");
    return folder + "/plain-file/child/grandchild";
}

// Files, folders and a dangling link, for the existence and size queries.
class FileQueries : public ::testing::Test {
protected:
    void SetUp() override {
        folder = freshFolder("queries");
        writeFile(folder + "/a.bin", "abc");
        writeFile(folder + "/b[1].txt", "12345");
        writeFile(folder + "/.hidden.dat", "1234567");
        QDir(folder).mkdir("sub");
        QFile::link(folder + "/gone", folder + "/dangling");
    }

    QString folder;
};

TEST_F(FileQueries, ExistenceTellsFilesFromFolders) {
    struct Case {
        QString name;
        bool file;
        bool directory;
    };
    const QList<Case> cases{{folder + "/a.bin", true, false},
                            {folder + "/sub", false, true},
                            {folder + "/missing", false, false},
                            {folder + "/dangling", false, false},
                            {QString(), false, false}};
    for (const Case& check : cases) {
        EXPECT_EQ(FileExistsSafe(check.name), check.file) << check.name.toStdString();
        EXPECT_EQ(DirectoryExistsSafe(check.name), check.directory) << check.name.toStdString();
    }
}

TEST_F(FileQueries, SizeComesFromADirectorySearch) {
    const QList<std::pair<QString, qint64>> cases{
        {"a.bin", 3}, {"*.BIN", 3}, {"?.bin", 3},   {"b[1]*", 5},    {"b[1].txt", 5},        {".h*", 7},
        {"sub", 0},   {"s?b", 0},   {"*.none", -1}, {"missing", -1}, {"no-folder/*.bin", -1}};
    for (const auto& [name, size] : cases) {
        EXPECT_EQ(FileSize(folder + "/" + name), size) << name.toStdString();
    }
}

TEST(FileDateTime, ModificationTimeKeepsEvenSecondsOnly) {
    const QString file = freshFolder("dates") + "/photo.jpg";
    writeFile(file, "x");
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    ASSERT_TRUE(handle.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 7, 600), Qt::LocalTime),
                                   QFileDevice::FileModificationTime));
    handle.close();

    EXPECT_EQ(FileDateTime(file), DateTimeFromQt(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::LocalTime)));
    EXPECT_EQ(FileDateTime(file + ".missing"), 0);
}

TEST(FileDateTime, CreationTimeIsTheBirthTimeOrElseTheModification) {
    const QString file = freshFolder("dates") + "/photo.jpg";
    writeFile(file, "x");
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    const QDateTime modified(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::LocalTime);
    ASSERT_TRUE(handle.setFileTime(modified, QFileDevice::FileModificationTime));
    handle.close();

    const TDateTime created = FileDateTime(file, true);
    if (QFileInfo(file).birthTime().isValid()) {
        const QDateTime now = QDateTime::currentDateTime();
        EXPECT_GE(created, DateTimeFromQt(now.addSecs(-60)));
        EXPECT_LE(created, DateTimeFromQt(now));
    } else {
        EXPECT_EQ(created, DateTimeFromQt(modified));
    }
}

TEST(ReadOnly, ClearingAddsTheOwnerWriteBitOnly) {
    const QString file = freshFolder("readonly") + "/locked.txt";
    writeFile(file, "x");
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0444), 0);
    EXPECT_TRUE(IsReadOnly(file));

    EXPECT_TRUE(ClearReadOnly(file));
    EXPECT_FALSE(IsReadOnly(file));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);

    EXPECT_FALSE(IsReadOnly(file + ".missing"));
    EXPECT_FALSE(ClearReadOnly(file + ".missing"));
}

TEST(DeleteFileIfExists, AnswersTrueWhenNothingIsLeft) {
    const QString folder = freshFolder("delete-one");
    writeFile(folder + "/a.txt", "x");
    QFile::link(folder + "/gone", folder + "/dangling");

    EXPECT_TRUE(DeleteFileIfExists(QString()));
    EXPECT_TRUE(DeleteFileIfExists(folder + "/missing"));
    EXPECT_TRUE(DeleteFileIfExists(folder + "/a.txt"));
    EXPECT_TRUE(DeleteFileIfExists(folder + "/dangling"));
    EXPECT_EQ(entriesOf(folder), QStringList());
}

TEST(DeleteFileIfExists, FailsOnAFolder) {
    const QString folder = freshFolder("delete-one");
    EXPECT_FALSE(DeleteFileIfExists(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(DeleteFiles, DeletesMatchingFilesButNotFolders) {
    const QString folder = freshFolder("delete-many");
    for (const char* name : {"a.tmp", "b.TMP", ".c.tmp", "keep.txt", "README"}) {
        writeFile(folder + "/" + name, "x");
    }
    QDir(folder).mkdir("sub.tmp");

    EXPECT_TRUE(DeleteFiles(folder, "*.tmp"));
    EXPECT_EQ(entriesOf(folder), QStringList({"README", "keep.txt", "sub.tmp"}));

    EXPECT_TRUE(DeleteFiles(folder, "*.*"));
    EXPECT_EQ(entriesOf(folder), QStringList({"sub.tmp"}));
}

TEST(DeleteFiles, RefusesEmptyValuesAndFailsOnAMissingFolder) {
    const QString folder = freshFolder("delete-many");
    for (const auto& [where, pattern] : {std::pair{QString(), QString("*.*")}, std::pair{folder, QString()}}) {
        try {
            DeleteFiles(where, pattern);
            ADD_FAILURE() << "no error raised";
        } catch (const OrviaError& error) {
            EXPECT_EQ(error.message(), "No values specified");
        }
    }
    EXPECT_FALSE(DeleteFiles(folder + "/missing", "*.*"));
}

class FolderCreation : public ::testing::Test {
protected:
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    QString folder = freshFolder("force");
};

TEST_F(FolderCreation, RootsAreRefusedWithoutAQuestion) {
    for (const char* root : {"/", "C:\\", "C:"}) {
        EXPECT_FALSE(ForceFolder(root, true, true)) << root;
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists("C:\\"));
}

TEST_F(FolderCreation, AsksBeforeCreatingAndCancelCreatesNothing) {
    const QString target = folder + "/new/deeper";
    dialogs.queueAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(ForceFolder(target, true, true));
    EXPECT_FALSE(QFileInfo::exists(folder + "/new"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::OKCancel);
    EXPECT_EQ(dialogs.messages()[0].text, "The folder, " + target + ", does not exist.  Would you like to create it?");

    dialogs.queueAnswer(MessageAnswer::OK);
    EXPECT_TRUE(ForceFolder(target, true, true));
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST_F(FolderCreation, AnExistingFolderNeedsNoQuestion) {
    EXPECT_TRUE(ForceFolder(folder, true, true));
    EXPECT_TRUE(EnsureFolder(folder, true));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(FolderCreation, EnsureFolderCreatesWithoutAsking) {
    EXPECT_TRUE(EnsureFolder(folder + "/a/b/c", true));
    EXPECT_TRUE(QFileInfo(folder + "/a/b/c").isDir());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(FolderCreation, FailureIsReportedOnlyWhenAsked) {
    const QString target = uncreatablePath(folder);
    EXPECT_FALSE(ForceFolder(target, false, false));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    EXPECT_FALSE(EnsureFolder(target, true));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.messages()[0].text,
              "An error was encountered whilst trying to create the folder, " + target + ".");
}

TEST(IsRemovableDrive, FollowsTheDriveType) {
    EXPECT_FALSE(IsRemovableDrive(QString()));
    EXPECT_FALSE(IsRemovableDrive(test::testHome()));
    // A medium folder with nothing mounted is a drive without its medium.
    EXPECT_TRUE(IsRemovableDrive("/media/orvia-absent-" + QUuid::createUuid().toString(QUuid::Id128) + "/a.jpg"));
}

// One of every kind of entry ListFiles tells apart.
class ListFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = freshFolder("list");
        for (const char* name : {"photo.JPG", "clip.mp4", "notes.txt", "README", ".hidden.jpg"}) {
            writeFile(folder + "/" + name, "x");
        }
        QDir(folder).mkdir("Album");
        QDir(folder).mkdir("sub.jpg");
        ASSERT_EQ(mkfifo(QFile::encodeName(folder + "/pipe.jpg").constData(), 0644), 0);
    }

    QStringList listed(const QString& pattern, const ListFilesOptions& options) {
        QStringList list{"left over"};
        EXPECT_TRUE(ListFiles(list, folder, pattern, options));
        return sorted(list);
    }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    QString folder;
};

TEST_F(ListFilesTest, TakesEntriesByPatternKindAndExtension) {
    struct Case {
        const char* pattern;
        ListFilesOptions options;
        QStringList expected;
    };
    const QList<Case> cases{
        {"*.*", {}, {"README", "clip.mp4", "notes.txt", "photo.JPG"}},
        {"", {}, {"README", "clip.mp4", "notes.txt", "photo.JPG"}},
        {"*.jpg", {}, {"photo.JPG"}},
        {"*.jpg", {.includeHidden = true}, {".hidden.jpg", "photo.JPG"}},
        {"*.jpg", {.includeFolders = true}, {"photo.JPG", "sub.jpg"}},
        {"*.jpg", {.includeSystem = true}, {"photo.JPG", "pipe.jpg"}},
        {"*",
         {.includeFolders = true, .includeHidden = true, .includeSystem = true},
         {".hidden.jpg", "Album", "README", "clip.mp4", "notes.txt", "photo.JPG", "pipe.jpg", "sub.jpg"}},
        {"*.*", {.extensionFilter = "*.jpg;*.MP4"}, {"clip.mp4", "photo.JPG"}},
        {"*.*", {.includeFolders = true, .extensionFilter = "*.jpg"}, {"photo.JPG", "sub.jpg"}},
        {"*.*", {.extensionFilter = "*.nothing"}, {"README"}},
        {"c*", {.noExtension = true}, {"clip"}},
        {"c*", {.fullPath = true, .noExtension = true}, {folder + "/clip.mp4"}},
    };
    for (const Case& check : cases) {
        EXPECT_EQ(listed(check.pattern, check.options), check.expected)
            << "pattern " << check.pattern << ", filter " << check.options.extensionFilter.toStdString();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ListFilesTest, AFolderThatCannotBeListedIsReportedWhenAsked) {
    for (const QString& missing : {folder + "/missing", folder + "/README"}) {
        QStringList list{"left over"};
        EXPECT_FALSE(ListFiles(list, missing, "*.*", {}));
        EXPECT_TRUE(list.isEmpty());
        EXPECT_FALSE(ListFiles(list, missing, "*.*", {.reportError = true}));
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().constLast().icon, MessageIcon::Information);
        EXPECT_EQ(dialogs.messages().constLast().text, "Unable to change to the folder, " + missing + ".");
    }
    EXPECT_EQ(dialogs.messages().size(), 2);
}

class RecycleBin : public ::testing::Test {
protected:
    void SetUp() override {
        folder = freshFolder("recycle");
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            writeFile(folder + "/" + name, "x");
        }
        QDir(folder).mkdir("sub");
    }

    QString inFolder(const QString& name) const { return folder + "/" + name; }
    static QString trashed(const QString& name) {
        return qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/" + name;
    }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    QString folder;
};

TEST_F(RecycleBin, ConfirmationNamesTheOperationAndNoKeepsTheFiles) {
    struct Case {
        bool allowUndo;
        QStringList files;
        QString question;
    };
    const QList<Case> cases{
        {true, {"a.jpg", "sub"}, "Are you sure you want to move this file to the Recycle Bin?"},
        {true, {"a.jpg", "b.jpg", "c.jpg"}, "Are you sure you want to move these 3 items to the Recycle Bin?"},
        {false, {"a.jpg"}, "Are you sure you want to permanently delete this file?"},
        {false, {"a.jpg", "b.jpg"}, "Are you sure you want to permanently delete these 2 items?"},
    };
    for (const Case& check : cases) {
        dialogs.clear();
        dialogs.queueAnswer(MessageAnswer::No);
        QStringList paths;
        for (const QString& name : check.files) {
            paths.append(inFolder(name));
        }
        EXPECT_FALSE(DeleteToRecycleBin(nullptr, paths.join(';'), {.allowUndo = check.allowUndo}));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Confirmation);
        EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(dialogs.messages()[0].text, check.question);
    }
    EXPECT_EQ(entriesOf(folder), QStringList({"a.jpg", "b.jpg", "c.jpg", "sub"}));
}

TEST_F(RecycleBin, UndoableDeletionGoesToTheTrash) {
    EXPECT_TRUE(DeleteToRecycleBin(nullptr, inFolder("a.jpg") + ";" + inFolder("sub"), {}));
    EXPECT_EQ(entriesOf(folder), QStringList({"b.jpg", "c.jpg", "sub"}));
    EXPECT_TRUE(QFileInfo::exists(trashed("a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(trashed("sub")));
}

TEST_F(RecycleBin, PermanentDeletionWithoutConfirmationAsksNothing) {
    const QString files = inFolder("b.jpg") + ";" + inFolder("c.jpg");
    EXPECT_TRUE(DeleteToRecycleBin(nullptr, files, {.allowUndo = false, .noConfirmation = true}));
    EXPECT_EQ(entriesOf(folder), QStringList({"a.jpg", "sub"}));
    EXPECT_FALSE(QFileInfo::exists(trashed("b.jpg")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(RecycleBin, AFailingFileIsReportedUnlessErrorsAreSilenced) {
    const QString missing = inFolder("missing.jpg");
    const QString files = missing + ";" + inFolder("a.jpg");
    EXPECT_FALSE(DeleteToRecycleBin(nullptr, files, {.allowUndo = false, .noConfirmation = true, .noErrorUI = true}));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    EXPECT_FALSE(DeleteToRecycleBin(nullptr, files, {.noConfirmation = true}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(missing)) << dialogs.messages()[0].text.toStdString();
}

class FolderPicker : public ::testing::Test {
protected:
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    QString root = freshFolder("picker");
};

TEST_F(FolderPicker, CancelKeepsNoFolderThatDoesNotExist) {
    QString folder = root + "/missing";
    EXPECT_FALSE(BrowseForFolder("Choose", root, folder, nullptr, {}));
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(dialogs.dialogTitles(), QList<QString>({"Choose"}));

    folder = root;
    EXPECT_FALSE(BrowseForFolder("Choose", root, folder, nullptr, {}));
    EXPECT_EQ(folder, root);
}

TEST_F(FolderPicker, OnlyAnExistingFolderIsAccepted) {
    writeFile(root + "/file.txt", "x");
    QDir(root).mkdir("photos");
    dialogs.queueDialogResult(root + "/file.txt");
    dialogs.queueDialogResult(root + "/missing");
    dialogs.queueDialogResult(root + "/photos");

    QString folder = root;
    EXPECT_TRUE(BrowseForFolder("Choose", root, folder, nullptr, {.showFiles = true}));
    EXPECT_EQ(folder, root + "/photos");
    EXPECT_EQ(dialogs.dialogTitles().size(), 3);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.messages()[0].text, "\"" + root + "/file.txt\" is an invalid path");
    EXPECT_EQ(dialogs.messages()[1].text, "\"" + root + "/missing\" is an invalid path");
}

}  // namespace
}  // namespace orvia
