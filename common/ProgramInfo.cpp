#include "common/ProgramInfo.h"

#include "platform/UserFolders.h"
#include "platform/VersionInfo.h"

#include <QCoreApplication>

namespace orvia {

QString ProgramFileName() {
    return QCoreApplication::applicationFilePath();
}

QString ProgramFolder() {
    return UserFolders::ProgramFolder();
}

QString FileVersionText(const QString& file, const QString& field) {
    const auto strings = ReadVersionStrings(file);
    if (const auto* failure = std::get_if<VersionReadFailure>(&strings)) {
        return *failure == VersionReadFailure::NoResource ? QStringLiteral("?.?") : QStringLiteral("Error!");
    }
    return std::get<VersionStrings>(strings).value(field);
}

QString ProductVersionText(const QString& file, bool withName) {
    const QString version = FileVersionText(file, QStringLiteral("ProductVersion"));
    const auto strings = ReadVersionStrings(file);
    if (!withName || std::holds_alternative<VersionReadFailure>(strings)) {
        return version;
    }
    return std::get<VersionStrings>(strings).value(QStringLiteral("ProductName")) + u' ' + version;
}

QString OwnVersionText() {
    return ProductVersionText(ProgramFileName(), false);
}

}  // namespace orvia
