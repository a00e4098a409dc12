#include "platform/LinuxDesktopWallpaper.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <optional>
#include <utility>

namespace orvia {

namespace {

// Where a desktop built on GSettings keeps its wallpaper.
struct GSettingsBackground {
    const char* schema;
    const char* pictureKey;
    bool pictureAsUri;           // GNOME and Cinnamon keep a file URI, MATE a plain file name
    const char* darkPictureKey;  // GNOME 42 and later show this one in the dark style; null where there is none
};

constexpr GSettingsBackground kGnomeBackground{"org.gnome.desktop.background", "picture-uri", true, "picture-uri-dark"};
constexpr GSettingsBackground kCinnamonBackground{"org.cinnamon.desktop.background", "picture-uri", true, nullptr};
constexpr GSettingsBackground kMateBackground{"org.mate.background", "picture-filename", false, nullptr};

const QString kGSettings = QStringLiteral("gsettings");
const QString kXfconfQuery = QStringLiteral("xfconf-query");
const QString kXfceDesktopChannel = QStringLiteral("xfce4-desktop");
const QString kXfceImageProperty = QStringLiteral("last-image");

WallpaperResult applied() {
    return {true, {}};
}

WallpaperResult failed(const QString& message) {
    return {false, message};
}

WallpaperResult run(DesktopCommandRunner& commands, const QString& program, const QStringList& arguments) {
    const CommandResult result = commands.runProgram(program, arguments);
    if (result.succeeded) {
        return applied();
    }
    return failed(QStringLiteral("%1 %2: %3").arg(program, arguments.join(u' '), result.error));
}

// The desktop runs in another folder than this program.
QByteArray absoluteFileName(const QByteArray& file) {
    if (file.startsWith('/')) {
        return file;
    }
    return QFile::encodeName(QDir::currentPath()) + '/' + file;
}

// Every byte outside the unreserved characters is percent-encoded, so a name that is not
// valid UTF-8 keeps its bytes and no quote, blank or backslash is left in the URI.
QString fileUri(const QByteArray& file) {
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(QString::fromLatin1(file.toPercentEncoding("/")), QUrl::StrictMode);
    return QString::fromLatin1(url.toEncoded());
}

// Settings strings are UTF-8 text: a name that is not cannot be stored as it is.
std::optional<QString> fileNameAsText(const QByteArray& file) {
    const QString text = QString::fromUtf8(file);
    if (text.toUtf8() != file) {
        return std::nullopt;
    }
    return text;
}

WallpaperResult notText(DesktopKind desktop) {
    return failed(QStringLiteral("the file name is not valid UTF-8, and %1 keeps the picture's name as text")
                      .arg(DesktopKindName(desktop)));
}

// A string in the GVariant text form that gsettings parses its values from.
QString gvariantString(const QString& text) {
    QString literal = QStringLiteral("'");
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\'': literal += QStringLiteral("\\'"); break;
        case '\\': literal += QStringLiteral("\\\\"); break;
        case '\a': literal += QStringLiteral("\\a"); break;
        case '\b': literal += QStringLiteral("\\b"); break;
        case '\f': literal += QStringLiteral("\\f"); break;
        case '\n': literal += QStringLiteral("\\n"); break;
        case '\r': literal += QStringLiteral("\\r"); break;
        case '\t': literal += QStringLiteral("\\t"); break;
        case '\v': literal += QStringLiteral("\\v"); break;
        default:
            if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) {
                literal += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                literal += ch;
            }
        }
    }
    return literal + u'\'';
}

// Stretch fills the screen with the whole picture, as the style does where it comes
// from; "zoom" would cut off parts of the picture instead.
QString gsettingsPictureOption(WallpaperPlacement placement) {
    switch (placement) {
    case WallpaperPlacement::Tile: return QStringLiteral("wallpaper");
    case WallpaperPlacement::Center: return QStringLiteral("centered");
    case WallpaperPlacement::Stretch: return QStringLiteral("stretched");
    }
    return QStringLiteral("stretched");
}

WallpaperResult setGSetting(DesktopCommandRunner& commands, const char* schema, const char* key, const QString& value) {
    return run(commands, kGSettings,
               {QStringLiteral("set"), QLatin1String(schema), QLatin1String(key), gvariantString(value)});
}

bool schemaHasKey(DesktopCommandRunner& commands, const char* schema, const char* key) {
    const CommandResult keys = commands.runProgram(kGSettings, {QStringLiteral("list-keys"), QLatin1String(schema)});
    return keys.succeeded && keys.output.split('\n').contains(QByteArray(key));
}

// The placement is set first, so that the new picture shows up placed as asked.
WallpaperResult applyThroughGSettings(DesktopCommandRunner& commands, DesktopKind desktop,
                                      const GSettingsBackground& background, const QByteArray& file,
                                      WallpaperPlacement placement) {
    QString picture;
    if (background.pictureAsUri) {
        picture = fileUri(file);
    } else if (const std::optional<QString> text = fileNameAsText(file)) {
        picture = *text;
    } else {
        return notText(desktop);
    }
    WallpaperResult result =
        setGSetting(commands, background.schema, "picture-options", gsettingsPictureOption(placement));
    if (result.applied) {
        result = setGSetting(commands, background.schema, background.pictureKey, picture);
    }
    if (result.applied && background.darkPictureKey != nullptr &&
        schemaHasKey(commands, background.schema, background.darkPictureKey)) {
        result = setGSetting(commands, background.schema, background.darkPictureKey, picture);
    }
    return result;
}

