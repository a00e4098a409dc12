#include "platform/WholeFile.h"

#include <QSaveFile>

#include <unistd.h>

namespace orvia {

std::optional<struct stat> WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    struct stat info {};
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fdatasync(file.handle()) != 0 ||
        ::fstat(file.handle(), &info) != 0) {
        error = qt_error_string(errno);
        return std::nullopt;
    }
    if (!file.commit()) {
        error = file.errorString();
        return std::nullopt;
    }
    return info;
}

}  // namespace orvia
