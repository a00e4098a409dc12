#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "saver/settings/SettingsTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

namespace orvia {
namespace {

constexpr int kColumns = 3;
constexpr int kRows = 2;
constexpr int kSpacing = 10;

void xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start("xdotool", arguments);
    ASSERT_TRUE(tool.waitForFinished(10000));
}

QImage screen() {
    const QString file = QDir(test::testHome()).filePath("multishow-screen.png");
    QProcess import;
    import.start("import", {"-window", "root", file});
    import.waitForFinished(20000);
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

QRect cellOf(const QSize& screenSize, int cell) {
    const QSize size((screenSize.width() - kSpacing * (kColumns + 1)) / kColumns,
                     (screenSize.height() - kSpacing * (kRows + 1)) / kRows);
    return QRect(kSpacing + (cell % kColumns) * (size.width() + kSpacing),
                 kSpacing + (cell / kColumns) * (size.height() + kSpacing), size.width(), size.height());
}

// A cell holds a photo when anything across its middle is not the black background.
bool holdsAPhoto(const QImage& shot, const QRect& cell) {
    for (int row = -1; row <= 1; ++row) {
        for (int column = 1; column < 16; ++column) {
            const QPoint at(cell.left() + cell.width() * column / 16, cell.center().y() + row * cell.height() / 10);
            if (shot.pixel(at) != qRgb(0, 0, 0)) {
                return true;
            }
        }
    }
    return false;
}

// The cells that hold a photo, in reading order; and whether the spacing stayed background.
std::vector<bool> filledCells(const QImage& shot) {
    std::vector<bool> filled;
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        filled.push_back(holdsAPhoto(shot, cellOf(shot.size(), cell)));
    }
    return filled;
}

// A screen-saver run of the real program, forced into the multishow grid, on the sample
// photos (and the samples' text file, which the grid skips).
TEST(MultishowRunOnX11, TheGridFillsCellByCellInReadingOrder) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty() ||
        QStandardPaths::findExecutable("import").isEmpty()) {
        GTEST_SKIP() << "needs an X display, xdotool and ImageMagick's import";
    }
    RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
    WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
    WriteRegString(kSettingsKey, "LastDir", ORVIA_PROGRAM_DIR "/Samples");
    WriteRegString(kSettingsKey, "SlideshowDirection", "0");
    WriteRegString(kSettingsKey, "SlideshowMode", "0100");
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    WriteRegString(kSettingsKey, "SSMultiHorz", QString::number(kColumns));
    WriteRegString(kSettingsKey, "SSMultiVert", QString::number(kRows));
    WriteRegString(kSettingsKey, "ShowPositionInMultiShow", "0");
    WriteRegString(kSettingsKey, "BackgroundColour", "clBlack");
    WriteRegString(kSettingsKey, "BackgroundColour2", "clBlack");
    ASSERT_NO_FATAL_FAILURE(xdotool({"mousemove", "100", "100"}));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.start(ORVIA_PROGRAM_DIR "/Orvia.scr", {"/s"});
    ASSERT_TRUE(program.waitForStarted());
    const auto stopRun = qScopeGuard([&] {
        program.kill();
        program.waitForFinished(5000);
    });

    // Polls the X server, which cannot tell when it has painted: each screenshot may show
    // one more photo, never one fewer, and never a photo ahead of an empty cell.
    std::vector<int> counts;
    QImage full;
    const QDeadlineTimer deadline(40000);
    while (!deadline.hasExpired()) {
        const QImage shot = screen();
        ASSERT_FALSE(shot.isNull());
        const std::vector<bool> filled = filledCells(shot);
        const int count = int(std::count(filled.begin(), filled.end(), true));
        EXPECT_TRUE(std::is_partitioned(filled.begin(), filled.end(), [](bool f) { return f; }))
            << "the cells fill in reading order";
        if (counts.empty() || counts.back() != count) {
            counts.push_back(count);
        }
        if (count == kColumns * kRows) {
            full = shot;
            break;
        }
        QThread::msleep(200);
    }
    ASSERT_FALSE(full.isNull()) << "the grid never filled; cells filled over time: " << counts.size();
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end())) << "a cell never empties during the run";
    EXPECT_GE(counts.size(), 3u) << "the grid fills step by step, not all at once";
    for (int x = 0; x < full.width(); x += 7) {
        EXPECT_EQ(full.pixel(x, 3), qRgb(0, 0, 0)) << "the spacing above the grid is background at x " << x;
    }
    QDir().mkpath(QStringLiteral("screenshots"));
    full.save(QStringLiteral("screenshots/multishow-run.png"));

    xdotool({"mousemove", "400", "400"});
    ASSERT_TRUE(program.waitForFinished(10000)) << "moving the pointer ends the run";
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace orvia
