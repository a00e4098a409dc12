#include "saver/settings/SettingsTable.h"

#include "common/FileRoutines.h"
#include "saver/settings/SettingsEncoding.h"

#include <QLatin1String>
#include <algorithm>
#include <array>
#include <limits>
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

SettingRow integer(const char* name, int TSettings::*field, int initial,
                   int (*limit)(int, const SettingsEnvironment&) = nullptr) {
    return {.name = name, .kind = Kind::Integer, .field = field, .initial = initial, .limit = limit};
}
SettingRow boolean(const char* name, bool TSettings::*field, bool initial) {
    return {.name = name, .kind = Kind::Boolean, .field = field, .initial = initial};
}
SettingRow colour(const char* name, TColor TSettings::*field, TColor initial) {
    return {.name = name, .kind = Kind::Colour, .field = field, .initial = initial};
}
SettingRow text(Kind kind, const char* name, QString TSettings::*field, const char* initial = "") {
    return {.name = name, .kind = kind, .field = field, .initial = initial};
}
SettingRow formatList(const char* name, QString FormatSettings::*field) {
    return {.name = name, .kind = Kind::String, .field = field, .initial = "", .readRule = ReadRule::FormatList};
}
SettingRow formatSwitch(const char* name, bool FormatSettings::*field, bool initial) {
    return {.name = name, .kind = Kind::Boolean, .field = field, .initial = initial};
}
SettingRow savedOnly(const char* name, Kind kind, QString (*fixedText)(const SettingsEnvironment&)) {
    return {.name = name,
            .kind = kind,
            .field = {},
            .initial = {},
            .persistence = Persistence::SavedOnly,
            .fixedText = fixedText};
}
SettingRow with(SettingRow row, Persistence persistence) {
    row.persistence = persistence;
    return row;
}
SettingRow with(SettingRow row, ReadRule readRule) {
    row.readRule = readRule;
    return row;
}

