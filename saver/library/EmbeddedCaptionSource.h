#pragma once

#include <QString>

namespace orvia {

// The caption a picture carries inside itself (the IPTC caption of JPEG and TIFF
// files), used when a file has no description of its own. The imaging services
// provide it; the descriptions store only asks.
class EmbeddedCaptionSource {
public:
    virtual ~EmbeddedCaptionSource() = default;

    // The caption of `fullName` with NUL characters removed and carriage returns
    // turned into spaces; empty for files that have none or cannot be read.
    virtual QString iptcCaption(const QString& fullName) = 0;
};

}  // namespace orvia
