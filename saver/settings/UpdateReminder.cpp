#include "saver/settings/UpdateReminder.h"

#include "common/ShellRoutines.h"
#include "platform/DialogService.h"
#include "saver/settings/SettingsEncoding.h"
#include "saver/settings/SettingsLog.h"
#include "saver/settings/SettingsTable.h"

namespace orvia {

namespace {

const QString kReminderQuestion = QStringLiteral(
    "You have not visited the Dovrel web site for over 4 months.  There may be new versions of this "
    "software or plug-ins available for download.  Would you like to go to the Dovrel web site now?");

void storeLastSiteVisit(TSettings& settings, RegistryStore& store, const QString& text) {
    settings.LastSiteVisit = text;
    if (!store.writeString(RegistryRoot::CurrentUser, kSettingsKey, QStringLiteral("LastSiteVisit"), text)) {
        qCWarning(lcReminder) << "cannot store LastSiteVisit";
    }
}

void openWebSite(const SettingsEnvironment& environment, const QString& address) {
    if (environment.openInBrowser) {
        environment.openInBrowser(address);
    } else {
        OpenInBrowser(nullptr, address);
    }
}

}  // namespace

void RunUpdateReminder(TSettings& settings, RegistryStore& store, const SettingsEnvironment& environment) {
    // A text that is no day number counts as none: the period starts again today.
    const std::optional<int> lastVisit = ParseIntegerSetting(settings.LastSiteVisit);
    if (!lastVisit) {
        storeLastSiteVisit(settings, store, QString::number(environment.today));
        return;
    }
    if (environment.today - *lastVisit <= kUpdateReminderDays) {
        return;
    }
    if (ShowMessage(MessageIcon::Information, kReminderQuestion, MessageButtons::YesNo) == MessageAnswer::Yes) {
        openWebSite(environment, settings.MakerWebSite);
    }
    storeLastSiteVisit(settings, store, QString());
}

}  // namespace orvia
