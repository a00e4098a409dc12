#pragma once

#include "saver/library/MediaKind.h"

#include <QString>

namespace orvia {

// One entry of the format list file while the kind lists are built.
struct TFileFormat {
    QString Description;
    QString Mask;  // lower case, such as "*.mpg"
    TMediaKind Kind = mkUnknown;
    bool Supported = false;
};

}  // namespace orvia
