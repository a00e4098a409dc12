#include "tests/platform/helpers/HelperCommands.h"

#include "platform/RegistryStore.h"

#include <iostream>

namespace orvia::test {

namespace {

constexpr int kChurnValues = 200;

}  // namespace

int registryWriteCommand(const QStringList& args) {
    if (args.size() != 4) {
        return 2;
    }
    RegistryStore store(args[0]);
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        if (!store.writeString(RegistryRoot::CurrentUser, args[1], args[2] + QString::number(i), QString::number(i))) {
            return 1;
        }
    }
    return 0;
}

// Rewrites one key's values in batches, each batch a new generation, and reports
// every committed batch, so that a test can kill it at any moment of a write.
int registryChurnCommand(const QStringList& args) {
    if (args.size() != 2) {
        return 2;
    }
    RegistryStore store(args[0]);
    for (qint64 generation = 1;; ++generation) {
        {
            RegistryStore::Batch batch(store);
            for (int i = 0; i < kChurnValues; ++i) {
                store.writeString(RegistryRoot::CurrentUser, args[1], QStringLiteral("Value%1").arg(i),
                                  QStringLiteral("generation %1").arg(generation));
            }
        }
        std::cout << (generation == 1 ? "ready" : "committed") << std::endl;
    }
}

}  // namespace orvia::test
