// The orvia-reg tool, run for real against this test's private settings store.
#include "platform/RegistryStore.h"

#include "tests/support/TestSupport.h"
#include "tests/support/TimeLimits.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>

namespace orvia {
namespace {

// Holds the exit code and the decoded standard output and standard error of one run of the tool.
struct ToolResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to 30 seconds for the run. A run that does not finish adds a test failure but still
// returns what QProcess holds.
ToolResult runTool(const QStringList& args) {
    QProcess tool;
    tool.start(ORVIA_REG_TOOL, args);
    EXPECT_TRUE(tool.waitForFinished(30000));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

// This is the full spelling of the key, while tests below also use the short root HKCU and other
// cases of the same path.
const QString kOrvia = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Dovrel\\Orvia");

// Each test starts without the key, also when the tests share one process.
class RegTool : public ::testing::Test {
protected:
    // The exit code is not checked, because the key is usually absent already.
    void SetUp() override { runTool({"delete", kOrvia}); }
};

TEST_F(RegTool, SetThenQueryMatchesNamesWithoutRegardToCase) {
    ASSERT_EQ(runTool({"set", kOrvia, "SlideshowDelay", "5"}).exitCode, 0);
    // --dword stores an integer, and 0x10 is given in hex; the query below lists it as REG_DWORD
    // 0x10.
    ASSERT_EQ(runTool({"set", "--dword", "HKCU\\Software\\Dovrel\\Orvia", "Counter", "0x10"}).exitCode, 0);

    // The root, path and value name are given in different case and still find the value. The
    // output prints the key and name as they were first stored, with fields separated by four
    // spaces.
    const ToolResult one = runTool({"query", "hkcu\\software\\DOVREL\\orvia", "slideshowdelay"});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.out, kOrvia + "\n    SlideshowDelay    REG_SZ    5\n");

    const ToolResult all = runTool({"query", kOrvia});
    EXPECT_TRUE(all.out.contains("    Counter    REG_DWORD    0x10\n")) << all.out.toStdString();

    // A missing value exits with 1 and a message on standard error, unlike the exit code 2 given
    // for bad arguments below.
    const ToolResult missing = runTool({"query", kOrvia, "NoSuchValue"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("unable to find"));
}

TEST_F(RegTool, ExportWritesTheRegTextFormAndImportRestoresIt) {
    ASSERT_EQ(runTool({"set", kOrvia, "LastDir", "C:\\Photos \"best\""}).exitCode, 0);
    ASSERT_EQ(runTool({"set", kOrvia + "\\Grid", "Col0", "Filename,120"}).exitCode, 0);
    // The number 10 without a 0x prefix is read as decimal, so export writes dword:0000000a and
    // query shows 0xa.
    ASSERT_EQ(runTool({"set", "--dword", kOrvia, "Flags", "10"}).exitCode, 0);
    const QString file = test::freshFolder("reg") + "/orvia.reg";

    ASSERT_EQ(runTool({"export", file, kOrvia}).exitCode, 0);
    const QByteArray exported = test::readFile(file);
    // Export writes CRLF line ends, doubles backslashes, escapes quotes, ends each key with a
    // blank line and writes the parent key before its subkey.
    EXPECT_EQ(exported,
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Dovrel\\Orvia]\r\n"
              "\"Flags\"=dword:0000000a\r\n"
              "\"LastDir\"=\"C:\\\\Photos \\\"best\\\"\"\r\n\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Dovrel\\Orvia\\Grid]\r\n"
              "\"Col0\"=\"Filename,120\"\r\n\r\n");

    ASSERT_EQ(runTool({"delete", kOrvia}).exitCode, 0);
    // Query exiting with 1 proves the key is gone, so the import below must create it again.
    EXPECT_EQ(runTool({"query", kOrvia}).exitCode, 1);

    ASSERT_EQ(runTool({"import", file}).exitCode, 0);
    EXPECT_TRUE(runTool({"query", kOrvia, "lastdir"}).out.contains("C:\\Photos \"best\""));
    EXPECT_TRUE(runTool({"query", kOrvia + "\\grid", "COL0"}).out.contains("Filename,120"));
    EXPECT_TRUE(runTool({"query", kOrvia, "Flags"}).out.contains("REG_DWORD    0xa"));
}

// A ".reg" text with `values` values under a key `depth` levels below `key`.
QByteArray deepRegText(const QString& key, int depth, int values) {
    // The key line is the key followed by \Level repeated depth times in one bracketed line. Then
    // follow lines v0 to v(values-1), where vi has the text "value i".
    QByteArray text = "Windows Registry Editor Version 5.00\r\n\r\n[" + key.toUtf8() +
                      QByteArray("\\Level").repeated(depth) + "]\r\n";
    for (int i = 0; i < values; ++i) {
        text += "\"v" + QByteArray::number(i) + "\"=\"value " + QByteArray::number(i) + "\"\r\n";
    }
    return text;
}

TEST_F(RegTool, AnImportOfADeepKeyLetsAnotherWriterInAtOnce) {
    const QString file = test::freshFolder("reg") + "/deep.reg";
    // 500 levels and 1000 values make the import take long enough to be caught while it runs.
    test::writeFile(file, deepRegText(kOrvia, 500, 1000));
    // A second store on the tool's default path stands for another program sharing the same file.
    RegistryStore otherProgram(RegistryStore::defaultPath());
    QProcess import;
    import.start(ORVIA_REG_TOOL, {"import", file});
    ASSERT_TRUE(import.waitForStarted());
    // Probes until the import holds the write lock, or is done with it.
    for (;;) {
        // A Batch with a zero timeout tries the write lock once, and failing to begin means the
        // import holds it. The loop also ends once the import has finished, waiting 1 ms per
        // round.
        const bool importHoldsTheLock = !RegistryStore::Batch(otherProgram, std::chrono::milliseconds(0)).began();
        if (importHoldsTheLock || import.state() == QProcess::NotRunning || import.waitForFinished(1)) {
            break;
        }
    }

    QElapsedTimer waited;
    waited.start();
    // section('\\', 1) drops the root name and leaves the path below HKEY_CURRENT_USER. The write
    // must get through within two seconds, scaled for slow machines, while the import may still be
    // running.
    EXPECT_TRUE(otherProgram.writeString(RegistryRoot::CurrentUser, kOrvia.section('\\', 1), "Other", "1"));
    EXPECT_LT(waited.elapsed(), 2000 * test::kTimeLimitScale) << "another writer waited for the import";
    ASSERT_TRUE(import.state() == QProcess::NotRunning || import.waitForFinished(30000));
    EXPECT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
    const QString deepKey = kOrvia + QString("\\Level").repeated(500);
    // v999 is the last value of the deepest key, so finding it shows that the whole import went
    // through.
    EXPECT_TRUE(runTool({"query", deepKey, "v999"}).out.contains("value 999"));
}

TEST_F(RegTool, DeleteRemovesOneValue) {
    runTool({"set", kOrvia, "A", "1"});
    runTool({"set", kOrvia, "B", "2"});
    // The value name matches without regard to case. Deleting the same value again exits with 1,
    // since nothing is left.
    EXPECT_EQ(runTool({"delete", kOrvia, "a"}).exitCode, 0);
    EXPECT_EQ(runTool({"query", kOrvia, "A"}).exitCode, 1);
    EXPECT_EQ(runTool({"query", kOrvia, "B"}).exitCode, 0);
    EXPECT_EQ(runTool({"delete", kOrvia, "A"}).exitCode, 1);
}

TEST_F(RegTool, BadInputIsRefusedWithAMessage) {
    // Exit code 2 marks unusable arguments: none at all, an unknown root, or a --dword value that
    // is not a number. A file without the header gives 1 instead.
    EXPECT_EQ(runTool({}).exitCode, 2);
    EXPECT_EQ(runTool({"query", "HKEY_NOWHERE\\x"}).exitCode, 2);
    EXPECT_EQ(runTool({"set", "--dword", kOrvia, "N", "many"}).exitCode, 2);
    const QString file = test::freshFolder("reg") + "/bad.reg";
    test::writeFile(file, "just some text\n");
    const ToolResult result = runTool({"import", file});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("not a registry file"));

