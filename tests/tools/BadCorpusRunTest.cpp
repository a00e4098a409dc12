#include "common/RegistryRoutines.h"
#include "saver/settings/SettingsTable.h"
#include "tests/support/TestSupport.h"
#include "tools/bad_corpus/BadCorpusWriter.h"
#include "tools/bad_corpus/RunLoadLog.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>
#include <algorithm>
#include <optional>

namespace orvia {
namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A screen-saver run of the real program, on the X display the tests run on, over the
// bad-file corpus with the shortest delay and every kind of file on.
class BadCorpusRunOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            GTEST_SKIP() << "needs an X display";
        }
        if (runsAgainAsNormalUser()) {
            return;
        }
        BadCorpusWriter writer(corpus_);
        ASSERT_NO_THROW(writer.write());
        for (const QString& note : writer.notes()) {
            std::printf("corpus: %s\n", qPrintable(note));
        }
        if (::geteuid() == 0) {
            std::printf("corpus: root reads the files and folders without permissions; the run sees them as good\n");
        }
        const QList<std::pair<const char*, QString>> settings{
            {"OrviaDirectory", ORVIA_PROGRAM_DIR "/"},
            {"Mode", "3"},  // the folder, not a favorites list
            {"LastDir", corpus_},
            {"SubFolders", "-1"},
            {"SlideshowDelay", "0"},
            {"SlideshowDirection", "0"},  // in order, so a pass ends where it began
            {"SlideshowMode", "1000"},
            {"TransEnabled", "0"},
            {"ImageOn", "-1"},
            {"VideoOn", "-1"},
            {"SoundOn", "-1"},
            {"TextOn", "-1"},
            {"OfficeOn", "-1"},
        };
        for (const auto& [name, value] : settings) {
            WriteRegString(kSettingsKey, name, value);
        }
    }

    // Root reads files and folders without permissions. So as root, where setpriv and
    // xvfb-run are at hand and a normal user may run this program, the test runs again
    // as a normal user (uid 65534) on an X server of its own, which root's cannot be.
    static bool runsAgainAsNormalUser() {
        static const bool possible = [] {
            if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty() ||
                QStandardPaths::findExecutable("xvfb-run").isEmpty()) {
                return false;
            }
            QByteArray output;
            return runAsNormalUser(QStringLiteral("NoTest.None"), output);
        }();
        return possible;
    }

    static bool runAsNormalUser(const QString& filter, QByteArray& output) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("XAUTHORITY");
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start("setpriv",
                    {"--reuid=65534", "--regid=65534", "--clear-groups", "--", "xvfb-run", "-a", "-s",
                     "-screen 0 1280x1024x24", QCoreApplication::applicationFilePath(), "--gtest_filter=" + filter});
        const bool finished = child.waitForFinished(110000);
        output = child.readAll();
        return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }

    static void expectPassesAsNormalUser() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QByteArray output;
        EXPECT_TRUE(runAsNormalUser(QStringLiteral("%1.%2").arg(test->test_suite_name(), test->name()), output))
            << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        std::printf("as uid 65534:\n%s", output.constData());
    }

    void TearDown() override { BadCorpusWriter::makeRemovable(corpus_); }

    void startRun() {
        RunLoadLog::prepare(program_);
        program_.start(ORVIA_PROGRAM_DIR "/Orvia.scr", {"/s"});
        ASSERT_TRUE(program_.waitForStarted());
    }

    // Why the run wrote nothing more while `file` was its last word.
    QString silence(const QString& file) const {
        if (program_.state() == QProcess::Running) {
            return "the run hangs on " + file;
        }
        if (program_.exitStatus() == QProcess::CrashExit) {
            return "the run crashed after " + file;
        }
        return QStringLiteral("the run ended with exit code %1 after %2").arg(program_.exitCode()).arg(file);
    }

    const QString corpus_ = test::freshFolder("bad") + "/corpus";
    QProcess program_;
};

