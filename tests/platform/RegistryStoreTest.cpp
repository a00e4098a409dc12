/*
 * Tests RegistryStore directly and through the orvia-reg tool and a helper program. It covers
 * value round-trips, names that match without regard to case but keep their first spelling,
 * separate roots, key creation and recursive deletion, and Batch transactions with their lock
 * timeout. DamagedStore damages a written store file in three ways. The tool must then list what
 * it can, take every value again, and leave one set-aside copy identical to the damaged file. The
 * last two tests run helper processes on one shared file, for two writers at once and for a writer
 * killed during a batch.
 */
#include "platform/RegistryStore.h"

#include "platform/FileNameBytes.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <chrono>
#include <optional>

#include <functional>

namespace orvia {
namespace {

constexpr auto HKCU = RegistryRoot::CurrentUser;
constexpr auto HKCR = RegistryRoot::ClassesRoot;

class RegistryStoreTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so path is set before store opens it.
    QString path = test::freshFolder("registry") + "/registry.db";
    RegistryStore store{path};
};

TEST_F(RegistryStoreTest, StringAndIntegerValuesRoundTrip) {
    ASSERT_TRUE(store.isOpen());
    ASSERT_TRUE(store.writeString(HKCU, "SOFTWARE\\Dovrel\\Orvia", "LastDir", "/home/ann/Fotos \"2024\""));
    // 0xFFFFFFFF must come back unchanged and as the text 4294967295, not as a negative number.
    ASSERT_TRUE(store.writeInteger(HKCU, "SOFTWARE\\Dovrel\\Orvia", "Count", 0xFFFFFFFFu));

    const auto text = store.readValue(HKCU, "SOFTWARE\\Dovrel\\Orvia", "LastDir");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->kind, RegistryValue::Kind::String);
    EXPECT_EQ(text->text, "/home/ann/Fotos \"2024\"");
    const auto number = store.readValue(HKCU, "SOFTWARE\\Dovrel\\Orvia", "Count");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->kind, RegistryValue::Kind::Integer);
    EXPECT_EQ(number->integer, 0xFFFFFFFFu);
    EXPECT_EQ(number->text, "4294967295");

    // The bytes passed here are not valid UTF-8, and the string built from them must read back
    // equal.
    const QString notUtf8 = FileNameFromBytes("/home/ann/caf\xe9 ");
    ASSERT_TRUE(store.writeString(HKCU, "SOFTWARE\\Dovrel\\Orvia", "LastDir", notUtf8));
    EXPECT_EQ(store.readValue(HKCU, "SOFTWARE\\Dovrel\\Orvia", "LastDir")->text, notUtf8) << "a folder name as on disk";
}

TEST_F(RegistryStoreTest, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling) {
    // Leading and trailing backslashes in the key path are ignored. The second write's capitalised
    // names reach the same key and value, replacing the text but not the spelling.
    ASSERT_TRUE(store.writeString(HKCU, "\\Software\\Dovrel\\Orvia\\", "SlideshowDelay", "2"));
    ASSERT_TRUE(store.writeString(HKCU, "SOFTWARE\\DOVREL\\ORVIA", "SLIDESHOWDELAY", "7"));

    EXPECT_EQ(store.readValue(HKCU, "software\\dovrel\\orvia", "slideshowdelay")->text, "7");
    EXPECT_EQ(store.valueNames(HKCU, "SOFTWARE\\Dovrel\\Orvia"), QStringList{"SlideshowDelay"});
    EXPECT_EQ(store.subKeyNames(HKCU, "SOFTWARE"), QStringList{"Dovrel"});
    // Case folding also covers non-ASCII letters, so Ä and ä name the same value.
    ASSERT_TRUE(store.writeString(HKCU, "Software\\Dovrel\\Orvia", "ÄRGER", "x"));
    EXPECT_EQ(store.readValue(HKCU, "Software\\Dovrel\\Orvia", "ärger")->text, "x");
}

