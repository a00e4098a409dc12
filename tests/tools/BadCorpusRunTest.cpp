#include "common/RegistryRoutines.h"
#include "saver/settings/SettingsTable.h"
#include "tests/support/TestSupport.h"
#include "tools/bad_corpus/BadCorpusWriter.h"
#include "tools/bad_corpus/RunLoadLog.h"

#include <gtest/gtest.h>
#include <QProcess>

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
        return QStringLiteral("the run ended (%1 %2) after %3")
            .arg(program_.exitStatus() == QProcess::CrashExit ? "crashed, signal or code" : "exit code")
            .arg(program_.exitCode())
            .arg(file);
    }

    const QString corpus_ = test::freshFolder("bad") + "/corpus";
    QProcess program_;
};

// The interval after any file is 100 ms here: the shortest delay, or a failed file.
// Under a loaded machine a few take longer, so each may take a second and the median
// must stay near the interval; a file that stopped the run would take for ever.
TEST_F(BadCorpusRunOnX11, GetsPastEveryFileWithoutEndingHangingOrGrowing) {
    constexpr int kPasses = 3;
    constexpr int kFirstFileMs = 30000;
    constexpr int kLongestLoadMs = 10000;
    constexpr double kInterval = 0.100;
    constexpr double kLongestGap = 1.0;
    constexpr double kMedianGapAllowance = 0.100;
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
        }
        if (gap > kLongestGap) {
            slowToGiveWay.append(QStringLiteral("%1 (%2 s)").arg(loadEnd->file).arg(gap));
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
