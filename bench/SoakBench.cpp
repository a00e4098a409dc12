// Plain measuring program: a long screen-saver run of the real program over 500 photos
// with the bad-file corpus mixed in, the shortest delay and transitions on, reporting
// its resident memory every minute and how it moves once every file was seen.
//
//   soak_bench [--minutes N]    N minutes of run (30 when not given)
//
// It runs on the X display of DISPLAY, or under its own xvfb-run when there is none.
// Everything happens in a private home folder, so the user's settings stay untouched.
#include "bench/PrivateHome.h"
#include "common/RegistryRoutines.h"
#include "saver/settings/SettingsTable.h"
#include "tools/bad_corpus/BadCorpusWriter.h"
#include "tools/bad_corpus/RunLoadLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using namespace orvia;

constexpr int kPhotos = 500;
constexpr qint64 kSampleEveryMs = 60000;
// A run that loads nothing for this long hangs: the longest interval is a transition.
constexpr int kSilenceMs = 60000;

struct Sample {
    double minutes = 0;
    double megabytes = 0;
};

// Starts this program again under xvfb-run with the same arguments; its exit code.
int RunUnderXvfb() {
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty()) {
        std::fprintf(stderr, "soak_bench: no DISPLAY and no xvfb-run\n");
        return 1;
    }
    QProcess bench;
    bench.setProcessChannelMode(QProcess::ForwardedChannels);
    bench.start(xvfbRun,
                QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24")} +
                    QCoreApplication::arguments());
    bench.waitForFinished(-1);
    return bench.exitStatus() == QProcess::NormalExit ? bench.exitCode() : 1;
}

QString WritePhotos(const QString& home) {
    const QString folder = QDir(home).filePath(QStringLiteral("photos"));
    QDir().mkpath(folder);
    for (int i = 0; i < kPhotos; ++i) {
        BadCorpusWriter::goodPhoto(i, {1920, 1280})
            .save(QDir(folder).filePath(QStringLiteral("photo-%1.jpg").arg(i, 3, 10, QLatin1Char('0'))), "JPG", 85);
    }
    BadCorpusWriter corpus(QDir(folder).filePath(QStringLiteral("bad")));
    corpus.write();
    return folder;
}

void WriteSettings(const QString& folder) {
    const QList<std::pair<const char*, QString>> settings{
        {"OrviaDirectory", QStringLiteral(ORVIA_PROGRAM_DIR "/")},
        {"Mode", QStringLiteral("3")},
        {"LastDir", folder},
        {"SubFolders", QStringLiteral("-1")},
        {"SlideshowDelay", QStringLiteral("0")},
        {"SlideshowDirection", QStringLiteral("0")},  // in order, so a pass ends where it began
        {"SlideshowMode", QStringLiteral("1000")},
        {"TransEnabled", QStringLiteral("-1")},
        {"ImageOn", QStringLiteral("-1")},
        {"VideoOn", QStringLiteral("-1")},
        {"SoundOn", QStringLiteral("-1")},
        {"TextOn", QStringLiteral("-1")},
        {"OfficeOn", QStringLiteral("-1")},
    };
    for (const auto& [name, value] : settings) {
        WriteRegString(kSettingsKey, name, value);
    }
}

// Least-squares slope of the samples in MB per hour.
double SlopePerHour(const std::vector<Sample>& samples) {
    const double n = double(samples.size());
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (const Sample& sample : samples) {
        sumX += sample.minutes;
        sumY += sample.megabytes;
        sumXX += sample.minutes * sample.minutes;
        sumXY += sample.minutes * sample.megabytes;
    }
    const double spread = n * sumXX - sumX * sumX;
    return spread > 0 ? (n * sumXY - sumX * sumY) / spread * 60 : 0;
}

double Megabytes(qint64 pid) {
    return double(ResidentKilobytes(pid)) / 1024;
}

class Soak {
public:
    explicit Soak(int minutes) : length_(qint64(minutes) * 60000) {}

