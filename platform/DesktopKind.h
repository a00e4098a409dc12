#pragma once

#include <QString>

namespace orvia {

// The desktops whose wallpaper the program knows how to change. GNOME stands for every
// desktop that keeps its wallpaper in GNOME's settings (Ubuntu, Unity, Budgie, Pantheon).
enum class DesktopKind { None, Gnome, Cinnamon, Mate, KdePlasma, Xfce };

// The desktop named by the session's XDG_CURRENT_DESKTOP (a colon-separated list such as
// "ubuntu:GNOME"; the first known entry wins) or, when that names none, by DESKTOP_SESSION
// ("plasmawayland", "cinnamon2d", a session file path). Names compare without regard to case.
DesktopKind DetectDesktop(const QString& currentDesktop, const QString& desktopSession);

// DetectDesktop over this process's environment.
DesktopKind DesktopOfThisSession();

// The desktop's name for messages ("GNOME", "KDE Plasma"); empty for None.
QString DesktopKindName(DesktopKind desktop);

}  // namespace orvia
