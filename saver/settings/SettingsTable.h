#pragma once

#include "saver/settings/SettingsEnvironment.h"
#include "saver/settings/TSettings.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <variant>

namespace orvia {

// The key of the settings under HKEY_CURRENT_USER, and the maker's key shared by its products.
inline const QString kSettingsKey = QStringLiteral("SOFTWARE\\Dovrel\\Orvia");
inline const QString kMakerCommonKey = QStringLiteral("SOFTWARE\\Dovrel\\Common");

enum class SettingKind { Integer, Boolean, Colour, String, Folder, File };

enum class SettingPersistence {
    Saved,
    NotSaved,      // read, but written by someone else or never
    SavedOnly,     // written from a fixed text, never read back
    SavedWhenSet,  // written only when not empty
};

enum class SettingReadRule {
    Plain,
    KeepCurrentWhenUnset,  // an empty or unusable text leaves the field as it is
    FormatList,            // read only when the stored version is this release's; empty is a value
    OffOnlyWhenFalse,      // exactly "FALSE" in any letter case is off, anything else on
    // Read when the window was created, which may have asked the user for a better one:
    // loading keeps what the start found (the environment's default) over the stored text.
    EstablishedAtStart,
};

// The field of the record a value is kept in; none for the saved-only values.
using SettingField = std::variant<std::monostate, int TSettings::*, bool TSettings::*, QString TSettings::*,
                                  bool FormatSettings::*, QString FormatSettings::*>;
// A value's default as the field's type has it: a number (also a colour), a switch or a text.
using SettingInitial = std::variant<std::monostate, int, bool, const char*>;

// One value of the settings key: its name, how it is encoded, where it is kept and
// the rules for reading and writing it. Colours are kept in TColor (int) fields.
struct SettingRow {
    const char* name;
    SettingKind kind;
    SettingField field;
    // The default a first run has; machine-dependent defaults are added by DefaultSettings.
    SettingInitial initial;
    SettingPersistence persistence = SettingPersistence::Saved;
    SettingReadRule readRule = SettingReadRule::Plain;
    // Brings a read integer into its range.
    int (*limit)(int value, const SettingsEnvironment& environment) = nullptr;
    // The text written instead of the field's.
    QString (*fixedText)(const SettingsEnvironment& environment) = nullptr;

    QString valueName() const { return QLatin1String(name); }
};

// Every value of the settings key, in the order they are read.
std::span<const SettingRow> SettingsTable();

// Gives every field of the record, or of its format settings, the default of its row.
void SetTableDefaults(TSettings& settings);
void SetTableDefaults(FormatSettings& formats);

// The record as a first run has it: the rows' defaults with the defaults that depend
// on the machine. The source folder is left empty: finding the default
// one can take a while, and it is only wanted when none is stored (ApplySourceFolderDefault).
// So are the five extension lists: building them reads formats.sdl, which is wanted only
// when the stored lists are not this release's (SetDefaultFormatLists).
TSettings DefaultSettings(const SettingsEnvironment& environment);

// Replaces the five extension lists with the default lists built from formats.sdl; the
// kind switches keep their values.
void SetDefaultFormatLists(FormatSettings& formats, const SettingsEnvironment& environment);

// "Orvia " and the product version: the stored Version of a save by this release.
QString ReleaseVersionText(const SettingsEnvironment& environment);

// Reads one stored text (empty when the value is missing) into the row's field. An
// unusable text gives the field its default from `defaults`, or leaves it for
// KeepCurrentWhenUnset. False when the stored text was not used.
bool ReadSetting(const SettingRow& row, const QString& text, TSettings& settings, const TSettings& defaults,
                 const SettingsEnvironment& environment);
// Gives the row's field the value it has in `from`.
void CopySetting(const SettingRow& row, const TSettings& from, TSettings& to);
// The text written for the row; none when the row is not written.
std::optional<QString> SavedSettingText(const SettingRow& row, const TSettings& settings,
                                        const SettingsEnvironment& environment);

// The rules that tie values together, applied after every value was read: the two
// background colours fall back together (`unusedValues` names the values whose stored
// text was not used), and a display-mode text shorter than four characters enables all.
void ApplyReadRules(TSettings& settings, const TSettings& defaults, const QStringList& unusedValues);
// The values that sizes, grids and loops of the display modes and captions are made
// from are brought into the ranges the program can work with, so a hand-edited store
// cannot stop it: the multishow grid 1..10 by 1..10, the pile and wall sizes and counts
// within their dialogs' ranges, transition times not negative, caption sizes 5..44.
void ApplySanityRules(TSettings& settings);
// A stored version from another release: an empty memory wall texture becomes the
// shipped "Yellow Shaded Stripes.jpg" when it is there.
void ApplyNewReleaseDefaults(TSettings& settings, const SettingsEnvironment& environment);
// No source folder stored (and none taken from the picture-download product): the default one.
void ApplySourceFolderDefault(TSettings& settings, const SettingsEnvironment& environment);
// The rules that hold whether or not the key could be read: all five extension lists
// empty get the default lists, and thumbnails are not made in high quality below 16
// bits per pixel.
void ApplyMachineRules(TSettings& settings, const SettingsEnvironment& environment);

}  // namespace orvia
