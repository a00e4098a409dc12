#include "saver/imaging/ThumbnailCellCache.h"
#include "saver/imaging/ThumbnailCellGeometry.h"
#include "saver/imaging/ThumbnailDiskCache.h"
#include "saver/imaging/ThumbnailSource.h"

#include "common/CacheKey.h"
#include "common/FileRoutines.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

namespace orvia {
namespace {

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QString writePicture(const QString& path, QColor colour, QSize size = {400, 300}) {
    EXPECT_TRUE(filled(size, colour).save(path, "JPG", 95)) << path.toStdString();
    return path;
}

// ---- Cell geometry ----

TEST(ThumbnailCellGeometryTest, CellSizesFollowTheLookOfTheCells) {
    const QFontMetrics metrics(QGuiApplication::font());
    ThumbnailLook look;
    look.ThumbnailWidth = 92;
    look.ThumbnailHeight = 84;
    look.CellPadding = 3;
    look.CellSpacing = 4;
    const ThumbnailCellGeometry top = ComputeCellGeometry(look, metrics, 1000);
    EXPECT_EQ(top.cell.width(), std::max(top.textWidth, 94) + 16);
    EXPECT_EQ(top.cell.height(), top.textHeight + 3 + 102);
    EXPECT_EQ(top.pictureBox, QSize(92, 84));

    look.ThumbnailDisplay = _tdHalfSize;
    look.ThumbnailPosition = _tpThumbLeft;
    look.TextDisplay = _txNone;
    const ThumbnailCellGeometry half = ComputeCellGeometry(look, metrics, 1000);
    EXPECT_EQ(half.pictureBox, QSize(46, 42));
    EXPECT_EQ(half.cell, QSize(0 + 8 + 6 + 46 + 4, 44 + 8 + 6 + 2)) << "no text, picture on the left";

    look.ThumbnailDisplay = _tdImage;
    look.ThumbnailPosition = _tpThumbTop;
    const ThumbnailCellGeometry image = ComputeCellGeometry(look, metrics, 200);
    EXPECT_EQ(image.cell.width(), 200) << "the full-image cell fills the width";
    EXPECT_LE(image.pictureBox.width(), 200 - 8 - 6 - 4) << "and its picture stays inside it";
}

// ---- Cell cache ----

TEST(ThumbnailCellCacheTest, KeysNameFileLookAndSizeAndTheFirstTwoCells) {
    const struct {
        bool selected, greyed;
        int cell;
        const char* key;
    } cases[] = {{false, false, 5, "/P/A.JPG-U-N-110-120"},
                 {true, true, 7, "/P/A.JPG-S-G-110-120"},
                 {false, false, 0, "/P/A.JPG-U-N-110-120-0"},
                 {true, false, 1, "/P/A.JPG-S-N-110-120-1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ThumbnailCellCache::KeyFor("/p/a.jpg", c.selected, c.greyed, QSize(110, 120), c.cell), c.key);
    }
}

TEST(ThumbnailCellCacheTest, SlotsAreReusedInRotationAndAWrongSizeIsDropped) {
    ThumbnailCellCache cache(2);
    const QSize size(10, 10);
    cache.Store("a", filled(size, Qt::red));
    cache.Store("b", filled(size, Qt::green));
    cache.Store("a", filled(size, Qt::blue));  // held already: not stored again
    EXPECT_EQ(cache.Find("a", size).pixelColor(0, 0), QColor(Qt::red));
    cache.Store("c", filled(size, Qt::blue));  // replaces the oldest slot, "a"
    EXPECT_TRUE(cache.Find("a", size).isNull());
    EXPECT_FALSE(cache.Find("b", size).isNull());
    EXPECT_TRUE(cache.Find("b", QSize(11, 10)).isNull());
    EXPECT_TRUE(cache.Find("b", size).isNull()) << "a cell of another size is gone for good";
}

TEST(ThumbnailCellCacheTest, ForgettingAFileDropsEveryLookOfItAndNoOtherFile) {
    ThumbnailCellCache cache;
    const QSize size(4, 4);
    const QStringList files{"/p/a.jpg", "/p/a.jpg-copy.jpg"};
    for (const QString& file : files) {
        for (int cell : {0, 1, 9}) {
            cache.Store(ThumbnailCellCache::KeyFor(file, cell == 1, cell == 9, size, cell), filled(size, Qt::red));
        }
    }
    cache.Forget("/P/A.JPG");
    for (int cell : {0, 1, 9}) {
        EXPECT_TRUE(cache.Find(ThumbnailCellCache::KeyFor(files[0], cell == 1, cell == 9, size, cell), size).isNull());
        EXPECT_FALSE(cache.Find(ThumbnailCellCache::KeyFor(files[1], cell == 1, cell == 9, size, cell), size).isNull());
    }
}

// ---- Disk cache ----

class ThumbnailDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        pictures = test::freshFolder("pictures");
        cacheFolder = test::freshFolder("thumbcache");
    }

