#include "platform/AutostartEntry.h"

#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvia::AutostartEntry {

namespace {

// An argument in double quotes, with the characters the format reserves inside quotes
// escaped; "%" starts a field code, so a literal one is doubled.
QString quotedArgument(const QString& argument) {
    QString quoted;
    for (const QChar character : argument) {
        if (character == u'"' || character == u'`' || character == u'$' || character == u'\\')
            quoted += u'\\';
        quoted += character;
    }
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

// A string value of a desktop entry: backslash, newline, tab and carriage return escaped.
QString escapedValue(const QString& value) {
    QString escaped;
    for (const QChar character : value) {
        switch (character.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += character;
        }
    }
    return escaped;
}

}  // namespace

QString Path(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/") +
           name + QStringLiteral(".desktop");
}

bool Exists(const QString& name) {
    return QFile::exists(Path(name));
}

QString ExecValue(const QString& program, const QStringList& arguments) {
    QStringList parts{quotedArgument(program)};
    for (const QString& argument : arguments)
        parts << quotedArgument(argument);
    return parts.join(u' ');
}

bool Write(const QString& name, const QString& title, const QString& program, const QStringList& arguments,
           QString& error) {
    const QString path = Path(name);
    if (!QDir().mkpath(QFileInfo(path).path())) {
        error = QStringLiteral("Cannot make the folder of %1").arg(path);
        return false;
    }
    const QString entry = QStringLiteral(
                              "[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
                              "X-GNOME-Autostart-enabled=true\nNoDisplay=true\n")
                              .arg(escapedValue(title), escapedValue(ExecValue(program, arguments)));
    return WriteWholeFile(path, entry.toUtf8(), error).has_value();
}

bool WriteScreenSaverHost(const QString& programFolder, QString& error) {
    return Write(kScreenSaverHost, QStringLiteral("Orvia screen-saver host"), programFolder + kScreenSaverHost, {},
                 error);
}

bool Remove(const QString& name) {
    const QString path = Path(name);
    return QFile::remove(path) || !QFile::exists(path);
}

}  // namespace orvia::AutostartEntry