// Made on first use, so that records constructed at any time find it ready.
const auto& Table() {
    static const auto kTable = std::to_array<SettingRow>({
        with(text(Kind::Folder, "OrviaDirectory", &TSettings::OrviaDirectory), Persistence::NotSaved),
        with(text(Kind::Folder, "DataPath", &TSettings::DataPath), ReadRule::EstablishedAtStart),
        text(Kind::String, "LastSiteVisit", &TSettings::LastSiteVisit),
        text(Kind::String, "FalseExtension", &TSettings::FalseExtension, ".zmt"),
        text(Kind::String, "CDRomDrive", &TSettings::CDRomDrive),
        colour("BackgroundColour", &TSettings::BackgroundColour, 0x000000),    // clBlack
        colour("BackgroundColour2", &TSettings::BackgroundColour2, 0x404040),  // dark grey, 4210752
        with(with(boolean("AlternativeSSLoad", &TSettings::AlternativeSSLoad, true), ReadRule::OffOnlyWhenFalse),
             Persistence::NotSaved),
        boolean("JPEGThumbnails", &TSettings::JPEGThumbnails, true),
        integer("DiskCacheMaxCount", &TSettings::DiskCacheMaxCount, 500),
        integer("ThumbnailHeight", &TSettings::ThumbnailHeight, 84),
        integer("ThumbnailWidth", &TSettings::ThumbnailWidth, 92),
        integer("ThumbnailTextWidth", &TSettings::ThumbnailTextWidth, 0),
        integer("FilenameTextWidth", &TSettings::FilenameTextWidth, 0),
        integer("ImageDisplayWidth", &TSettings::ImageDisplayWidth, -1),
        integer("ImageDisplayHeight", &TSettings::ImageDisplayHeight, -1),
        integer("Sensitivity", &TSettings::Sensitivity, 5),
        boolean("OnlyEscCanCancelSS", &TSettings::OnlyEscCanCancelSS, false),
        [] {
            SettingRow row = text(Kind::String, "Version", &TSettings::Version);
            row.fixedText = ReleaseVersionText;
            return row;
        }(),
        integer("Mode", &TSettings::Mode, 3),
        text(Kind::Folder, "LastDir", &TSettings::LastDir),
        boolean("SubFolders", &TSettings::SubFolders, false),
        // Written by the offer itself when it was made.
        with(boolean("AskedAboutDSNP", &TSettings::AskedAboutDSNP, false), Persistence::NotSaved),
        // Written by the picture-download product.
        with(text(Kind::Folder, "DSNPOutputPath", &TSettings::DSNPOutputPath), Persistence::NotSaved),
        with(text(Kind::File, "DSNPEXEPath", &TSettings::DSNPEXEPath), Persistence::NotSaved),
        with(boolean("NoCacheSortAscending", &TSettings::NoCacheSortAscending, false), ReadRule::KeepCurrentWhenUnset),
        text(Kind::String, "NoCacheSortColumn", &TSettings::NoCacheSortColumn),
        integer("SSMultiHorz", &TSettings::SSMultiHorz, 4),
        integer("SSMultiVert", &TSettings::SSMultiVert, 3),
        integer("SlideshowDirection", &TSettings::SlideshowDirection, 2),
        formatList("ImageFormat", &FormatSettings::ImageFormat),
        formatList("SoundFormat", &FormatSettings::SoundFormat),
        formatList("TextFormat", &FormatSettings::TextFormat),
        formatList("OfficeFormat", &FormatSettings::OfficeFormat),
        formatList("VideoFormat", &FormatSettings::VideoFormat),
        formatSwitch("ImageOn", &FormatSettings::ImageOn, true),
        formatSwitch("VideoOn", &FormatSettings::VideoOn, true),
        formatSwitch("SoundOn", &FormatSettings::SoundOn, false),
        formatSwitch("TextOn", &FormatSettings::TextOn, false),
        formatSwitch("OfficeOn", &FormatSettings::OfficeOn, false),
        integer("SlideshowDelay", &TSettings::SlideshowDelay, 2, delayPosition),
        boolean("VideoShrink", &TSettings::VideoShrink, true),
        boolean("VideoStretch", &TSettings::VideoStretch, false),
        boolean("ImageShrink", &TSettings::ImageShrink, true),
        boolean("ImageStretch", &TSettings::ImageStretch, false),
        boolean("SSToolButton", &TSettings::SSToolButton, false),
        boolean("RandomWallpaper", &TSettings::RandomWallpaper, false),
        integer("WallpaperStyle", &TSettings::WallpaperStyle, 1),
        boolean("ThumbnailButtons", &TSettings::ThumbnailButtons, true),
        integer("FileDisplayMode", &TSettings::FileDisplayMode, 3),
        boolean("ThumbQualityHigh", &TSettings::ThumbQualityHigh, true),
        boolean("ThreadedThumbnailing", &TSettings::ThreadedThumbnailing, true),
        integer("SSTopTextDisplayText", &TSettings::SSTopTextDisplayText, 0, captionChoice),
        integer("SSTopTextFontSize", &TSettings::SSTopTextFontSize, 11),
        colour("SSTopTextFontColor", &TSettings::SSTopTextFontColor, 0x0000FF),  // red
        boolean("SSTopTextFontBold", &TSettings::SSTopTextFontBold, true),
        text(Kind::String, "SSTopTextFontName", &TSettings::SSTopTextFontName),
        integer("SSBottomTextDisplayText", &TSettings::SSBottomTextDisplayText, 0, captionChoice),
        integer("SSBottomTextFontSize", &TSettings::SSBottomTextFontSize, 11),
        colour("SSBottomTextFontColor", &TSettings::SSBottomTextFontColor, 0x0000FF),  // red
        boolean("SSBottomTextFontBold", &TSettings::SSBottomTextFontBold, true),
        text(Kind::String, "SSBottomTextFontName", &TSettings::SSBottomTextFontName),
        boolean("Headers", &TSettings::Headers, true),
        boolean("EvenShowUnavailableThumbs", &TSettings::EvenShowUnavailableThumbs, true),
        boolean("UseMouseWheel", &TSettings::UseMouseWheel, true),
        boolean("ShowPreview", &TSettings::ShowPreview, true),
        integer("ImageZoomQuality", &TSettings::ImageZoomQuality, 1),
        boolean("MultiShowShadow", &TSettings::MultiShowShadow, true),
        boolean("ShowPositionInMultiShow", &TSettings::ShowPositionInMultiShow, false),
        boolean("HideFileExt", &TSettings::HideFileExt, false),
        boolean("BeepOnTask", &TSettings::BeepOnTask, true),
        boolean("AutoAdjustOrientation", &TSettings::AutoAdjustOrientation, true),
        boolean("BGMusicEnabled", &TSettings::BGMusicEnabled, false),
        boolean("BGMusicRandom", &TSettings::BGMusicRandom, false),
        boolean("ShowHiddenFiles", &TSettings::ShowHiddenFiles, false),
        with(boolean("RightClickDebug", &TSettings::RightClickDebug, false), Persistence::NotSaved),
        boolean("ShowTHBFiles", &TSettings::ShowTHBFiles, false),
        integer("LaunchBigMMSize", &TSettings::LaunchBigMMSize, 20),
        boolean("OrviaMax", &TSettings::OrviaMax, false),
        integer("OrviaHeight", &TSettings::OrviaHeight, 0, windowHeight),
        integer("OrviaWidth", &TSettings::OrviaWidth, 0, windowWidth),
        integer("OrviaTop", &TSettings::OrviaTop, 0, windowTop),
        integer("OrviaLeft", &TSettings::OrviaLeft, 0, windowLeft),
        // Its range depends on the file pane, which the configuration window applies.
        integer("OrviaSourceWidth", &TSettings::OrviaSourceWidth, 0),
        integer("TransDuration", &TSettings::TransDuration, 1500),
        text(Kind::String, "TransSelection", &TSettings::TransSelection),
        boolean("TransEnabled", &TSettings::TransEnabled, true),
        text(Kind::String, "SlideshowMode", &TSettings::SlideshowMode, "1111"),
        text(Kind::File, "MultiShowBGFile", &TSettings::MultiShowBGFile),
        integer("FilePosition", &TSettings::FilePosition, -1),
        text(Kind::Folder, "DefaultAddPixFolder", &TSettings::DefaultAddPixFolder),
        with(text(Kind::Folder, "OpenImageFolder", &TSettings::OpenImageFolder), Persistence::SavedWhenSet),
        integer("MemoryWallTransDuration", &TSettings::MemoryWallTransDuration, 3000),
        text(Kind::File, "MemoryWallBGFile", &TSettings::MemoryWallBGFile),
        integer("MemoryWallImageSize", &TSettings::MemoryWallImageSize, 80),
        integer("MemoryWallMaxBAndW", &TSettings::MemoryWallMaxBAndW, 5, percentage),
        boolean("MuteSystemDuringSS", &TSettings::MuteSystemDuringSS, false),
        text(Kind::File, "PileOfPixBGFile", &TSettings::PileOfPixBGFile),
        integer("MaximumPileOfPix", &TSettings::MaximumPileOfPix, 100),
        integer("PileOfPixMaxRotate", &TSettings::PileOfPixMaxRotate, 30),
        integer("PileOfPixImageSize", &TSettings::PileOfPixImageSize, 40),
        integer("PileOfPixMaxBAndW", &TSettings::PileOfPixMaxBAndW, 15, percentage),
        integer("OpenDlgHeight", &TSettings::OpenDlgHeight, 400),
        integer("DefaultVideoZoom", &TSettings::DefaultVideoZoom, 100, videoZoom),
        savedOnly("DoReset", Kind::Boolean, zeroText),
        savedOnly("Temperamental", Kind::Boolean, zeroText),
        savedOnly("Screensaver_Location", Kind::File, programFileText),
        // Set by hand (orvia-reg) when the maker's home page moves.
        with(text(Kind::String, "MakerWebSite", &TSettings::MakerWebSite, "https://www.dovrel.com/"),
             Persistence::NotSaved),
        with(text(Kind::String, "PluginWebPage", &TSettings::PluginWebPage, "https://www.dovrel.com/plugins/"),
             Persistence::NotSaved),
    });
    return kTable;
}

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

