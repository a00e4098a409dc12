#include "saver/library/FolderListing.h"

#include "platform/ScriptedDialogService.h"
#include "saver/library/FolderListingSink.h"
#include "tests/support/TestSupport.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace orvia {
namespace {

// Records what a listing offers, as paths relative to `root`.
class RecordingSink final : public FolderListingSink {
public:
    explicit RecordingSink(QString root) : root_(std::move(root) + u'/') {}

    void clear() override {
        ++clears;
        offered.clear();
        entries.clear();
    }
    void addFoundFile(const FoundFile& entry) override {
        offered.append(QString(entry.folder + entry.name).mid(root_.size()));
        entries.append(entry);
        if (onOffer) {
            onOffer(entry);
        }
    }

    int clears = 0;
    QStringList offered;
    QList<FoundFile> entries;
    std::function<void(const FoundFile&)> onOffer;

private:
    QString root_;
};

// The entries of a folder in the order the system returns them, "." and ".." included.
QStringList systemOrder(const QString& folder) {
    QStringList names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    EXPECT_NE(dir, nullptr) << folder.toStdString();
    while (dir != nullptr) {
        const dirent* entry = readdir(dir);
        if (entry == nullptr) {
            closedir(dir);
            break;
        }
        names.append(QFile::decodeName(entry->d_name));
    }
    return names;
}

class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override { root = test::freshFolder("listing"); }

    void write(const QString& relative) { test::writeFile(root + u'/' + relative, "x"); }
    void makeFolder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(root + u'/' + relative)); }

    ScriptedDialogService dialogs;
    DialogService::Override dialogGuard{dialogs};
    QString root;
};

TEST_F(FolderListingTest, ListsSubFolderFilesWhereTheSubFolderIsMet) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        write(name);
    }
    for (const char* name : {"one/x.jpg", "one/y.jpg", "one/deeper/z.jpg", "two/w.jpg"}) {
        write(name);
    }
    RecordingSink sink(root);
    FolderListing listing(sink);

    listing.list(root, "*.*", true);

    QStringList expected;
    for (const QString& name : systemOrder(root)) {
        if (name == "one" || name == "two") {
            for (const QString& inner : systemOrder(root + u'/' + name)) {
                if (inner == "deeper") {
                    expected.append(name + "/deeper/z.jpg");
                } else if (inner.endsWith(".jpg")) {
                    expected.append(name + u'/' + inner);
                }
            }
        } else if (name.endsWith(".jpg")) {
            expected.append(name);
        }
    }
    EXPECT_EQ(sink.offered, expected);
    EXPECT_TRUE(sink.entries.first().folder.endsWith(u'/'));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    listing.list(root, "*.*", false);
    EXPECT_EQ(sink.clears, 2);
    QStringList topOnly = sink.offered;
    topOnly.sort();
    EXPECT_EQ(topOnly, QStringList({"a.jpg", "b.jpg", "c.jpg"})) << "folders are never offered";
}

TEST_F(FolderListingTest, DoesNotFollowLinksToFolders) {
    write("a.jpg");
    write("sub/b.jpg");
    ASSERT_EQ(symlink("..", QFile::encodeName(root + "/sub/up").constData()), 0);
    RecordingSink sink(root);
    FolderListing listing(sink);

    listing.list(root, "*.*", true);

    QStringList offered = sink.offered;
    offered.sort();
    EXPECT_EQ(offered, QStringList({"a.jpg", "sub/b.jpg"}));
}

TEST_F(FolderListingTest, OfferedEntriesCarryTheirExtensionWorkedOut) {
    for (const char* name : {"a.jpg", "b.JPG", "c.Gif", "noext", "sub/d.tif"}) {
        write(name);
    }
    RecordingSink sink(root);
    FolderListing listing(sink);

    listing.list(root, "*.*", true);

    ASSERT_EQ(sink.entries.size(), 5);
    for (const FoundFile& entry : sink.entries) {
        EXPECT_EQ(entry.extension, FileExtension::of(entry.name)) << entry.name.toStdString();
    }
}

TEST_F(FolderListingTest, OffersOnlyNamesInTheWildcard) {
    for (const char* name : {"a.jpg", "b.JPG", "c.png", "d.avi", "noext", "e.jpeg"}) {
        write(name);
    }
    struct Case {
        const char* wildcard;
        QStringList offered;
    };
    const Case cases[] = {
        {"*.jpg;", {"a.jpg", "b.JPG"}},
        {"*.jpg;*.avi;", {"a.jpg", "b.JPG", "d.avi"}},
        {"*.nothing;*.png;", {"c.png", "noext"}},
        {"*.*", {"a.jpg", "b.JPG", "c.png", "d.avi", "e.jpeg", "noext"}},
    };
    RecordingSink sink(root);
    FolderListing listing(sink);
    for (const Case& c : cases) {
        listing.list(root, c.wildcard, true);
        QStringList offered = sink.offered;
        offered.sort();
        EXPECT_EQ(offered, c.offered) << c.wildcard;
    }
}

