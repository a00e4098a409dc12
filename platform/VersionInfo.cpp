#include "platform/VersionInfo.h"

#include <elf.h>
#include <QFile>
#include <cstring>

namespace orvia {

namespace {

using ReadResult = std::variant<VersionStrings, VersionReadFailure>;

template <typename T>
bool readAt(QFile& file, qint64 offset, T& value) {
    return file.seek(offset) && file.read(reinterpret_cast<char*>(&value), sizeof(T)) == qint64(sizeof(T));
}

// "name\0value\0name\0value\0..." as laid down by the build.
VersionStrings parseStrings(const QByteArray& bytes) {
    const QList<QByteArray> parts = bytes.split('\0');
    VersionStrings strings;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i].isEmpty()) {
            strings.insert(QString::fromUtf8(parts[i]), QString::fromUtf8(parts[i + 1]));
        }
    }
    return strings;
}

template <typename Ehdr, typename Shdr>
ReadResult readSection(QFile& file) {
    Ehdr header{};
    if (!readAt(file, 0, header) || header.e_shentsize != sizeof(Shdr) || header.e_shstrndx >= header.e_shnum) {
        return VersionReadFailure::Error;
    }
    Shdr names{};
    if (!readAt(file, qint64(header.e_shoff + header.e_shstrndx * sizeof(Shdr)), names)) {
        return VersionReadFailure::Error;
    }
    const QByteArray wanted(ORVIA_VERSION_SECTION);
    for (int index = 0; index < header.e_shnum; ++index) {
        Shdr section{};
        if (!readAt(file, qint64(header.e_shoff + index * sizeof(Shdr)), section)) {
            return VersionReadFailure::Error;
        }
        if (!file.seek(qint64(names.sh_offset + section.sh_name))) {
            return VersionReadFailure::Error;
        }
        if (file.read(wanted.size() + 1) != wanted + '\0') {
            continue;
        }
        if (!file.seek(qint64(section.sh_offset))) {
            return VersionReadFailure::Error;
        }
        const QByteArray bytes = file.read(qint64(section.sh_size));
        if (bytes.size() != qsizetype(section.sh_size)) {
            return VersionReadFailure::Error;
        }
        return parseStrings(bytes);
    }
    return VersionReadFailure::NoResource;
}

}  // namespace

ReadResult ReadVersionStrings(const QString& programFile) {
    QFile file(programFile);
    if (!file.exists()) {
        return VersionReadFailure::NoResource;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return VersionReadFailure::Error;
    }
    unsigned char ident[EI_NIDENT] = {};
    if (file.read(reinterpret_cast<char*>(ident), EI_NIDENT) != EI_NIDENT || std::memcmp(ident, ELFMAG, SELFMAG) != 0 ||
        ident[EI_DATA] != ELFDATA2LSB) {
        return VersionReadFailure::NoResource;
    }
    if (ident[EI_CLASS] == ELFCLASS64) {
        return readSection<Elf64_Ehdr, Elf64_Shdr>(file);
    }
    if (ident[EI_CLASS] == ELFCLASS32) {
        return readSection<Elf32_Ehdr, Elf32_Shdr>(file);
    }
    return VersionReadFailure::NoResource;
}

}  // namespace orvia