    test::writeFile(file, deepRegText(kOrvia, 600, 1));
    const ToolResult tooDeep = runTool({"import", file});
    EXPECT_EQ(tooDeep.exitCode, 1);
    EXPECT_TRUE(tooDeep.err.contains("line 3: cannot create")) << tooDeep.err.toStdString();
    EXPECT_EQ(runTool({"query", kOrvia + "\\Level"}).exitCode, 1) << "no level of a refused key is made";
}

// Two tools writing at the same moment, round after round (the first round also makes
// the store): each waits for the other, none fails and no value is lost.
TEST_F(RegTool, TwoToolsWritingAtOnceInALoopLoseNothing) {
    // Removing the store file means the two tools of the first round race to create it.
    QFile::remove(RegistryStore::defaultPath());
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        QProcess first;
        QProcess second;
        first.start(ORVIA_REG_TOOL, {"set", kOrvia, QStringLiteral("First%1").arg(round), QString::number(round)});
        second.start(ORVIA_REG_TOOL, {"set", kOrvia, QStringLiteral("Second%1").arg(round), QString::number(round)});
        // Both tools must succeed and report nothing about a lock, so each waited for the other
        // instead of giving up.
        for (QProcess* tool : {&first, &second}) {
            ASSERT_TRUE(tool->waitForFinished(30000));
            const QString errors = QString::fromUtf8(tool->readAllStandardError());
            ASSERT_EQ(tool->exitCode(), 0) << "round " << round << ": " << errors.toStdString();
            EXPECT_FALSE(errors.contains("locked")) << errors.toStdString();
        }
    }
    RegistryStore store(RegistryStore::defaultPath());
    const QString key = QStringLiteral("SOFTWARE\\Dovrel\\Orvia");
    // Exactly 200 names means no write was lost and none was made twice.
    EXPECT_EQ(store.valueNames(RegistryRoot::CurrentUser, key).size(), 2 * kRounds);
    for (int round = 0; round < kRounds; ++round) {
        for (const char* prefix : {"First", "Second"}) {
            const auto value = store.readValue(RegistryRoot::CurrentUser, key, prefix + QString::number(round));
            ASSERT_TRUE(value) << prefix << round;
            EXPECT_EQ(value->text, QString::number(round));
        }
    }
}

