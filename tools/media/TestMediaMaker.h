#pragma once

// Makes the short media files the multimedia tests play, at test time, so that no binary
// media live in the repository. Header only: the tests include it directly.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace orvia::tools {

class TestMediaMaker {
public:
    // A silent sound of `milliseconds`, written by hand: 8 kHz, mono, 8-bit PCM WAV.
    static bool writeSilentWav(const QString& path, int milliseconds) {
        constexpr quint32 kRate = 8000;
        const quint32 dataSize = static_cast<quint32>(static_cast<qint64>(kRate) * milliseconds / 1000);
        QByteArray wav;
        wav += "RIFF";
        appendLittleEndian<quint32>(wav, 36 + dataSize);
        wav += "WAVEfmt ";
        appendLittleEndian<quint32>(wav, 16);     // size of the format block
        appendLittleEndian<quint16>(wav, 1);      // PCM
        appendLittleEndian<quint16>(wav, 1);      // mono
        appendLittleEndian<quint32>(wav, kRate);  // samples per second
        appendLittleEndian<quint32>(wav, kRate);  // bytes per second
        appendLittleEndian<quint16>(wav, 1);      // bytes per sample
        appendLittleEndian<quint16>(wav, 8);      // bits per sample
        wav += "data";
        appendLittleEndian<quint32>(wav, dataSize);
        wav += QByteArray(static_cast<qsizetype>(dataSize), '\x80');  // 8-bit silence
        return writeBytes(path, wav);
    }

    // A test-pattern video without sound, `size` pixels at 25 frames a second, made by
    // GStreamer as Motion-JPEG in AVI (plugins that come with the base installation).
    static bool writeVideo(const QString& path, const QSize& size, int seconds) {
        constexpr int kFramesPerSecond = 25;
        const QStringList arguments{QStringLiteral("-q"),
                                    QStringLiteral("videotestsrc"),
                                    QStringLiteral("num-buffers=%1").arg(seconds * kFramesPerSecond),
                                    QStringLiteral("!"),
                                    QStringLiteral("video/x-raw,width=%1,height=%2,framerate=%3/1")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(kFramesPerSecond),
                                    QStringLiteral("!"),
                                    QStringLiteral("jpegenc"),
                                    QStringLiteral("!"),
                                    QStringLiteral("avimux"),
                                    QStringLiteral("!"),
                                    QStringLiteral("filesink"),
                                    QStringLiteral("location=") + path};
        return QProcess::execute(QStringLiteral("gst-launch-1.0"), arguments) == 0 && QFile::exists(path);
    }

    // Bytes that no player recognises, under whatever name the caller picks.
    static bool writeUnplayable(const QString& path) {
        QByteArray noise;
        for (int i = 0; i < 4096; ++i)
            noise += static_cast<char>((i * 7919 + 13) % 251);
        return writeBytes(path, noise);
    }

private:
    template <typename T>
    static void appendLittleEndian(QByteArray& bytes, T value) {
        const T stored = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
    }

    static bool writeBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

}  // namespace orvia::tools