TEST_F(FolderListingTest, NormalisesTheFolderThroughThePathFixer) {
    write("pics/a.jpg");
    RecordingSink sink(root);
    QString fixerInput;
    FolderListing listing(sink, [&](const QString& folder) {
        fixerInput = folder;
        return QString(folder).replace(u'%', root);
    });

    listing.list("  %/pics", "*.*", false);

    EXPECT_EQ(fixerInput, "%/pics/");
    ASSERT_EQ(sink.entries.size(), 1);
    EXPECT_EQ(sink.entries.first().folder, root + "/pics/");
}

TEST_F(FolderListingTest, AnEmptyFolderTextOnlyEmptiesTheSink) {
    RecordingSink sink(root);
    FolderListing listing(sink);
    listing.list("   ", "*.*", true);
    EXPECT_EQ(sink.clears, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(FolderListingTest, AFolderThatCannotBeOpenedIsReportedAndLeftEmpty) {
    write("file.txt");
    RecordingSink sink(root);
    FolderListing listing(sink);

    listing.list(root + "/file.txt/sub", "*.*", true);

    EXPECT_TRUE(sink.offered.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.messages().first().text,
              root + "/file.txt/sub/ is not accessible!\n\nThis folder was moved or removed.");

    FolderListing silent(sink, {}, false);
    silent.list(root + "/file.txt/sub", "*.*", true);
    EXPECT_EQ(dialogs.messages().size(), 1) << "only logged when the user is not to be warned";
}

TEST_F(FolderListingTest, ASubFolderRemovedDuringTheListingIsReportedAndTheListingGoesOn) {
    const QStringList files = {"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
    const QStringList folders = {"d1", "d2", "d3", "d4"};
    for (const QString& name : files) {
        write(name);
    }
    for (const QString& name : folders) {
        makeFolder(name);
    }
    const QStringList order = systemOrder(root);
    RecordingSink sink(root);
    sink.onOffer = [&](const FoundFile&) {
        for (const QString& name : folders) {
            QDir(root + u'/' + name).removeRecursively();
        }
    };
    FolderListing listing(sink);

    listing.list(root, "*.*", true);

    // Every folder met after the first file was gone by then.
    QStringList expectedWarnings;
    bool fileMet = false;
    for (const QString& name : order) {
        fileMet = fileMet || files.contains(name);
        if (fileMet && folders.contains(name)) {
            expectedWarnings.append(FolderListing::inaccessibleFolderMessage(root + u'/' + name + u'/'));
        }
    }
    QStringList warnings;
    for (const auto& message : dialogs.messages()) {
        warnings.append(message.text);
    }
    EXPECT_EQ(warnings, expectedWarnings);
    QStringList offered = sink.offered;
    offered.sort();
    EXPECT_EQ(offered, files);
}

// A folder with more entries than the limit, sub-folders spread through it, and
// siblings around it: the order the system returns decides which are entered.
TEST_F(FolderListingTest, TooManyEntriesSwitchSubFoldersOffForTheRestOfTheListing) {
    for (int i = 0; i < 1100; ++i) {
        write(QString("big/f%1.jpg").arg(i, 4, 10, QChar('0')));
    }
    for (int i = 0; i < 40; ++i) {
        write(QString("big/d%1/inner.jpg").arg(i, 2, 10, QChar('0')));
    }
    for (int i = 0; i < 8; ++i) {
        write(QString("top%1.jpg").arg(i));
    }
    // Siblings until the system returns some of them after big.
    const auto siblingsAfterBig = [&] {
        const QStringList order = systemOrder(root);
        return order.mid(order.indexOf("big")).filter(QRegularExpression("^s\\d+$")).size();
    };
    for (int i = 0; i < 200 && siblingsAfterBig() < 2; ++i) {
        write(QString("s%1/side.jpg").arg(i));
    }
    ASSERT_GE(siblingsAfterBig(), 2);
    RecordingSink sink(root);
    FolderListing listing(sink);

    listing.list(root, "*.*", true);

    // In big: everything up to the first folder after entry 1000, nothing after it.
    const QStringList bigOrder = systemOrder(root + "/big");
    QStringList expectedBig;
    for (qsizetype position = 1; position <= bigOrder.size(); ++position) {
        const QString& name = bigOrder[position - 1];
        const bool isFolder = name.startsWith(u'd') || name.startsWith(u'.');
        if (isFolder && position > FolderListing::kEntriesBeforeSubFoldersOff) {
            break;
        }
        if (name.startsWith(u'd')) {
            expectedBig.append("big/" + name + "/inner.jpg");
        } else if (!isFolder) {
            expectedBig.append("big/" + name);
        }
    }
    // Around big: siblings met before it are entered, those after it are not; the
    // files of the top folder are all listed.
    QStringList expected;
    bool bigMet = false;
    for (const QString& name : systemOrder(root)) {
        if (name == "big") {
            expected += expectedBig;
            bigMet = true;
        } else if (name.startsWith(u's') && !bigMet) {
            expected.append(name + "/side.jpg");
        } else if (name.startsWith("top")) {
            expected.append(name);
        }
    }
    EXPECT_EQ(sink.offered, expected);
    EXPECT_LT(expectedBig.size(), 1100 + 40) << "the fixture must reach the limit";
}

TEST_F(FolderListingTest, ReportsTheAttributesTheTableDecidesBy) {
    write("photo.jpg");
    write(".hidden.jpg");
    write("link.lnk");
    write("shot_THB.jpg");
    write("readonly.jpg");
    ASSERT_EQ(chmod(QFile::encodeName(root + "/readonly.jpg").constData(), 0444), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(root + "/pipe.jpg").constData(), 0644), 0);
    ASSERT_EQ(symlink("photo.jpg", QFile::encodeName(root + "/alias.jpg").constData()), 0);
    ASSERT_EQ(symlink("gone.jpg", QFile::encodeName(root + "/dead.jpg").constData()), 0);
    RecordingSink sink(root);
    FolderListing listing(sink);

    listing.list(root, "*.*", false);

    struct Case {
        const char* name;
        bool rowWhenHiddenShown;
        bool rowWhenHiddenNotShown;
    };
    const Case cases[] = {
        {"photo.jpg", true, true},    {"readonly.jpg", true, true}, {"alias.jpg", true, true},
        {".hidden.jpg", true, false}, {"link.lnk", false, false},   {"shot_THB.jpg", false, false},
        {"pipe.jpg", false, false},   {"dead.jpg", false, false},
    };
    ASSERT_EQ(sink.entries.size(), qsizetype(std::size(cases)));
    for (const Case& c : cases) {
        const auto found = std::find_if(sink.entries.cbegin(), sink.entries.cend(),
                                        [&](const FoundFile& entry) { return entry.name == c.name; });
        ASSERT_NE(found, sink.entries.cend()) << c.name;
        EXPECT_EQ(IsPlaylistEntry(*found, true, false), c.rowWhenHiddenShown) << c.name;
        EXPECT_EQ(IsPlaylistEntry(*found, false, false), c.rowWhenHiddenNotShown) << c.name;
    }
    const auto photo = std::find_if(sink.entries.cbegin(), sink.entries.cend(),
                                    [](const FoundFile& entry) { return entry.name == "photo.jpg"; });
    EXPECT_EQ(photo->size, 1);
    EXPECT_EQ(photo->lastWrite, QFileInfo(root + "/photo.jpg").lastModified().toUTC());
    EXPECT_TRUE(std::find_if(sink.entries.cbegin(), sink.entries.cend(), [](const FoundFile& entry) {
                    return entry.name == "readonly.jpg";
                })->is(FileAttribute::ReadOnly));
}

}  // namespace
}  // namespace orvia

namespace orvia {
namespace {

TEST_F(FolderListingTest, ProgressCountsTheFilesAndItsCancelKeepsWhatWasListed) {
    for (const char* name : {"a.jpg", "b.jpg", "skip.txt", "one/c.jpg", "one/d.jpg", "two/e.jpg"}) {
        write(name);
    }
    RecordingSink sink(root);
    FolderListing listing(sink);
    QList<int> told;
    listing.setProgress([&](int filesListed) {
        told.append(filesListed);
        return filesListed < 3;
    });

    listing.list(root, "*.jpg;", true);

    EXPECT_EQ(told, QList<int>({1, 2, 3})) << "only files that pass the wildcard count, and nothing after the stop";
    EXPECT_EQ(sink.offered.size(), 3);
    EXPECT_TRUE(listing.cancelled());

    listing.setProgress([](int) { return true; });
    listing.list(root, "*.jpg;", true);
    EXPECT_EQ(sink.offered.size(), 5);
    EXPECT_FALSE(listing.cancelled()) << "each listing starts uncancelled";
}

}  // namespace
}  // namespace orvia
