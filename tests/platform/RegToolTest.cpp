// The orvia-reg tool, run for real against this test's private settings store.
#include "platform/RegistryStore.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

namespace orvia {
namespace {

struct ToolResult {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolResult runTool(const QStringList& args) {
    QProcess tool;
    tool.start(ORVIA_REG_TOOL, args);
    EXPECT_TRUE(tool.waitForFinished(30000));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

const QString kOrvia = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Dovrel\\Orvia");

// Each test starts without the key, also when the tests share one process.
class RegTool : public ::testing::Test {
protected:
    void SetUp() override { runTool({"delete", kOrvia}); }
};

TEST_F(RegTool, SetThenQueryMatchesNamesWithoutRegardToCase) {
    ASSERT_EQ(runTool({"set", kOrvia, "SlideshowDelay", "5"}).exitCode, 0);
    ASSERT_EQ(runTool({"set", "--dword", "HKCU\\Software\\Dovrel\\Orvia", "Counter", "0x10"}).exitCode, 0);

    const ToolResult one = runTool({"query", "hkcu\\software\\DOVREL\\orvia", "slideshowdelay"});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.out, kOrvia + "\n    SlideshowDelay    REG_SZ    5\n");

    const ToolResult all = runTool({"query", kOrvia});
    EXPECT_TRUE(all.out.contains("    Counter    REG_DWORD    0x10\n")) << all.out.toStdString();

    const ToolResult missing = runTool({"query", kOrvia, "NoSuchValue"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("unable to find"));
}

TEST_F(RegTool, ExportWritesTheRegTextFormAndImportRestoresIt) {
    ASSERT_EQ(runTool({"set", kOrvia, "LastDir", "C:\\Photos \"best\""}).exitCode, 0);
    ASSERT_EQ(runTool({"set", kOrvia + "\\Grid", "Col0", "Filename,120"}).exitCode, 0);
    ASSERT_EQ(runTool({"set", "--dword", kOrvia, "Flags", "10"}).exitCode, 0);
    const QString file = test::freshFolder("reg") + "/orvia.reg";

    ASSERT_EQ(runTool({"export", file, kOrvia}).exitCode, 0);
    const QByteArray exported = test::readFile(file);
    EXPECT_EQ(exported,
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Dovrel\\Orvia]\r\n"
              "\"Flags\"=dword:0000000a\r\n"
              "\"LastDir\"=\"C:\\\\Photos \\\"best\\\"\"\r\n\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Dovrel\\Orvia\\Grid]\r\n"
              "\"Col0\"=\"Filename,120\"\r\n\r\n");

    ASSERT_EQ(runTool({"delete", kOrvia}).exitCode, 0);
    EXPECT_EQ(runTool({"query", kOrvia}).exitCode, 1);

    ASSERT_EQ(runTool({"import", file}).exitCode, 0);
    EXPECT_TRUE(runTool({"query", kOrvia, "lastdir"}).out.contains("C:\\Photos \"best\""));
    EXPECT_TRUE(runTool({"query", kOrvia + "\\grid", "COL0"}).out.contains("Filename,120"));
    EXPECT_TRUE(runTool({"query", kOrvia, "Flags"}).out.contains("REG_DWORD    0xa"));
}

TEST_F(RegTool, DeleteRemovesOneValue) {
    runTool({"set", kOrvia, "A", "1"});
    runTool({"set", kOrvia, "B", "2"});
    EXPECT_EQ(runTool({"delete", kOrvia, "a"}).exitCode, 0);
    EXPECT_EQ(runTool({"query", kOrvia, "A"}).exitCode, 1);
    EXPECT_EQ(runTool({"query", kOrvia, "B"}).exitCode, 0);
    EXPECT_EQ(runTool({"delete", kOrvia, "A"}).exitCode, 1);
}

TEST_F(RegTool, BadInputIsRefusedWithAMessage) {
    EXPECT_EQ(runTool({}).exitCode, 2);
    EXPECT_EQ(runTool({"query", "HKEY_NOWHERE\\x"}).exitCode, 2);
    EXPECT_EQ(runTool({"set", "--dword", kOrvia, "N", "many"}).exitCode, 2);
    const QString file = test::freshFolder("reg") + "/bad.reg";
    test::writeFile(file, "just some text\n");
    const ToolResult result = runTool({"import", file});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("not a registry file"));
}

// Two tools writing at the same moment, round after round (the first round also makes
// the store): each waits for the other, none fails and no value is lost.
TEST_F(RegTool, TwoToolsWritingAtOnceInALoopLoseNothing) {
    QFile::remove(RegistryStore::defaultPath());
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        QProcess first;
        QProcess second;
        first.start(ORVIA_REG_TOOL, {"set", kOrvia, QStringLiteral("First%1").arg(round), QString::number(round)});
        second.start(ORVIA_REG_TOOL, {"set", kOrvia, QStringLiteral("Second%1").arg(round), QString::number(round)});
        for (QProcess* tool : {&first, &second}) {
            ASSERT_TRUE(tool->waitForFinished(30000));
            const QString errors = QString::fromUtf8(tool->readAllStandardError());
            ASSERT_EQ(tool->exitCode(), 0) << "round " << round << ": " << errors.toStdString();
            EXPECT_FALSE(errors.contains("locked")) << errors.toStdString();
        }
    }
    RegistryStore store(RegistryStore::defaultPath());
    const QString key = QStringLiteral("SOFTWARE\\Dovrel\\Orvia");
    EXPECT_EQ(store.valueNames(RegistryRoot::CurrentUser, key).size(), 2 * kRounds);
    for (int round = 0; round < kRounds; ++round) {
        for (const char* prefix : {"First", "Second"}) {
            const auto value = store.readValue(RegistryRoot::CurrentUser, key, prefix + QString::number(round));
            ASSERT_TRUE(value) << prefix << round;
            EXPECT_EQ(value->text, QString::number(round));
        }
    }
}

}  // namespace
}  // namespace orvia