// Qt Quick's Image.fillMode values, which the Plasma image wallpaper takes as its FillMode.
int plasmaFillMode(WallpaperPlacement placement) {
    switch (placement) {
    case WallpaperPlacement::Tile: return 3;     // Image.Tile
    case WallpaperPlacement::Center: return 6;   // Image.Pad
    case WallpaperPlacement::Stretch: return 0;  // Image.Stretch
    }
    return 0;
}

// A JSON string is a valid script string: whatever the text holds stays inside the quotes.
QString scriptString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Every desktop containment of every screen and activity gets the picture.
QString plasmaWallpaperScript(const QString& imageUrl, WallpaperPlacement placement) {
    return QStringList{
        QStringLiteral("var image = %1;").arg(scriptString(imageUrl)),
        QStringLiteral("var fillMode = %1;").arg(plasmaFillMode(placement)),
        QStringLiteral("var all = desktops();"),
        QStringLiteral("for (var i = 0; i < all.length; ++i) {"),
        QStringLiteral("    var desktop = all[i];"),
        QStringLiteral("    desktop.wallpaperPlugin = \"org.kde.image\";"),
        QStringLiteral("    desktop.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];"),
        QStringLiteral("    desktop.writeConfig(\"Image\", image);"),
        QStringLiteral("    desktop.writeConfig(\"FillMode\", fillMode);"),
        QStringLiteral("}"),
    }
        .join(u'\n');
}

WallpaperResult applyThroughPlasmaShell(DesktopCommandRunner& commands, const QByteArray& file,
                                        WallpaperPlacement placement) {
    const CommandResult result = commands.evaluatePlasmaScript(plasmaWallpaperScript(fileUri(file), placement));
    if (result.succeeded) {
        return applied();
    }
    return failed(QStringLiteral("the Plasma shell did not take the wallpaper: %1").arg(result.error));
}

// xfdesktop's image styles: 0 none, 1 centred, 2 tiled, 3 stretched, 4 scaled, 5 zoomed.
int xfceImageStyle(WallpaperPlacement placement) {
    switch (placement) {
    case WallpaperPlacement::Tile: return 2;
    case WallpaperPlacement::Center: return 1;
    case WallpaperPlacement::Stretch: return 3;
    }
    return 3;
}

// One ".../last-image" property per monitor and workspace, such as
// "/backdrop/screen0/monitorHDMI-1/workspace2/last-image".
QStringList xfceImageProperties(const QByteArray& listing) {
    QStringList properties;
    for (const QByteArray& line : listing.split('\n')) {
        const QString property = QString::fromUtf8(line).trimmed();
        if (property.startsWith(QLatin1String("/backdrop/")) && property.endsWith(u'/' + kXfceImageProperty)) {
            properties.append(property);
        }
    }
    return properties;
}

WallpaperResult setXfceProperty(DesktopCommandRunner& commands, const QString& property, const QString& type,
                                const QString& value) {
    return run(commands, kXfconfQuery,
               {QStringLiteral("-c"), kXfceDesktopChannel, QStringLiteral("-p"), property, QStringLiteral("-n"),
                QStringLiteral("-t"), type, QStringLiteral("-s"), value});
}

WallpaperResult applyThroughXfconf(DesktopCommandRunner& commands, const QByteArray& file,
                                   WallpaperPlacement placement) {
    const std::optional<QString> picture = fileNameAsText(file);
    if (!picture) {
        return notText(DesktopKind::Xfce);
    }
    const CommandResult listing =
        commands.runProgram(kXfconfQuery, {QStringLiteral("-c"), kXfceDesktopChannel, QStringLiteral("-l")});
    if (!listing.succeeded) {
        return failed(QStringLiteral("%1 could not list the Xfce backdrops: %2").arg(kXfconfQuery, listing.error));
    }
    const QStringList imageProperties = xfceImageProperties(listing.output);
    if (imageProperties.isEmpty()) {
        return failed(QStringLiteral("Xfce lists no backdrop to put the picture on"));
    }
    const QString style = QString::number(xfceImageStyle(placement));
    for (const QString& imageProperty : imageProperties) {
        const QString folder = imageProperty.chopped(kXfceImageProperty.size());
        WallpaperResult result =
            setXfceProperty(commands, folder + QStringLiteral("image-style"), QStringLiteral("int"), style);
        if (result.applied) {
            result = setXfceProperty(commands, imageProperty, QStringLiteral("string"), *picture);
        }
        if (!result.applied) {
            return result;
        }
    }
    return applied();
}

}  // namespace

LinuxDesktopWallpaper::LinuxDesktopWallpaper(DesktopKind desktop, std::unique_ptr<DesktopCommandRunner> commands)
    : desktop_(desktop), commands_(std::move(commands)) {}

WallpaperResult LinuxDesktopWallpaper::apply(const QByteArray& file, WallpaperPlacement placement) {
    const QByteArray picture = absoluteFileName(file);
    switch (desktop_) {
    case DesktopKind::None: break;
    case DesktopKind::Gnome: return applyThroughGSettings(*commands_, desktop_, kGnomeBackground, picture, placement);
    case DesktopKind::Cinnamon:
        return applyThroughGSettings(*commands_, desktop_, kCinnamonBackground, picture, placement);
    case DesktopKind::Mate: return applyThroughGSettings(*commands_, desktop_, kMateBackground, picture, placement);
    case DesktopKind::KdePlasma: return applyThroughPlasmaShell(*commands_, picture, placement);
    case DesktopKind::Xfce: return applyThroughXfconf(*commands_, picture, placement);
    }
    return failed(QStringLiteral("this session's desktop is not one whose wallpaper the program can change"));
}

}  // namespace orvia
