#include "saver/settings/SettingsTable.h"

#include "common/FileRoutines.h"
#include "saver/settings/SettingsEncoding.h"

#include <QLatin1String>
#include <algorithm>
#include <array>
#include <type_traits>

namespace orvia {

namespace {

using Kind = SettingKind;
using Persistence = SettingPersistence;
using ReadRule = SettingReadRule;

// The field of `settings` that `field` names, when it is of type T.
template <typename T, typename Record>
auto* fieldOf(Record& settings, const SettingField& field) {
    using Result = std::conditional_t<std::is_const_v<Record>, const T*, T*>;
    if (const auto* member = std::get_if<T TSettings::*>(&field)) {
        return Result(&(settings.**member));
    }
    if constexpr (!std::is_same_v<T, int>) {
        if (const auto* member = std::get_if<T FormatSettings::*>(&field)) {
            return Result(&(settings.formats.**member));
        }
    }
    return Result(nullptr);
}

// Range rules.
int clampBetween(int value, int low, int high) {
    return std::clamp(value, low, std::max(low, high));
}
int delayPosition(int value, const SettingsEnvironment&) {
    return clampBetween(value, 0, 20);
}
int captionChoice(int value, const SettingsEnvironment&) {
    return clampBetween(value, 0, 6);
}
int percentage(int value, const SettingsEnvironment&) {
    return clampBetween(value, 0, 100);
}
int videoZoom(int value, const SettingsEnvironment&) {
    return value < 1 ? 100 : value;
}
// A height of 0 or less says that no geometry was stored: the window keeps its own.
int windowHeight(int value, const SettingsEnvironment& environment) {
    return value <= 0 ? 0 : clampBetween(value, 100, environment.screenHeight);
}
int windowWidth(int value, const SettingsEnvironment& environment) {
    return clampBetween(value, 150, environment.screenWidth);
}
int windowTop(int value, const SettingsEnvironment& environment) {
    return clampBetween(value, 0, environment.screenHeight - 100);
}
int windowLeft(int value, const SettingsEnvironment& environment) {
    return clampBetween(value, 0, environment.screenWidth - 100);
}

// Texts written by every save whatever the record holds.
QString zeroText(const SettingsEnvironment&) {
    return BooleanSettingText(false);
}
QString programFileText(const SettingsEnvironment& environment) {
    return environment.programFile;
}

SettingRow integer(const char* name, int TSettings::* field,
                   int (*limit)(int, const SettingsEnvironment&) = nullptr) {
    return {.name = name, .kind = Kind::Integer, .field = field, .limit = limit};
}
SettingRow boolean(const char* name, bool TSettings::* field) {
    return {.name = name, .kind = Kind::Boolean, .field = field};
}
SettingRow colour(const char* name, TColor TSettings::* field) {
    return {.name = name, .kind = Kind::Colour, .field = field};
}
SettingRow text(Kind kind, const char* name, QString TSettings::* field) {
    return {.name = name, .kind = kind, .field = field};
}
SettingRow formatList(const char* name, QString FormatSettings::* field) {
    return {.name = name, .kind = Kind::String, .field = field, .readRule = ReadRule::FormatList};
}
SettingRow formatSwitch(const char* name, bool FormatSettings::* field) {
    return {.name = name, .kind = Kind::Boolean, .field = field};
}
SettingRow savedOnly(const char* name, Kind kind, QString (*fixedText)(const SettingsEnvironment&)) {
    return {.name = name, .kind = kind, .field = {}, .persistence = Persistence::SavedOnly, .fixedText = fixedText};
}
SettingRow with(SettingRow row, Persistence persistence) {
    row.persistence = persistence;
    return row;
}
SettingRow with(SettingRow row, ReadRule readRule) {
    row.readRule = readRule;
    return row;
}

const auto kTable = std::to_array<SettingRow>({
    with(text(Kind::Folder, "OrviaDirectory", &TSettings::OrviaDirectory), Persistence::NotSaved),
    text(Kind::Folder, "DataPath", &TSettings::DataPath),
    text(Kind::String, "LastSiteVisit", &TSettings::LastSiteVisit),
    text(Kind::String, "FalseExtension", &TSettings::FalseExtension),
    text(Kind::String, "CDRomDrive", &TSettings::CDRomDrive),
    colour("BackgroundColour", &TSettings::BackgroundColour),
    colour("BackgroundColour2", &TSettings::BackgroundColour2),
    with(with(boolean("AlternativeSSLoad", &TSettings::AlternativeSSLoad), ReadRule::OffOnlyWhenFalse),
         Persistence::NotSaved),
    boolean("JPEGThumbnails", &TSettings::JPEGThumbnails),
    integer("DiskCacheMaxCount", &TSettings::DiskCacheMaxCount),
    integer("ThumbnailHeight", &TSettings::ThumbnailHeight),
    integer("ThumbnailWidth", &TSettings::ThumbnailWidth),
    integer("ThumbnailTextWidth", &TSettings::ThumbnailTextWidth),
    integer("FilenameTextWidth", &TSettings::FilenameTextWidth),
    integer("ImageDisplayWidth", &TSettings::ImageDisplayWidth),
    integer("ImageDisplayHeight", &TSettings::ImageDisplayHeight),
    integer("Sensitivity", &TSettings::Sensitivity),
    boolean("OnlyEscCanCancelSS", &TSettings::OnlyEscCanCancelSS),
    [] {
        SettingRow row = text(Kind::String, "Version", &TSettings::Version);
        row.fixedText = ReleaseVersionText;
        return row;
    }(),
    integer("Mode", &TSettings::Mode),
    text(Kind::Folder, "LastDir", &TSettings::LastDir),
    boolean("SubFolders", &TSettings::SubFolders),
    // Written by the offer itself when it was made.
    with(boolean("AskedAboutDSNP", &TSettings::AskedAboutDSNP), Persistence::NotSaved),
    // Written by the picture-download product.
    with(text(Kind::Folder, "DSNPOutputPath", &TSettings::DSNPOutputPath), Persistence::NotSaved),
    with(text(Kind::File, "DSNPEXEPath", &TSettings::DSNPEXEPath), Persistence::NotSaved),
    with(boolean("NoCacheSortAscending", &TSettings::NoCacheSortAscending), ReadRule::KeepCurrentWhenUnset),
    text(Kind::String, "NoCacheSortColumn", &TSettings::NoCacheSortColumn),
    integer("SSMultiHorz", &TSettings::SSMultiHorz),
    integer("SSMultiVert", &TSettings::SSMultiVert),
    integer("SlideshowDirection", &TSettings::SlideshowDirection),
    formatList("ImageFormat", &FormatSettings::ImageFormat),
    formatList("SoundFormat", &FormatSettings::SoundFormat),
    formatList("TextFormat", &FormatSettings::TextFormat),
    formatList("OfficeFormat", &FormatSettings::OfficeFormat),
    formatList("VideoFormat", &FormatSettings::VideoFormat),
    formatSwitch("ImageOn", &FormatSettings::ImageOn),
    formatSwitch("VideoOn", &FormatSettings::VideoOn),
    formatSwitch("SoundOn", &FormatSettings::SoundOn),
    formatSwitch("TextOn", &FormatSettings::TextOn),
    formatSwitch("OfficeOn", &FormatSettings::OfficeOn),
    integer("SlideshowDelay", &TSettings::SlideshowDelay, delayPosition),
    boolean("VideoShrink", &TSettings::VideoShrink),
    boolean("VideoStretch", &TSettings::VideoStretch),
    boolean("ImageShrink", &TSettings::ImageShrink),
    boolean("ImageStretch", &TSettings::ImageStretch),
    boolean("SSToolButton", &TSettings::SSToolButton),
    boolean("RandomWallpaper", &TSettings::RandomWallpaper),
    integer("WallpaperStyle", &TSettings::WallpaperStyle),
    boolean("ThumbnailButtons", &TSettings::ThumbnailButtons),
    integer("FileDisplayMode", &TSettings::FileDisplayMode),
    boolean("ThumbQualityHigh", &TSettings::ThumbQualityHigh),
    boolean("ThreadedThumbnailing", &TSettings::ThreadedThumbnailing),
    integer("SSTopTextDisplayText", &TSettings::SSTopTextDisplayText, captionChoice),
    integer("SSTopTextFontSize", &TSettings::SSTopTextFontSize),
    colour("SSTopTextFontColor", &TSettings::SSTopTextFontColor),
    boolean("SSTopTextFontBold", &TSettings::SSTopTextFontBold),
    text(Kind::String, "SSTopTextFontName", &TSettings::SSTopTextFontName),
    integer("SSBottomTextDisplayText", &TSettings::SSBottomTextDisplayText, captionChoice),
    integer("SSBottomTextFontSize", &TSettings::SSBottomTextFontSize),
    colour("SSBottomTextFontColor", &TSettings::SSBottomTextFontColor),
    boolean("SSBottomTextFontBold", &TSettings::SSBottomTextFontBold),
    text(Kind::String, "SSBottomTextFontName", &TSettings::SSBottomTextFontName),
    boolean("Headers", &TSettings::Headers),
    boolean("EvenShowUnavailableThumbs", &TSettings::EvenShowUnavailableThumbs),
    boolean("UseMouseWheel", &TSettings::UseMouseWheel),
    boolean("ShowPreview", &TSettings::ShowPreview),
    integer("ImageZoomQuality", &TSettings::ImageZoomQuality),
    boolean("MultiShowShadow", &TSettings::MultiShowShadow),
    boolean("ShowPositionInMultiShow", &TSettings::ShowPositionInMultiShow),
    boolean("HideFileExt", &TSettings::HideFileExt),
    boolean("BeepOnTask", &TSettings::BeepOnTask),
    boolean("AutoAdjustOrientation", &TSettings::AutoAdjustOrientation),
    boolean("BGMusicEnabled", &TSettings::BGMusicEnabled),
    boolean("BGMusicRandom", &TSettings::BGMusicRandom),
    boolean("ShowHiddenFiles", &TSettings::ShowHiddenFiles),
    with(boolean("RightClickDebug", &TSettings::RightClickDebug), Persistence::NotSaved),
    boolean("ShowTHBFiles", &TSettings::ShowTHBFiles),
    integer("LaunchBigMMSize", &TSettings::LaunchBigMMSize),
    boolean("OrviaMax", &TSettings::OrviaMax),
    integer("OrviaHeight", &TSettings::OrviaHeight, windowHeight),
    integer("OrviaWidth", &TSettings::OrviaWidth, windowWidth),
    integer("OrviaTop", &TSettings::OrviaTop, windowTop),
    integer("OrviaLeft", &TSettings::OrviaLeft, windowLeft),
    // Its range depends on the file pane, which the configuration window applies.
    integer("OrviaSourceWidth", &TSettings::OrviaSourceWidth),
    integer("TransDuration", &TSettings::TransDuration),
    text(Kind::String, "TransSelection", &TSettings::TransSelection),
    boolean("TransEnabled", &TSettings::TransEnabled),
    text(Kind::String, "SlideshowMode", &TSettings::SlideshowMode),
    text(Kind::File, "MultiShowBGFile", &TSettings::MultiShowBGFile),
    integer("FilePosition", &TSettings::FilePosition),
    text(Kind::Folder, "DefaultAddPixFolder", &TSettings::DefaultAddPixFolder),
    with(text(Kind::Folder, "OpenImageFolder", &TSettings::OpenImageFolder), Persistence::SavedWhenSet),
    integer("MemoryWallTransDuration", &TSettings::MemoryWallTransDuration),
    text(Kind::File, "MemoryWallBGFile", &TSettings::MemoryWallBGFile),
    integer("MemoryWallImageSize", &TSettings::MemoryWallImageSize),
    integer("MemoryWallMaxBAndW", &TSettings::MemoryWallMaxBAndW, percentage),
    boolean("MuteSystemDuringSS", &TSettings::MuteSystemDuringSS),
    text(Kind::File, "PileOfPixBGFile", &TSettings::PileOfPixBGFile),
    integer("MaximumPileOfPix", &TSettings::MaximumPileOfPix),
    integer("PileOfPixMaxRotate", &TSettings::PileOfPixMaxRotate),
    integer("PileOfPixImageSize", &TSettings::PileOfPixImageSize),
    integer("PileOfPixMaxBAndW", &TSettings::PileOfPixMaxBAndW, percentage),
    integer("OpenDlgHeight", &TSettings::OpenDlgHeight),
    integer("DefaultVideoZoom", &TSettings::DefaultVideoZoom, videoZoom),
    savedOnly("DoReset", Kind::Boolean, zeroText),
    savedOnly("Temperamental", Kind::Boolean, zeroText),
    savedOnly("Screensaver_Location", Kind::File, programFileText),
    // Set by hand (orvia-reg) when the maker's home page moves.
    with(text(Kind::String, "MakerWebSite", &TSettings::MakerWebSite), Persistence::NotSaved),
    with(text(Kind::String, "PluginWebPage", &TSettings::PluginWebPage), Persistence::NotSaved),
});

bool isTextKind(Kind kind) {
    return kind == Kind::String || kind == Kind::Folder || kind == Kind::File;
}

// The value of an integer or colour text; none when it is unusable.
std::optional<int> parsedNumber(const SettingRow& row, const QString& text) {
    return row.kind == Kind::Colour ? ParseColourSetting(text) : ParseIntegerSetting(text);
}

QString wallpaperFolder(const SettingsEnvironment& environment) {
    return environment.programFolder + QStringLiteral("Wallpaper/");
}

// The five extension lists of the default formats; the kind switches keep their values.
void setDefaultFormatLists(FormatSettings& formats, const SettingsEnvironment& environment) {
    if (!environment.setDefaultFormats) {
        return;
    }
    FormatSettings defaults = formats;
    environment.setDefaultFormats(defaults);
    formats.ImageFormat = defaults.ImageFormat;
    formats.SoundFormat = defaults.SoundFormat;
    formats.TextFormat = defaults.TextFormat;
    formats.OfficeFormat = defaults.OfficeFormat;
    formats.VideoFormat = defaults.VideoFormat;
}

}  // namespace

std::span<const SettingRow> SettingsTable() {
    return kTable;
}

TSettings DefaultSettings(const SettingsEnvironment& environment) {
    TSettings settings;
    settings.OrviaDirectory = environment.programFolder;
    settings.DataPath = environment.dataFolder;
    settings.SSMultiHorz = environment.monitorCount > 1 ? 8 : 4;
    settings.SSTopTextFontName = environment.configurationFontName;
    settings.SSBottomTextFontName = environment.configurationFontName;
    settings.OpenImageFolder = wallpaperFolder(environment);
    setDefaultFormatLists(settings.formats, environment);
    return settings;
}

QString ReleaseVersionText(const SettingsEnvironment& environment) {
    return QStringLiteral("Orvia ") + environment.productVersion;
}

bool ReadSetting(const SettingRow& row, const QString& text, TSettings& settings, const TSettings& defaults,
                 const SettingsEnvironment& environment) {
    if (std::holds_alternative<std::monostate>(row.field)) {
        return false;
    }
    if (isTextKind(row.kind)) {
        const bool used = !text.isEmpty() || row.readRule == ReadRule::FormatList;
        *fieldOf<QString>(settings, row.field) = used ? text : *fieldOf<QString>(defaults, row.field);
        return used;
    }
    if (row.kind == Kind::Boolean) {
        bool& field = *fieldOf<bool>(settings, row.field);
        if (row.readRule == ReadRule::OffOnlyWhenFalse) {
            field = text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0;
            return !text.isEmpty();
        }
        const std::optional<bool> value = ParseBooleanSetting(text);
        if (value) {
            field = *value;
        } else if (row.readRule != ReadRule::KeepCurrentWhenUnset) {
            field = *fieldOf<bool>(defaults, row.field);
        }
        return value.has_value();
    }
    int& field = *fieldOf<int>(settings, row.field);
    const std::optional<int> value = parsedNumber(row, text);
    if (value) {
        field = row.limit ? row.limit(*value, environment) : *value;
    } else if (row.readRule != ReadRule::KeepCurrentWhenUnset) {
        field = *fieldOf<int>(defaults, row.field);
    }
    return value.has_value();
}

void CopySetting(const SettingRow& row, const TSettings& from, TSettings& to) {
    if (auto* flag = fieldOf<bool>(to, row.field)) {
        *flag = *fieldOf<bool>(from, row.field);
    } else if (auto* number = fieldOf<int>(to, row.field)) {
        *number = *fieldOf<int>(from, row.field);
    } else if (auto* string = fieldOf<QString>(to, row.field)) {
        *string = *fieldOf<QString>(from, row.field);
    }
}

std::optional<QString> SavedSettingText(const SettingRow& row, const TSettings& settings,
                                        const SettingsEnvironment& environment) {
    if (row.persistence == Persistence::NotSaved) {
        return std::nullopt;
    }
    if (row.fixedText) {
        return row.fixedText(environment);
    }
    if (const bool* flag = fieldOf<bool>(settings, row.field)) {
        return BooleanSettingText(*flag);
    }
    if (const int* number = fieldOf<int>(settings, row.field)) {
        return row.kind == Kind::Colour ? ColorToString(*number) : QString::number(*number);
    }
    const QString& string = *fieldOf<QString>(settings, row.field);
    if (row.persistence == Persistence::SavedWhenSet && string.isEmpty()) {
        return std::nullopt;
    }
    return string;
}

void ApplyReadRules(TSettings& settings, const TSettings& defaults, const QStringList& unusedValues) {
    if (unusedValues.contains(QLatin1String("BackgroundColour"), Qt::CaseInsensitive) ||
        unusedValues.contains(QLatin1String("BackgroundColour2"), Qt::CaseInsensitive)) {
        settings.BackgroundColour = defaults.BackgroundColour;
        settings.BackgroundColour2 = defaults.BackgroundColour2;
    }
    if (settings.SlideshowMode.size() < 4) {
        settings.SlideshowMode = QStringLiteral("1111");
    }
}

void ApplyNewReleaseDefaults(TSettings& settings, const SettingsEnvironment& environment) {
    const QString texture = wallpaperFolder(environment) + QStringLiteral("Yellow Shaded Stripes.jpg");
    if (settings.MemoryWallBGFile.isEmpty() && FileExistsSafe(texture)) {
        settings.MemoryWallBGFile = texture;
    }
}

void ApplySourceFolderDefault(TSettings& settings, const SettingsEnvironment& environment) {
    if (settings.LastDir.isEmpty() && environment.defaultSourceFolder) {
        settings.LastDir = environment.defaultSourceFolder();
    }
}

void ApplyMachineRules(TSettings& settings, const SettingsEnvironment& environment) {
    if (environment.bitsPerPixel < 16) {
        settings.ThumbQualityHigh = false;
    }
    const FormatSettings& formats = settings.formats;
    if (formats.ImageFormat.isEmpty() && formats.SoundFormat.isEmpty() && formats.TextFormat.isEmpty() &&
        formats.OfficeFormat.isEmpty() && formats.VideoFormat.isEmpty()) {
        setDefaultFormatLists(settings.formats, environment);
    }
}

}  // namespace orvia
