#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QProcess>
#include <memory>

namespace orvia {
namespace {

const QString kProgram = QStringLiteral(ORVIA_PROGRAM_DIR "/Orvia.scr");
constexpr int kWaitMilliseconds = 30000;

// Orvia.scr in the test's own home, headless, telling on stderr when it has started.
std::unique_ptr<QProcess> startProgram(const QStringList& arguments,
                                       QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
    auto program = std::make_unique<QProcess>();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_LOGGING_RULES", "orvia.startup.process.debug=true");
    program->setProcessEnvironment(environment);
    program->setReadChannel(QProcess::StandardError);
    program->start(kProgram, arguments);
    EXPECT_TRUE(program->waitForStarted(kWaitMilliseconds)) << program->errorString().toStdString();
    return program;
}

// Waits for the program to report that it runs, holding the single-run lock.
bool waitUntilRunning(QProcess& program, int runMode) {
    const QByteArray marker = "instance started in run mode " + QByteArray::number(runMode);
    const QDeadlineTimer deadline(kWaitMilliseconds);
    QByteArray errors;
    while (!errors.contains(marker) && program.state() == QProcess::Running && !deadline.hasExpired()) {
        program.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        errors += program.readAllStandardError();
    }
    return errors.contains(marker);
}

void expectSilentEnd(QProcess& program) {
    ASSERT_TRUE(program.waitForFinished(kWaitMilliseconds));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput(), "");
    EXPECT_EQ(program.readAllStandardError(), "");
}

// SIGKILL: the program gets no chance to clean up.
void stop(QProcess& program) {
    program.kill();
    program.waitForFinished(kWaitMilliseconds);
}

TEST(ProcessEntry, ChangingThePasswordEndsAtOnceWithoutStarting) {
    for (const QStringList& arguments : {QStringList{"/a", "123"}, QStringList{"APPLE"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto program = startProgram(arguments);
        expectSilentEnd(*program);
    }
}

TEST(ProcessEntry, RunsOnceAtATimeAndAgainAfterTheFirstIsKilled) {
    const auto first = startProgram({"/s"});
    ASSERT_TRUE(waitUntilRunning(*first, 3));

    for (const QStringList& arguments : {QStringList{"/c"}, QStringList{"/p", "1234"}, QStringList{"/s"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto second = startProgram(arguments);
        expectSilentEnd(*second);
    }

    stop(*first);
    const auto next = startProgram({"/c"});
    EXPECT_TRUE(waitUntilRunning(*next, 2));
    stop(*next);
}

// The environment of a user whose usual temporary folder someone else took.
QProcessEnvironment withUsualTempFolderTaken() {
    const QString temp = test::freshFolder("tmp");
    test::writeFile(temp + QStringLiteral("/orvia-%1").arg(::getuid()), "planted");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_RUNTIME_DIR");
    environment.insert("TMPDIR", temp);
    return environment;
}

TEST(ProcessEntry, RunsOnceAtATimeWhenItsUsualTemporaryFolderIsTaken) {
    const QProcessEnvironment environment = withUsualTempFolderTaken();
    const auto first = startProgram({"/s"}, environment);
    ASSERT_TRUE(waitUntilRunning(*first, 3));

    const auto second = startProgram({"/s"}, environment);
    expectSilentEnd(*second);
    stop(*first);
}

TEST(ProcessEntry, RefusesToRunWithoutAPrivateFolderForItsLock) {
    QProcessEnvironment environment = withUsualTempFolderTaken();
    const QString notAFolder = test::freshFolder("cache") + "/file";
    test::writeFile(notAFolder, "");
    environment.insert("XDG_CACHE_HOME", notAFolder + "/cache");

    const auto program = startProgram({"/s"}, environment);
    ASSERT_TRUE(program->waitForFinished(kWaitMilliseconds));
    EXPECT_EQ(program->exitCode(), 1);
    EXPECT_TRUE(program->readAllStandardError().contains("no private temporary folder"));
}

}  // namespace
}  // namespace orvia
