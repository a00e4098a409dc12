#pragma once

#include "common/ColorNames.h"

#include <QString>
#include <optional>

// The text forms of the settings values. Every value is stored as text; a text that
// does not parse gives no value, and the caller falls back to its default.
namespace orvia {

// Decimal text.
std::optional<int> ParseIntegerSetting(const QString& text);
// "-1"/"0" and any other integer (non-zero is true), or "True"/"False" in any letter case.
std::optional<bool> ParseBooleanSetting(const QString& text);
// A colour identifier ("clNavy"), "$" with hexadecimal digits, or decimal text.
std::optional<TColor> ParseColourSetting(const QString& text);

// "-1" for true, "0" for false.
QString BooleanSettingText(bool value);

}  // namespace orvia
