#pragma once

#include <QString>

class QTextEdit;

namespace orvia {

// Shows what a font file looks like: its face name, then a sample text in that face.
// A font the system does not have is registered with the application for as long as
// the sample is shown: text set in a face that is no longer registered falls back to
// another face the next time it is laid out.
class FontSample {
public:
    // The name of the sample text in the program folder (rich text).
    static inline const QString kSampleFileName = QStringLiteral("ttfres.sdl");

    FontSample() = default;
    ~FontSample();
    FontSample(const FontSample&) = delete;
    FontSample& operator=(const FontSample&) = delete;

    // Sets the panel's font to the face of `fontFile`, keeping its size, and writes the
    // sample. The face name, empty when the file holds no usable font (the panel is
    // then left as it was).
    QString DisplayFontFile(const QString& fontFile, QTextEdit& panel, const QString& programFolder);

    // Unregisters the font of the last sample, if it had to be registered. The panel
    // should be cleared first.
    void Release();

    // Clears the panel and fills it with the program folder's sample text headed by
    // the face name, or with the alphabet and digits when that file cannot be read.
    static void WriteSample(QTextEdit& panel, const QString& faceName, const QString& programFolder);

private:
    int registeredFontId_ = -1;
};

}  // namespace orvia
