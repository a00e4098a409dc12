#pragma once

#include "saver/library/MediaKind.h"

#include <QString>
#include <functional>
#include <optional>

namespace orvia {

class MciExtensions;

// Decides whether the program can show the files of a format list entry.
class FormatSupportRule {
public:
    // `webViewAvailable` tells whether the embedded web view can be created; it is
    // asked at most once, and only when an entry leaves the decision to it.
    FormatSupportRule(MciExtensions& mci, std::function<bool()> webViewAvailable);

    // Images and text are always supported; other kinds when `flag` is "TRUE" (any
    // case). Otherwise sound and video when the system plays `mask`, and common
    // Windows files flagged "TEST" when the web view can be created.
    bool isSupported(TMediaKind kind, const QString& mask, const QString& flag);

private:
    bool webViewAvailable();

    MciExtensions& mci_;
    std::function<bool()> webViewProbe_;
    std::optional<bool> webViewAvailable_;
};

}  // namespace orvia
