#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "saver/settings/SettingsTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <vector>

namespace orvia {
namespace {

// Real screen-saver runs forced into the photo pile and the memory wall on the sample
// photos. The screenshots go to the build folder's "test-pictures" for a person to look at.
class CompositionRunOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("import").isEmpty()) {
            GTEST_SKIP() << "needs an X display and ImageMagick's import";
        }
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
        WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
        WriteRegString(kSettingsKey, "SlideshowDirection", "0");
        // The sample photos alone: text and animations would be shown as they are.
        const QString photos = test::freshFolder("sample-photos") + "/";
        const QDir samples(ORVIA_PROGRAM_DIR "/Samples");
        for (const QString& name : samples.entryList({"*.jpg"}, QDir::Files)) {
            ASSERT_TRUE(QFile::copy(samples.filePath(name), photos + name));
        }
        WriteRegString(kSettingsKey, "LastDir", photos);
        ASSERT_TRUE(QDir().mkpath(outputFolder()));
    }

    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(10000);
        }
    }

    static QString outputFolder() { return QStringLiteral(ORVIA_PROGRAM_DIR "/../test-pictures/"); }

    // The screen as the X server shows it now.
    static QImage screen() {
        const QString file = QDir(test::testHome()).filePath("screen.png");
        QProcess import;
        import.start("import", {"-window", "root", file});
        import.waitForFinished(20000);
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    void startRun() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program_.setProcessEnvironment(environment);
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(ORVIA_PROGRAM_DIR "/Orvia.scr", {"/s"});
        ASSERT_TRUE(program_.waitForStarted());
    }

    // Takes screenshots until `elapsedMs` have passed since `clock` started.
    static QImage screenAt(const QElapsedTimer& clock, int elapsedMs) {
        while (clock.elapsed() < elapsedMs) {
            QThread::msleep(50);
        }
        return screen();
    }

    QProcess program_;
};

// Pixels of a print's white margin.
int whitePixels(const QImage& shot) {
    int count = 0;
    for (int y = 0; y < shot.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); x += 2) {
            count += qRed(line[x]) > 240 && qGreen(line[x]) > 240 && qBlue(line[x]) > 240;
        }
    }
    return count;
}

TEST_F(CompositionRunOnX11, ThePhotoPileGrowsPrintByPrint) {
    WriteRegString(kSettingsKey, "SlideshowMode", "0010");
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    ASSERT_NO_FATAL_FAILURE(startRun());
    QElapsedTimer clock;
    clock.start();
    std::vector<int> margins;
    for (const int atMs : {3000, 7000, 12000}) {
        const QImage shot = screenAt(clock, atMs);
        ASSERT_FALSE(shot.isNull());
        ASSERT_TRUE(shot.save(outputFolder() + QStringLiteral("photo pile after %1 s.png").arg(atMs / 1000)));
        margins.push_back(whitePixels(shot));
    }
    EXPECT_GT(margins[0], 0) << "a white print lies on the screen";
    EXPECT_GT(margins[2], margins[0]) << "more prints lie on the pile later";
    EXPECT_EQ(program_.state(), QProcess::Running) << program_.readAll().toStdString();
}

// The bounding box of what is not black on `shot`.
QRect notBlack(const QImage& shot) {
    QRect box;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) > 60) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// A wall that cannot be papered stays black around the framed photo, so the photo's
// place is plain to see: at the end of every interval the framed photo hangs still and
// whole in the middle of the screen, never half pushed in.
TEST_F(CompositionRunOnX11, EveryIntervalOfTheMemoryWallEndsOnAStillWholePhoto) {
    WriteRegString(kSettingsKey, "SlideshowMode", "0001");
    // Five seconds still after each push: time for a few screenshots, which take a while.
    WriteRegString(kSettingsKey, "SlideshowDelay", "5");
    WriteRegString(kSettingsKey, "MemoryWallTransDuration", "1000");
    WriteRegString(kSettingsKey, "MemoryWallBGFile", test::testHome() + "/no such texture.jpg");
    ASSERT_NO_FATAL_FAILURE(startRun());
    QElapsedTimer clock;
    clock.start();
    while (notBlack(screen()).height() < 100) {
        ASSERT_LT(clock.elapsed(), 20000) << "the first wall comes up";
    }
    clock.restart();
    std::vector<QImage> still;  // the shots since the screen last changed
    int intervalEnds = 0;
    int shots = 0;
    int changes = 0;
    QImage last;
    while (clock.elapsed() < 30000) {
        const QImage shot = screen();
        ASSERT_FALSE(shot.isNull());
        ++shots;
        if (!last.isNull() && shot != last) {
            ++changes;
            if (still.size() >= 2) {
                const QImage& end = still.back();
                const QRect photo = notBlack(end);
                const QPoint offCentre = photo.center() - end.rect().center();
                EXPECT_LE(std::abs(offCentre.x()), 6) << "interval " << intervalEnds;
                EXPECT_LE(std::abs(offCentre.y()), 6) << "interval " << intervalEnds;
                EXPECT_GT(photo.height(), end.height() / 2) << "interval " << intervalEnds;
                end.save(outputFolder() + QStringLiteral("memory wall end of interval %1.png").arg(intervalEnds));
                ++intervalEnds;
            }
            still.clear();
        }
        still.push_back(shot);
        last = shot;
    }
    EXPECT_GE(intervalEnds, 3) << "three pushes in 30 seconds of 6-second intervals; " << shots << " screenshots, "
                               << changes << " changes";
    EXPECT_EQ(program_.state(), QProcess::Running) << program_.readAll().toStdString();
}

// Yellow paper in the top-left corner of the screen.
bool yellowCorner(const QImage& shot) {
    const QRgb corner = shot.pixel(4, 4);
    return qRed(corner) > qBlue(corner) + 60 && qGreen(corner) > qBlue(corner) + 40;
}

// A first run papers the wall with the shipped "Yellow Shaded Stripes.jpg".
TEST_F(CompositionRunOnX11, AFirstRunHangsThePhotosOnTheShippedWallpaper) {
    WriteRegString(kSettingsKey, "SlideshowMode", "0001");
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    WriteRegString(kSettingsKey, "MemoryWallTransDuration", "1000");
    ASSERT_NO_FATAL_FAILURE(startRun());
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    do {
        ASSERT_LT(clock.elapsed(), 20000) << "the first wall comes up on yellow paper";
        shot = screen();
    } while (!yellowCorner(shot));
    ASSERT_TRUE(shot.save(outputFolder() + QStringLiteral("memory wall 1.png")));
    shot = screenAt(clock, int(clock.elapsed()) + 2500);
    ASSERT_TRUE(shot.save(outputFolder() + QStringLiteral("memory wall 2.png")));
    EXPECT_TRUE(yellowCorner(shot)) << "the next wall is papered too";
}

}  // namespace
}  // namespace orvia
