#include "saver/library/DescriptionsStore.h"

#include "common/FileRoutines.h"
#include "platform/DialogService.h"
#include "platform/ProfileFile.h"
#include "saver/library/DescriptionsCommaText.h"
#include "saver/library/EmbeddedCaptionSource.h"
#include "saver/library/LibraryLog.h"

#include <QTextDocument>

namespace orvia {

namespace {

constexpr QChar kOpenMarker = u'>';
constexpr QChar kCloseMarker = u'<';

QString withoutMarkers(QString value) {
    if (value.startsWith(kOpenMarker)) {
        value.remove(0, 1);
    }
    if (value.endsWith(kCloseMarker)) {
        value.chop(1);
    }
    return value;
}

void warnStoreMissing() {
    ShowMessage(MessageIcon::Warning,
                QStringLiteral("Your description cannot be changed because your description storage file '") +
                    DescriptionsStore::kFileName + QStringLiteral("' cannot be located.  You should reinstall Orvia."));
}

void warnWriteError() {
    ShowMessage(MessageIcon::Warning, QStringLiteral("An error was encounted while trying to save your description.  "
                                                     "Orvia's data path may be located on a read-only drive."));
}

}  // namespace

DescriptionsStore::DescriptionsStore(const QString& dataFolder, EmbeddedCaptionSource* captions)
    : path_(dataFolder + kFileName), captions_(captions) {
    enabled_ = FileExistsSafe(path_) || ProfileFile::writeSection(path_, kSection, {});
    if (!enabled_) {
        qCWarning(lcDescriptions) << "cannot create" << path_ << "- descriptions are off";
    }
}

QStringList DescriptionsStore::ReadDescriptionLines(const QString& fullName) {
    if (fullName.isEmpty()) {
        return {};
    }
    QStringList lines = storedLines(fullName);
    if (lines.isEmpty()) {
        const QString caption = embeddedCaption(fullName);
        if (!caption.isEmpty()) {
            lines << caption;
        }
    }
    return lines;
}

QString DescriptionsStore::ReadDescriptionText(const QString& fullName) {
    if (fullName.isEmpty()) {
        return {};
    }
    QString text;
    for (const QString& line : storedLines(fullName)) {
        text += line + QStringLiteral("\r\n");
    }
    return text.isEmpty() ? embeddedCaption(fullName) : text;
}

bool DescriptionsStore::WriteDescriptionLines(const QString& fullName, const QStringList& lines) {
    if (!enabled_) {
        warnStoreMissing();
        return false;
    }
    // A name the file cannot hold as a key fails alone; the store stays in use.
    if (!ProfileFile::canStoreKey(fullName)) {
        qCWarning(lcDescriptions) << "cannot keep a description for" << fullName;
        return false;
    }
    const bool written =
        lines.isEmpty() ? DeleteDescription(fullName)
                        : ProfileFile::writeString(path_, kSection, fullName,
                                                   kOpenMarker + DescriptionLinesToCommaText(lines) + kCloseMarker);
    if (!written) {
        // The store has said so itself; the caller adds no second warning.
        switchOffAfterWriteError();
    }
    return true;
}

bool DescriptionsStore::DeleteDescription(const QString& fullName) {
    if (!enabled_) {
        return true;
    }
    return ProfileFile::deleteKey(path_, kSection, fullName);
}

void DescriptionsStore::GetFileDescription(const QString& currentFullName, QTextDocument& box) {
    box.setPlainText(ReadDescriptionLines(currentFullName).join(u'\n'));
    box.setModified(false);
}

QStringList DescriptionsStore::storedLines(const QString& fullName) const {
    if (!enabled_) {
        return {};
    }
    return CommaTextToDescriptionLines(withoutMarkers(ProfileFile::readString(path_, kSection, fullName)));
}

QString DescriptionsStore::embeddedCaption(const QString& fullName) const {
    return captions_ ? captions_->iptcCaption(fullName) : QString();
}

void DescriptionsStore::switchOffAfterWriteError() {
    qCWarning(lcDescriptions) << "cannot write" << path_ << "- descriptions are off for this run";
    warnWriteError();
    enabled_ = false;
}

}  // namespace orvia
