#pragma once

#include "saver/library/TFileFormat.h"

#include <QList>
#include <QString>
#include <functional>

namespace orvia {

struct FormatSettings;
class MciExtensions;

// Builds the five kind lists of the settings from formats.sdl: at a first start, when
// the stored lists are empty, and on "Expand Format Support".
class FormatListBuilder {
public:
    // formats.sdl is read from `programFolder` (with a trailing "/"); only an
    // `interactive` program is told about a missing or damaged file.
    // `webViewAvailable` tells whether the embedded web view can be created.
    // The settings and the MCI extensions must outlive this object.
    FormatListBuilder(FormatSettings& settings, MciExtensions& mci, QString programFolder, bool interactive,
                      std::function<bool()> webViewAvailable);

    // Replaces the image, sound, video, common Windows and text lists with the
    // supported entries of formats.sdl, each "mask;" in file order. With `poll` the
    // user is first offered to register the entries the system does not play yet;
    // what gets registered counts from the next rebuild of a later run.
    void SetDefaultFormats(bool poll);

private:
    void pollForMissingExtensions(const QList<TFileFormat>& entries);

    FormatSettings& settings_;
    MciExtensions& mci_;
    QString programFolder_;
    bool interactive_;
    std::function<bool()> webViewAvailable_;
};

}  // namespace orvia
