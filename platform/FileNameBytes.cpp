#include "platform/FileNameBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvia {

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at` and its code point, or 0 when the byte
// there does not start one: overlong forms, encoded surrogates and values past U+10FFFF
// are not valid.
int validSequenceAt(QByteArrayView bytes, qsizetype at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    int length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if (!isContinuation(next)) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < least || codePoint > 0x10FFFF || isSurrogate ? 0 : length;
}

void appendUtf8(QByteArray& bytes, char32_t codePoint) {
    if (codePoint < 0x80) {
        bytes += char(codePoint);
    } else if (codePoint < 0x800) {
        bytes += char(0xC0 | (codePoint >> 6));
        bytes += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += char(0xE0 | (codePoint >> 12));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += char(0x80 | (codePoint & 0x3F));
    } else {
        bytes += char(0xF0 | (codePoint >> 18));
        bytes += char(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += char(0x80 | (codePoint & 0x3F));
    }
}

int openFlagsFor(QIODevice::OpenMode mode) {
    if (!mode.testFlag(QIODevice::WriteOnly)) {
        return O_RDONLY;
    }
    const int access = mode.testFlag(QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
    return access | O_CREAT | (mode.testFlag(QIODevice::Truncate) ? O_TRUNC : 0) |
           (mode.testFlag(QIODevice::Append) ? O_APPEND : 0);
}

}  // namespace

QString FileNameFromBytes(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = validSequenceAt(bytes, at, codePoint);
        if (length == 0) {
            name += QChar(char16_t(0xDC00 | static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        name += QChar::fromUcs4(codePoint);
        at += length;
    }
    return name;
}

QByteArray FileNameToBytes(QStringView name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = name[at].unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < name.size() && QChar::isLowSurrogate(name[at + 1].unicode())) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, name[at + 1].unicode()));
            ++at;
        } else if (unit >= kFirstEscape && unit <= kLastEscape) {
            bytes += char(unit & 0xFF);
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(bytes, QChar::ReplacementCharacter);
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

bool IsUtf8FileName(QStringView name) {
    for (qsizetype at = 0; at < name.size(); ++at) {
        const QChar unit = name[at];
        if (unit.isHighSurrogate() && at + 1 < name.size() && name[at + 1].isLowSurrogate()) {
            ++at;
        } else if (unit.isSurrogate()) {
            return false;
        }
    }
    return true;
}

bool OpenFileByName(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    // A pipe or device named like a file would block the open, or every read, forever:
    // only regular files are read. Without a writer, opening a pipe waits unless asked not to.
    const bool reading = !mode.testFlag(QIODevice::WriteOnly);
    const int handle =
        ::open(FileNameToBytes(path).constData(), openFlagsFor(mode) | O_CLOEXEC | (reading ? O_NONBLOCK : 0), 0666);
    if (handle < 0) {
        return false;
    }
    struct stat info {};
    if (reading && (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) ||
                    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0)) {
        const int error = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(handle);
        errno = error;
        return false;
    }
    if (!file.open(handle, mode, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return false;
    }
    return true;
}

std::optional<PathStatus> StatPath(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(FileNameToBytes(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    PathStatus status;
    status.isFolder = S_ISDIR(info.st_mode);
    status.isRegularFile = S_ISREG(info.st_mode);
    status.isReadOnly = IsReadOnlyMode(info, geteuid(), getegid());
    status.size = status.isRegularFile ? qint64(info.st_size) : 0;
    status.lastWrite =
        QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000, Qt::UTC);
    return status;
}

bool IsReadOnlyMode(const struct stat& info, uid_t user, gid_t group) {
    if (user == 0 || info.st_uid == user) {
        return (info.st_mode & S_IWUSR) == 0;
    }
    if (info.st_gid == group) {
        return (info.st_mode & S_IWGRP) == 0;
    }
    return (info.st_mode & S_IWOTH) == 0;
}

bool PathIsTaken(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && ::lstat(FileNameToBytes(path).constData(), &info) == 0;
}

QUrl LocalFileUrl(const QString& path) {
    static const QByteArray kKeptAsIs = QByteArrayLiteral("/");
    return QUrl::fromEncoded("file://" + FileNameToBytes(path).toPercentEncoding(kKeptAsIs), QUrl::StrictMode);
}

}  // namespace orvia
