#include "saver/settings/SettingsEncoding.h"

namespace orvia {

std::optional<int> ParseIntegerSetting(const QString& text) {
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    return isNumber ? std::optional<int>(value) : std::nullopt;
}

std::optional<bool> ParseBooleanSetting(const QString& text) {
    if (const auto number = ParseIntegerSetting(text)) {
        return *number != 0;
    }
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    return std::nullopt;
}

std::optional<TColor> ParseColourSetting(const QString& text) {
    // StrToColorDef answers its default for text it cannot read; a text that gives the
    // same colour under two different defaults was read.
    const TColor colour = StrToColorDef(text, 0);
    if (colour != StrToColorDef(text, 1)) {
        return std::nullopt;
    }
    return colour;
}

QString BooleanSettingText(bool value) {
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

}  // namespace orvia
