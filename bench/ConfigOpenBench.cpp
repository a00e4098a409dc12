// Plain timing program: how soon a configuration run shows the file list of a folder of
// 10,000 photos, and how long sorting that list by date takes, from the header click
// to the list painted again. Beside it, interleaved run by run, a bare Qt program does
// the same with a table of its own (name, size, type, date from the file system), as
// the reference. Everything happens in a private home folder, so the user's settings
// stay untouched.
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
#include <QLocale>
#include <QMimeDatabase>
#include <QStandardItemModel>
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

// The reference: a bare table view lists the folder itself, with the file name, size,
// type and date of every photo, sorted by name, shows it and sorts by date.
Timings ReferenceRun(const QString& folder) {
    enum Column { kName, kSize, kType, kDate };
    Timings timings;
    QElapsedTimer clock;
    clock.start();
    QStandardItemModel model(0, 4);
    const QMimeDatabase mimeTypes;
    const QLocale locale;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        auto* date = new QStandardItem;
        date->setData(file.lastModified(), Qt::DisplayRole);
        model.appendRow({new QStandardItem(file.fileName()), new QStandardItem(locale.formattedDataSize(file.size())),
                         new QStandardItem(mimeTypes.mimeTypeForFile(file, QMimeDatabase::MatchExtension).comment()),
                         date});
    }
    QTableView grid;
    grid.setModel(&model);
    grid.setSortingEnabled(true);
    grid.sortByColumn(kName, Qt::AscendingOrder);
    grid.resize(795, 572);
    grid.show();
    grid.repaint();
    timings.shown = Milliseconds(clock);
    if (model.rowCount() != kPhotos) {
        std::fprintf(stderr, "the reference listed %d photos\n", model.rowCount());
        std::exit(1);
    }
    // A header click on a sorting view sets the sort indicator, which sorts the model.
    QHeaderView& header = *grid.horizontalHeader();
    for (int round = 0; round < 6; ++round) {
        clock.restart();
        header.setSortIndicator(kDate, round % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        grid.repaint();
        timings.sorts.push_back(Milliseconds(clock));
    }
    return timings;
}

struct Series {
    std::vector<double> shown;
    std::vector<double> sorts;

    void add(const Timings& timings) {
        shown.push_back(timings.shown);
        sorts.insert(sorts.end(), timings.sorts.begin(), timings.sorts.end());
    }
};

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

    Series orvia;
    Series reference;
    for (int run = 0; run < 5; ++run) {
        orvia.add(ConfigurationRun(folder));
        reference.add(ReferenceRun(folder));
    }
    const auto report = [](const char* what, const std::vector<double>& ours, const std::vector<double>& bare) {
        std::printf(
            "%s: median %.1f ms (best %.1f, worst %.1f); bare Qt table %.1f ms; ratio %.2f [goal: under 300 ms]\n",
            what, Median(ours), *std::min_element(ours.begin(), ours.end()),
            *std::max_element(ours.begin(), ours.end()), Median(bare), Median(ours) / Median(bare));
    };
    report("configuration run, file list of 10,000 photos shown", orvia.shown, reference.shown);
    report("sorting the 10,000 rows by date, click to repaint", orvia.sorts, reference.sorts);
    return 0;
}
