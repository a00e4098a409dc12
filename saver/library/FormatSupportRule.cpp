#include "saver/library/FormatSupportRule.h"

#include "saver/library/MciExtensions.h"

namespace orvia {

FormatSupportRule::FormatSupportRule(MciExtensions& mci, std::function<bool()> webViewAvailable)
    : mci_(mci), webViewProbe_(std::move(webViewAvailable)) {}

bool FormatSupportRule::isSupported(TMediaKind kind, const QString& mask, const QString& flag) {
    if (kind == mkImage || kind == mkText) {
        return true;
    }
    if (flag.compare(u"TRUE", Qt::CaseInsensitive) == 0) {
        return true;
    }
    switch (kind) {
    case mkSound:
    case mkVideo:
        // Whole masks only: "*.mp" is not played because "*.mp3" is.
        return mci_.DetectMCISupportedFIles().contains(mask.toLower() + u';');
    case mkCommonWindows: return flag.compare(u"TEST", Qt::CaseInsensitive) == 0 && webViewAvailable();
    default: return false;
    }
}

bool FormatSupportRule::webViewAvailable() {
    if (!webViewAvailable_) {
        webViewAvailable_ = webViewProbe_ && webViewProbe_();
    }
    return *webViewAvailable_;
}

}  // namespace orvia
