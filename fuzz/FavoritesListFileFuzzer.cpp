// Favorites lists of every kind the program reads (".fvt", ".m3u", ".bkmk", ".bmk", ".ppl"):
// the first byte picks the kind, the rest is the file.
#include "FuzzSupport.h"

#include "saver/library/FavoritesListFile.h"

#include <array>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvia;
    static const std::array<fuzz::InputFile, 5> inputs{
        fuzz::InputFile(QStringLiteral("list.fvt")), fuzz::InputFile(QStringLiteral("list.m3u")),
        fuzz::InputFile(QStringLiteral("list.bkmk")), fuzz::InputFile(QStringLiteral("list.bmk")),
        fuzz::InputFile(QStringLiteral("list.ppl"))};
    if (size == 0) {
        return 0;
    }
    const QString& fileName = inputs[data[0] % inputs.size()].write(data + 1, size - 1);
    const std::optional<QStringList> entries = FavoritesListFile::read(fileName);
    const std::optional<int> lines = FavoritesListFile::lineCount(fileName);
    // Every entry is a line of the file; skipped lines only make the count larger.
    if (entries && lines && entries->size() > *lines) {
        __builtin_trap();
    }
    return 0;
}