// A query lists a key's values, then reads each; another program deleting them in
// between leaves fewer values printed, never a value read after its deletion. The
// deletions go from the last value to the first, so they meet the query's reading.
TEST_F(RegTool, AQueryWhileAnotherProgramDeletesTheValuesPrintsOnlyValuesItRead) {
    constexpr int kValues = 400;
    constexpr int kRounds = 12;
    const QString key = QStringLiteral("SOFTWARE\\Dovrel\\Orvia");
    RegistryStore store(RegistryStore::defaultPath());
    for (int round = 0; round < kRounds; ++round) {
        {
            // All 400 values go in as one transaction, so the query never starts on a half-written
            // key.
            RegistryStore::Batch batch(store);
            for (int index = 0; index < kValues; ++index) {
                store.writeString(RegistryRoot::CurrentUser, key, QStringLiteral("Value%1").arg(index),
                                  QStringLiteral("text %1").arg(index));
            }
            ASSERT_TRUE(batch.commit());
        }
        QProcess query;
        // The query starts while this process deletes the values one at a time.
        query.start(ORVIA_REG_TOOL, {"query", kOrvia});
        ASSERT_TRUE(query.waitForStarted());
        QStringList names = store.valueNames(RegistryRoot::CurrentUser, key);
        // The names are reversed so that deleting starts at the end of the list and meets the
        // query's reading somewhere in the middle.
        std::reverse(names.begin(), names.end());
        for (const QString& name : names) {
            store.deleteValue(RegistryRoot::CurrentUser, key, name);
        }
        ASSERT_TRUE(query.waitForFinished(30000));
        // This catches a crashed query as well as a non-zero exit code.
        ASSERT_EQ(query.exitStatus(), QProcess::NormalExit) << "round " << round;
        EXPECT_EQ(query.exitCode(), 0) << query.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(query.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // mid(1) skips the key line. Every other line must be ValueN with the text N, and any
        // other form fails the round.
        for (const QString& line : lines.mid(1)) {
            const QRegularExpressionMatch value =
                QRegularExpression(R"(^    Value(\d+)    REG_SZ    text (\d+)$)").match(line);
            ASSERT_TRUE(value.hasMatch() && value.captured(1) == value.captured(2))
                << "round " << round << ": " << line.toStdString();
        }
    }
}

}  // namespace
}  // namespace orvia
