// Writes the program folder's "Background.mp3": a few seconds of soft chords, synthesised
// here and encoded by GStreamer's LAME encoder, so that no recording lives in the repository.
// Usage: orvia_background_track <output.mp3>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 44100;
constexpr double kChordSeconds = 2.0;
constexpr double kLoudness = 0.18;  // of full scale, per voice after the envelope

// C major, A minor, F major, G major: three voices each, in hertz.
constexpr std::array<std::array<double, 3>, 4> kChords{{
    {261.63, 329.63, 392.00},
    {220.00, 261.63, 329.63},
    {174.61, 220.00, 261.63},
    {196.00, 246.94, 293.66},
}};

template <typename T>
void AppendLittleEndian(QByteArray& bytes, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes.append(char((quint64(value) >> (8 * i)) & 0xff));
    }
}

// A quick rise and a long fall, so that the chords do not click where they meet.
double Envelope(double secondsIntoChord) {
    constexpr double kAttack = 0.05;
    const double rise = std::min(1.0, secondsIntoChord / kAttack);
    return rise * std::exp(-1.2 * secondsIntoChord);
}

QByteArray ChordSamples() {
    QByteArray samples;
    const int perChord = int(kRate * kChordSeconds);
    for (const auto& chord : kChords) {
        for (int n = 0; n < perChord; ++n) {
            const double t = double(n) / kRate;
            double value = 0;
            for (const double frequency : chord) {
                value += std::sin(2 * std::numbers::pi * frequency * t);
            }
            const auto sample = qint16(std::lround(value * kLoudness * Envelope(t) * 32767));
            AppendLittleEndian(samples, sample);
        }
    }
    return samples;
}

QByteArray Wav(const QByteArray& samples) {
    QByteArray wav;
    wav += "RIFF";
    AppendLittleEndian<quint32>(wav, quint32(36 + samples.size()));
    wav += "WAVEfmt ";
    AppendLittleEndian<quint32>(wav, 16);
    AppendLittleEndian<quint16>(wav, 1);          // PCM
    AppendLittleEndian<quint16>(wav, 1);          // mono
    AppendLittleEndian<quint32>(wav, kRate);      // samples per second
    AppendLittleEndian<quint32>(wav, kRate * 2);  // bytes per second
    AppendLittleEndian<quint16>(wav, 2);          // bytes per sample
    AppendLittleEndian<quint16>(wav, 16);         // bits per sample
    wav += "data";
    AppendLittleEndian<quint32>(wav, quint32(samples.size()));
    return wav + samples;
}

bool Encode(const QString& wavFile, const QString& mp3File) {
    QProcess gst;
    gst.setProcessChannelMode(QProcess::ForwardedChannels);
    gst.start(
        QStringLiteral("gst-launch-1.0"),
        {QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + wavFile, QStringLiteral("!"),
         QStringLiteral("wavparse"), QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!"),
         QStringLiteral("lamemp3enc"), QStringLiteral("target=quality"), QStringLiteral("quality=4"),
         QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + mp3File});
    return gst.waitForFinished(120000) && gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: orvia_background_track <output.mp3>\n";
        return 2;
    }
    const QString output = QFile::decodeName(argv[1]);
    QTemporaryDir work;
    QFile wav(work.filePath(QStringLiteral("chords.wav")));
    if (!work.isValid() || !wav.open(QIODevice::WriteOnly) || wav.write(Wav(ChordSamples())) < 0) {
        err << "cannot write the chords to a temporary file\n";
        return 1;
    }
    wav.close();
    const QString encoded = work.filePath(QStringLiteral("chords.mp3"));
    if (!Encode(wav.fileName(), encoded)) {
        err << "gst-launch-1.0 could not encode MP3 (lamemp3enc is in gstreamer1.0-plugins-ugly)\n";
        return 1;
    }
    QFile::remove(output);
    if (!QFile::copy(encoded, output)) {
        err << "cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