    QString picture(int i, QColor colour = Qt::red) {
        return writePicture(QStringLiteral("%1/p%2.jpg").arg(pictures).arg(i), colour, QSize(8, 8));
    }

    QString pictures;
    QString cacheFolder;
};

TEST_F(ThumbnailDiskCacheTest, ThumbnailFilesAreNamedAfterTheBoxAndTheSourcesCacheKey) {
    ThumbnailDiskCache cache;
    cache.SetDirectory(cacheFolder);
    cache.SetBoxSize(QSize(92, 84));
    const QString source = picture(1);
    const QString key = CacheKey(source, FileDateTime(source));
    EXPECT_EQ(cache.ThumbnailPath(source), cacheFolder + "/~x8" + key + "e");
    cache.NoThumbnailExt = false;
    EXPECT_EQ(cache.ThumbnailPath(source), cacheFolder + "/~x8" + key + ".jpg");
    cache.JPEGThumbnails = false;
    EXPECT_EQ(cache.ThumbnailPath(source), cacheFolder + "/~x8" + key + ".bmp");
    cache.NoThumbnailExt = true;
    EXPECT_EQ(cache.ThumbnailPath(source), cacheFolder + "/~x8" + key + "b");
}

TEST_F(ThumbnailDiskCacheTest, TheLeastRecentlyUsedLeavesFirstWhenFull) {
    ThumbnailDiskCache cache;
    cache.MaxCount = 3;
    cache.SetDirectory(cacheFolder);
    QStringList sources;
    for (int i = 0; i < 3; ++i) {
        sources << picture(i);
        ASSERT_TRUE(cache.Store(sources.last(), filled(QSize(8, 8), Qt::red)));
    }
    EXPECT_FALSE(cache.Load(sources[0]).isNull()) << "p0 is now the most recently used";
    const QString evicted = cache.ThumbnailPath(sources[1]);
    sources << picture(3);
    ASSERT_TRUE(cache.Store(sources[3], filled(QSize(8, 8), Qt::red)));
    EXPECT_EQ(cache.Index(), (QStringList{sources[2], sources[0], sources[3]}));
    EXPECT_FALSE(QFile::exists(evicted)) << "the evicted thumbnail file is deleted";
    EXPECT_TRUE(QFile::exists(cache.ThumbnailPath(sources[0])));
}

TEST_F(ThumbnailDiskCacheTest, CapacityNineThousandNineHundredNinetyNineMeansUnlimited) {
    ThumbnailDiskCache cache;
    cache.MaxCount = ThumbnailDiskCache::kUnlimited;
    cache.SetDirectory(cacheFolder);
    for (int i = 0; i < 40; ++i) {
        cache.Record(QStringLiteral("/nowhere/%1.jpg").arg(i));
    }
    EXPECT_EQ(cache.Index().size(), 40);
}

TEST_F(ThumbnailDiskCacheTest, TheIndexIsWrittenEveryThirtyAdditionsAndAtTheEnd) {
    const QString indexFile = cacheFolder + "/~cche.idx";
    {
        ThumbnailDiskCache cache;
        cache.SetDirectory(cacheFolder);
        for (int i = 0; i < 30; ++i) {
            cache.Record(QStringLiteral("/p/%1.jpg").arg(i));
        }
        EXPECT_FALSE(QFile::exists(indexFile)) << "not after every thumbnail";
        cache.Record("/p/30.jpg");
        EXPECT_TRUE(QFile::exists(indexFile)) << "the thirty-first addition writes it";
        cache.Record("/p/31.jpg");
    }
    ThumbnailDiskCache again;
    again.SetDirectory(cacheFolder);
    EXPECT_EQ(again.Index().size(), 32) << "saved when the cache goes";
    EXPECT_TRUE(again.Contains("/P/31.JPG")) << "names compare without regard to case";
    again.Forget({});
    EXPECT_FALSE(QFile::exists(indexFile)) << "an empty index leaves no file";
}

TEST_F(ThumbnailDiskCacheTest, AChangedFileIsNotAnsweredByItsOldThumbnail) {
    ThumbnailDiskCache cache;
    cache.SetDirectory(cacheFolder);
    const QString source = picture(1);
    ASSERT_TRUE(cache.Store(source, filled(QSize(8, 8), Qt::red)));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(cache.Contains(source));
    EXPECT_TRUE(cache.Load(source).isNull());
}

TEST_F(ThumbnailDiskCacheTest, AFolderThatCannotBeMadeTurnsTheCacheOff) {
    test::writeFile(cacheFolder + "/blocker", "a file where a folder should go");
    ThumbnailDiskCache cache;
    cache.SetDirectory(cacheFolder + "/blocker/thumbs");
    EXPECT_FALSE(cache.IsOn());
    EXPECT_FALSE(cache.Store(picture(1), filled(QSize(8, 8), Qt::red)));
}

TEST_F(ThumbnailDiskCacheTest, ThePermanentCacheIsUsedOnlyWithItsInfoFile) {
    PermanentThumbnailCache permanent;
    permanent.SetDirectory(cacheFolder);
    EXPECT_FALSE(permanent.IsOn());
    test::writeFile(cacheFolder + "/info.txt", "prepared");
    permanent.SetDirectory(cacheFolder);
    EXPECT_EQ(permanent.ThumbnailPath("/p/a.jpg"), cacheFolder + "/x" + CacheKey("/p/a.jpg", 0) + ".jpg");
}

// ---- The source and its background reader ----

class ThumbnailSourceTest : public ThumbnailDiskCacheTest {
protected:
    void SetUp() override {
        ThumbnailDiskCacheTest::SetUp();
        source.SupportedFormats = "*.JPG;*.PNG;";
        source.SetBox(QSize(92, 84));
        source.FileOfCell = [this](int cell) { return files.value(cell); };
        source.FileCount = [this] { return static_cast<int>(files.size()); };
        QObject::connect(&source, &ThumbnailSource::CellReady, [this](int cell) { ready << cell; });
    }

