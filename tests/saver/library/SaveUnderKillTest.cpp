#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "saver/library/DescriptionsStore.h"
#include "saver/library/FavoritesListFile.h"
#include "tests/saver/library/helpers/SaveChurn.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <optional>
#include <random>

namespace orvia {
namespace {

using test::SaveChurnFolder;

QByteArray nextLine(QProcess& process) {
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(30000))
            return {};
    }
    return process.readLine().trimmed();
}

std::optional<qint64> generationIn(const QString& text) {
    static const QRegularExpression number(QStringLiteral("[Gg]eneration (\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

// The generation a file holds when it holds one whole; nothing when it is damaged,
// cut short or a mix of two saves.
struct Generations {
    std::optional<qint64> store;
    std::optional<qint64> favorites;
    std::optional<qint64> history;
    std::optional<qint64> descriptions;
};

std::optional<qint64> storeGeneration(const SaveChurnFolder& folder) {
    RegistryStore store(folder.store());
    if (!store.isOpen() ||
        store.valueNames(RegistryRoot::CurrentUser, SaveChurnFolder::kStoreKey).size() != SaveChurnFolder::kStoreValues)
        return std::nullopt;
    const auto first =
        store.readValue(RegistryRoot::CurrentUser, SaveChurnFolder::kStoreKey, SaveChurnFolder::storeValueName(0));
    for (int index = 0; index < SaveChurnFolder::kStoreValues; ++index) {
        const auto value = store.readValue(RegistryRoot::CurrentUser, SaveChurnFolder::kStoreKey,
                                           SaveChurnFolder::storeValueName(index));
        if (!value || value->text != first->text)
            return std::nullopt;
    }
    return first->text.toLongLong();
}

std::optional<qint64> listGeneration(const QString& fileName, QStringList (*expected)(qint64)) {
    const std::optional<QStringList> entries = FavoritesListFile::read(fileName);
    if (!entries || entries->isEmpty())
        return std::nullopt;
    const std::optional<qint64> generation = generationIn(entries->first());
    if (!generation || *entries != expected(*generation))
        return std::nullopt;
    return generation;
}

std::optional<qint64> descriptionsGeneration(const SaveChurnFolder& folder) {
    DescriptionsStore descriptions(folder.path(), nullptr);
    if (ProfileFile::keyNames(descriptions.path(), DescriptionsStore::kSection).size() !=
        SaveChurnFolder::kLastingDescriptions + 1)
        return std::nullopt;
    for (int index = 0; index < SaveChurnFolder::kLastingDescriptions; ++index) {
        if (descriptions.ReadDescriptionLines(SaveChurnFolder::lastingPhoto(index)) !=
            SaveChurnFolder::lastingDescription(index))
            return std::nullopt;
    }
    const QStringList changing = descriptions.ReadDescriptionLines(SaveChurnFolder::kChangingPhoto);
    const std::optional<qint64> generation = generationIn(changing.value(0));
    if (!generation || changing != SaveChurnFolder::changingDescription(*generation))
        return std::nullopt;
    return generation;
}

Generations generationsIn(const SaveChurnFolder& folder) {
    return {storeGeneration(folder), listGeneration(folder.favoritesList(), &SaveChurnFolder::favorites),
            listGeneration(folder.history(), &SaveChurnFolder::history), descriptionsGeneration(folder)};
}

// After a kill each file holds the generation it held before the round, or one the
// round wrote whole (from `roundStart` on).
void expectOldOrNew(const char* file, const std::optional<qint64>& found, const std::optional<qint64>& before,
                    qint64 roundStart) {
    ASSERT_TRUE(found.has_value()) << file << " is damaged or a mix of two saves";
    EXPECT_TRUE(*found == *before || *found >= roundStart)
        << file << " holds generation " << *found << ", neither the old " << *before << " nor a new one";
}

// The writer is killed at random moments of its saves, hundreds of times: each file
// it writes, and the settings store, must hold a whole save every time, and the
// descriptions of other photos must survive every save of one.
TEST(SaveUnderKill, EveryFileHoldsTheOldOrTheNewSaveWheneverTheWriterIsKilled) {
    // A kill is not a power loss: a memory file system keeps renames just as whole, and
    // without its waits for the disk hundreds of rounds take seconds.
    const QString memoryFolder = QStringLiteral("/dev/shm");
    QTemporaryDir data((QFileInfo(memoryFolder).isWritable() ? memoryFolder : QDir::tempPath()) +
                       QStringLiteral("/orvia-save-under-kill-XXXXXX"));
    ASSERT_TRUE(data.isValid());
    const SaveChurnFolder folder(data.path());
    QProcess seed;
    seed.start(LIBRARY_SAVE_HELPER, {QStringLiteral("save-once"), folder.path(), QStringLiteral("0")});
    ASSERT_TRUE(seed.waitForFinished(30000));
    ASSERT_EQ(seed.exitCode(), 0) << seed.readAllStandardError().toStdString();
    Generations before = generationsIn(folder);
    ASSERT_EQ(before.descriptions, 0);

    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> completedWrites(0, 9);
    std::uniform_int_distribution<int> extraMicroseconds(0, 3000);
    constexpr int kRounds = 300;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        const qint64 roundStart = qint64(round) * 1000000;
        QProcess writer;
        writer.start(LIBRARY_SAVE_HELPER, {QStringLiteral("save-churn"), folder.path(), QString::number(roundStart)});
        ASSERT_EQ(nextLine(writer), "ready") << writer.readAllStandardError().toStdString();
        for (int writes = completedWrites(random); writes > 0; --writes)
            ASSERT_FALSE(nextLine(writer).isEmpty()) << writer.readAllStandardError().toStdString();
        // Lands the kill anywhere inside the next write, not only between two.
        QThread::usleep(extraMicroseconds(random));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(30000));

        const Generations after = generationsIn(folder);
        expectOldOrNew("the settings store", after.store, before.store, roundStart);
        expectOldOrNew("the favorites list", after.favorites, before.favorites, roundStart);
        expectOldOrNew("bkmklist.dat", after.history, before.history, roundStart);
        expectOldOrNew("descrip.dat", after.descriptions, before.descriptions, roundStart);
        if (HasFatalFailure() || HasFailure())
            return;
        before = after;
    }
}

}  // namespace
}  // namespace orvia
