#pragma once

#include <QString>

namespace orvia {

// The settings that decide which files take part and as what: the five extension
// lists ("*.jpg;*.gif;") and the five kind switches. Part of the settings record.
struct FormatSettings {
    // The defaults of the settings table.
    FormatSettings();

    QString ImageFormat;
    QString TextFormat;
    QString SoundFormat;
    QString VideoFormat;
    QString OfficeFormat;
    bool ImageOn;
    bool VideoOn;
    bool SoundOn;
    bool TextOn;
    bool OfficeOn;
};

}  // namespace orvia
