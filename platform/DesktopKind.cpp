#include "platform/DesktopKind.h"

#include <QStringList>
#include <QtGlobal>

namespace orvia {

namespace {

struct DesktopName {
    const char* name;
    DesktopKind desktop;
};

// The names desktops put into XDG_CURRENT_DESKTOP.
constexpr DesktopName kCurrentDesktopNames[] = {
    {"GNOME", DesktopKind::Gnome},    {"GNOME-Classic", DesktopKind::Gnome}, {"GNOME-Flashback", DesktopKind::Gnome},
    {"ubuntu", DesktopKind::Gnome},   {"Unity", DesktopKind::Gnome},         {"Budgie", DesktopKind::Gnome},
    {"Pantheon", DesktopKind::Gnome}, {"X-Cinnamon", DesktopKind::Cinnamon}, {"Cinnamon", DesktopKind::Cinnamon},
    {"MATE", DesktopKind::Mate},      {"KDE", DesktopKind::KdePlasma},       {"XFCE", DesktopKind::Xfce},
};

// Session names vary by distribution and display manager ("gnome-xorg", "plasmawayland",
// "cinnamon2d", "xubuntu"), so only their beginning counts.
constexpr DesktopName kSessionPrefixes[] = {
    {"gnome", DesktopKind::Gnome},  {"ubuntu", DesktopKind::Gnome},     {"unity", DesktopKind::Gnome},
    {"budgie", DesktopKind::Gnome}, {"pantheon", DesktopKind::Gnome},   {"cinnamon", DesktopKind::Cinnamon},
    {"mate", DesktopKind::Mate},    {"plasma", DesktopKind::KdePlasma}, {"kde", DesktopKind::KdePlasma},
    {"xfce", DesktopKind::Xfce},    {"xubuntu", DesktopKind::Xfce},
};

DesktopKind fromCurrentDesktop(const QString& currentDesktop) {
    for (const QString& entry : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        for (const DesktopName& known : kCurrentDesktopNames) {
            if (entry.trimmed().compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0) {
                return known.desktop;
            }
        }
    }
    return DesktopKind::None;
}

// Some display managers give the session file's path ("/usr/share/xsessions/plasma").
DesktopKind fromDesktopSession(const QString& desktopSession) {
    const QString session = desktopSession.section(u'/', -1).trimmed();
    for (const DesktopName& known : kSessionPrefixes) {
        if (session.startsWith(QLatin1String(known.name), Qt::CaseInsensitive)) {
            return known.desktop;
        }
    }
    return DesktopKind::None;
}

}  // namespace

DesktopKind DetectDesktop(const QString& currentDesktop, const QString& desktopSession) {
    const DesktopKind desktop = fromCurrentDesktop(currentDesktop);
    return desktop != DesktopKind::None ? desktop : fromDesktopSession(desktopSession);
}

DesktopKind DesktopOfThisSession() {
    return DetectDesktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), qEnvironmentVariable("DESKTOP_SESSION"));
}

QString DesktopKindName(DesktopKind desktop) {
    switch (desktop) {
    case DesktopKind::None: return {};
    case DesktopKind::Gnome: return QStringLiteral("GNOME");
    case DesktopKind::Cinnamon: return QStringLiteral("Cinnamon");
    case DesktopKind::Mate: return QStringLiteral("MATE");
    case DesktopKind::KdePlasma: return QStringLiteral("KDE Plasma");
    case DesktopKind::Xfce: return QStringLiteral("Xfce");
    }
    return {};
}

}  // namespace orvia
