// How long the slideshow's play order and the playlist look-ups take on a large list.
// A slideshow start builds the random order over every row, and each step of a run
// focuses one row; both sit between a key press or timer tick and the next picture.
// LocateFile runs once per favorites entry and once per file the viewer renames.
#include "saver/library/PlaylistTable.h"
#include "saver/library/TKFileDisplayController.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kRows = 100'000;

QString folderOf(int i) {
    return QStringLiteral("/photos/album%1").arg(i % 100);
}

QString nameOf(int i) {
    return QStringLiteral("IMG_%1.JPG").arg(i, 6, 10, QChar(u'0'));
}

void fill(orvia::PlaylistTable& table) {
    table.open();
    for (int i = 0; i < kRows; ++i) {
        orvia::PlaylistRow row;
        row.Path = folderOf(i);
        row.Filename = nameOf(i);
        table.append(row);
    }
}

void BM_RandomPlayOrderBuildAndStepThrough(benchmark::State& state) {
    orvia::PlaylistTable table;
    fill(table);
    orvia::TKFileDisplayController grid;
    std::mt19937 engine(1);
    grid.setRandomSource([&engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine); });
    grid.setTable(&table);
    grid.SetFileDisplayMode(orvia::TKFileDisplayController::dmFullDetails);
    grid.SetSlideshowMethod(orvia::PlayOrder::Random);
    for (auto _ : state) {
        grid.FirstRow();
        grid.BuildPlayOrder(false);
        for (int i = 0; i < kRows; ++i) {
            grid.NextInOrder();
        }
        benchmark::DoNotOptimize(grid.FocusedKey());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RandomPlayOrderBuildAndStepThrough)->Unit(benchmark::kMillisecond);

void BM_LocateFile(benchmark::State& state) {
    orvia::PlaylistTable table;
    fill(table);
    // The names are made up front so that only the look-up is timed.
    QStringList names;
    QStringList folders;
    for (int i = 0; i < kRows; ++i) {
        names.append(nameOf(i));
        folders.append(folderOf(i));
    }
    std::mt19937 engine(2);
    std::uniform_int_distribution<int> pick(0, kRows - 1);
    for (auto _ : state) {
        const int i = pick(engine);
        benchmark::DoNotOptimize(table.locateFile(names[i], folders[i]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LocateFile);

}  // namespace
