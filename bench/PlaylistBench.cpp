// How long the slideshow's play order and the playlist look-ups take on a large list.
// A slideshow start builds the random order over every row, and each step of a run
// focuses one row; both sit between a key press or timer tick and the next picture.
// LocateFile runs once per favorites entry and once per file the viewer renames.
// Listing a folder again refills the file list while it is sorted by name; adding the
// files of a large folder to a favorites list checks each one for a duplicate.
#include "saver/library/FavoritesEditor.h"
#include "saver/library/PlaylistFavoritesTable.h"
#include "saver/library/PlaylistTable.h"
#include "saver/library/TKFileDisplayController.h"
#include "saver/library/TdmTempDB.h"
#include "tests/saver/library/PlaylistTableFixtures.h"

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

// The rows of a folder listed again (F5) into a file list sorted by name.
void BM_RelistSortedFolder(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    orvia::PlaylistTable table;
    table.open();
    orvia::TKFileDisplayController grid;
    grid.setTable(&table);
    grid.model().sort(orvia::PlaylistModel::colFilename);
    for (auto _ : state) {
        grid.ReplaceRows(true, [&] {
            table.clear();
            for (int i = 0; i < rows; ++i) {
                table.append(orvia::test::playlistRow(folderOf(0), nameOf(rows - i)));
            }
        });
        benchmark::DoNotOptimize(grid.FocusedKey());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_RelistSortedFolder)->Arg(2'000)->Unit(benchmark::kMillisecond);

// Files added one by one to a favorites list, none of them listed before.
void BM_AddFilesToFavorites(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    orvia::test::PlaylistFormats formats;
    orvia::TdmTempDB tables(formats.settings, formats.formats);
    orvia::PlaylistFavoritesTable favorites(tables);
    orvia::FavoritesEditor editor(favorites, formats.settings,
                                  orvia::FavoritesEnvironment{{}, {}, [](const QString&) { return true; }, {}, {}},
                                  [](bool) {});
    QStringList names;
    for (int i = 0; i < files; ++i) {
        names.append(folderOf(i) + u'/' + nameOf(i));
    }
    for (auto _ : state) {
        favorites.clear();
        for (const QString& name : names) {
            editor.AddFileToFavorites(name, -1, false);
        }
    }
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_AddFilesToFavorites)->Arg(6'000)->Unit(benchmark::kMillisecond);

}  // namespace
