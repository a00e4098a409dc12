#pragma once

#include <QString>

namespace orvia {

// The settings that decide which files take part and as what: the five extension
// lists ("*.jpg;*.gif;") and the five kind switches. Part of the settings record.
struct FormatSettings {
    QString ImageFormat;
    QString TextFormat;
    QString SoundFormat;
    QString VideoFormat;
    QString OfficeFormat;
    bool ImageOn = true;
    bool VideoOn = true;
    bool SoundOn = false;
    bool TextOn = false;
    bool OfficeOn = false;
};

}  // namespace orvia
