// Writes every file a user's data lives in, over and over, each round a new
// generation, so that a test can kill it at any moment of a save: the settings
// store, a favorites list, the list history "bkmklist.dat" and "descrip.dat".
//
//   library_save_helper save-once FOLDER GENERATION    writes one generation and exits
//   library_save_helper save-churn FOLDER GENERATION   prints "ready", then writes
//       generation after generation from GENERATION on, printing a line after each
//       file, until it is killed
#include "platform/RegistryStore.h"
#include "saver/library/DescriptionsStore.h"
#include "saver/library/FavoritesListFile.h"
#include "tests/saver/library/helpers/SaveChurn.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

using namespace orvia;

void report(const char* what, qint64 generation) {
    std::printf("%s %lld\n", what, static_cast<long long>(generation));
    std::fflush(stdout);
}

bool writeGeneration(const test::SaveChurnFolder& folder, RegistryStore& store, DescriptionsStore& descriptions,
                     qint64 generation) {
    bool written = true;
    {
        RegistryStore::Batch batch(store);
        for (int index = 0; index < test::SaveChurnFolder::kStoreValues; ++index) {
            written &= store.writeString(RegistryRoot::CurrentUser, test::SaveChurnFolder::kStoreKey,
                                         test::SaveChurnFolder::storeValueName(index), QString::number(generation));
        }
    }
    report("store", generation);
    written &= FavoritesListFile::write(folder.favoritesList(), test::SaveChurnFolder::favorites(generation));
    report("favorites", generation);
    written &= FavoritesListFile::write(folder.history(), test::SaveChurnFolder::history(generation));
    report("history", generation);
    written &= descriptions.WriteDescriptionLines(test::SaveChurnFolder::kChangingPhoto,
                                                  test::SaveChurnFolder::changingDescription(generation));
    report("descriptions", generation);
    return written;
}

// The descriptions every generation keeps: a save of one must never lose the others.
bool writeLastingDescriptions(DescriptionsStore& descriptions) {
    bool written = true;
    for (int index = 0; index < test::SaveChurnFolder::kLastingDescriptions; ++index) {
        written &= descriptions.WriteDescriptionLines(test::SaveChurnFolder::lastingPhoto(index),
                                                      test::SaveChurnFolder::lastingDescription(index));
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 3 || (args[0] != QLatin1String("save-once") && args[0] != QLatin1String("save-churn"))) {
        QTextStream(stderr) << "usage: library_save_helper save-once|save-churn FOLDER GENERATION\n";
        return 2;
    }
    const test::SaveChurnFolder folder(args[1]);
    RegistryStore store(folder.store());
    DescriptionsStore descriptions(folder.path(), nullptr);
    qint64 generation = args[2].toLongLong();
    if (args[0] == QLatin1String("save-once"))
        return writeLastingDescriptions(descriptions) && writeGeneration(folder, store, descriptions, generation) ? 0
                                                                                                                  : 1;
    std::puts("ready");
    std::fflush(stdout);
    for (;; ++generation)
        writeGeneration(folder, store, descriptions, generation);
}
