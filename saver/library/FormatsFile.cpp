#include "saver/library/FormatsFile.h"

#include "platform/DialogService.h"
#include "platform/ProfileFile.h"
#include "saver/library/FormatSupportRule.h"
#include "saver/library/LibraryLog.h"

#include <QFileInfo>
#include <optional>

namespace orvia {

namespace {

const QString kFormatsSection = QStringLiteral("Formats");
const QString kOtherSection = QStringLiteral("Other");
const QString kFalseExtensionsKey = QStringLiteral("False_Extensions");
const QString kProductName = QStringLiteral("Orvia");

// The kind words of the entries; any other word makes an entry malformed.
std::optional<TMediaKind> kindOfWord(const QString& word) {
    static const QList<QPair<QString, TMediaKind>> kinds{
        {QStringLiteral("IMAGE"), mkImage},          {QStringLiteral("TEXT"), mkText},
        {QStringLiteral("SOUND"), mkSound},          {QStringLiteral("VIDEO"), mkVideo},
        {QStringLiteral("OFFICE"), mkCommonWindows}, {QStringLiteral("CUSTOM"), mkCustom},
    };
    for (const auto& [name, kind] : kinds) {
        if (word.compare(name, Qt::CaseInsensitive) == 0) {
            return kind;
        }
    }
    return std::nullopt;
}

// The entry of one "mask#description#kind#flag" line; nothing when it is malformed.
std::optional<TFileFormat> parseEntry(const QString& value, FormatSupportRule& support) {
    const QStringList fields = value.split(u'#');
    if (fields.size() < 4) {
        return std::nullopt;
    }
    const std::optional<TMediaKind> kind = kindOfWord(fields[2].trimmed());
    const QString mask = fields[0].trimmed().toLower();
    if (!kind || mask.isEmpty()) {
        return std::nullopt;
    }
    TFileFormat format;
    format.Mask = mask;
    format.Description = fields[1].trimmed();
    format.Kind = *kind;
    format.Supported = support.isSupported(*kind, mask, fields[3].trimmed());
    return format;
}

}  // namespace

FormatsFile::FormatsFile(QString programFolder) : programFolder_(std::move(programFolder)) {}

QList<TFileFormat> FormatsFile::readEntries(FormatSupportRule& support, bool interactive) const {
    QList<TFileFormat> entries;
    if (!QFileInfo(path()).isFile()) {
        reportMissingFile(interactive);
        return entries;
    }
    // A damaged file can hold a malformed entry in every place: the user is asked once,
    // not once per entry, and a screen-saver run nobody watches asks nothing.
    bool askBeforeSkipping = interactive;
    for (int number = 1; number <= kMaxEntries; ++number) {
        const QString value = ProfileFile::readString(path(), kFormatsSection, QStringLiteral("Format%1").arg(number));
        if (value.isEmpty()) {
            continue;  // numbering may have gaps
        }
        if (value.toUpper() == u"END") {
            break;
        }
        const std::optional<TFileFormat> entry = parseEntry(value, support);
        if (!entry) {
            qCWarning(lcFormats) << "Malformed entry" << number << "in" << path() << ":" << value;
            if (askBeforeSkipping && !askToContinueAfterMalformedEntry()) {
                break;
            }
            askBeforeSkipping = false;
            continue;
        }
        if (entry->Kind != mkCustom) {
            entries.append(*entry);
        }
    }
    return entries;
}

QString FormatsFile::falseExtensions() const {
    return ProfileFile::readString(path(), kOtherSection, kFalseExtensionsKey);
}

void FormatsFile::reportMissingFile(bool interactive) const {
    qCWarning(lcFormats) << "The supported formats file is missing:" << path();
    if (interactive) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("The supported formats file, ") + path() +
                                              QStringLiteral(", cannot be located!  Please reinstall ") + kProductName +
                                              u'!');
    }
}

bool FormatsFile::askToContinueAfterMalformedEntry() const {
    const QString question =
        QStringLiteral("An error was encountered reading a file format from your supported format list file, ") +
        path() + QStringLiteral("!  Please reinstall ") + kProductName + QStringLiteral("!  Continue loading formats?");
    return ShowMessage(MessageIcon::Warning, question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

}  // namespace orvia
