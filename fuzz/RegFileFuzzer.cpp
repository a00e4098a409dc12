// ".reg" import into a fresh store in memory, the text `orvia-reg import` and the
// configuration's import take from the user. What the import made is exported, and the
// export must import into another fresh store as the same keys and values: a saved
// ".reg" that does not bring the settings back would lose them.
#include "FuzzSupport.h"

#include "platform/RegFile.h"
#include "platform/RegistryStore.h"

#include <QByteArray>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvia;
    RegistryStore imported(QStringLiteral(":memory:"));
    ImportRegText(imported, QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString exported = ExportRegText(imported, std::nullopt);

    RegistryStore reimported(QStringLiteral(":memory:"));
    if (!ImportRegText(reimported, exported.toUtf8()).errors.isEmpty() ||
        ExportRegText(reimported, std::nullopt) != exported) {
        __builtin_trap();
    }
    return 0;
}