    // Runs the program for the whole length; false when it ended or hung on the way.
    bool run() {
        RunLoadLog::prepare(program_);
        program_.start(QStringLiteral(ORVIA_PROGRAM_DIR "/Orvia.scr"), {QStringLiteral("/s")});
        if (!program_.waitForStarted()) {
            std::fprintf(stderr, "soak_bench: cannot start the program\n");
            return false;
        }
        clock_.start();
        RunLoadLog log(program_);
        qint64 nextSample = kSampleEveryMs;
        qint64 lastEvent = 0;
        while (clock_.elapsed() < length_) {
            const qint64 wait = std::min(nextSample, length_) - clock_.elapsed();
            if (const std::optional<LoadEvent> event = log.next(int(std::max<qint64>(1, wait)))) {
                lastEvent = clock_.elapsed();
                take(*event);
            } else if (program_.state() != QProcess::Running) {
                std::printf("the run ended after %.1f minutes while loading %s\n", minutes(), qPrintable(lastFile_));
                return false;
            } else if (clock_.elapsed() - lastEvent > kSilenceMs) {
                std::printf("the run hangs on %s\n", qPrintable(lastFile_));
                return false;
            }
            if (clock_.elapsed() >= nextSample && nextSample < length_) {
                sample();
                nextSample += kSampleEveryMs;
            }
        }
        sample();
        program_.kill();
        program_.waitForFinished();
        report(samples_.back());
        return true;
    }

private:
    double minutes() const { return double(clock_.elapsed()) / 60000; }

    void sample() {
        samples_.push_back({minutes(), Megabytes(program_.processId())});
        std::printf("minute %4.1f: %7.1f MB resident, %6d files loaded, pass %zu\n", samples_.back().minutes,
                    samples_.back().megabytes, loads_, passEnds_.size() + 1);
        std::fflush(stdout);
    }

    void take(const LoadEvent& event) {
        if (event.kind != LoadEvent::Kind::Loading) {
            return;
        }
        ++loads_;
        lastFile_ = event.file;
        if (firstFile_.isEmpty()) {
            firstFile_ = event.file;
        } else if (event.file == firstFile_) {
            passEnds_.push_back({minutes(), Megabytes(program_.processId())});
            std::printf("end of pass %zu after %.1f minutes: %.1f MB resident\n", passEnds_.size(),
                        passEnds_.back().minutes, passEnds_.back().megabytes);
        }
    }

    void report(const Sample& end) const {
        std::printf("%d files loaded in %.1f minutes over %zu whole passes\n", loads_, end.minutes, passEnds_.size());
        if (passEnds_.empty()) {
            std::printf(
                "resident memory: %.1f MB at the end; slope %.1f MB/hour over the whole run (the first pass "
                "did not end) [goal: flat within 5 %% after the first pass]\n",
                end.megabytes, SlopePerHour(samples_));
            return;
        }
        // Memory rises and falls with what is on screen (a photo, a transition, a small bad
        // file), so a single sample says little: a leak shows as peaks that keep rising. The
        // first minute, while the program starts up, is left out of the first pass's peak.
        const Sample& firstPass = passEnds_.front();
        double firstPeak = 0;
        std::vector<Sample> after{firstPass};
        for (const Sample& sample : samples_) {
            if (sample.minutes > firstPass.minutes) {
                after.push_back(sample);
            } else if (sample.minutes > 1.5) {
                firstPeak = std::max(firstPeak, sample.megabytes);
            }
        }
        double laterPeak = 0;
        for (const Sample& sample : after) {
            laterPeak = std::max(laterPeak, sample.megabytes);
        }
        std::printf(
            "resident memory: highest %.1f MB in the first pass, highest %.1f MB after it: %+.1f %%; "
            "%.1f MB at the end of the first pass, %.1f MB at the end [goal: flat within 5 %% after the "
            "first pass]\n",
            firstPeak, laterPeak, (laterPeak / firstPeak - 1) * 100, firstPass.megabytes, end.megabytes);
        if (passEnds_.size() > 1) {
            std::printf("resident memory at the end of each pass, where the run is at the same file:");
            for (const Sample& passEnd : passEnds_) {
                std::printf(" %.1f", passEnd.megabytes);
            }
            std::printf(" MB\n");
        }
        std::printf("slope after the first pass: %+.1f MB/hour over %.1f minutes\n", SlopePerHour(after),
                    end.minutes - firstPass.minutes);
    }

    const qint64 length_;
    QProcess program_;
    QElapsedTimer clock_;
    std::vector<Sample> samples_;
    std::vector<Sample> passEnds_;
    QString firstFile_;
    QString lastFile_;
    int loads_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    int minutes = 30;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--minutes")); at >= 0) {
        bool ok = false;
        minutes = arguments.value(at + 1).toInt(&ok);
        if (!ok || minutes < 1) {
            std::fprintf(stderr, "usage: soak_bench [--minutes N]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return RunUnderXvfb();
    }
    QTemporaryDir home;
    bench::UsePrivateHome(home);
    std::printf("drawing %d photos and the bad-file corpus...\n", kPhotos);
    std::fflush(stdout);
    const QString folder = WritePhotos(home.path());
    WriteSettings(folder);
    Soak soak(minutes);
    const bool held = soak.run();
    BadCorpusWriter::makeRemovable(QDir(folder).filePath(QStringLiteral("bad")));
    return held ? 0 : 1;
}
