#pragma once

#include <QMap>
#include <QString>
#include <variant>

// The ELF section in which each program carries its version strings.
#define ORVIA_VERSION_SECTION ".orvia_version"

namespace orvia {

// Why a program file gave no version strings.
enum class VersionReadFailure {
    NoResource,  // not a program file, or one without version strings
    Error,       // the file could not be read or is damaged
};

// The version strings ("ProductName", "FileDescription", "FileVersion",
// "ProductVersion", "CompanyName") that a program file of ours carries.
using VersionStrings = QMap<QString, QString>;

std::variant<VersionStrings, VersionReadFailure> ReadVersionStrings(const QString& programFile);

}  // namespace orvia
