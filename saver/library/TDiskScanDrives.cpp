#include "saver/library/TDiskScanDrives.h"

#include <QFile>

namespace orvia {

namespace {

bool isOctalEscape(const QByteArray& field, qsizetype at) {
    if (field[at] != '\\' || at + 3 >= field.size()) {
        return false;
    }
    for (qsizetype i = at + 1; i <= at + 3; ++i) {
        if (field[i] < '0' || field[i] > '7') {
            return false;
        }
    }
    return true;
}

// mountinfo writes spaces, tabs, newlines and backslashes in names as \ooo.
QString unescapedMountPoint(const QByteArray& field) {
    QByteArray path;
    path.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (isOctalEscape(field, i)) {
            path += char(field.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else {
            path += field[i];
        }
    }
    return QFile::decodeName(path);
}

}  // namespace

QStringList FixedMountPoints(const QByteArray& mountInfo,
                             const std::function<DriveType(const QString& mountPoint)>& driveTypeOf) {
    QStringList roots;
    for (const QByteArray& line : mountInfo.split('\n')) {
        // id parent major:minor root mount-point ...
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5) {
            continue;
        }
        const QString mountPoint = unescapedMountPoint(fields[4]);
        if (!roots.contains(mountPoint) && driveTypeOf(mountPoint) == DriveType::Fixed) {
            roots.append(mountPoint);
        }
    }
    return roots;
}

QStringList FixedDriveRoots() {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly)) {
        return {};
    }
    return FixedMountPoints(table.readAll(), [](const QString& mountPoint) { return DriveTypeOf(mountPoint); });
}

}  // namespace orvia
