#include "saver/settings/DailySnapshotOffer.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "saver/settings/SettingsEncoding.h"
#include "saver/settings/SettingsLog.h"
#include "saver/settings/SettingsTable.h"

namespace orvia {

namespace {

const QString kOfferQuestion = QStringLiteral(
    "You have installed \"Daily Snapshot\" to automatically download images from the Internet.  "
    "Do you want Orvia to use this folder as your image source?");

bool offerApplies(const TSettings& settings) {
    return !settings.AskedAboutDSNP && !settings.DSNPOutputPath.isEmpty() &&
           ExcludeSlash(settings.DSNPOutputPath) != ExcludeSlash(settings.LastDir) &&
           FileExistsSafe(settings.DSNPEXEPath);
}

}  // namespace

bool RunDailySnapshotOffer(TSettings& settings, RegistryStore& store) {
    if (!offerApplies(settings)) {
        return false;
    }
    if (ShowMessage(MessageIcon::Confirmation, kOfferQuestion, MessageButtons::YesNo) == MessageAnswer::Yes) {
        settings.LastDir = settings.DSNPOutputPath;
        settings.SubFolders = false;
        settings.Mode = 3;
    }
    settings.AskedAboutDSNP = true;
    if (!store.writeString(RegistryRoot::CurrentUser, kSettingsKey, QStringLiteral("AskedAboutDSNP"),
                           BooleanSettingText(true))) {
        qCWarning(lcSnapshot) << "cannot store AskedAboutDSNP";
    }
    return true;
}

}  // namespace orvia
