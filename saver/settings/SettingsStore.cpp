#include "saver/settings/SettingsStore.h"

#include "common/PathRoutines.h"
#include "platform/AutostartEntry.h"
#include "platform/DialogService.h"
#include "saver/settings/DailySnapshotOffer.h"
#include "saver/settings/FavoritesFileType.h"
#include "saver/settings/SettingsLog.h"
#include "saver/settings/SettingsTable.h"
#include "saver/settings/UpdateReminder.h"

#include <exception>

namespace orvia {

namespace {

constexpr RegistryRoot kRoot = RegistryRoot::CurrentUser;

void warn(const QString& text) {
    ShowMessage(MessageIcon::Warning, text, MessageButtons::OK);
}

// The screen-saver host of this release starts at login from now on: on Linux nothing else
// starts the screen saver when the desktop is idle.
void installScreenSaverHost(const QString& programFolder) {
    QString error;
    if (!AutostartEntry::WriteScreenSaverHost(programFolder, error)) {
        qCWarning(lcSettings) << "the screen-saver host will not start at login:" << error;
    }
}

}  // namespace

SettingsStore::SettingsStore(RegistryStore& store, SettingsEnvironment environment)
    : store_(store), environment_(std::move(environment)) {}

bool SettingsStore::load(TSettings& settings) {
    const bool writable = store_.createKey(kRoot, kSettingsKey);
    if (!writable) {
        reportUnwritableStore();
    }
    reportDamagedStore();
    // A store that cannot be written may still be read: a run then plays what it holds.
    if (store_.isOpen()) {
        try {
            const bool versionIsCurrent = storedVersionIsCurrent();
            readValues(settings, versionIsCurrent);
            afterReading(settings, versionIsCurrent);
        } catch (const std::exception& error) {
            qCWarning(lcSettings) << "loading the settings failed:" << error.what();
            ShowMessage(MessageIcon::Information,
                        QStringLiteral("Error encountered loading user settings from registry!"));
        }
    } else {
        // Nothing could be read: a run plays the default folder.
        ApplySourceFolderDefault(settings, environment_);
    }
    try {
        ApplyMachineRules(settings, environment_);
    } catch (const std::exception& error) {
        qCWarning(lcSettings) << "the start-up rules failed:" << error.what();
        ShowMessage(MessageIcon::Information, QStringLiteral("Error encountered on start up"));
    }
    return writable;
}

// Only a configuration run can save settings, so only it tells that they cannot be; a box
// during a screen-saver run would wait for someone to dismiss it in front of the run.
void SettingsStore::reportUnwritableStore() const {
    if (environment_.configurationRun) {
        warn(QStringLiteral("Error encountered opening your registry file"));
    } else {
        qCWarning(lcSettings) << "the settings store cannot be written:" << store_.path();
    }
}

// Said once: the next configuration run tells of a damaged store that any program replaced.
void SettingsStore::reportDamagedStore() {
    const QString aside = store_.unreportedDamage();
    if (aside.isEmpty()) {
        return;
    }
    if (!environment_.configurationRun) {
        qCWarning(lcSettings) << "the damaged settings store was set aside as" << aside;
        return;
    }
    warn(QStringLiteral("Your settings file was damaged. Orvia has kept the settings it could still read, and has "
                        "put the damaged file aside as \"%1\".")
             .arg(aside));
    store_.damageReported();
}

bool SettingsStore::storedVersionIsCurrent() const {
    const auto stored = store_.readValue(kRoot, kSettingsKey, QStringLiteral("Version"));
    return stored && stored->text == ReleaseVersionText(environment_);
}

void SettingsStore::readValues(TSettings& settings, bool versionIsCurrent) {
    const TSettings defaults = DefaultSettings(environment_);
    // Lists stored by another release may lack formats this one shows; this release's
    // lists are read as stored, so formats.sdl is left alone (and cannot warn) then.
    if (!versionIsCurrent) {
        SetDefaultFormatLists(settings.formats, environment_);
    }
    QStringList unusedValues;
    for (const SettingRow& row : SettingsTable()) {
        try {
            if (row.readRule == SettingReadRule::FormatList && !versionIsCurrent) {
                continue;
            }
            const auto stored = store_.readValue(kRoot, kSettingsKey, row.valueName());
            if (!ReadSetting(row, stored ? stored->text : QString(), settings, defaults, environment_)) {
                unusedValues.append(row.valueName());
            }
        } catch (const std::exception& error) {
            qCWarning(lcSettings) << "cannot read" << row.name << error.what();
        }
    }
    ApplyReadRules(settings, defaults, unusedValues);
    ApplySanityRules(settings);
}

void SettingsStore::afterReading(TSettings& settings, bool versionIsCurrent) {
    if (environment_.configurationRun) {
        RunUpdateReminder(settings, store_, environment_);
    }
    if (!versionIsCurrent) {
        if (!RegisterFavoritesFileType(store_, environment_.programFile, environment_.programFolder)) {
            qCWarning(lcSettings) << "the favorites file type is not fully registered";
        }
        ApplyNewReleaseDefaults(settings, environment_);
        installScreenSaverHost(environment_.programFolder);
    }
    // A question at the start of a screen-saver run would hold the run up; the offer
    // waits for the next configuration run.
    if (environment_.configurationRun) {
        RunDailySnapshotOffer(settings, store_);
    }
    ApplySourceFolderDefault(settings, environment_);
}

bool SettingsStore::save(const TSettings& settings) {
    if (!store_.isOpen()) {
        warn(QStringLiteral("Registry Update Failed"));
        return false;
    }
    RegistryStore::Batch batch(store_);
    if (!store_.writeString(kRoot, kMakerCommonKey, QStringLiteral("OrviaScreenSaver_Path"),
                            IncludeSlash(environment_.programFolder))) {
        warn(QStringLiteral("Error encountered writing your settings to the registry!"));
        return false;
    }
    if (!store_.createKey(kRoot, kSettingsKey)) {
        warn(QStringLiteral("Registry Update Failed"));
        return false;
    }
    if (!writeValues(settings) || !batch.commit()) {
        warn(QStringLiteral("Error encountered writing your settings to the registry!"));
        return false;
    }
    return true;
}

bool SettingsStore::writeValues(const TSettings& settings) {
    for (const SettingRow& row : SettingsTable()) {
        const std::optional<QString> text = SavedSettingText(row, settings, environment_);
        if (text && !store_.writeString(kRoot, kSettingsKey, row.valueName(), *text)) {
            qCWarning(lcSettings) << "cannot write" << row.name;
            return false;
        }
    }
    return true;
}

}  // namespace orvia