// A file that cannot be shown gives way to the next after 100 ms. On a loaded machine a
// few take longer, so each may take a second and the median must stay near the interval;
// a file that stopped the run would take for ever. A file that is shown may be followed
// later: the first text file starts the web engine, which finishes its start on the
// main thread after the text is shown; only the time each load takes is bounded there.
TEST_F(BadCorpusRunOnX11, GetsPastEveryFileWithoutEndingHangingOrGrowing) {
    constexpr int kPasses = 3;
    constexpr int kFirstFileMs = 30000;
    constexpr int kLongestLoadMs = 10000;
    constexpr double kInterval = 0.100;
    constexpr double kLongestGap = 1.0;
    constexpr double kMedianGapAllowance = 0.100;
    if (runsAgainAsNormalUser()) {
        expectPassesAsNormalUser();
        return;
    }
    ASSERT_NO_FATAL_FAILURE(startRun());
    RunLoadLog log(program_);

    std::optional<LoadEvent> event = log.next(kFirstFileMs);
    ASSERT_TRUE(event && event->kind == LoadEvent::Kind::Loading) << qPrintable(silence("its start"));
    const QString firstFile = event->file;
    LoadEvent loadStart = *event;
    std::optional<LoadEvent> loadEnd;
    std::vector<double> skipGaps;
    QStringList slowToGiveWay;
    double longestLoad = 0;
    QString longestLoadFile;
    int skipped = 0;
    int shown = 0;
    std::vector<long> residentAtPassEnd;
    while (int(residentAtPassEnd.size()) < kPasses) {
        event = log.next(kLongestLoadMs);
        ASSERT_TRUE(event) << qPrintable(silence(loadEnd ? "the end of " + loadEnd->file : loadStart.file));
        if (event->kind != LoadEvent::Kind::Loading) {
            ASSERT_EQ(event->file, loadStart.file) << "one load at a time";
            const double load = event->seconds - loadStart.seconds;
            if (load > longestLoad) {
                longestLoad = load;
                longestLoadFile = event->file;
            }
            (event->kind == LoadEvent::Kind::Skipped ? skipped : shown) += 1;
            loadEnd = event;
            continue;
        }
        ASSERT_TRUE(loadEnd) << "a new load while " << qPrintable(loadStart.file) << " loads";
        const double gap = event->seconds - loadEnd->seconds;
        if (loadEnd->kind == LoadEvent::Kind::Skipped) {
            skipGaps.push_back(gap);
            if (gap > kLongestGap) {
                slowToGiveWay.append(QStringLiteral("%1 (%2 s)").arg(loadEnd->file).arg(gap));
            }
        }
        if (event->file == firstFile) {
            residentAtPassEnd.push_back(ResidentKilobytes(program_.processId()));
        }
        loadStart = *event;
        loadEnd.reset();
    }
    EXPECT_EQ(program_.state(), QProcess::Running) << "the run never ends on its own";
    program_.kill();
    program_.waitForFinished();

    std::printf(
        "%d loads skipped, %d shown over %d passes; after a skipped file the next began in a median %.0f ms "
        "(longest %.0f ms); the longest load took %.0f ms (%s); resident after each pass: %ld, %ld, %ld kB\n",
        skipped, shown, kPasses, Median(skipGaps) * 1000,
        skipGaps.empty() ? 0.0 : *std::max_element(skipGaps.begin(), skipGaps.end()) * 1000, longestLoad * 1000,
        qPrintable(longestLoadFile), residentAtPassEnd[0], residentAtPassEnd[1], residentAtPassEnd[2]);
    EXPECT_GT(shown, 0) << "the good photos among the bad ones are shown";
    EXPECT_GT(skipped, 0);
    EXPECT_LE(Median(skipGaps), kInterval + kMedianGapAllowance);
    EXPECT_TRUE(slowToGiveWay.isEmpty()) << qPrintable(slowToGiveWay.join("\n"));
    EXPECT_LT(longestLoad * 1000, kLongestLoadMs);
    EXPECT_LE(residentAtPassEnd.back(), residentAtPassEnd.front() * 1.10) << "resident memory grows from pass to pass";
}

}  // namespace
}  // namespace orvia