TEST_F(RegistryStoreTest, RootsAreSeparate) {
    // An empty value name is the key's default value.
    ASSERT_TRUE(store.writeString(HKCR, "OrviaBookmark", "", "Orvia Bookmark"));
    EXPECT_FALSE(store.keyExists(HKCU, "OrviaBookmark"));
    EXPECT_EQ(store.readValue(HKCR, "OrviaBookmark", "")->text, "Orvia Bookmark");
}

TEST_F(RegistryStoreTest, KeysAreCreatedWithTheirParentsAndEnumerated) {
    ASSERT_TRUE(store.createKey(HKCU, "A\\B\\C"));
    ASSERT_TRUE(store.createKey(HKCU, "A\\B2"));
    ASSERT_TRUE(store.createKey(HKCU, "A\\B\\C\\D"));
    EXPECT_TRUE(store.keyExists(HKCU, "a\\b"));
    // Creating A\B\C also made A and A\B, and only direct children are listed.
    EXPECT_EQ(store.subKeyNames(HKCU, "A"), (QStringList{"B", "B2"}));
    // An empty path lists the top-level keys of the root.
    EXPECT_EQ(store.subKeyNames(HKCU, ""), QStringList{"A"});
    EXPECT_EQ(store.subKeyNames(HKCU, "A\\B\\C\\D"), QStringList{});
}

TEST_F(RegistryStoreTest, ReadingNeverCreates) {
    // Reading a missing key returns nothing and leaves no key behind, as the keyExists check
    // shows.
    EXPECT_FALSE(store.readValue(HKCU, "Missing\\Key", "x"));
    EXPECT_TRUE(store.valueNames(HKCU, "Missing\\Key").isEmpty());
    EXPECT_FALSE(store.keyExists(HKCU, "Missing"));
}

TEST_F(RegistryStoreTest, DeletingAKeyTakesItsSubKeysAndValuesButNotItsNeighbours) {
    store.writeString(HKCU, "Orvia\\Grid", "Col1", "x");
    store.writeString(HKCU, "Orvia\\Grid\\Deep", "Col2", "y");
    store.writeString(HKCU, "Orvia\\GridOther", "Col3", "z");
    store.writeString(HKCU, "Orvia", "Mode", "3");

    // The path matches without regard to case. GridOther shares the prefix Grid but is not a
    // subkey, so it must remain.
    ASSERT_TRUE(store.deleteKey(HKCU, "ORVIA\\GRID"));
    EXPECT_FALSE(store.keyExists(HKCU, "Orvia\\Grid"));
    EXPECT_FALSE(store.keyExists(HKCU, "Orvia\\Grid\\Deep"));
    EXPECT_EQ(store.readValue(HKCU, "Orvia\\GridOther", "Col3")->text, "z");
    EXPECT_EQ(store.readValue(HKCU, "Orvia", "Mode")->text, "3");

    ASSERT_TRUE(store.deleteValue(HKCU, "Orvia", "MODE"));
    EXPECT_FALSE(store.readValue(HKCU, "Orvia", "Mode"));
    // Deleting a key's value leaves the key itself in place.
    EXPECT_TRUE(store.keyExists(HKCU, "Orvia"));
}

TEST_F(RegistryStoreTest, ABatchIsOneTransaction) {
    {
        RegistryStore::Batch batch(store);
        store.writeString(HKCU, "K", "a", "1");
        // A second store on the same file stands for another reader, which must not see the first
        // write before the batch ends.
        RegistryStore other(path);
        EXPECT_FALSE(other.readValue(HKCU, "K", "a")) << "another reader sees a half-done batch";
        store.writeString(HKCU, "K", "b", "2");
    }
    // commit() was never called, yet ending the batch's scope made both writes visible to a new
    // store.
    RegistryStore other(path);
    EXPECT_EQ(other.valueNames(HKCU, "K"), (QStringList{"a", "b"}));
}