    bool settle() {
        return test::WaitUntil([this] { return !source.IsReading(); });
    }

    ThumbnailSource source;
    QStringList files;
    QList<int> ready;
};

TEST_F(ThumbnailSourceTest, APictureIsReadInTheBackgroundAndThenServedWithoutDecoding) {
    files << picture(0, Qt::blue);
    QImage thumbnail;
    EXPECT_EQ(source.GetThumbnail(0, files[0], thumbnail), ThumbnailSource::Result::Pending);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ready, QList<int>{0});
    EXPECT_EQ(source.GetThumbnail(0, files[0], thumbnail), ThumbnailSource::Result::Made);
    EXPECT_EQ(thumbnail.size(), QSize(84, 84)) << "fitted to the box, enlarged";
    EXPECT_EQ(source.DecodeCount(), 1);
}

TEST_F(ThumbnailSourceTest, AFailedBackgroundReadIsTriedOnceDirectlyAndThenFails) {
    files << pictures + "/broken.jpg";
    test::writeFile(files[0], "\xFF\xD8\xFF not really a JPEG");
    QImage thumbnail;
    EXPECT_EQ(source.GetThumbnail(0, files[0], thumbnail), ThumbnailSource::Result::Pending);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ready, QList<int>{0}) << "the failure is reported so that the cell is drawn again";
    EXPECT_EQ(source.GetThumbnail(0, files[0], thumbnail), ThumbnailSource::Result::Failed);
    EXPECT_FALSE(source.IsReading()) << "the failed cell is not queued again";
    EXPECT_EQ(source.DecodeCount(), 2);
}

TEST_F(ThumbnailSourceTest, ACancelledReadDeliversNothing) {
    files << picture(0, Qt::blue);
    QImage thumbnail;
    source.GetThumbnail(0, files[0], thumbnail);
    QCoreApplication::sendPostedEvents(&source, PostedMessage::eventType(ThumbnailSource::kStartNextRead));
    ASSERT_EQ(source.DecodeCount(), 1) << "the read is under way";
    source.Reset(true);
    files[0] = picture(1, Qt::green);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ready.isEmpty());
    EXPECT_EQ(source.GetThumbnail(0, files[0], thumbnail), ThumbnailSource::Result::Pending)
        << "the new file of the cell is read, not served from the cancelled one";
}

TEST_F(ThumbnailSourceTest, PreCachingQueuesTheNextPictureWithoutAThumbnailUpToItsLimit) {
    source.diskCache().SetDirectory(cacheFolder);
    source.diskCache().MaxCount = 2;
    for (int i = 0; i < 4; ++i) {
        files << picture(i);
    }
    source.Reset(true);
    for (int step = 0; step < 10 && source.PreCacheWanted(); ++step) {
        source.PreCacheStep();
        ASSERT_TRUE(settle());
    }
    EXPECT_FALSE(source.PreCacheWanted());
    EXPECT_EQ(source.diskCache().Index(), (QStringList{files[0], files[1]})) << "min(capacity, 300, files)";
    EXPECT_EQ(source.DecodeCount(), 2);
}

}  // namespace
}  // namespace orvia
