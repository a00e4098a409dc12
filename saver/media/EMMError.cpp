#include "saver/media/EMMError.h"

#include <array>

namespace orvia {

namespace {

constexpr int kFirstMixerCode = 1024;

constexpr std::array<const char*, 20> kSystemTexts = {
    "Unspecified error",         "Device ID out of range",
    "Driver failed enable",      "Device already allocated",
    "Device handle is invalid",  "No device driver present",
    "Memory allocation error",   "Function isn't supported",
    "Error value out of range",  "Invalid flag passed",
    "Invalid parameter passed",  "Handle being used simultaneously on another thread (eg callback)",
    "Specified alias not found", "Bad registry database",
    "Registry key not found",    "Registry read error",
    "Registry write error",      "Registry delete error",
    "Registry value not found",  "Driver does not call DriverCallback",
};

constexpr std::array<const char*, 3> kMixerTexts = {
    "Invalid Mixer Line",
    "Invalid Mixer Control",
    "Invalid Mixer Value",
};

bool isSystemCode(int code) {
    return code >= 1 && code <= int(kSystemTexts.size());
}

bool isMixerCode(int code) {
    return code >= kFirstMixerCode && code < kFirstMixerCode + int(kMixerTexts.size());
}

}  // namespace

EMMError::EMMError(int code, const QString& call)
    : std::runtime_error(message(code, call).toStdString()), code_(code), call_(call) {}

QString EMMError::codeText(int code) {
    if (isSystemCode(code)) {
        return QString::fromLatin1(kSystemTexts[size_t(code - 1)]);
    }
    if (isMixerCode(code)) {
        return QString::fromLatin1(kMixerTexts[size_t(code - kFirstMixerCode)]);
    }
    return QStringLiteral("Unknown error");
}

QString EMMError::message(int code, const QString& call) {
    const QString category = isSystemCode(code)  ? QStringLiteral("System")
                             : isMixerCode(code) ? QStringLiteral("Mixer")
                                                 : QStringLiteral("Unknown");
    return QStringLiteral("Multimedia %1 Error %2 - %3 in %4").arg(category).arg(code).arg(codeText(code), call);
}

}  // namespace orvia