// Another connection's open transaction holds the write lock as another program would.
TEST_F(RegistryStoreTest, ABatchThatCannotBeginWaitsOnlyItsOwnTimeAndFailsItsWritesAtOnce) {
    RegistryStore otherProgram(path);
    // std::optional lets the test end this batch, and free the lock, partway through by calling
    // reset().
    std::optional<RegistryStore::Batch> writeLock(std::in_place, otherProgram);
    ASSERT_TRUE(otherProgram.writeString(HKCU, "Other", "busy", "1"));

    QElapsedTimer waited;
    waited.start();
    {
        // The 200 ms wait for the lock is spent once. The writes inside a batch that did not begin
        // must fail at once rather than wait again.
        const RegistryStore::Batch batch(store, std::chrono::milliseconds(200));
        EXPECT_FALSE(batch.began());
        EXPECT_FALSE(store.createKey(HKCU, "K"));
        EXPECT_FALSE(store.writeString(HKCU, "K", "a", "1"));
    }
    EXPECT_LT(waited.elapsed(), 2000) << "a write inside the batch waited for the lock again";

    // With the other transaction ended, the same wait is enough for the batch to begin.
    writeLock.reset();
    const RegistryStore::Batch batch(store, std::chrono::milliseconds(200));
    EXPECT_TRUE(batch.began());
    EXPECT_TRUE(store.writeString(HKCU, "K", "a", "1"));
}

