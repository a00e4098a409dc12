#include "saver/library/FormatListBuilder.h"

#include "platform/DialogService.h"
#include "saver/library/FormatSupportRule.h"
#include "saver/library/FormatsFile.h"
#include "saver/library/MciExtensions.h"
#include "saver/settings/FormatSettings.h"

namespace orvia {

namespace {

// "*.jpg;*.gif;": the supported entries of one kind, in entry order.
QString kindList(const QList<TFileFormat>& entries, TMediaKind kind) {
    QString list;
    for (const TFileFormat& entry : entries) {
        if (entry.Kind == kind && entry.Supported) {
            list += entry.Mask + u';';
        }
    }
    return list;
}

}  // namespace

FormatListBuilder::FormatListBuilder(FormatSettings& settings, MciExtensions& mci, QString programFolder,
                                     bool interactive, std::function<bool()> webViewAvailable)
    : settings_(settings),
      mci_(mci),
      programFolder_(std::move(programFolder)),
      interactive_(interactive),
      webViewAvailable_(std::move(webViewAvailable)) {}

void FormatListBuilder::SetDefaultFormats(bool poll) {
    FormatSupportRule support(mci_, webViewAvailable_);
    const QList<TFileFormat> entries = FormatsFile(programFolder_).readEntries(support, interactive_);
    if (poll) {
        pollForMissingExtensions(entries);
    }
    settings_.ImageFormat = kindList(entries, mkImage);
    settings_.SoundFormat = kindList(entries, mkSound);
    settings_.VideoFormat = kindList(entries, mkVideo);
    settings_.OfficeFormat = kindList(entries, mkCommonWindows);
    settings_.TextFormat = kindList(entries, mkText);
}

void FormatListBuilder::pollForMissingExtensions(const QList<TFileFormat>& entries) {
    const QString intro = QStringLiteral(
        "This process will poll the formats support by your system and add any extensions that are not "
        "presently registered.");
    if (ShowMessage(MessageIcon::Information, intro, MessageButtons::OKCancel) != MessageAnswer::OK) {
        return;
    }
    QStringList unsupportedMasks;
    for (const TFileFormat& entry : entries) {
        if (!entry.Supported) {
            unsupportedMasks.append(entry.Mask);
        }
    }
    const int registered = mci_.registerMissing(unsupportedMasks);
    ShowMessage(MessageIcon::Information, registered > 0
                                              ? QStringLiteral("Support for %1 files was updated!").arg(registered)
                                              : QStringLiteral("No multimedia formats needed updating!"));
}

}  // namespace orvia
