// ".reg" import into a fresh store in memory, then the export of what it made: the text
// `orvia-reg import` and the configuration's import take from the user.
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
    RegistryStore store(QStringLiteral(":memory:"));
    ImportRegText(store, QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    ExportRegText(store, std::nullopt);
    return 0;
}