TEST(RegistryStoreRecovery, ADamagedFileIsSetAsideAndANewStoreWorks) {
    const QString folder = test::freshFolder("damaged");
    const QString path = folder + "/registry.db";
    // The file holds 200 copies of plain text, so it cannot open as a store.
    test::writeFile(path, QByteArray("this is not a database").repeated(200));

    RegistryStore store(path);
    ASSERT_TRUE(store.isOpen());
    EXPECT_TRUE(store.writeString(HKCU, "K", "v", "1"));
    // The unreadable file is kept under a name starting with registry.db.corrupt-, and exactly one
    // such file holds its original bytes.
    const QStringList aside = QDir(folder).entryList({"registry.db.corrupt-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(test::readFile(folder + "/" + aside[0]).startsWith("this is not a database"));
}

// A store damaged where it lies on disk, opened again by the orvia-reg tool as a user
// would: what can still be read is kept, every value can be written again, and the
// damaged file stays beside the new store as it was found.
struct StoreDamage {
    const char* name;
    // Changes the store file in place at the given path.
    std::function<void(const QString& path)> damage;
    // The fewest of the kValues values that the tool must still list after this damage.
    int leastValuesKept;
};
// Lets gtest name a parameter by its name field instead of printing its bytes.
void PrintTo(const StoreDamage& damage, std::ostream* out) {
    *out << damage.name;
}

QByteArray junk(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        // The pattern depends only on the position, so every run writes the same bytes.
        bytes[i] = char((i * 37 + 11) % 251);
    }
    return bytes;
}

// The page size from the file header (two bytes at offset 16, big-endian; 1 means 65536).
qsizetype pageSize(const QByteArray& file) {
    // For example, bytes 0x10 and 0x00 give 16 << 8 = 4096.
    const int size = (uchar(file[16]) << 8) | uchar(file[17]);
    return size == 1 ? 65536 : size;
}

void junkMiddlePage(const QString& path) {
    QByteArray file = test::readFile(path);
    const qsizetype page = pageSize(file);
    // The offset is rounded down to a page boundary. A 40960-byte file with 4096-byte pages gives
    // 10 / 2 = 5, so the page at byte 20480 is replaced; with 9 pages, integer division picks page
    // 4.
    file.replace(file.size() / page / 2 * page, page, junk(page));
    test::writeFile(path, file);
}

void cutLastPageInHalf(const QString& path) {
    const QByteArray file = test::readFile(path);
    // With 4096-byte pages the file loses 2048 bytes, leaving its last page incomplete.
    QFile::resize(path, file.size() - pageSize(file) / 2);
}

void replaceWithAnotherSchema(const QString& path) {
    QFile::remove(path);
    // This copies a fixture from the source tree over the store, and its case expects no value to
    // survive.
    ASSERT_TRUE(QFile::copy(ORVIA_SOURCE_DIR "/tests/platform/fixtures/other-schema.db", path));
}

// writeStore writes this many values, and half of them must survive the first two damages.
constexpr int kValues = 600;

class DamagedStore : public ::testing::TestWithParam<StoreDamage> {
protected:
    // configFolder becomes the tool's XDG_CONFIG_HOME, and path below it is where the tool's store
    // is expected.
    const QString configFolder = test::freshFolder("config");
    const QString folder = configFolder + "/orvia";
    const QString path = folder + "/registry.db";

    static QString valueText(int i) { return QString("text number %1 of the settings").arg(i); }

    void writeStore() {
        RegistryStore store(path);
        // The batch ends before the store closes, because locals are destroyed in reverse order.
        RegistryStore::Batch batch(store);
        for (int i = 0; i < kValues; ++i) {
            ASSERT_TRUE(store.writeString(HKCU, "Software\\Dovrel\\Orvia", QString("Value%1").arg(i), valueText(i)));
        }
    }

    struct ToolResult {
        int exitCode = -1;
        QString out;
        QString err;
    };
    ToolResult runTool(const QStringList& args) const {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", configFolder);
        tool.setProcessEnvironment(environment);
        tool.start(ORVIA_REG_TOOL, args);
        EXPECT_TRUE(tool.waitForFinished(60000));
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    // The values the tool lists, checked against what was written.
    int valuesRead() const {
        const QStringList lines = runTool({"query", "HKCU\\Software\\Dovrel\\Orvia"}).out.split('\n');
        int count = 0;
        for (const QString& line : lines) {
            // A value line splits into name, REG_SZ and text at four spaces, while the key line
            // and blank lines do not give three fields.
            const QStringList fields = line.trimmed().split("    ");
            if (fields.size() == 3 && fields[0].startsWith("Value")) {
                // mid(5) drops the "Value" prefix, so Value17 must carry the text for 17.
                EXPECT_EQ(fields[2], valueText(fields[0].mid(5).toInt())) << "a value came back changed";
                ++count;
            }
        }
        return count;
    }

    void writeEveryValueAgain() const {
        // Every value is written again through the tool's import into the store it has just
        // recovered.
        QByteArray reg = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dovrel\\Orvia]\r\n";
        for (int i = 0; i < kValues; ++i) {
            reg += QString("\"Value%1\"=\"%2\"\r\n").arg(i).arg(valueText(i)).toUtf8();
        }
        const QString file = folder + "/all.reg";
        test::writeFile(file, reg);
        const ToolResult imported = runTool({"import", file});
        EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    }

    // The damaged stores set aside, without their log files.
    QStringList asideFiles() const {
        QStringList stores = QDir(folder).entryList({"registry.db.corrupt-*"}, QDir::Files);
        // -wal and -shm files beside a set-aside store are not counted, so one damage gives one
        // entry.
        stores.removeIf([](const QString& name) { return name.endsWith("-wal") || name.endsWith("-shm"); });
        return stores;
    }
};

TEST_P(DamagedStore, IsSetAsideKeepingWhatCanBeReadAndTakesEveryValueAgain) {
    ASSERT_NO_FATAL_FAILURE(writeStore());
    ASSERT_NO_FATAL_FAILURE(GetParam().damage(path));
    // The damaged bytes are read before the tool first runs, so they can be compared with the
    // set-aside copy at the end.
    const QByteArray damaged = test::readFile(path);

    // This first query is the tool's first opening of the damaged store.
    EXPECT_GE(valuesRead(), GetParam().leastValuesKept);
    writeEveryValueAgain();
    EXPECT_EQ(valuesRead(), kValues) << "every value could be written again";

    const QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 1) << aside.join(", ").toStdString();
    EXPECT_EQ(test::readFile(folder + "/" + aside[0]), damaged) << "the damaged store is kept as it was found";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStore,
                         ::testing::Values(StoreDamage{"JunkPageInTheMiddle", junkMiddlePage, kValues / 2},
                                           StoreDamage{"LastPageCutInHalf", cutLastPageInHalf, kValues / 2},
                                           StoreDamage{"AnotherSchema", replaceWithAnotherSchema, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DamagedStore, ASecondDamageIsSetAsideBesideTheFirst) {
    for (int round = 1; round <= 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(writeStore());
        junkMiddlePage(path);
        // The tool writes after each damage, and each round must add one more set-aside file
        // rather than replace the earlier one.
        EXPECT_EQ(runTool({"set", "HKCU\\Software\\Dovrel\\Orvia", "After", "damage"}).exitCode, 0);
        EXPECT_EQ(asideFiles().size(), round) << "an earlier damaged file is never overwritten";
    }
    // Opening the sound store once more must not set anything aside, so two files remain.
    EXPECT_EQ(runTool({"query", "HKCU\\Software\\Dovrel\\Orvia", "After"}).exitCode, 0);
    EXPECT_EQ(asideFiles().size(), 2) << "a sound store is left where it is";
}

// Starts the test helper with `args` and waits for its first line.
std::unique_ptr<QProcess> startHelper(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    // A start failure adds a test failure, and the process is still returned.
    process->start(PLATFORM_TEST_HELPER, args);
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

QString readLine(QProcess& process) {
    // Waits up to 30 seconds at a time until a whole line is buffered. On a timeout it fails the
    // test, shows the helper's standard error and returns an empty string.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(30000)) {
            ADD_FAILURE() << "helper said nothing: " << process.readAllStandardError().toStdString();
            return {};
        }
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

TEST(RegistryStoreConcurrency, TwoProcessesWritingTheSameKeyLoseNothing) {
    const QString path = test::freshFolder("shared") + "/registry.db";
    constexpr int kCount = 300;
    // Both helpers start before either is waited on, so their 300 writes each fall on the same key
    // at the same time.
    auto first = startHelper({"registry-write", path, "SOFTWARE\\Dovrel\\Orvia", "First", QString::number(kCount)});
    auto second = startHelper({"registry-write", path, "SOFTWARE\\Dovrel\\Orvia", "Second", QString::number(kCount)});
    for (QProcess* process : {first.get(), second.get()}) {
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }

    RegistryStore store(path);
    const QStringList names = store.valueNames(HKCU, "SOFTWARE\\Dovrel\\Orvia");
    // 600 names means no write of either process was lost.
    EXPECT_EQ(names.size(), 2 * kCount);
    for (const QString prefix : {"First", "Second"}) {
        for (int i = 0; i < kCount; ++i) {
            const auto value = store.readValue(HKCU, "SOFTWARE\\Dovrel\\Orvia", prefix + QString::number(i));
            ASSERT_TRUE(value) << prefix.toStdString() << i;
            EXPECT_EQ(value->text, QString::number(i));
        }
    }
}

TEST(RegistryStoreCrash, AWriterKilledMidWriteLeavesAWholeGeneration) {
    const QString path = test::freshFolder("crash") + "/registry.db";
    // Kill the writer after a varying number of commits, so that the kill lands at
    // different points of the next batch.
    for (int commits : {0, 1, 3, 7, 12}) {
        auto writer = startHelper({"registry-churn", path, "SOFTWARE\\Dovrel\\Orvia"});
        // The helper must print ready first, and after that one line is read for each commit
        // before the kill.
        ASSERT_EQ(readLine(*writer), "ready");
        for (int i = 0; i < commits; ++i) {
            readLine(*writer);
        }
        // kill ends the writer with no chance to clean up, as a crash would.
        writer->kill();
        ASSERT_TRUE(writer->waitForFinished(30000));

        RegistryStore store(path);
        ASSERT_TRUE(store.isOpen());
        QSet<QString> generations;
        const QStringList names = store.valueNames(HKCU, "SOFTWARE\\Dovrel\\Orvia");
        // Every surviving generation holds 200 values, and more than one distinct text means a
        // batch was cut partway.
        EXPECT_EQ(names.size(), 200);
        for (const QString& name : names) {
            generations.insert(store.readValue(HKCU, "SOFTWARE\\Dovrel\\Orvia", name)->text);
        }
        EXPECT_EQ(generations.size(), 1) << "a batch was cut in the middle after " << commits << " commits";
    }
}

}  // namespace
}  // namespace orvia
