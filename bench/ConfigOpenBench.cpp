// Plain timing program: how soon a configuration run shows the file list of a folder of
// 10,000 photos, and how long sorting that list by date takes, from the header click
// to the list painted again. Everything happens in a private home folder, so the
// user's settings stay untouched.
#include "bench/PrivateHome.h"
#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "saver/config/TfrmMain.h"
#include "saver/library/PlaylistModel.h"
#include "saver/run/RunFlags.h"
#include "saver/run/StartupFlags.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace orvia;

constexpr int kPhotos = 10000;

// Small photos, each its own file with its own date, so a sort by date has work to do:
// the dates are spread over ten years in an order unlike the names.
QString PhotoFolder(const QString& root) {
    const QString folder = QDir(root).filePath(QStringLiteral("photos"));
    QDir().mkpath(folder);
    QImage photo(160, 120, QImage::Format_RGB32);
    photo.fill(QColor(40, 90, 180));
    const QString original = QDir(root).filePath(QStringLiteral("original.jpg"));
    photo.save(original, "JPG", 80);
    const QDateTime start(QDate(2015, 1, 1), QTime(12, 0));
    for (int i = 0; i < kPhotos; ++i) {
        const QString name = QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 6, 10, QLatin1Char('0')));
        QFile::copy(original, name);
        QFile file(name);
        file.open(QIODevice::ReadWrite);
        const qint64 hours = (qint64(i) * 7919) % (kPhotos * 8);
        file.setFileTime(start.addSecs(hours * 3600), QFileDevice::FileModificationTime);
    }
    return folder;
}

double Milliseconds(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Timings {
    double shown = 0;
    std::vector<double> sorts;
};

// One configuration run: from showing the window until the file list holds every photo
// and has painted, then sorts by date by clicking its header, both ways in turn.
Timings ConfigurationRun(const QString& folder) {
    StartupFlags::Process() = StartupFlags{};
    RunFlags::Process() = RunFlags{};
    WriteRegString(kSettingsKey, QStringLiteral("LastDir"), folder);
    ProgramWindows windows(RunMode::Configure, false, RegistryStore::current());
    TfrmMain& window = windows.frmMain();
    Timings timings;
    QElapsedTimer clock;
    clock.start();
    window.show();
    QTableView& grid = *window.findChild<QTableView*>();
    while (grid.model()->rowCount() < kPhotos) {
        if (clock.elapsed() > 60000) {
            std::fprintf(stderr, "the file list never held the %d photos\n", kPhotos);
            std::exit(1);
        }
        QCoreApplication::processEvents();
    }
    grid.repaint();
    timings.shown = Milliseconds(clock);

    const auto nameAt = [&grid](int row) {
        return grid.model()->index(row, PlaylistModel::colFilename).data().toString();
    };
    if (nameAt(0) != QStringLiteral("photo000000.jpg") || nameAt(kPhotos - 1) != QStringLiteral("photo009999.jpg")) {
        std::fprintf(stderr, "the file list is not in name order\n");
        std::exit(1);
    }
    QHeaderView& header = *grid.horizontalHeader();
    for (int round = 0; round < 6; ++round) {
        clock.restart();
        emit header.sectionClicked(PlaylistModel::colFileDate);
        grid.repaint();
        timings.sorts.push_back(Milliseconds(clock));
    }
    window.closeByButton(false);
    return timings;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    bench::UsePrivateHome(home);
    QApplication application(argc, argv);
    WriteRegString(kSettingsKey, QStringLiteral("OrviaDirectory"), QStringLiteral(ORVIA_PROGRAM_DIR "/"));
    const QString folder = PhotoFolder(home.path());

    std::vector<double> shown;
    std::vector<double> sorts;
    for (int run = 0; run < 5; ++run) {
        const Timings timings = ConfigurationRun(folder);
        shown.push_back(timings.shown);
        sorts.insert(sorts.end(), timings.sorts.begin(), timings.sorts.end());
    }
    std::printf(
        "configuration run, file list of 10,000 photos shown: median %.1f ms (best %.1f, worst %.1f) "
        "[goal: under 300 ms]\n",
        Median(shown), *std::min_element(shown.begin(), shown.end()), *std::max_element(shown.begin(), shown.end()));
    std::printf(
        "sorting the 10,000 rows by date, click to repaint: median %.1f ms (best %.1f, worst %.1f) "
        "[goal: under 300 ms]\n",
        Median(sorts), *std::min_element(sorts.begin(), sorts.end()), *std::max_element(sorts.begin(), sorts.end()));
    return 0;
}
