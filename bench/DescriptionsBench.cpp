// How long reading one description takes from a large descrip.dat. The file grid's
// description column asks for every visible row on each repaint, so a read after the
// first (which parses the file) must stay under a millisecond.
#include "platform/ProfileFile.h"
#include "saver/library/DescriptionsStore.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

namespace {

constexpr int kEntries = 20000;

QString fullName(int index) {
    return QStringLiteral("/home/user/Pictures/Album %1/IMG_%2.JPG").arg(index % 200).arg(index);
}

// A store of kEntries descriptions of a few words, lines and quotes each.
void fillStore(const QString& dataFolder) {
    QList<QPair<QString, QString>> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        entries.append({fullName(i), QStringLiteral(">\"Summer at the lake, day %1\",\"with \"\"Max\"\"\"<").arg(i)});
    }
    orvia::ProfileFile::writeSection(dataFolder + orvia::DescriptionsStore::kFileName,
                                     orvia::DescriptionsStore::kSection, entries);
}

void BM_ReadAfterFirstRead(benchmark::State& state) {
    QTemporaryDir folder;
    const QString dataFolder = folder.path() + u'/';
    fillStore(dataFolder);
    orvia::DescriptionsStore store(dataFolder, nullptr);
    benchmark::DoNotOptimize(store.ReadDescriptionText(fullName(0)));
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.ReadDescriptionText(fullName(index)));
        index = (index + 7919) % kEntries;
    }
}
BENCHMARK(BM_ReadAfterFirstRead)->Unit(benchmark::kMicrosecond);

}  // namespace
