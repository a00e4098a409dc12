#include "saver/imaging/TCachedDoubleStringList.h"

#include "common/CacheKey.h"
#include "platform/ProfileFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace orvia {
namespace {

const QString kSection = QString::fromLatin1(TCachedDoubleStringList::kSection);

class CachedDoubleStringListTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test::freshFolder("cache");
        cache.SetCacheDirectory(folder);
        cache.SetMemoryCacheCount(3);
    }

    QString cacheFile() const { return folder + "/~ImgeDim.che"; }

    QString folder;
    TCachedDoubleStringList cache;
};

TEST_F(CachedDoubleStringListTest, SettingTheFolderTrimsAndAddsSeparator) {
    cache.SetCacheDirectory("  " + folder);
    EXPECT_EQ(cache.CacheDirectory(), folder + "/");
    EXPECT_EQ(cache.CacheFilename(), "~ImgeDim.che");
}

TEST_F(CachedDoubleStringListTest, WritesThroughToProfileSection) {
    cache.Put("Key1", "1024x768x24bit");
    cache.Flush();
    EXPECT_EQ(ProfileFile::readString(cacheFile(), kSection, "Key1"), "1024x768x24bit");
    cache.Put("KEY1", "800x600x8bit");
    EXPECT_EQ(cache.Get("key1"), "800x600x8bit");
    cache.Flush();
    EXPECT_EQ(ProfileFile::readString(cacheFile(), kSection, "Key1"), "800x600x8bit");
}

TEST_F(CachedDoubleStringListTest, EvictsOldestFromMemoryButFileStillAnswers) {
    for (int i = 0; i < 4; ++i) {
        cache.Put(QString("K%1").arg(i), QString("v%1").arg(i));
    }
    cache.Flush();
    EXPECT_EQ(cache.Get("K0"), "v0");  // from the file
    QFile::remove(cacheFile());
    EXPECT_EQ(cache.Get("K0"), "");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(cache.Get(QString("K%1").arg(i)), QString("v%1").arg(i)) << i;
    }
}

TEST_F(CachedDoubleStringListTest, EmptyValueForgetsInMemoryAndLeavesEmptyEntry) {
    cache.Put("K", "640x480x24bit");
    cache.Put("K", "");
    EXPECT_EQ(cache.Get("K"), "");
    cache.Flush();
    EXPECT_TRUE(ProfileFile::keyNames(cacheFile(), kSection).contains("K"));
    EXPECT_EQ(ProfileFile::readString(cacheFile(), kSection, "K", "missing"), "");
}

TEST_F(CachedDoubleStringListTest, KeysMatchWithoutRegardToCase) {
    const struct {
        const char* stored;
        const char* asked;
    } cases[] = {{"ABCF12", "abcf12"}, {"abcf12", "ABCF12"}, {"MiXeD", "mIxEd"}};
    for (const auto& c : cases) {
        TCachedDoubleStringList memoryOnly;
        memoryOnly.Put(c.stored, "1x1x1bit");
        EXPECT_EQ(memoryOnly.Get(c.asked), "1x1x1bit") << c.stored << " / " << c.asked;
    }
}

TEST_F(CachedDoubleStringListTest, AnotherInstanceReadsFileWithoutFillingMemory) {
    cache.Put("Photo", "4000x3000x24bit");
    cache.Flush();
    TCachedDoubleStringList later;
    later.SetCacheDirectory(folder);
    EXPECT_EQ(later.Get("photo"), "4000x3000x24bit");
    QFile::remove(cacheFile());
    EXPECT_EQ(later.Get("photo"), "");
}

TEST_F(CachedDoubleStringListTest, ChangedFileDateMisses) {
    const QString name = "/pictures/beach.jpg";
    cache.Put(CacheKey(name, 45000.5), "1920x1080x24bit");
    EXPECT_EQ(cache.Get(CacheKey(name, 45000.5)), "1920x1080x24bit");
    EXPECT_EQ(cache.Get(CacheKey(name, 45001.5)), "");
}

TEST_F(CachedDoubleStringListTest, ClearEmptiesMemoryAndDeletesFile) {
    cache.Put("K", "2x2x24bit");
    cache.Clear();
    EXPECT_FALSE(QFile::exists(cacheFile()));
    EXPECT_EQ(cache.Get("K"), "");
    cache.Clear();  // nothing left to delete is no error
}

// A put costs no file write: the entries of many puts reach the file in one rewrite, on a
// timer, on Flush or when the cache goes, next to the entries already there.
TEST_F(CachedDoubleStringListTest, PutsAreGatheredIntoOneAtomicRewrite) {
    ASSERT_TRUE(ProfileFile::writeString(cacheFile(), kSection, "Old", "1x1x1bit"));
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 1000; ++i) {
        cache.Put(QString("K%1").arg(i), QString("%1x10x24bit").arg(i));
    }
    EXPECT_LT(clock.elapsed(), 500) << "a thousand puts";
    EXPECT_EQ(ProfileFile::keyNames(cacheFile(), kSection), QStringList("Old")) << "nothing written yet";
    EXPECT_EQ(cache.Get("k0"), "0x10x24bit") << "an entry out of memory is answered before it is written";
    cache.Put("old", "2x2x8bit");
    ASSERT_TRUE(test::WaitUntil([&] { return ProfileFile::keyNames(cacheFile(), kSection).size() == 1001; }));
    EXPECT_EQ(ProfileFile::readString(cacheFile(), kSection, "Old"), "2x2x8bit");
    EXPECT_EQ(ProfileFile::readString(cacheFile(), kSection, "K999"), "999x10x24bit");

    {
        TCachedDoubleStringList ending;
        ending.SetCacheDirectory(folder);
        ending.Put("Last", "3x3x24bit");
    }
    EXPECT_EQ(ProfileFile::readString(cacheFile(), kSection, "Last"), "3x3x24bit") << "written when it goes";
}

TEST(CachedDoubleStringListMemoryOnly, KeepsEveryEntryAndNeverTouchesDisk) {
    const QString workingFolder = test::freshFolder("working");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(workingFolder);
    TCachedDoubleStringList cache;
    cache.SetMemoryCacheCount(2);
    for (int i = 0; i < 5; ++i) {
        cache.Put(QString("K%1").arg(i), QString("v%1").arg(i));
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cache.Get(QString("K%1").arg(i)), QString("v%1").arg(i)) << i;
    }
    cache.Clear();
    EXPECT_EQ(cache.Get("K0"), "");
    EXPECT_TRUE(QDir(workingFolder).isEmpty());
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace orvia