// Gives `record` the defaults of the rows whose field is one of its own members; the
// format settings inside the record take theirs when they are constructed.
template <typename Record>
void setOwnDefaults(Record& record) {
    for (const SettingRow& row : Table()) {
        if (const auto* flag = std::get_if<bool Record::*>(&row.field)) {
            record.*(*flag) = std::get<bool>(row.initial);
        } else if (const auto* text = std::get_if<QString Record::*>(&row.field)) {
            record.*(*text) = QString::fromUtf8(std::get<const char*>(row.initial));
        } else if constexpr (std::is_same_v<Record, TSettings>) {
            if (const auto* number = std::get_if<int TSettings::*>(&row.field)) {
                record.*(*number) = std::get<int>(row.initial);
            }
        }
    }
}

}  // namespace

std::span<const SettingRow> SettingsTable() {
    return Table();
}

void SetTableDefaults(TSettings& settings) {
    setOwnDefaults(settings);
}

void SetTableDefaults(FormatSettings& formats) {
    setOwnDefaults(formats);
}

void SetDefaultFormatLists(FormatSettings& formats, const SettingsEnvironment& environment) {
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

TSettings DefaultSettings(const SettingsEnvironment& environment) {
    TSettings settings;
    settings.OrviaDirectory = environment.programFolder;
    settings.DataPath = environment.dataFolder;
    settings.SSMultiHorz = environment.monitorCount > 1 ? 8 : 4;
    settings.SSTopTextFontName = environment.configurationFontName;
    settings.SSBottomTextFontName = environment.configurationFontName;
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
    if (row.readRule == ReadRule::EstablishedAtStart) {
        CopySetting(row, defaults, settings);
        return true;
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

void ApplySanityRules(TSettings& settings) {
    struct Range {
        int TSettings::*field;
        int low;
        int high;
    };
    constexpr int kLongest = std::numeric_limits<int>::max();
    const Range ranges[] = {
        {&TSettings::SSMultiHorz, 1, 10},         {&TSettings::SSMultiVert, 1, 10},
        {&TSettings::PileOfPixImageSize, 10, 90}, {&TSettings::PileOfPixMaxRotate, 0, 180},
        {&TSettings::MaximumPileOfPix, 1, 5000},  {&TSettings::MemoryWallImageSize, 10, 90},
        {&TSettings::TransDuration, 0, kLongest}, {&TSettings::MemoryWallTransDuration, 0, kLongest},
        {&TSettings::SSTopTextFontSize, 5, 44},   {&TSettings::SSBottomTextFontSize, 5, 44},
    };
    for (const Range& range : ranges) {
        settings.*range.field = std::clamp(settings.*range.field, range.low, range.high);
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
        SetDefaultFormatLists(settings.formats, environment);
    }
}

}  // namespace orvia
